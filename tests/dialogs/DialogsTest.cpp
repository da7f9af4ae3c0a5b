#include "db/Database.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "dialogs/DialogRegistry.h"
#include "dialogs/Form3.h"
#include "dialogs/Form6.h"
#include "dialogs/Form7.h"
#include "dialogs/SearchHistory.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/Services.h"
#include "frame/shared/StatusBar.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using dialogs::DialogRegistry;
using dialogs::Form3;
using dialogs::Form6;
using dialogs::Form7;
using shared::DialogKind;

namespace {

struct FastCall
{
    bool exact = false;
    QString text;
    QString table;
    QString key;
};
struct NearCall
{
    QString text;
    QString table;
    QString key;
    QString text2;
    shared::NearMode mode = shared::NearMode::Any;
};

class DialogsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        shared::resetModule1();
        m_folder = std::make_unique<TempProgramFolder>();
        shared::open_database();
        m_savedHub = shared::searchHub();
        m_savedHideAdvanced = shared::services().hideAdvanced;
        dialogs::registerHooks();
        auto &hub = shared::searchHub();
        hub.fastExact = [this](const QString &t, const QString &s, const QString &k) {
            fastCalls.push_back({true, t, s, k});
        };
        hub.fastAffixes = [this](const QString &t, const QString &s, const QString &k) {
            fastCalls.push_back({false, t, s, k});
        };
        hub.fastNear = [this](const QString &t, const QString &s, const QString &k, const QString &t2,
                              shared::NearMode m) {
            nearCalls.push_back({t, s, k, t2, m});
        };
        hub.advancedSearch = [this] {
            ++advancedSearches;
            criteria = shared::searchHub().advancedCriteria();
            if (duringAdvancedSearch)
                duringAdvancedSearch();
        };
        hub.showScopeEditor = [this] { ++scopeEditors; };
    }
    void TearDown() override
    {
        DialogRegistry::instance().destroyAll();
        shared::searchHub() = m_savedHub;
        shared::services().hideAdvanced = m_savedHideAdvanced;
        shared::resetModule1();
        m_folder.reset();
    }

    template <typename T> T *dialog(DialogKind kind)
    {
        return qobject_cast<T *>(DialogRegistry::instance().get(kind));
    }
    QString ini(const QString &section, const QString &key) const
    {
        return platform::read_ini(section, key, shared::settingsFile());
    }
    void setIni(const QString &section, const QString &key, const QString &value)
    {
        ASSERT_TRUE(platform::write_ini(section, key, value, shared::settingsFile()));
    }
    QByteArray settingsBytes() const
    {
        QFile f(shared::settingsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList history(const QString &table)
    {
        auto db = db::Connections::open(platform::programFile(QStringLiteral("search.mdb")));
        db::Statement rows(*db,
                           QStringLiteral("select search from ") + table + QStringLiteral(" order by rowid"));
        QStringList out;
        while (rows.step())
            out << rows.text(0);
        return out;
    }
    static void type(QWidget *w, int key, const QString &text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(w, &release);
    }
    static QStringList items(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    shared::PromptHook prompts;
    std::vector<FastCall> fastCalls;
    std::vector<NearCall> nearCalls;
    int advancedSearches = 0;
    int scopeEditors = 0;
    shared::AdvancedCriteria criteria;
    std::function<void()> duringAdvancedSearch;

private:
    shared::SearchHub m_savedHub;
    std::function<void()> m_savedHideAdvanced;
};

TEST_F(DialogsTest, OpeningRestoresTheRememberedScope)
{
    struct Case
    {
        QString combo1;
        int index;
        bool booksEnabled;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("3"), 3, true},
        {QStringLiteral("4"), 0, false},
        {QStringLiteral("-1"), -1, false},
        {QStringLiteral("2"), 2, false},
    };
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near}) {
        const QString section = kind == DialogKind::Advanced ? QStringLiteral("advance")
                                : kind == DialogKind::Fast   ? QStringLiteral("fast")
                                                             : QStringLiteral("near");
        for (const Case &c : cases) {
            SCOPED_TRACE(QString(section + QStringLiteral(" ") + c.combo1).toStdString());
            setIni(section, QStringLiteral("combo1"), c.combo1);
            setIni(section, QStringLiteral("combo2"), QStringLiteral("1"));
            auto *d = DialogRegistry::instance().get(kind);
            EXPECT_EQ(d->Combo1->count(), 9);
            EXPECT_EQ(d->List1.size(), 9);
            EXPECT_EQ(d->Combo1->currentIndex(), c.index);
            EXPECT_EQ(d->Combo2->isEnabled(), c.booksEnabled);
            EXPECT_EQ(d->Combo2->currentIndex(), 1);
            DialogRegistry::instance().destroyAll();
        }
    }
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(DialogsTest, ListsStartWithNothingChosen)
{
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    EXPECT_EQ(f3->objectName(), QStringLiteral("form3"));
    EXPECT_EQ(f3->windowTitle(), QStringLiteral("شاشة البحث المتقدم"));
    EXPECT_EQ(items(f3->atakh).size(), 9);
    EXPECT_EQ(f3->atakh->itemText(0), QStringLiteral("صحيح"));
    for (QComboBox *box : {f3->txt1, f3->txt2, f3->atakh}) {
        EXPECT_EQ(box->currentIndex(), -1);
        EXPECT_TRUE(box->currentText().isEmpty());
    }
    EXPECT_TRUE(f3->Option1->isChecked());
    EXPECT_TRUE(f3->Option3->isChecked());
    auto *f6 = dialog<Form6>(DialogKind::Fast);
    EXPECT_EQ(f6->objectName(), QStringLiteral("Form6"));
    EXPECT_EQ(f6->fas->text(), QStringLiteral("بحث تقاربي"));
    EXPECT_EQ(f6->sbr->text(1), QStringLiteral("إغلاق"));
    EXPECT_EQ(f6->sbr->key(1), QStringLiteral("iexit"));
    auto *f7 = dialog<Form7>(DialogKind::Near);
    EXPECT_EQ(f7->objectName(), QStringLiteral("Form7"));
    EXPECT_EQ(f7->Command1->text(), QStringLiteral("بــدء البحــــث"));
    EXPECT_EQ(f7->Frame4->title(), QStringLiteral("  مجال البحث"));
    // The same instance on every use.
    EXPECT_EQ(DialogRegistry::instance().get(DialogKind::Near), f7);
}

TEST_F(DialogsTest, SettingsSavedOnlyWhenASearchStartsOrByTheClosePanel)
{
    auto *f6 = dialog<Form6>(DialogKind::Fast);
    f6->Combo1->setCurrentIndex(2);
    f6->Option2->setChecked(true);
    const QByteArray before = settingsBytes();

    f6->reject(); // Cancel and Esc
    f6->Text1->setEditText(QStringLiteral("   "));
    f6->startSearch(); // blank: ignored
    f6->Text1->setEditText(QStringLiteral("ab"));
    prompts.queueAnswer(shared::Answer::No);
    f6->startSearch(); // the question, answered No
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_TRUE(fastCalls.empty());

    f6->sbr->clickPanel(1);
    EXPECT_EQ(ini(QStringLiteral("fast"), QStringLiteral("combo1")), QStringLiteral("2"));
    EXPECT_EQ(ini(QStringLiteral("fast"), QStringLiteral("noo")), QStringLiteral("la"));
    EXPECT_TRUE(f6->isHidden());

    auto *f7 = dialog<Form7>(DialogKind::Near);
    f7->Option3->setChecked(true);
    f7->Text1->setText(QStringLiteral("ab"));
    f7->Text2->setText(QStringLiteral("cd"));
    f7->startSearch(); // refused: no word long enough
    EXPECT_TRUE(ini(QStringLiteral("near"), QStringLiteral("noo")).isEmpty());
    f7->Text2->setText(QStringLiteral("abcd"));
    f7->startSearch();
    EXPECT_EQ(ini(QStringLiteral("near"), QStringLiteral("noo")), QStringLiteral("next"));
}

TEST_F(DialogsTest, FastStart)
{
    auto *f6 = dialog<Form6>(DialogKind::Fast);
    f6->Combo1->setCurrentIndex(1);
    f6->Text1->setEditText(QStringLiteral("  قال رسول الله  "));
    f6->startSearch();
    ASSERT_EQ(fastCalls.size(), 1u);
    EXPECT_TRUE(fastCalls[0].exact);
    EXPECT_EQ(fastCalls[0].text, QStringLiteral("قال رسول الله"));
    EXPECT_EQ(fastCalls[0].table, f6->List1.at(1));
    EXPECT_EQ(fastCalls[0].key, QStringLiteral("رسول"));
    EXPECT_EQ(f6->Text1->currentText(), QStringLiteral("قال رسول الله"));
    EXPECT_EQ(items(f6->Text1).first(), QStringLiteral("قال رسول الله"));
    EXPECT_EQ(ini(QStringLiteral("fast"), QStringLiteral("noo")), QStringLiteral("mo"));

    // Already in the history: searched again, the list and the typed text left as they are.
    f6->Option2->setChecked(true);
    f6->Text1->setEditText(QStringLiteral("قال رسول الله "));
    f6->startSearch();
    ASSERT_EQ(fastCalls.size(), 2u);
    EXPECT_FALSE(fastCalls[1].exact);
    EXPECT_EQ(f6->Text1->currentText(), QStringLiteral("قال رسول الله "));
    EXPECT_EQ(history(QStringLiteral("search2")).size(), 1);

    // The single-book scope rewrites temp and searches "temp".
    f6->Combo1->setCurrentIndex(3);
    const int muslim = int(f6->List2.indexOf(QStringLiteral("muslim_s")));
    f6->Combo2->setCurrentIndex(muslim);
    f6->Text1->setEditText(QStringLiteral("الصلاة"));
    f6->startSearch();
    ASSERT_EQ(fastCalls.size(), 3u);
    EXPECT_EQ(fastCalls[2].table, QStringLiteral("temp"));
    db::Statement temp(*shared::module1().db_magal, QStringLiteral("select Name from temp"));
    ASSERT_TRUE(temp.step());
    EXPECT_EQ(temp.text(0), QStringLiteral("muslim_s"));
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
    const std::vector<Case> cases = {
        {DialogKind::Fast, -1, -1, QStringLiteral("اختر مجال البحث")},
        {DialogKind::Fast, 3, -1, QStringLiteral("اختر الكتاب")},
        {DialogKind::Near, -1, -1, QStringLiteral("اختر مجال البحث")},
        {DialogKind::Advanced, 3, -1, QStringLiteral("اختر الكتاب")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        prompts.clear();
        auto *d = DialogRegistry::instance().get(c.kind);
        d->Combo1->setCurrentIndex(c.scope);
        d->Combo2->setCurrentIndex(c.book);
        if (auto *f6 = qobject_cast<Form6 *>(d))
            f6->Text1->setEditText(QStringLiteral("الصلاة"));
        if (auto *f7 = qobject_cast<Form7 *>(d)) {
            f7->Text1->setText(QStringLiteral("الصلاة"));
            f7->Text2->setText(QStringLiteral("الزكاة"));
        }
        if (auto *f3 = qobject_cast<Form3 *>(d))
            f3->txt1->setEditText(QStringLiteral("الصلاة"));
        const QByteArray before = settingsBytes();
        d->startSearch();
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text, c.message);
        EXPECT_EQ(prompts.messages()[0].icon, shared::Icon::Critical);
        EXPECT_EQ(settingsBytes(), before);
    }
    EXPECT_TRUE(fastCalls.empty());
    EXPECT_TRUE(nearCalls.empty());
    EXPECT_EQ(advancedSearches, 0);
    EXPECT_TRUE(history(QStringLiteral("search")).isEmpty());
}

TEST_F(DialogsTest, NearStartSwapsTheDirectionForTheSecondText)
{
    auto *f7 = dialog<Form7>(DialogKind::Near);
    f7->Combo1->setCurrentIndex(0);
    f7->Option2->setChecked(true);
    f7->Text1->setText(QStringLiteral("في"));
    f7->Text2->setText(QStringLiteral(" الصلاة "));
    f7->startSearch();
    ASSERT_EQ(nearCalls.size(), 1u);
    EXPECT_EQ(nearCalls[0].text, QStringLiteral("الصلاة"));
    EXPECT_EQ(nearCalls[0].key, QString());
    EXPECT_EQ(nearCalls[0].text2, QStringLiteral("في"));
    EXPECT_EQ(nearCalls[0].mode, shared::NearMode::Next);
    EXPECT_EQ(nearCalls[0].table, f7->List1.at(0));

    f7->Text2->setText(QStringLiteral("عن"));
    f7->startSearch();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, QStringLiteral("كلمة البحث"));
    EXPECT_EQ(nearCalls.size(), 1u);
    EXPECT_EQ(f7->Text1->text(), QStringLiteral("في")); // the texts stay
}

TEST_F(DialogsTest, AdvancedStart)
{
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    f3->Combo1->setCurrentIndex(0);
    const QByteArray before = settingsBytes();

    // Refusals store and save nothing.
    f3->Option2->setChecked(true);
    f3->txt1->setEditText(QStringLiteral("  الصلاة "));
    f3->startSearch();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, QStringLiteral("   خطـــأ"));
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_TRUE(history(QStringLiteral("search")).isEmpty());

    // Two texts with "and": both kept in the history, written back trimmed.
    f3->txt2->setEditText(QStringLiteral("الزكاة  "));
    f3->atakh->setEditText(QStringLiteral(" صحيح"));
    f3->startSearch();
    EXPECT_EQ(advancedSearches, 1);
    EXPECT_EQ(history(QStringLiteral("search")),
              (QStringList{QStringLiteral("الصلاة"), QStringLiteral("الزكاة")}));
    EXPECT_EQ(items(f3->txt1), (QStringList{QStringLiteral("الزكاة"), QStringLiteral("الصلاة")}));
    EXPECT_EQ(items(f3->txt2), items(f3->txt1));
    EXPECT_EQ(criteria.txt1, QStringLiteral("الصلاة"));
    EXPECT_EQ(criteria.txt2, QStringLiteral("الزكاة"));
    EXPECT_EQ(criteria.atakh, QStringLiteral(" صحيح")); // the grade is left as typed
    EXPECT_TRUE(criteria.both);
    EXPECT_EQ(criteria.scopeTable, f3->List1.at(0));
    EXPECT_EQ(ini(QStringLiteral("advance"), QStringLiteral("moamel")), QStringLiteral("wa"));
    EXPECT_EQ(ini(QStringLiteral("advance"), QStringLiteral("noo")), QStringLiteral("la"));
    EXPECT_TRUE(f3->isHidden());

    // After a search with results the window empties the texts and the grade.
    shared::searchHub().clearAdvancedTexts();
    EXPECT_TRUE(f3->txt1->currentText().isEmpty());
    EXPECT_TRUE(f3->atakh->currentText().isEmpty());
    EXPECT_TRUE(f3->Option2->isChecked());
}

TEST_F(DialogsTest, HelpExplainsTheOperator)
{
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    f3->helpButton->click();
    f3->Option2->setChecked(true);
    f3->helpButton->click();
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[0].title, QStringLiteral("البحث عن طريق المعامل : أو "));
    EXPECT_EQ(prompts.messages()[1].title, QStringLiteral("البحث عن طريق المعامل : مع "));
}

TEST_F(DialogsTest, HandOverOfATooShortWord)
{
    // The advanced dialog's own remembered choices are applied first, then overwritten.
    setIni(QStringLiteral("advance"), QStringLiteral("combo1"), QStringLiteral("1"));
    setIni(QStringLiteral("advance"), QStringLiteral("moamel"), QStringLiteral("wa"));
    setIni(QStringLiteral("advance"), QStringLiteral("noo"), QStringLiteral("la"));
    auto *f6 = dialog<Form6>(DialogKind::Fast);
    f6->Combo1->setCurrentIndex(3);
    f6->Combo2->setCurrentIndex(2);
    f6->Option1->setChecked(true);
    f6->Text1->setEditText(QStringLiteral(" عن "));
    const QByteArray before = settingsBytes();
    prompts.queueAnswer(shared::Answer::Yes);
    bool advancedShown = true;
    duringAdvancedSearch = [&] {
        advancedShown = DialogRegistry::instance().existing(DialogKind::Advanced)->isVisible();
    };
    f6->startSearch();

    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, QStringLiteral("تسريع البحث"));
    EXPECT_EQ(prompts.messages()[0].buttons, shared::Buttons::YesNo);
    ASSERT_EQ(advancedSearches, 1);
    EXPECT_FALSE(advancedShown);
    EXPECT_TRUE(f6->isHidden());
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    EXPECT_EQ(f3->txt1->currentText(), QStringLiteral("عن"));
    EXPECT_TRUE(f3->txt2->currentText().isEmpty());
    EXPECT_TRUE(f3->Option1->isChecked());
    EXPECT_TRUE(f3->Option4->isChecked());
    EXPECT_EQ(f3->Combo1->currentIndex(), 3);
    EXPECT_TRUE(f3->Combo2->isEnabled());
    EXPECT_EQ(criteria.bookTable, f6->List2.at(2));
    EXPECT_EQ(criteria.scopeTable, QStringLiteral("temp"));
    // Nothing stored, nothing saved.
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_TRUE(history(QStringLiteral("search")).isEmpty());
    EXPECT_TRUE(history(QStringLiteral("search2")).isEmpty());
    EXPECT_TRUE(fastCalls.empty());
}

TEST_F(DialogsTest, CompletionFollowsTheUsersTyping)
{
    {
        dialogs::SearchHistory h(QStringLiteral("search"),
                                 platform::programFile(QStringLiteral("search.mdb")));
        h.add(QStringLiteral("Sawm"));
        h.add(QStringLiteral("Salat"));
    }
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    // Keys go to the box that has the focus, as the window system sends them.
    QComboBox *box = f3->txt1;
    QLineEdit *edit = box->lineEdit();
    type(box, Qt::Key_S, QStringLiteral("s"));
    EXPECT_EQ(edit->text(), QStringLiteral("Salat")); // the newest first, case-blind
    EXPECT_EQ(edit->selectedText(), QStringLiteral("alat"));
    type(box, Qt::Key_A, QStringLiteral("a"));
    type(box, Qt::Key_W, QStringLiteral("w"));
    EXPECT_EQ(edit->text(), QStringLiteral("Sawm"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("m"));
    type(box, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("Saw")); // the deletion is not undone
    type(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("Sa"));
    // The grades complete in atakh; a text the program writes is left alone.
    type(f3->atakh, Qt::Key_unknown, QStringLiteral("ض"));
    EXPECT_EQ(f3->atakh->currentText(), QStringLiteral("ضعيف"));
    f3->txt2->setEditText(QStringLiteral("S"));
    EXPECT_EQ(f3->txt2->currentText(), QStringLiteral("S"));
    // Enter starts the search; it never adds to the list by itself.
    f3->txt2->setEditText(QString());
    const int before = f3->txt1->count();
    f3->Combo1->setCurrentIndex(0);
    type(box, Qt::Key_Return);
    EXPECT_EQ(advancedSearches, 1);
    EXPECT_EQ(f3->txt1->count(), before + 1); // "Sa", added by the start
    type(f3->atakh, Qt::Key_Enter);
    EXPECT_EQ(advancedSearches, 2);
}

TEST_F(DialogsTest, ReleasedWhileOnTheStack)
{
    QPointer<Form3> f3 = dialog<Form3>(DialogKind::Advanced);
    f3->Combo1->setCurrentIndex(0);
    f3->txt1->setEditText(QStringLiteral("الصلاة"));
    bool aliveInside = false;
    duringAdvancedSearch = [&] {
        // A nested path presses the scope-editor button of the dialog whose start is running.
        f3->scopeEditor();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        aliveInside = !f3.isNull() && DialogRegistry::instance().existing(DialogKind::Advanced) == nullptr;
    };
    f3->startSearch();
    EXPECT_TRUE(aliveInside);
    EXPECT_EQ(scopeEditors, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f3.isNull());
    // The next use creates a new instance with its lists rebuilt.
    Form3 *again = dialog<Form3>(DialogKind::Advanced);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Combo1->count(), 9);
}

TEST_F(DialogsTest, ShownAgainFromInsideItsOwnStart)
{
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    f3->Combo1->setCurrentIndex(0);
    f3->txt1->setEditText(QStringLiteral("الصلاة"));
    // Whatever happens, no loop outlives the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    });
    guard.start(10000);

    bool shownInside = false;
    duringAdvancedSearch = [&] {
        // The no-result path of the window brings the dialog back modally.
        QTimer::singleShot(0, [&] {
            shownInside = f3->isVisible();
            f3->hide();
        });
        shared::searchHub().showDialog(DialogKind::Advanced);
    };
    QTimer::singleShot(0, [&] { f3->startSearch(); });
    shared::searchHub().showDialog(DialogKind::Advanced);
    EXPECT_TRUE(guard.isActive());
    EXPECT_TRUE(shownInside);
    EXPECT_EQ(advancedSearches, 1);
    EXPECT_TRUE(f3->isHidden());
}

TEST_F(DialogsTest, FocusGoesToTheFirstBox)
{
    auto *f6 = dialog<Form6>(DialogKind::Fast);
    f6->Text1->setEditText(QStringLiteral("الصلاة"));
    f6->show();
    f6->activateWindow();
    QApplication::setActiveWindow(f6);
    QCoreApplication::processEvents();
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "Text1");
    EXPECT_EQ(f6->Text1->lineEdit()->selectedText(), QStringLiteral("الصلاة"));
    f6->hide();
}

TEST_F(DialogsTest, EngineWindowHidesTheFastAndNearDialogs)
{
    shared::searchHub().hideFastAndNear();
    auto *f6 = DialogRegistry::instance().existing(DialogKind::Fast);
    auto *f7 = DialogRegistry::instance().existing(DialogKind::Near);
    ASSERT_TRUE(f6 && f7);
    EXPECT_TRUE(f6->isHidden());
    EXPECT_TRUE(f7->isHidden());
    EXPECT_TRUE(shared::module1().db_magal);
    EXPECT_EQ(DialogRegistry::instance().existing(DialogKind::Advanced), nullptr);
}

} // namespace
