#include "FrameFixture.h"

#include "core/BookFixture.h"
#include "core/Comments.h"
#include "core/Library.h"
#include "core/SearchTypes.h"
#include "core/YieldHost.h"
#include "core/search/ResultWindowDesign.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "dialogs/Form3.h"
#include "dialogs/Form6.h"
#include "dialogs/Form7.h"
#include "dialogs/MAGAL.h"
#include "frame/Windows.h"
#include "frame/shared/Frame.h"
#include "frame/shared/StatusBar.h"
#include "frame/shared/TextPanes.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "reader/Comm.h"
#include "reader/Form1.h"
#include "reader/Form2.h"
#include "reader/ReaderDesign.h"
#include "reader/Taleek.h"
#include "search/FastWindow.h"
#include "search/Form4.h"
#include "support/FakeFrame.h"
#include "support/ProgramFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>

using namespace Qt::StringLiterals;
using namespace programfiles;
using core::DialogKind;
using dialogs::Form3;
using dialogs::Form6;
using reader::Form1;

namespace {

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QMdiSubWindow *subOf(QWidget *document)
{
    return qobject_cast<QMdiSubWindow *>(document->parentWidget());
}

// The windows' wiring on a main-window stand-in, over the reader tests' small library in memory.
class WindowsTest : public testing::Test
{
protected:
    void SetUp() override { library.db_books = fixtureBooks(); }
    void TearDown() override { flushDeletes(); }

    TempProgramFolder folder{false};
    desktop::FakePlatform fakes{desktop::ScreenInfo::make(800, 600)};
    shared::PromptHook prompts;
    core::Library library;
    FakeFrame frame;
    frame::Windows windows{library, frame, &frame.window};
};

const QString kNoText = u"لا يوجد هناك نص معروض ، اضغط مرتين على أحد نتائج البحث "_s;
const QString kQuranNote = u"القرآن الكريم كتاب الله تعالى ، الذي أنزله على نبيه صلى الله عليه وسلم"_s;

} // namespace

TEST_F(WindowsTest, OpenReaderRefusesWithoutARecord)
{
    struct Case
    {
        QVariant id;
        QString table;
        QString shownId; // empty: refused
    };
    const QString t = u"kutub"_s;
    const Case cases[] = {
        {QVariant(), t, {}}, {QString(), t, {}},    {0, t, {}},
        {u"0"_s, t, {}},     {u"x"_s, t, {}},       {4, QString(), {}},
        {4, t, u"4"_s},      {u"004"_s, t, u"4"_s}, {12, t, u"1"_s}, // no such record: the book's first
    };
    QPointer<Form1> previous;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toString().toStdString() + " / " + c.table.toStdString());
        prompts.clear();
        const bool opened = windows.open_reader(c.id, c.table, u"الكتب"_s, nullptr);
        EXPECT_EQ(opened, !c.shownId.isEmpty());
        if (!opened) {
            ASSERT_EQ(prompts.messages().size(), 1u);
            EXPECT_EQ(prompts.messages()[0].text, kNoText);
            EXPECT_EQ(prompts.messages()[0].title, u"لا يوجد نص معروض"_s);
            EXPECT_EQ(windows.gReader, previous); // no new reader
            continue;
        }
        EXPECT_TRUE(prompts.messages().empty());
        ASSERT_TRUE(windows.gReader);
        EXPECT_NE(windows.gReader, previous);
        EXPECT_EQ(windows.gReader->book_table, t);
        EXPECT_EQ(windows.gReader->ui().id->text(), c.shownId);
        previous = windows.gReader.data();
    }
    EXPECT_EQ(frame.area->subWindowList().size(), 3);
}

TEST_F(WindowsTest, StartTakhRefusesBlanks)
{
    // A selection across a line break and nothing else is as blank as blanks.
    for (const QString &blank : {QString(), u"   "_s, u" \u2029 \n"_s})
        EXPECT_FALSE(windows.start_takh(blank, nullptr));
    ASSERT_EQ(prompts.messages().size(), 3u);
    const shared::Message &m = prompts.messages()[0];
    EXPECT_EQ(m.title, u"لا يمكن الاستمرار"_s);
    EXPECT_EQ(m.icon, shared::Icon::Information);
    EXPECT_TRUE(m.rightToLeft);
    EXPECT_EQ(m.text, u"الرجاء تحديد الحديث المراد البحث عن تخريجه آليا ، وذلك بواسطة الفأرة ، ثم "
                      u"اضغط زر تخريج آلي"_s);
    EXPECT_EQ(prompts.messages()[2].text, m.text);

    // A selected text passes the check; with no level chosen the run cannot start, and no window opens.
    prompts.clear();
    EXPECT_FALSE(windows.start_takh(u"  إنما الأعمال بالنيات "_s, nullptr));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, u"اختر نسبة التخريج الآلي من قائمة خدمات البرنامج أولا"_s);
    EXPECT_EQ(prompts.messages()[0].title, u"لا يمكن الاستمرار"_s);
    EXPECT_EQ(prompts.messages()[0].icon, shared::Icon::Information);
    EXPECT_TRUE(prompts.messages()[0].rightToLeft);
    EXPECT_FALSE(windows.gFast);
    EXPECT_TRUE(frame.area->subWindowList().isEmpty());
}

TEST_F(WindowsTest, BookCardForQuranEmptyAndABook)
{
    windows.show_book_card(u"quran"_s, nullptr);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"القرآن الكريم"_s);
    EXPECT_EQ(prompts.messages()[0].icon, shared::Icon::None);
    EXPECT_EQ(prompts.messages()[0].text, kQuranNote);
    EXPECT_FALSE(whileModal([this] { windows.show_book_card(QString(), nullptr); }, [](QWidget *) {}));
    EXPECT_EQ(prompts.messages().size(), 1u);

    // Any other name gets the card, modally, created for each opening.
    for (const QString &table : {u"kutub"_s, u"Quran"_s}) { // the comparison with "quran" is exact
        SCOPED_TRACE(table.toStdString());
        QPointer<QWidget> card;
        bool wasCard = false;
        EXPECT_TRUE(whileModal([&] { windows.show_book_card(table, nullptr); },
                               [&](QWidget *shown) {
                                   card = shown;
                                   wasCard = qobject_cast<reader::Form2 *>(shown) != nullptr;
                               }));
        EXPECT_TRUE(wasCard);
        EXPECT_FALSE(card); // released when it closed
    }
    EXPECT_EQ(prompts.messages().size(), 1u);

    // The readers' card buttons ask for the same.
    prompts.clear();
    Form1 *quran = windows.selectbook(u"quran"_s, u"المصحف الشريف"_s);
    ASSERT_TRUE(quran);
    QAction *card = quran->actions().ibetaka;
    ASSERT_TRUE(card && card->isEnabled());
    card->trigger();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, kQuranNote);
    Form1 *kutub = windows.selectbook(u"kutub"_s, u"الكتب"_s);
    ASSERT_TRUE(kutub);
    QAction *kutubCard = kutub->actions().ibetaka;
    ASSERT_TRUE(kutubCard->isEnabled());
    EXPECT_TRUE(whileModal([kutubCard] { kutubCard->trigger(); },
                           [](QWidget *shown) { EXPECT_TRUE(qobject_cast<reader::Form2 *>(shown)); }));
}

namespace {

// The wiring of the comment windows over the reader tests' library, with a
// comments database in memory.
class CommentWiringTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        std::shared_ptr<db::Database> comm(db::Database::memory());
        comm->createTable(u"one"_s, {{u"idcom"_s, db::FieldType::Long},
                                     {u"myrefcom"_s, db::FieldType::Text, 50},
                                     {u"comcom"_s, db::FieldType::Memo}});
        library.db_comm = comm;
    }
    void addComment(qint64 id, const QString &table, const QString &text)
    {
        library.db_comm->exec(u"insert into one (idcom, myrefcom, comcom) values (?, ?, ?)"_s,
                              {id, table, text});
    }
    std::optional<QString> comment(const QString &table, qint64 id) const
    {
        const auto c = core::CommentStore(*library.db_comm).find(table, id);
        return c ? std::optional<QString>(c->comcom) : std::nullopt;
    }
};

} // namespace

TEST_F(CommentWiringTest, TheMarkerOpensTheEditorModally)
{
    Form1 *r = windows.selectbook(u"kutub"_s, u"الكتب"_s);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->talColour(), 0);
    QPointer<reader::comm> editor;
    ASSERT_TRUE(whileModal([r] { r->ui().Tal->click(); },
                           [&editor](QWidget *shown) {
                               editor = qobject_cast<reader::comm *>(shown);
                               ASSERT_TRUE(editor);
                               EXPECT_TRUE(editor->nass->toPlainText().isEmpty());
                               editor->nass->setPlainText(u" تعليقي "_s);
                               editor->Command1->click();
                           }));
    EXPECT_EQ(comment(u"kutub"_s, 1), u"تعليقي"_s);
    EXPECT_EQ(r->talColour(), 255);
    flushDeletes();
    EXPECT_FALSE(editor); // released

    // Red: the editor opens with the comment; emptied and saved, it is deleted.
    ASSERT_TRUE(whileModal([r] { r->ui().Tal->click(); },
                           [](QWidget *shown) {
                               auto *e = qobject_cast<reader::comm *>(shown);
                               ASSERT_TRUE(e);
                               EXPECT_EQ(e->nass->toPlainText(), u"تعليقي"_s);
                               e->nass->clear();
                               e->Command1->click();
                           }));
    EXPECT_FALSE(comment(u"kutub"_s, 1));
    EXPECT_EQ(r->talColour(), 0);
    EXPECT_TRUE(prompts.messages().empty());
}

// A comments database that cannot be read is named when the list opens.
TEST_F(CommentWiringTest, AnUnreadableCommentsFileIsNamed)
{
    library.db_comm->exec(u"DROP TABLE one"_s);
    windows.showComments(nullptr);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.startsWith(u"تعذرت قراءة التعليقات : comm.mdb\nرقم الخطأ : "_s))
        << prompts.messages()[0].text.toStdString();
    EXPECT_EQ(prompts.messages()[0].icon, shared::Icon::Critical);
}

TEST_F(CommentWiringTest, TheListOpensARecordAndRefreshesTheMarker)
{
    // No comment: the message, no window.
    EXPECT_FALSE(whileModal([this] { windows.showComments(nullptr); }, [](QWidget *) {}));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"لا توجد تعليقات"_s);

    addComment(3, u"kutub"_s, u"على الثالث"_s);
    addComment(1, u"yatim"_s, u"كتاب غير مدرج"_s);
    Form1 *r = windows.selectbook(u"kutub"_s, u"الكتب"_s);
    ASSERT_TRUE(r);
    prompts.clear();

    // A table that is no book: a message and no reader; the list stays.
    EXPECT_TRUE(whileModal([this] { windows.showComments(nullptr); },
                           [this, r](QWidget *shown) {
                               auto *list = qobject_cast<reader::Taleek *>(shown);
                               ASSERT_TRUE(list);
                               list->chooseRow(3);
                               list->Command1->click();
                               EXPECT_TRUE(list->isVisible());
                               EXPECT_EQ(frame.area->subWindowList().size(), 1);
                               ASSERT_EQ(prompts.messages().size(), 1u);
                               EXPECT_EQ(prompts.messages()[0].text, reader::notABook().text);

                               // "عرض كامل": the record in a new reader, and the list closes.
                               list->chooseRow(2);
                               list->Command1->click();
                               EXPECT_FALSE(list->isVisible());
                               ASSERT_TRUE(windows.gReader);
                               EXPECT_NE(windows.gReader, r);
                               EXPECT_EQ(windows.gReader->book_table, u"kutub"_s);
                               EXPECT_EQ(windows.gReader->ui().id->text(), u"3"_s);
                               EXPECT_EQ(windows.gReader->talColour(), 255);
                           }));

    // A delete in the list shows on the active reader's marker once the list is closed.
    frame.area->setActiveSubWindow(subOf(windows.gReader));
    prompts.clear();
    prompts.queueAnswer(shared::Answer::Yes);
    EXPECT_TRUE(whileModal([this] { windows.showComments(nullptr); },
                           [](QWidget *shown) {
                               auto *list = qobject_cast<reader::Taleek *>(shown);
                               ASSERT_TRUE(list);
                               list->chooseRow(2);
                               list->Command2->click();
                           }));
    EXPECT_FALSE(comment(u"kutub"_s, 3));
    EXPECT_EQ(windows.gReader->talColour(), 0);
}

TEST_F(WindowsTest, SelectbookAndOpenReaderOpenNewReaders)
{
    Form1 *first = windows.selectbook(u"kutub"_s, u"الكتب"_s);
    ASSERT_TRUE(first);
    EXPECT_EQ(windows.gReader, first);
    EXPECT_EQ(first->book_table, u"kutub"_s);
    EXPECT_EQ(first->refText(), u"الكتب"_s);
    EXPECT_EQ(first->ui().id->text(), u"1"_s);
    EXPECT_EQ(frame.activeDocument(), first);

    EXPECT_TRUE(windows.open_reader(u"4"_s, u"kutub"_s, u"الكتب"_s, nullptr));
    Form1 *second = windows.gReader;
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->ui().id->text(), u"4"_s);
    EXPECT_EQ(frame.area->subWindowList().size(), 2);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(WindowsTest, AStaleTableGetsAMessageAndNoReader)
{
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        prompts.clear();
        if (i == 0)
            EXPECT_EQ(windows.selectbook(u"yatim"_s, u"x"_s), nullptr);
        else
            EXPECT_FALSE(windows.open_reader(3, u"gone"_s, u"x"_s, nullptr));
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages().front().text, reader::notABook().text);
        flushDeletes();
        EXPECT_EQ(windows.gReader, nullptr);
        EXPECT_TRUE(frame.area->subWindowList().isEmpty());
    }
}

TEST_F(WindowsTest, ReadersInTheFrameActivateAndClose)
{
    QPointer<Form1> a = windows.selectbook(u"kutub"_s, u"الكتب"_s);
    QPointer<Form1> b = windows.selectbook(u"wahid"_s, u"الواحد"_s);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(frame.area->subWindowList().size(), 2);
    EXPECT_EQ(frame.panel(2), u"الواحد   1 \\ 1"_s);
    EXPECT_EQ(a->windowTitle(), u"الكتب   1 \\ 5  - حديث رقم : 1 "_s);

    frame.sbr().setText(2, u"x"_s);
    frame.area->setActiveSubWindow(subOf(a));
    EXPECT_EQ(frame.panel(2), u"الكتب   1 \\ 5"_s);
    EXPECT_EQ(frame.caption(), shared::programTitle());

    a->actions().iclose->trigger();
    flushDeletes();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(frame.area->subWindowList().size(), 1);
    EXPECT_EQ(windows.gReader, b);
}

namespace {

// Windows wired on a main-window stand-in, over the sample library in a
// fresh program folder.
class WiringTest : public testing::Test
{
protected:
    explicit WiringTest(frame::MenuOptions options = {})
        : windows{library, frame, &frame.window, std::move(options)}
    {
    }
    void SetUp() override { library.open_database(); }
    void TearDown() override
    {
        frame.host = nullptr;
        windows.destroyDialogs();
        flushDeletes();
    }

    TempProgramFolder folder;
    desktop::FakePlatform fakes{desktop::ScreenInfo::make(800, 600)};
    shared::PromptHook prompts;
    core::Library library;
    FakeFrame frame;
    core::ScriptedYieldHost scripted;
    frame::Windows windows;
};

// The search dialogs and the search windows.
class DialogWiringTest : public WiringTest
{
protected:
    template <typename T> T *dialog(DialogKind kind) { return qobject_cast<T *>(windows.dialog(kind)); }
};

} // namespace

TEST_F(DialogWiringTest, OneInstanceOfEachDialogOpenedAtFirstUse)
{
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near}) {
        SCOPED_TRACE(core::dialogName(kind).toStdString());
        EXPECT_EQ(windows.existingDialog(kind), nullptr);
        dialogs::SearchDialog *d = windows.dialog(kind);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->kind(), kind);
        EXPECT_EQ(d->Combo1->count(), 9); // opened: its lists are filled
        EXPECT_TRUE(d->isHidden());
        EXPECT_EQ(windows.dialog(kind), d);
        EXPECT_EQ(windows.existingDialog(kind), d);
    }
    EXPECT_EQ(windows.dialog(DialogKind::None), nullptr);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(DialogWiringTest, SwitchShowsTheNextDialog)
{
    const std::vector<std::pair<DialogKind, DialogKind>> cases = {
        {DialogKind::Advanced, DialogKind::Fast},
        {DialogKind::Fast, DialogKind::Near},
        {DialogKind::Near, DialogKind::Advanced},
    };
    for (const auto &[kind, next] : cases) {
        SCOPED_TRACE(core::dialogName(kind).toStdString());
        std::vector<QWidget *> shown;
        QTimer inner;
        inner.setSingleShot(true);
        QObject::connect(&inner, &QTimer::timeout, [&shown] {
            shown.push_back(QApplication::activeModalWidget());
            if (shown.back())
                shown.back()->hide();
        });
        QTimer outer;
        outer.setSingleShot(true);
        QObject::connect(&outer, &QTimer::timeout, [&] {
            shown.push_back(QApplication::activeModalWidget());
            inner.start(0);
            windows.existingDialog(kind)->fas->click();
        });
        outer.start(0);
        windows.showDialog(kind);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], windows.existingDialog(kind));
        EXPECT_EQ(shown[1], windows.existingDialog(next));
        EXPECT_TRUE(windows.existingDialog(kind)->isHidden());
        EXPECT_TRUE(windows.existingDialog(next)->isHidden());
    }
}

TEST_F(DialogWiringTest, SearchButtonsShowTheChosenDialog)
{
    const std::vector<std::pair<QString, DialogKind>> cases = {
        {QString(), DialogKind::Advanced}, // none chosen yet
        {u"form6"_s, DialogKind::Fast},
        {u"form7"_s, DialogKind::Near},
        {u"form3"_s, DialogKind::Advanced},
    };
    for (const auto &[form, kind] : cases) {
        SCOPED_TRACE(form.toStdString());
        windows.search_form = form;
        QWidget *shown = catchModal([this] { windows.showSearchForm(); });
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown, windows.existingDialog(kind));
    }

    // The reader's search button is such a button.
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    QAction *search = r->findChild<QAction *>(reader::keys::Search.toString());
    ASSERT_TRUE(search);
    windows.search_form = u"form7"_s;
    EXPECT_EQ(catchModal([search] { search->trigger(); }), windows.existingDialog(DialogKind::Near));
}

TEST_F(DialogWiringTest, HandOverWritesTheAdvancedControlsAndStartsTheSearch)
{
    // The advanced dialog's own remembered choices are applied first, then overwritten.
    ASSERT_TRUE(setIni(u"advance"_s, u"combo1"_s, u"1"_s));
    ASSERT_TRUE(setIni(u"advance"_s, u"moamel"_s, u"wa"_s));
    ASSERT_TRUE(setIni(u"advance"_s, u"noo"_s, u"la"_s));
    auto *f6 = dialog<Form6>(DialogKind::Fast);
    ASSERT_TRUE(f6);
    f6->Combo1->setCurrentIndex(3);
    f6->Combo2->setCurrentIndex(2);
    f6->Option1->setChecked(true);
    f6->Text1->setEditText(u" عن "_s);
    f6->show();
    const QByteArray before = settingsBytes();
    prompts.queueAnswer(shared::Answer::Yes);

    // Seen at the search's first yield, then the search window is closed.
    struct During
    {
        bool searching = false;
        bool advancedShown = true;
        bool fastShown = true;
        QString word1;
    } during;
    frame.host = &scripted;
    scripted.onYield = [&](int n) {
        if (n != 1 || !windows.gForm4)
            return;
        during.searching = true;
        during.advancedShown = windows.existingDialog(DialogKind::Advanced)->isVisible();
        during.fastShown = f6->isVisible();
        during.word1 = windows.gForm4->selection().word1;
        windows.gForm4->closeWindow();
    };
    f6->startSearch();

    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"تسريع البحث"_s);
    EXPECT_TRUE(during.searching);
    EXPECT_FALSE(during.advancedShown);
    EXPECT_FALSE(during.fastShown);
    EXPECT_EQ(during.word1, u" عن "_s); // the exact word
    EXPECT_FALSE(windows.gForm4);       // closed, forgotten

    auto *f3 = qobject_cast<Form3 *>(windows.existingDialog(DialogKind::Advanced));
    ASSERT_TRUE(f3);
    EXPECT_EQ(f3->txt1->currentText(), u"عن"_s);
    EXPECT_TRUE(f3->txt2->currentText().isEmpty());
    EXPECT_TRUE(f3->Option1->isChecked());
    EXPECT_TRUE(f3->Option4->isChecked());
    EXPECT_EQ(f3->Combo1->currentIndex(), 3);
    EXPECT_TRUE(f3->Combo2->isEnabled());
    EXPECT_EQ(f3->Combo2->currentIndex(), 2);
    EXPECT_EQ(f3->criteria().bookTable, f6->List2.at(2));
    EXPECT_EQ(f3->criteria().scopeTable, u"temp"_s);
    // Nothing stored, nothing saved.
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_TRUE(history(u"search"_s).isEmpty());
    EXPECT_TRUE(history(u"search2"_s).isEmpty());
    EXPECT_FALSE(windows.gFast);
}

TEST_F(DialogWiringTest, ReleasedWhileOnTheStack)
{
    QPointer<Form3> f3 = dialog<Form3>(DialogKind::Advanced);
    ASSERT_TRUE(f3);
    f3->Combo1->setCurrentIndex(0);
    f3->txt1->setEditText(u"الصلاة"_s);
    bool aliveInside = false;
    frame.host = &scripted;
    scripted.onYield = [&](int n) {
        if (n != 1)
            return;
        // The scope editor's release, reached while the dialog's start is running.
        windows.releaseDialogs();
        flushDeletes();
        aliveInside = !f3.isNull() && windows.existingDialog(DialogKind::Advanced) == nullptr;
        if (windows.gForm4)
            windows.gForm4->closeWindow();
    };
    f3->startSearch();
    EXPECT_TRUE(aliveInside);
    flushDeletes();
    EXPECT_TRUE(f3.isNull());
    // The next use creates a new instance with its lists rebuilt.
    Form3 *again = dialog<Form3>(DialogKind::Advanced);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Combo1->count(), 9);
}

TEST_F(DialogWiringTest, ShownAgainFromInsideItsOwnStart)
{
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    ASSERT_TRUE(f3);
    f3->Combo1->setCurrentIndex(0);
    f3->txt1->setEditText(u"ققققق"_s); // found nowhere
    // Whatever happens, no loop outlives the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    });
    guard.start(10000);

    // The no-result message comes just before the window brings the dialog back modally.
    bool shownInside = false;
    QTimer again;
    again.setSingleShot(true);
    QObject::connect(&again, &QTimer::timeout, [&] {
        shownInside = f3->isVisible() && QApplication::activeModalWidget() == f3;
        f3->hide();
    });
    prompts.onMessage = [&](const shared::Message &) { again.start(0); };
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [f3] { f3->startSearch(); });
    start.start(0);
    windows.showDialog(DialogKind::Advanced);
    prompts.onMessage = nullptr;

    EXPECT_TRUE(guard.isActive());
    EXPECT_TRUE(shownInside);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"  ليس هناك نتائج "_s);
    EXPECT_TRUE(f3->isHidden());
    EXPECT_EQ(f3->txt1->currentText(), u"ققققق"_s); // its criteria as they were
    EXPECT_FALSE(windows.gForm4);
}

TEST_F(DialogWiringTest, EngineWindowHidesTheFastAndNearDialogsAndOpensTheReader)
{
    dialogs::SearchDialog *fast = windows.dialog(DialogKind::Fast);
    fast->show();
    windows.runSearch(
        {core::SearchKind::Exact, u"الصلاة"_s, fast->List1.at(0), QString(), {}, core::NearMode::Any});
    EXPECT_TRUE(fast->isHidden());
    ASSERT_TRUE(windows.existingDialog(DialogKind::Near));
    EXPECT_TRUE(windows.existingDialog(DialogKind::Near)->isHidden());
    EXPECT_EQ(windows.existingDialog(DialogKind::Advanced), nullptr);
    EXPECT_TRUE(prompts.messages().empty());

    // "عرض كامل" on a chosen row opens a new reader at its record.
    QPointer<search::FastWindow> engine = windows.gFast;
    ASSERT_TRUE(engine);
    EXPECT_EQ(frame.activeDocument(), engine);
    engine->chooseRow(2);
    const QString id = engine->selection().sel_id;
    const QString table = engine->selection().sel_table;
    ASSERT_FALSE(id.isEmpty());
    engine->ui().actions.ifull->trigger();
    ASSERT_TRUE(windows.gReader);
    EXPECT_EQ(windows.gReader->book_table, table);
    EXPECT_EQ(windows.gReader->ui().id->text(), id);
    EXPECT_EQ(windows.gFast, engine); // still the last engine window
}

TEST_F(DialogWiringTest, ARunThatListsNothingShowsItsDialogAgain)
{
    struct Case
    {
        core::SearchRequest request;
        DialogKind dialog;
    };
    const QString scope = windows.dialog(DialogKind::Fast)->List1.at(0);
    const Case cases[] = {
        {{core::SearchKind::Exact, u"ققققق"_s, scope, QString(), {}, core::NearMode::Any}, DialogKind::Fast},
        {{core::SearchKind::Near, u"ققققق"_s, scope, QString(), u"ووووو"_s, core::NearMode::Any},
         DialogKind::Near},
    };
    // Runs that yield to no event loop, so the dialog is caught only once it waits.
    frame.host = &scripted;
    for (const Case &c : cases) {
        SCOPED_TRACE(core::dialogName(c.dialog).toStdString());
        prompts.clear();
        QWidget *shown = catchModal([&] { windows.runSearch(c.request); });
        EXPECT_EQ(shown, windows.existingDialog(c.dialog));
        EXPECT_EQ(prompts.messages().size(), 1u);
        flushDeletes();
        EXPECT_FALSE(windows.gFast); // the window closed itself
    }
}

TEST_F(DialogWiringTest, HideAdvancedCreatesItHiddenWhenMissing)
{
    windows.hideAdvanced();
    dialogs::SearchDialog *advanced = windows.existingDialog(DialogKind::Advanced);
    ASSERT_TRUE(advanced);
    EXPECT_TRUE(advanced->isHidden());
    EXPECT_EQ(windows.existingDialog(DialogKind::Fast), nullptr);
    advanced->show();
    windows.hideAdvanced();
    EXPECT_TRUE(advanced->isHidden());
    EXPECT_EQ(windows.existingDialog(DialogKind::Advanced), advanced);

    windows.hideFastAndNear();
    EXPECT_TRUE(windows.existingDialog(DialogKind::Fast)->isHidden());
    EXPECT_TRUE(windows.existingDialog(DialogKind::Near)->isHidden());
}

TEST_F(DialogWiringTest, ASearchWithResultsEmptiesTheAdvancedTexts)
{
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    ASSERT_TRUE(f3);
    f3->Combo1->setCurrentIndex(0);
    f3->Option2->setChecked(true);
    f3->txt1->setEditText(u"الصلاة"_s);
    f3->txt2->setEditText(u"الزكاة"_s);
    f3->show();
    f3->startSearch();

    QPointer<search::Form4> results = windows.gForm4;
    ASSERT_TRUE(results);
    EXPECT_EQ(frame.activeDocument(), results);
    EXPECT_TRUE(f3->isHidden());
    EXPECT_TRUE(f3->txt1->currentText().isEmpty());
    EXPECT_TRUE(f3->txt2->currentText().isEmpty());
    EXPECT_TRUE(f3->atakh->currentText().isEmpty());
    EXPECT_TRUE(f3->Option2->isChecked()); // the options stay
    EXPECT_EQ(f3->txt1->count(), 2);       // the texts are in the history
    EXPECT_TRUE(prompts.messages().empty());

    // Closing it forgets it.
    results->closeWindow();
    EXPECT_FALSE(windows.gForm4);
}

TEST_F(DialogWiringTest, TheScopeEditorReplacesTheDialogsAndItsScopeReachesEverySearch)
{
    windows.dialog(DialogKind::Advanced);
    windows.dialog(DialogKind::Near);
    QPointer<dialogs::SearchDialog> fast = windows.dialog(DialogKind::Fast);
    ASSERT_TRUE(fast);
    const QString name = u"آداب وأربعون"_s;

    // A new user in the editor: two books, saved under a name, then Esc.
    struct Seen
    {
        QPointer<dialogs::MAGAL> editor;
        bool dialogsHidden = false;
    } seen;
    QTimer inEditor;
    inEditor.setSingleShot(true);
    QObject::connect(&inEditor, &QTimer::timeout, [&] {
        auto *e = qobject_cast<dialogs::MAGAL *>(QApplication::activeModalWidget());
        seen.editor = e;
        seen.dialogsHidden = fast && fast->isHidden();
        if (!e) {
            for (QWidget *w : QApplication::topLevelWidgets())
                w->hide();
            return;
        }
        for (const QString &book : {u"الأدب المفرد"_s, u"الأربعون النووية"_s}) {
            const QList<QListWidgetItem *> found = e->List1->findItems(book, Qt::MatchExactly);
            if (!found.isEmpty())
                found.first()->setSelected(true);
        }
        e->A_one->click();
        prompts.queueInput(name);
        e->Toolbar5_ButtonClick(u"isave"_s);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(e, &esc);
    });
    QTimer inDialog;
    inDialog.setSingleShot(true);
    QObject::connect(&inDialog, &QTimer::timeout, [&] {
        inEditor.start(0);
        fast->Command3->click();
    });
    inDialog.start(0);
    windows.showDialog(DialogKind::Fast);

    ASSERT_TRUE(seen.editor);
    EXPECT_TRUE(seen.dialogsHidden);
    EXPECT_TRUE(seen.editor->isHidden());
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[1].text, u"تم الحفظ بنجاح"_s);
    // No dialog comes back; all three and the editor are released.
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near})
        EXPECT_EQ(windows.existingDialog(kind), nullptr);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && qobject_cast<QDialog *>(w)) << w->objectName().toStdString();
    flushDeletes();
    EXPECT_FALSE(seen.editor);
    EXPECT_FALSE(fast);

    // Every dialog created again offers the new scope.
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near}) {
        SCOPED_TRACE(core::dialogName(kind).toStdString());
        dialogs::SearchDialog *d = windows.dialog(kind);
        ASSERT_EQ(d->Combo1->count(), 10);
        EXPECT_EQ(d->Combo1->itemText(9), name);
        EXPECT_EQ(d->List1.at(9), u"آداب_وأربعون"_s);
    }

    // A fast search in it lists hits of those two books only.
    windows.runSearch({core::SearchKind::Exact,
                       u"الصلاة"_s,
                       windows.dialog(DialogKind::Fast)->List1.at(9),
                       QString(),
                       {},
                       core::NearMode::Any});
    ASSERT_TRUE(windows.gFast);
    QStringList tables;
    for (int r = 0; r < windows.gFast->grid().results(); ++r)
        tables << windows.gFast->grid().text(r, search::ColumnTable);
    EXPECT_FALSE(tables.isEmpty());
    EXPECT_TRUE(tables.contains(u"adab_m"_s));
    EXPECT_TRUE(tables.contains(u"arbaeen"_s));
    tables.removeAll(u"adab_m"_s);
    tables.removeAll(u"arbaeen"_s);
    EXPECT_TRUE(tables.isEmpty()) << tables.join(u' ').toStdString();
}

namespace {

// The automatic takhrij wired by Windows over the sample library, with a
// level that the test chooses and the level items' switches recorded.
class TakhrijWiringTest : public WiringTest
{
protected:
    TakhrijWiringTest()
        : WiringTest(
              frame::MenuOptions{[this] { return level; }, [this](bool on) { levels.push_back(on); }, {}})
    {
    }

    // "table:id" of every row of an engine window.
    static QStringList hitsOf(search::FastWindow &w)
    {
        QStringList out;
        for (int r = 0; r < w.grid().results(); ++r)
            out << w.grid().text(r, search::ColumnTable) + u':' + w.grid().text(r, search::ColumnId);
        return out;
    }
    static void selectAll(QTextEdit *box)
    {
        QTextCursor c(box->document());
        c.select(QTextCursor::Document);
        box->setTextCursor(c);
    }

    std::optional<qint16> level;
    std::vector<bool> levels; // each switch of the level items
};

} // namespace

// The reader's takhrij button on the first hadith of the Bukhari summary: its
// other places in the hadith books, titled by their short names.
TEST_F(TakhrijWiringTest, TheReadersButtonListsTheHadithsOtherPlaces)
{
    const QString bukhari = u"bukhari_s:1"_s;
    const QString muslim = u"muslim_s:130"_s;
    const QString gamee = u"gamee_sageer:1"_s; // "بالنِّيات": key words 1 and 2 only
    const QString arbaeen = u"arbaeen:1"_s;
    const struct
    {
        qint16 level;
        QStringList hits;
    } cases[] = {
        {2, {bukhari, muslim, gamee, arbaeen}},
        {3, {bukhari, muslim, arbaeen}},
        {5, {bukhari, muslim, arbaeen}},
    };
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    QAction *etakh = r->actions().etakh;
    ASSERT_TRUE(etakh && etakh->isEnabled());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        level = c.level;
        levels.clear();
        selectAll(r->ui().hadith);
        QPointer<search::FastWindow> previous = windows.gFast;
        etakh->trigger();
        QPointer<search::FastWindow> w = windows.gFast;
        ASSERT_TRUE(w);
        EXPECT_NE(w, previous);
        EXPECT_EQ(hitsOf(*w), c.hits);
        EXPECT_EQ(w->windowTitle(), u"شاشة التخريج الآلي"_s);
        EXPECT_EQ(w->grid().text(1, search::ColumnTitle), u"مختصر مسلم"_s);
        EXPECT_EQ(levels, (std::vector<bool>{false, true}));
        EXPECT_EQ(frame.panel(2), u" تم الانتهاء من التخريج الآلي "_s);
        EXPECT_TRUE(prompts.messages().empty());
    }
}

// A takhrij started from the result window of a running takhrij runs to its
// end with the level of its own start and enables the level items; the first
// goes on with its own level.
TEST_F(TakhrijWiringTest, ANestedTakhrijEnablesTheLevelsWhileTheOuterGoesOn)
{
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    selectAll(r->ui().hadith);
    level = 3;
    frame.host = &scripted;
    QPointer<search::FastWindow> outer;
    QPointer<search::FastWindow> inner;
    std::vector<bool> levelsAfterInner;
    scripted.onYield = [&](int) {
        if (outer || !windows.gFast || windows.gFast->grid().results() == 0)
            return;
        outer = windows.gFast;
        outer->chooseRow(search::FirstResultRow);
        selectAll(outer->ui().hadith);
        level = 2;
        prompts.queueAnswer(shared::Answer::Yes); // pause the outer run first
        outer->ui().actions.ietakh->trigger();
        inner = windows.gFast;
        levelsAfterInner = levels;
        outer->ui().actions.dresume->trigger();
    };
    r->actions().etakh->trigger();

    ASSERT_TRUE(outer && inner);
    EXPECT_NE(outer, inner);
    EXPECT_EQ(levelsAfterInner, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(levels, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(hitsOf(*outer).size(), 3); // level 3
    EXPECT_EQ(hitsOf(*inner).size(), 4); // level 2
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"إيقاف مؤقت للبحث "_s);
}

// A takhrij that fails on the way with an exception that is not the data
// layer's is told with its number, and the level items come back.
TEST_F(TakhrijWiringTest, AFailureOfTheRunIsToldNotSwallowed)
{
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    selectAll(r->ui().hadith);
    level = 3;
    frame.host = &scripted;
    scripted.onYield = [](int) { throw std::runtime_error("injected"); };
    r->actions().etakh->trigger();
    ASSERT_EQ(prompts.messages().size(), 1u);
    const shared::Message &m = prompts.messages()[0];
    EXPECT_EQ(m.text, u"تعذر إتمام العملية بسبب خطأ غير متوقع\nرقم الخطأ : 51\ninjected"_s);
    EXPECT_EQ(m.title, u"خطأ"_s);
    EXPECT_EQ(m.icon, shared::Icon::Critical);
    EXPECT_EQ(levels, (std::vector<bool>{false, true}));
}

TEST_F(DialogWiringTest, TheCardOfAResultsBookAndOfAReadersBook)
{
    windows.runSearch({core::SearchKind::Exact,
                       u"الصلاة"_s,
                       windows.dialog(DialogKind::Fast)->List1.at(0),
                       QString(),
                       {},
                       core::NearMode::Any});
    QPointer<search::FastWindow> engine = windows.gFast;
    ASSERT_TRUE(engine);
    QAction *card = engine->ui().actions.ibetaka;
    ASSERT_TRUE(card && card->isEnabled());
    // No result shown yet: nothing.
    EXPECT_FALSE(whileModal([card] { card->trigger(); }, [](QWidget *) {}));

    engine->chooseRow(2);
    const QString table = engine->selection().sel_table;
    const auto bookName = [](QWidget *shown) {
        auto *f = qobject_cast<reader::Form2 *>(shown);
        return f ? f->boxes.at(0)->text() : QString();
    };
    QString shownName;
    EXPECT_TRUE(
        whileModal([card] { card->trigger(); }, [&](QWidget *shown) { shownName = bookName(shown); }));
    auto rows = db::Recordset::table(*library.db_books, u"allbooks"_s, u"secret = ?"_s, {table});
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(shownName, rows->text(u"book_name"_s));

    // The reader's card: its book, and the buttons walk the list in table order.
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    QStringList seen;
    EXPECT_TRUE(whileModal([r] { r->actions().ibetaka->trigger(); },
                           [&](QWidget *shown) {
                               auto *f = qobject_cast<reader::Form2 *>(shown);
                               ASSERT_TRUE(f);
                               seen << f->boxes.at(0)->text();
                               f->Command1->click();
                               seen << f->boxes.at(0)->text();
                               f->sbr->clickPanel(1);
                               EXPECT_TRUE(f->isHidden());
                           }));
    EXPECT_EQ(seen, (QStringList{u"مختصر صحيح الإمام البخاري"_s, u"مختصر صحيح الإمام مسلم"_s}));
    EXPECT_TRUE(prompts.messages().empty());
}

// As a new user would: a comment added from a reader survives a restart,
// shows in the list, opens in full and is deleted.
TEST_F(DialogWiringTest, ACommentFromAReaderToTheListAndAway)
{
    library.open_comments();
    Form1 *r = windows.selectbook(u"adab_m"_s, u"الأدب المفرد"_s);
    ASSERT_TRUE(r);
    r->actions().inext->trigger();
    const QString id = r->ui().id->text();
    ASSERT_TRUE(whileModal([r] { r->ui().Tal->click(); },
                           [](QWidget *shown) {
                               auto *editor = qobject_cast<reader::comm *>(shown);
                               ASSERT_TRUE(editor);
                               QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, u"حديث حسن في الأدب"_s);
                               QApplication::sendEvent(editor->nass, &typed);
                               editor->Command1->click();
                           }));
    EXPECT_EQ(r->talColour(), 255);
    r->actions().iclose->trigger();
    flushDeletes();

    // The program starts again.
    library.close();
    library.open_database();
    library.open_comments();
    ASSERT_TRUE(whileModal([this] { windows.showComments(nullptr); },
                           [&](QWidget *shown) {
                               auto *list = qobject_cast<reader::Taleek *>(shown);
                               ASSERT_TRUE(list);
                               ASSERT_EQ(list->rows(), 3);
                               EXPECT_EQ(list->cell(2, 2), u"حديث حسن في الأدب"_s);
                               EXPECT_EQ(list->cell(2, 3), u"الأدب المفرد"_s);
                               list->chooseRow(2);
                               EXPECT_TRUE(list->hadith1->toPlainText().startsWith(u"نص الكتاب : "_s));
                               list->Command1->click();
                           }));
    ASSERT_TRUE(windows.gReader);
    EXPECT_EQ(windows.gReader->book_table, u"adab_m"_s);
    EXPECT_EQ(windows.gReader->ui().id->text(), id);
    EXPECT_EQ(windows.gReader->talColour(), 255);

    prompts.queueAnswer(shared::Answer::Yes);
    ASSERT_TRUE(whileModal([this] { windows.showComments(nullptr); },
                           [](QWidget *shown) {
                               auto *list = qobject_cast<reader::Taleek *>(shown);
                               ASSERT_TRUE(list);
                               list->chooseRow(2);
                               list->Command2->click();
                               list->Command4->click();
                           }));
    EXPECT_EQ(windows.gReader->talColour(), 0);
    prompts.clear();
    EXPECT_FALSE(whileModal([this] { windows.showComments(nullptr); }, [](QWidget *) {}));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"لا توجد تعليقات"_s);
}
