/*
 * Tests the three search dialogs, Form3, Form6 and Form7, each built alone on the sample library
 * of a temporary program folder. The fixture constructs a dialog with the library and a fake frame
 * and connects its signals to vectors, so searches, advanced criteria, hand-overs, dialog requests
 * and panel closes can be counted after each action. Messages pass through a PromptHook, where
 * tests read them and queue Yes or No answers beforehand. Snapshots of the settings bytes taken
 * before and after an action show whether the settings file was written. The helpers setIni, ini,
 * settingsBytes and history read and write the program files.
 */
#include "core/books/Library.h"
#include "core/dialogs/HandOver.h"
#include "core/dialogs/SearchHistory.h"
#include "core/search/SearchTypes.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "dialogs/Form3.h"
#include "dialogs/Form6.h"
#include "dialogs/Form7.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "support/FakeFrame.h"
#include "support/ProgramFiles.h"
#include "support/TempProgramFolder.h"
#include "support/Typing.h"
#include "ui/Prompts.h"
#include "ui/StatusBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using namespace programfiles;
using core::search::DialogKind;
using dialogs::Form3;
using dialogs::Form6;
using dialogs::Form7;

namespace {

// Each dialog built on its own, as the main window builds it, on the sample
// library of a fresh program folder; every request it makes is recorded.
class DialogsTest : public testing::Test
{
protected:
    // Every test builds dialogs with this library, so its database is opened before any test body
    // runs.
    void SetUp() override { library.open_database(); }

    // Creates the dialog, records its signals, keeps ownership in m_dialogs and only then calls
    // openDialog. Because of that order, anything emitted while the dialog opens is already
    // recorded. The returned reference stays valid until closeDialogs or teardown.
    template <typename T> T &open()
    {
        auto owned = std::make_unique<T>(library, frame);
        // The reference is taken before the move into m_dialogs; moving the unique_ptr does not
        // move the object, so d keeps pointing at it.
        T &d = *owned;
        record(d);
        // The connection's context is the dialog itself, so the lambda is disconnected when the
        // dialog is destroyed and never runs after it is gone.
        QObject::connect(&d, &dialogs::SearchDialog::dialogRequested, &d,
                         [this](DialogKind kind) { requested.push_back(kind); });
        m_dialogs.push_back(std::move(owned));
        d.openDialog();
        return d;
    }
    // Picks the form for a kind: Advanced opens Form3 and Fast opens Form6. Near and None both
    // fall through to Form7.
    dialogs::SearchDialog &open(DialogKind kind)
    {
        switch (kind) {
        case DialogKind::Advanced:
            return open<Form3>();
        case DialogKind::Fast:
            return open<Form6>();
        case DialogKind::Near:
        case DialogKind::None:
            break;
        }
        return open<Form7>();
    }
    // Destroying the dialogs lets the next open read the settings again instead of reusing a
    // dialog that is already set up.
    void closeDialogs() { m_dialogs.clear(); }

    // Collects the entry texts in index order, so first() is the top entry. A box with no entries
    // gives an empty list.
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    // Declared before the library and the frame, so the temporary program folder exists when they
    // are built and is removed only after they are gone.
    TempProgramFolder folder;
    core::books::Library library;
    FakeFrame frame;
    // Captures every message the dialogs show and answers their questions from a queue that tests
    // fill with queueAnswer.
    ui::PromptHook prompts;
    std::vector<core::search::SearchRequest> searches; // the fast and near starts
    std::vector<core::search::AdvancedCriteria> advanced;
    std::vector<core::dialogs::AdvancedControls> handOvers;
    std::vector<DialogKind> requested;
    // Incremented by Form3's closedByPanel signal only; the other forms do not emit it.
    int closedByPanel = 0;

private:
    // Overloads chosen by the static type in open<T>, so each form is wired only to the signals it
    // declares. Form7 has no hand-over.
    void record(Form3 &d)
    {
        QObject::connect(&d, &Form3::searchRequested, &d,
                         [this](const core::search::AdvancedCriteria &c) { advanced.push_back(c); });
        QObject::connect(&d, &Form3::closedByPanel, &d, [this] { ++closedByPanel; });
    }
    void record(Form6 &d)
    {
        QObject::connect(&d, &Form6::searchRequested, &d,
                         [this](const core::search::SearchRequest &r) { searches.push_back(r); });
        QObject::connect(&d, &Form6::handOverRequested, &d,
                         [this](const core::dialogs::AdvancedControls &c) { handOvers.push_back(c); });
    }
    void record(Form7 &d)
    {
        QObject::connect(&d, &Form7::searchRequested, &d,
                         [this](const core::search::SearchRequest &r) { searches.push_back(r); });
    }

    // Declared last: the dialogs go before the library and the frame they use.
    std::vector<std::unique_ptr<dialogs::SearchDialog>> m_dialogs;
};

// For each stored combo1 value, "3" restores index 3 and enables the book list, "4" gives index 0,
// "-1" leaves nothing chosen, and "2" gives index 2. Only the first case enables the books, yet
// combo2 "1" still selects book 1 in every case.
TEST_F(DialogsTest, OpeningRestoresTheRememberedScope)
{
    struct Case
    {
        QString combo1;
        int index;
        bool booksEnabled;
    };
    const std::vector<Case> cases = {
        {u"3"_s, 3, true},
        {u"4"_s, 0, false},
        {u"-1"_s, -1, false},
        {u"2"_s, 2, false},
    };
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near}) {
        // Settings section read by each kind of dialog.
        const QString section = kind == DialogKind::Advanced ? u"advance"_s
                                : kind == DialogKind::Fast   ? u"fast"_s
                                                             : u"near"_s;
        for (const Case &c : cases) {
            SCOPED_TRACE(QString(section + u" "_s + c.combo1).toStdString());
            // Written before open, because opening is when the dialog reads these values.
            ASSERT_TRUE(setIni(section, u"combo1"_s, c.combo1));
            ASSERT_TRUE(setIni(section, u"combo2"_s, u"1"_s));
            dialogs::SearchDialog &d = open(kind);
            // The scope list always has nine entries, and List1 holds one table name for each
            // entry.
            EXPECT_EQ(d.Combo1->count(), 9);
            EXPECT_EQ(d.List1.size(), 9);
            EXPECT_EQ(d.Combo1->currentIndex(), c.index);
            EXPECT_EQ(d.Combo2->isEnabled(), c.booksEnabled);
            EXPECT_EQ(d.Combo2->currentIndex(), 1);
            // Each case needs a newly opened dialog, or the new setting would not be read.
            closeDialogs();
        }
    }
    // None of the cases, out-of-range values included, makes the dialog show a message.
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(DialogsTest, ListsStartWithNothingChosen)
{
    auto &f3 = open<Form3>();
    EXPECT_EQ(f3.objectName(), u"form3"_s);
    EXPECT_EQ(f3.windowTitle(), u"شاشة البحث المتقدم"_s);
    EXPECT_EQ(items(f3.atakh).size(), 9);
    EXPECT_EQ(f3.atakh->itemText(0), u"صحيح"_s);
    // Both text boxes and the grade box open with no entry selected and no text, even though atakh
    // already holds its nine entries.
    for (QComboBox *box : {f3.txt1, f3.txt2, f3.atakh}) {
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_TRUE(box->currentText().isEmpty());
    }
    EXPECT_TRUE(f3.Option1->isChecked());
    EXPECT_TRUE(f3.Option3->isChecked());
    auto &f6 = open<Form6>();
    EXPECT_EQ(f6.objectName(), u"Form6"_s);
    EXPECT_EQ(f6.fas->text(), u"بحث تقاربي"_s);
    EXPECT_EQ(f6.sbr->text(1), u"إغلاق"_s);
    EXPECT_EQ(f6.sbr->key(1), u"iexit"_s);
    auto &f7 = open<Form7>();
    EXPECT_EQ(f7.objectName(), u"Form7"_s);
    EXPECT_EQ(f7.Command1->text(), u"بــدء البحــــث"_s);
    EXPECT_EQ(f7.Frame4->title(), u"  مجال البحث"_s);
    // The saved-results chooser and the scope editor are there.
    for (const dialogs::SearchDialog *d :
         {static_cast<dialogs::SearchDialog *>(&f3), static_cast<dialogs::SearchDialog *>(&f6),
          static_cast<dialogs::SearchDialog *>(&f7)}) {
        // Both buttons are checked on the base SearchDialog pointer, so each form must enable
        // them.
        EXPECT_TRUE(d->tabl->isEnabled()) << d->objectName().toStdString();
        EXPECT_EQ(d->tabl->text(), u"نتائج محفوظة"_s);
        EXPECT_TRUE(d->Command3->isEnabled()) << d->objectName().toStdString();
        EXPECT_EQ(d->Command3->text(), u"بناء مجال"_s);
    }
}

TEST_F(DialogsTest, AFailedWriteOfTheSettingsIsToldAndTheSearchGoesOn)
{
    auto &f6 = open<Form6>();
    // A folder in the place of the settings file: it cannot be written.
    ASSERT_TRUE(QFile::remove(core::books::settingsFile()));
    ASSERT_TRUE(QDir().mkdir(core::books::settingsFile()));
    f6.Combo1->setCurrentIndex(0);
    f6.Text1->setEditText(u"الصلاة"_s);
    f6.startSearch();
    // Exactly one message is shown. Its text names the file by its short name only and never by
    // its full path.
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.startsWith(
        u"تعذر حفظ الإعداد في ملف الإعدادات : setting.ini\nرقم الخطأ : 75\n"_s));
    EXPECT_FALSE(prompts.messages()[0].text.contains(core::books::settingsFile()));
    EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
    // The search is emitted even though saving the settings failed.
    EXPECT_EQ(searches.size(), 1u);
}

TEST_F(DialogsTest, SettingsSavedOnlyWhenASearchStartsOrByTheClosePanel)
{
    auto &f6 = open<Form6>();
    f6.Combo1->setCurrentIndex(2);
    f6.Option2->setChecked(true);
    // Snapshot taken after the scope and option changes, so any later write would show up as a
    // difference.
    const QByteArray before = settingsBytes();

    // Rejecting, a blank text and a question answered No must each leave the settings untouched
    // and emit nothing.
    f6.reject(); // Cancel and Esc
    f6.Text1->setEditText(u"   "_s);
    f6.startSearch(); // blank: ignored
    f6.Text1->setEditText(u"ab"_s);
    // The answer is queued before startSearch, because the question is asked during that call.
    prompts.queueAnswer(ui::Answer::No);
    f6.startSearch(); // the question, answered No
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_TRUE(searches.empty());
    EXPECT_TRUE(handOvers.empty());

    f6.show();
    // Panel 1 is the close panel. Clicking it saves combo1 and the option to the fast section and
    // then hides the dialog.
    f6.sbr->clickPanel(1);
    EXPECT_EQ(ini(u"fast"_s, u"combo1"_s), u"2"_s);
    EXPECT_EQ(ini(u"fast"_s, u"noo"_s), u"la"_s);
    EXPECT_TRUE(f6.isHidden());

    auto &f7 = open<Form7>();
    f7.Option3->setChecked(true);
    f7.Text1->setText(u"ab"_s);
    f7.Text2->setText(u"cd"_s);
    // Both words are two letters long, so the start is refused and nothing is written to the near
    // section.
    f7.startSearch(); // refused: no word long enough
    EXPECT_TRUE(ini(u"near"_s, u"noo"_s).isEmpty());
    f7.Text2->setText(u"abcd"_s);
    f7.startSearch();
    EXPECT_EQ(ini(u"near"_s, u"noo"_s), u"next"_s);

    // The advanced dialog's close panel also tells that it was closed by it.
    auto &f3 = open<Form3>();
    f3.Option2->setChecked(true);
    f3.sbr->clickPanel(1);
    EXPECT_EQ(ini(u"advance"_s, u"moamel"_s), u"wa"_s);
    // Only Form3 reports a close through its panel, and it does so once for this click.
    EXPECT_EQ(closedByPanel, 1);
}

TEST_F(DialogsTest, FastStart)
{
    auto &f6 = open<Form6>();
    f6.Combo1->setCurrentIndex(1);
    // Text with spaces on both ends: the search text, the edit text and the history entry all
    // receive it trimmed.
    f6.Text1->setEditText(u"  قال رسول الله  "_s);
    f6.startSearch();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].kind, core::search::SearchKind::Exact);
    EXPECT_EQ(searches[0].text, u"قال رسول الله"_s);
    EXPECT_EQ(searches[0].scopeTable, f6.List1.at(1));
    EXPECT_EQ(searches[0].key, u"رسول"_s);
    EXPECT_EQ(f6.Text1->currentText(), u"قال رسول الله"_s);
    EXPECT_EQ(items(f6.Text1).first(), u"قال رسول الله"_s);
    EXPECT_EQ(ini(u"fast"_s, u"noo"_s), u"mo"_s);

    // Already in the history: searched again, the list and the typed text left as they are.
    f6.Option2->setChecked(true);
    // After trimming, this text matches the stored entry, so the history keeps one entry while the
    // box keeps the typed trailing space.
    f6.Text1->setEditText(u"قال رسول الله "_s);
    f6.startSearch();
    ASSERT_EQ(searches.size(), 2u);
    EXPECT_EQ(searches[1].kind, core::search::SearchKind::Affixes);
    EXPECT_EQ(f6.Text1->currentText(), u"قال رسول الله "_s);
    EXPECT_EQ(history(u"search2"_s).size(), 1);

    // The single-book scope rewrites temp and searches "temp".
    f6.Combo1->setCurrentIndex(3);
    // Finds the row of muslim_s in List2, which lines up with the rows of Combo2; the size type is
    // narrowed to int.
    const int muslim = int(f6.List2.indexOf(u"muslim_s"_s));
    f6.Combo2->setCurrentIndex(muslim);
    f6.Text1->setEditText(u"الصلاة"_s);
    f6.startSearch();
    ASSERT_EQ(searches.size(), 3u);
    EXPECT_EQ(searches[2].scopeTable, u"temp"_s);
    // Reads the temp table straight from the library's db_magal connection to confirm the book the
    // dialog wrote there.
    db::Statement temp(*library.db_magal, u"select Name from temp"_s);
    ASSERT_TRUE(temp.step());
    EXPECT_EQ(temp.text(0), u"muslim_s"_s);
    // The single-book search runs in the fast dialog itself; nothing is handed over.
    EXPECT_TRUE(handOvers.empty());
}

TEST_F(DialogsTest, MissingScopeOrBookIsRefused)
{
    struct Case
    {
        DialogKind kind;
        int scope;
        int book;
        QString message;
    };
    // A missing scope is reported before a missing book, so scope -1 gives the scope message
    // whatever the book is.
    const std::vector<Case> cases = {
        {DialogKind::Fast, -1, -1, u"اختر مجال البحث"_s},
        {DialogKind::Fast, 3, -1, u"اختر الكتاب"_s},
        {DialogKind::Near, -1, -1, u"اختر مجال البحث"_s},
        {DialogKind::Advanced, 3, -1, u"اختر الكتاب"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Cleared each time, so every case sees exactly its own single message.
        prompts.clear();
        dialogs::SearchDialog &d = open(c.kind);
        d.Combo1->setCurrentIndex(c.scope);
        d.Combo2->setCurrentIndex(c.book);
        // Each form has its own text boxes; qobject_cast returns null for the other forms, so only
        // the matching block fills its boxes.
        if (auto *f6 = qobject_cast<Form6 *>(&d))
            f6->Text1->setEditText(u"الصلاة"_s);
        if (auto *f7 = qobject_cast<Form7 *>(&d)) {
            f7->Text1->setText(u"الصلاة"_s);
            f7->Text2->setText(u"الزكاة"_s);
        }
        if (auto *f3 = qobject_cast<Form3 *>(&d))
            f3->txt1->setEditText(u"الصلاة"_s);
        const QByteArray before = settingsBytes();
        d.startSearch();
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text, c.message);
        EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
        // A refusal happens before anything is saved.
        EXPECT_EQ(settingsBytes(), before);
    }
    EXPECT_TRUE(searches.empty());
    EXPECT_TRUE(advanced.empty());
    // Nor does a refusal add the typed text to the history.
    EXPECT_TRUE(history(u"search"_s).isEmpty());
}

TEST_F(DialogsTest, NearStartSwapsTheDirectionForTheSecondText)
{
    auto &f7 = open<Form7>();
    f7.Combo1->setCurrentIndex(0);
    f7.Option2->setChecked(true);
    f7.Text1->setText(u"في"_s);
    // The second box's text becomes the main search text, trimmed, and the first box's text
    // becomes text2. key stays empty for a near search.
    f7.Text2->setText(u" الصلاة "_s);
    f7.startSearch();
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_EQ(searches[0].kind, core::search::SearchKind::Near);
    EXPECT_EQ(searches[0].text, u"الصلاة"_s);
    EXPECT_EQ(searches[0].key, QString());
    EXPECT_EQ(searches[0].text2, u"في"_s);
    // Option2 sets the near mode to Next.
    EXPECT_EQ(searches[0].mode, core::search::NearMode::Next);
    EXPECT_EQ(searches[0].scopeTable, f7.List1.at(0));

    f7.Text2->setText(u"عن"_s);
    // Now both words are two letters long, so a message is shown instead, no search is emitted and
    // the boxes keep what was typed.
    f7.startSearch();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"كلمة البحث"_s);
    EXPECT_EQ(searches.size(), 1u);
    EXPECT_EQ(f7.Text1->text(), u"في"_s); // the texts stay
}

TEST_F(DialogsTest, AdvancedStart)
{
    auto &f3 = open<Form3>();
    f3.Combo1->setCurrentIndex(0);
    f3.show();
    const QByteArray before = settingsBytes();

    // Refusals store and save nothing.
    f3.Option2->setChecked(true);
    f3.txt1->setEditText(u"  الصلاة "_s);
    f3.startSearch();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"   خطـــأ"_s);
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_TRUE(history(u"search"_s).isEmpty());
    EXPECT_TRUE(advanced.empty());
    EXPECT_TRUE(f3.isVisible());

    // Two texts with "and": both kept in the history, written back trimmed.
    f3.txt2->setEditText(u"الزكاة  "_s);
    f3.atakh->setEditText(u" صحيح"_s);
    // This time both texts are filled. Each is stored trimmed, and txt1 was typed first.
    f3.startSearch();
    ASSERT_EQ(advanced.size(), 1u);
    EXPECT_EQ(history(u"search"_s), (QStringList{u"الصلاة"_s, u"الزكاة"_s}));
    // The boxes show the history newest first, the reverse of the stored order, and both boxes
    // share the same list.
    EXPECT_EQ(items(f3.txt1), (QStringList{u"الزكاة"_s, u"الصلاة"_s}));
    EXPECT_EQ(items(f3.txt2), items(f3.txt1));
    const core::search::AdvancedCriteria &criteria = advanced[0];
    EXPECT_EQ(criteria.txt1, u"الصلاة"_s);
    EXPECT_EQ(criteria.txt2, u"الزكاة"_s);
    EXPECT_EQ(criteria.atakh, u" صحيح"_s); // the grade is left as typed
    EXPECT_TRUE(criteria.both);
    EXPECT_FALSE(criteria.exact);
    EXPECT_EQ(criteria.scopeTable, f3.List1.at(0));
    EXPECT_EQ(ini(u"advance"_s, u"moamel"_s), u"wa"_s);
    EXPECT_EQ(ini(u"advance"_s, u"noo"_s), u"la"_s);
    // The dialog hides before the search runs, as soon as the criteria are emitted.
    EXPECT_TRUE(f3.isHidden()); // before the search runs

    // What a search with results does to it: the texts and the grade emptied, the options kept.
    f3.clearTexts();
    EXPECT_TRUE(f3.txt1->currentText().isEmpty());
    EXPECT_TRUE(f3.txt2->currentText().isEmpty());
    EXPECT_TRUE(f3.atakh->currentText().isEmpty());
    EXPECT_TRUE(f3.Option2->isChecked());
}

TEST_F(DialogsTest, HelpExplainsTheOperator)
{
    auto &f3 = open<Form3>();
    // Clicked once with the default option and once with Option2; each click shows one message
    // titled after its operator.
    f3.helpButton->click();
    f3.Option2->setChecked(true);
    f3.helpButton->click();
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[0].title, u"البحث عن طريق المعامل : أو "_s);
    EXPECT_EQ(prompts.messages()[1].title, u"البحث عن طريق المعامل : مع "_s);
}

TEST_F(DialogsTest, ATooShortWordIsOfferedToTheAdvancedSearch)
{
    auto &f6 = open<Form6>();
    f6.Combo1->setCurrentIndex(3);
    f6.Combo2->setCurrentIndex(2);
    f6.Option1->setChecked(true);
    // A two-letter word, trimmed from the spaces around it, is too short for the fast search. The
    // dialog asks whether to hand it over.
    f6.Text1->setEditText(u" عن "_s);
    const QByteArray before = settingsBytes();

    prompts.queueAnswer(ui::Answer::No);
    // Answered No: no hand-over takes place and the dialog does not search.
    f6.startSearch();
    EXPECT_TRUE(handOvers.empty());

    prompts.queueAnswer(ui::Answer::Yes);
    f6.startSearch();
    ASSERT_EQ(prompts.messages().size(), 2u);
    for (const ui::Message &m : prompts.messages()) {
        EXPECT_EQ(m.title, u"تسريع البحث"_s);
        EXPECT_EQ(m.buttons, ui::Buttons::YesNo);
    }
    ASSERT_EQ(handOvers.size(), 1u);
    const core::dialogs::AdvancedControls &c = handOvers[0];
    EXPECT_EQ(c.txt1, u"عن"_s);
    EXPECT_TRUE(c.txt2.isEmpty());
    EXPECT_TRUE(c.atakh.isEmpty());
    // Fast Option1 is handed over as option1Either together with option4Exact. The scope and book
    // indexes are copied as they are.
    EXPECT_TRUE(c.option1Either);
    EXPECT_TRUE(c.option4Exact);
    EXPECT_FALSE(c.option3Affixes);
    EXPECT_EQ(c.combo1, 3);
    EXPECT_EQ(c.combo2, 2);

    // A phrase without a long enough word is offered with its own question.
    prompts.clear();
    f6.Option2->setChecked(true);
    // Both words are two letters long. Since Option2 is checked, the hand-over carries
    // option3Affixes, and the question mentions the phrase.
    f6.Text1->setEditText(u"في عن"_s);
    prompts.queueAnswer(ui::Answer::Yes);
    f6.startSearch();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.contains(u"جملة"_s));
    ASSERT_EQ(handOvers.size(), 2u);
    EXPECT_EQ(handOvers[1].txt1, u"في عن"_s);
    EXPECT_TRUE(handOvers[1].option3Affixes);

    // Nothing stored, nothing saved, nothing searched by the fast dialog.
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_TRUE(history(u"search"_s).isEmpty());
    EXPECT_TRUE(history(u"search2"_s).isEmpty());
    EXPECT_TRUE(searches.empty());
}

TEST_F(DialogsTest, SwitchHidesTheDialogAndAsksForTheNext)
{
    const std::vector<std::pair<DialogKind, DialogKind>> cases = {
        {DialogKind::Advanced, DialogKind::Fast},
        {DialogKind::Fast, DialogKind::Near},
        {DialogKind::Near, DialogKind::Advanced},
    };
    // Each fas click hides its dialog and asks for exactly one next kind: Advanced to Fast, Fast
    // to Near, Near to Advanced.
    for (const auto &[kind, next] : cases) {
        SCOPED_TRACE(core::search::dialogName(kind).toStdString());
        requested.clear();
        dialogs::SearchDialog &d = open(kind);
        d.show();
        d.fas->click();
        EXPECT_TRUE(d.isHidden());
        EXPECT_EQ(requested, std::vector<DialogKind>{next});
    }
}

TEST_F(DialogsTest, CompletionFollowsTheUsersTyping)
{
    {
        // The history is written in its own block, so the object is gone before the dialog opens
        // and reads it. Salat is added last.
        core::dialogs::SearchHistory h(u"search"_s, platform::programFile(u"search.mdb"_s));
        h.add(u"Sawm"_s);
        h.add(u"Salat"_s);
    }
    auto &f3 = open<Form3>();
    // Keys go to the box that has the focus, as the window system sends them.
    QComboBox *box = f3.txt1;
    QLineEdit *edit = box->lineEdit();
    // typeKey sends the key to the combo box itself rather than its line edit. The completed part
    // is left selected, so the next letter replaces it.
    typeKey(box, Qt::Key_S, u"s"_s);
    EXPECT_EQ(edit->text(), u"Salat"_s); // the newest first, case-blind
    EXPECT_EQ(edit->selectedText(), u"alat"_s);
    typeKey(box, Qt::Key_A, u"a"_s);
    // After "saw" only Sawm still matches, so the one remaining letter m is selected.
    typeKey(box, Qt::Key_W, u"w"_s);
    EXPECT_EQ(edit->text(), u"Sawm"_s);
    EXPECT_EQ(edit->selectedText(), u"m"_s);
    // Backspace removes the selected completion and the change it causes is not completed again.
    // Sent to the box here and to the edit next, both paths must behave the same.
    typeKey(box, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), u"Saw"_s); // the deletion is not undone
    typeKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), u"Sa"_s);
    // The grades complete in atakh; a text the program writes is left alone.
    typeText(f3.atakh, u"ض"_s);
    EXPECT_EQ(f3.atakh->currentText(), u"ضعيف"_s);
    // Text set by the program does not go through the key handling, so it is not completed.
    f3.txt2->setEditText(u"S"_s);
    EXPECT_EQ(f3.txt2->currentText(), u"S"_s);
    // Enter starts the search; it never adds to the list by itself.
    f3.txt2->setEditText(QString());
    const int before = f3.txt1->count();
    f3.Combo1->setCurrentIndex(0);
    // Return in txt1 starts the search. The entry is added by the start itself, not by the key.
    typeKey(box, Qt::Key_Return);
    EXPECT_EQ(advanced.size(), 1u);
    EXPECT_EQ(f3.txt1->count(), before + 1); // "Sa", added by the start
    // Enter in the grade box also starts a search.
    typeKey(f3.atakh, Qt::Key_Enter);
    EXPECT_EQ(advanced.size(), 2u);
}

// An empty search box has its caret on the right, and the first letter typed
// appears there.
TEST_F(DialogsTest, AnEmptySearchBoxHasItsCaretOnTheRight)
{
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near}) {
        dialogs::SearchDialog &d = open(kind);
        d.show();
        int boxes = 0;
        // Only visible, editable line edits count. The check after the loop guarantees that each
        // dialog has at least one.
        for (QLineEdit *edit : d.findChildren<QLineEdit *>()) {
            if (edit->isReadOnly() || !edit->isVisible())
                continue;
            SCOPED_TRACE(d.objectName().toStdString() + "/" + edit->objectName().toStdString() + "/" +
                         edit->parentWidget()->objectName().toStdString());
            ++boxes;
            // Caret position in widget coordinates, taken from the input-method cursor rectangle
            // after a paint.
            const auto caretX = [edit] {
                edit->grab(); // a line edit places its text when it paints
                return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            };
            edit->clear();
            // Right of the middle means right-aligned, both when empty and after the first letter.
            EXPECT_GT(caretX(), edit->width() / 2);
            typeText(edit, u"ب"_s);
            EXPECT_GT(caretX(), edit->width() / 2);
        }
        EXPECT_GT(boxes, 0);
        d.hide();
    }
}

TEST_F(DialogsTest, FocusGoesToTheFirstBox)
{
    auto &f6 = open<Form6>();
    f6.Text1->setEditText(u"الصلاة"_s);
    f6.show();
    // Activation and the event loop pass let the focus events arrive before focusWidget is read.
    f6.activateWindow();
    QApplication::setActiveWindow(&f6);
    QCoreApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "Text1");
    // The first box both receives focus and has its existing text fully selected.
    EXPECT_EQ(f6.Text1->lineEdit()->selectedText(), u"الصلاة"_s);
    f6.hide();
}

} // namespace

TEST_F(DialogsTest, AHistoryEmptiedMeanwhileIsReadAgainWhenShown)
{
    Form3 &f3 = open<Form3>();
    f3.txt1->setEditText(u"الصلاة"_s);
    // Command1 starts the search, which stores the text in the history and lists it in txt1.
    f3.Command1->click();
    ASSERT_EQ(items(f3.txt1), QStringList{u"الصلاة"_s});

    // The fast dialog, created after, finds search.mdb too large and empties both histories.
    {
        // The object is destroyed at the end of the block, before show, which must read the now
        // empty history again.
        core::dialogs::SearchHistory recreated(u"search2"_s, platform::programFile(u"search.mdb"_s), 1);
    }
    f3.show();
    EXPECT_TRUE(items(f3.txt1).isEmpty());
    f3.hide();
}
