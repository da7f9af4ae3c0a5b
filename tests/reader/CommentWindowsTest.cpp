/*
 * Drives the reader's comment windows and the book card through their widgets, against the reader
 * fixture's library with an in-memory comments database. The marker Tal asks for the editor
 * through commentRequested and is tested again when control returns. The editor reader::comm
 * saves, cancels or refuses a comment. The list reader::Taleek shows the comments with their
 * records and lets one be edited, deleted or opened in full. reader::Form2 shows a book's card and
 * walks the book list. Messages go to the fixture's prompts recorder, so each test checks exactly
 * which were shown.
 */
#include "ReaderFixture.h"
#include "support/PaneProbe.h"
#include "support/Tooltips.h"

#include "core/books/BookCard.h"
#include "core/books/Library.h"
#include "core/comments/Comments.h"
#include "db/Database.h"
#include "reader/Comm.h"
#include "reader/Form2.h"
#include "reader/Taleek.h"
#include "support/Typing.h"
#include "ui/ModalShow.h"
#include "ui/StatusBar.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using reader::Form1;

namespace {

// The reader tests' library with a comments database in memory.
class CommentWindowsTest : public ReaderTest
{
protected:
    // The base SetUp runs first so library exists. Its comments database is then replaced by an
    // empty one in memory that holds the comments table, so each test starts without comments.
    void SetUp() override
    {
        ReaderTest::SetUp();
        std::shared_ptr<db::Database> comm(db::Database::memory());
        core::books::createCommentsTable(*comm);
        library->db_comm = comm;
    }

    // Inserts straight into the table one with SQL, not through CommentStore: idcom is the
    // record's id, myrefcom its table and comcom the text.
    void addComment(qint64 id, const QString &table, const QString &text)
    {
        library->db_comm->exec(u"insert into one (idcom, myrefcom, comcom) values (?, ?, ?)"_s,
                               {id, table, text});
    }
    // Reads the stored comments back through CommentStore, as the code under test sees them.
    std::vector<core::comments::Comment> comments() const
    {
        return core::comments::CommentStore(*library->db_comm).all();
    }
    // Adds SQLite triggers that abort each insert, update and delete on the table with the text
    // 'disk full', while reads still work. They stay for the rest of the test.
    void failWrites()
    {
        for (const char *op : {"INSERT", "UPDATE", "DELETE"})
            library->db_comm->exec(u"CREATE TRIGGER refuse_"_s + QString::fromLatin1(op) + u" BEFORE "_s +
                                   QString::fromLatin1(op) +
                                   u" ON one BEGIN SELECT RAISE(ABORT, 'disk full'); END"_s);
    }
    static QColor colourAt(const QTextEdit *pane, int position)
    {
        return paneprobe::colourAt(pane, position);
    }
};

} // namespace

// ---- the comment marker and the editor ---------------------------------------

TEST_F(CommentWindowsTest, TheMarkerAsksForTheEditorAndIsTestedOnReturn)
{
    // Record 2 has a comment before the book is opened on record 1, which has none.
    addComment(2, u"kutub"_s, u"قديم"_s);
    Form1Ptr r = open(u"kutub"_s);
    ASSERT_TRUE(r->ui().Tal->isEnabled());
    std::vector<std::tuple<qint32, QString, bool>> asked;
    // The handler stands in for the editor: when the marker showed no comment, it adds one, so the
    // recheck after the signal returns finds it.
    QObject::connect(r.get(), &Form1::commentRequested, [&](qint32 id, const QString &table, bool marked) {
        asked.emplace_back(id, table, marked);
        if (!marked)
            core::comments::CommentStore(*library->db_comm)
                .add(table, id, u"جديد"_s); // what the editor would do
    });
    r->ui().Tal->click();
    // 255 is the marker's value once the record has a comment; here the recheck after the handler
    // set it.
    EXPECT_EQ(r->talColour(), 255); // tested again on return
    // inext moves to record 2, which had its comment from the start.
    r->actions().inext->trigger();
    EXPECT_EQ(r->talColour(), 255);
    r->ui().Tal->click();
    // The first request was for record 1 without a comment, the second for record 2 with one.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], std::make_tuple(1, u"kutub"_s, false));
    EXPECT_EQ(asked[1], std::make_tuple(2, u"kutub"_s, true));
    EXPECT_TRUE(prompts->messages().empty());

    // Without a comments database there is nothing to mark or write.
    library->db_comm.reset();
    // A reader opened without a comments database has the marker off.
    Form1Ptr without = open(u"kutub"_s);
    EXPECT_FALSE(without->ui().Tal->isEnabled());
    // An empty book shows no record to comment on.
    library->db_comm = std::shared_ptr<db::Database>(db::Database::memory());
    Form1Ptr empty = open(u"faregh"_s);
    QSignalSpy none(empty.get(), &Form1::commentRequested);
    empty->ui().Tal->click();
    EXPECT_EQ(none.count(), 0);
}

TEST_F(CommentWindowsTest, TheEditorsWindow)
{
    reader::comm editor(*library, *frame);
    EXPECT_EQ(editor.windowTitle().trimmed(), QString()); // no caption text
    EXPECT_EQ(editor.layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(editor.Command1->text(), u"حفــظ"_s);
    EXPECT_EQ(editor.Command2->text(), u"إلغـــاء"_s);
    // The fake keyboard records each layout activated; opening the editor activates this one
    // alone.
    EXPECT_EQ(fakes->keyboard.activated, std::vector<QString>{u"00000401"_s});
    // Centred, 500 twips below the middle of 85 % of the screen.
    EXPECT_EQ(editor.pos(), ui::modalPlacement(QGuiApplication::primaryScreen()->geometry(),
                                               editor.frameGeometry().size()));
    EXPECT_EQ(editor.Dbback->width(), editor.width() * 3 / 2);

    // Opened with false, the pane is empty; with true, it loads the stored text with its line
    // break and the editor is in editing mode.
    editor.open(1, u"kutub"_s, false);
    EXPECT_EQ(editor.nass->toPlainText(), QString());
    addComment(3, u"kutub"_s, u"سطر\nثان"_s);
    editor.open(3, u"kutub"_s, true);
    EXPECT_EQ(editor.nass->toPlainText(), u"سطر\nثان"_s);
    EXPECT_TRUE(editor.editor().editing());

    // A comment that starts with a Latin letter reads right to left, as the
    // list's panes show it; so does an empty one, its caret on the right.
    addComment(4, u"kutub"_s, u"Bukhari 12 قال"_s);
    editor.open(4, u"kutub"_s, true);
    EXPECT_EQ(editor.nass->document()->begin().textDirection(), Qt::RightToLeft);
    EXPECT_EQ(editor.nass->document()->defaultTextOption().textDirection(), Qt::RightToLeft);
    editor.show();
    editor.nass->clear();
    // With the pane cleared and shown, the caret sits right of the middle, where right-to-left
    // text starts.
    EXPECT_GT(editor.nass->cursorRect().center().x(), editor.nass->viewport()->width() / 2);
}

// Save closes without a message; Cancel and the frame write nothing.
TEST_F(CommentWindowsTest, SaveCancelAndTheFrame)
{
    enum class Way { Save, Cancel, Frame };
    struct Case
    {
        const char *name;
        bool stored;
        QString typed;
        Way way;
        std::optional<QString> after;
    };
    // Example: with "قديم" stored, typing " معدل" lands after the loaded text, and Save stores
    // "قديم معدل". A new comment is stored trimmed, and one of blanks alone is not stored at all.
    const Case cases[] = {
        {"new, saved", false, u"  تعليقي  "_s, Way::Save, u"تعليقي"_s},
        {"new, blank", false, u"   "_s, Way::Save, {}},
        {"new, cancelled", false, u"تعليقي"_s, Way::Cancel, {}},
        {"new, frame", false, u"تعليقي"_s, Way::Frame, {}},
        {"changed", true, u" معدل"_s, Way::Save, u"قديم معدل"_s},
        {"changed, cancelled", true, u" معدل"_s, Way::Cancel, u"قديم"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty table and adds the old comment only when the case says it
        // is stored.
        library->db_comm->exec(u"delete from one"_s);
        if (c.stored)
            addComment(4, u"kutub"_s, u"قديم"_s);
        reader::comm editor(*library, *frame);
        editor.open(4, u"kutub"_s, c.stored);
        editor.show();
        typeText(editor.nass, c.typed);
        switch (c.way) {
        case Way::Save:
            editor.Command1->click();
            break;
        case Way::Cancel:
            editor.Command2->click();
            break;
        case Way::Frame:
            // close stands for closing by the window frame.
            editor.close();
            break;
        }
        // Every way closes the window, also when nothing was stored.
        EXPECT_TRUE(editor.isHidden());
        const auto after = core::comments::CommentStore(*library->db_comm).find(u"kutub"_s, 4);
        ASSERT_EQ(after.has_value(), c.after.has_value());
        if (after) {
            EXPECT_EQ(after->comcom, *c.after);
        }
    }
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(CommentWindowsTest, AStaleMarkerOrAFailedWriteKeepsTheEditorOpen)
{
    addComment(1, u"kutub"_s, u"موجود"_s);
    Form1Ptr r = open(u"kutub"_s);
    ASSERT_EQ(r->talColour(), 255);
    // The reader's id box is set to the record in question before Check_comm can be fired through
    // markerStale.
    r->ui().id->setText(u"1"_s);
    {
        // The marker showed no comment, but the record has one.
        reader::comm editor(*library, *frame);
        // markerStale lets the editor tell the reader its marker was wrong, so the reader tests
        // the record again.
        QObject::connect(&editor, &reader::comm::markerStale, r.get(), &Form1::Check_comm);
        editor.open(1, u"kutub"_s, false);
        editor.show();
        typeText(editor.nass, u"ثان"_s);
        // Saving as new on a record that has a comment is refused. The window stays with the typed
        // text, one message is shown and the stored comment is unchanged.
        editor.Command1->click();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.nass->toPlainText(), u"ثان"_s);
        ASSERT_EQ(prompts->messages().size(), 1u);
        EXPECT_EQ(prompts->messages()[0].title, u"تعليق موجود"_s);
        EXPECT_EQ(comments(), (std::vector<core::comments::Comment>{{1, u"kutub"_s, u"موجود"_s}}));
        EXPECT_EQ(r->talColour(), 255);
    }
    prompts->clear();
    // From here on every write to the comments table fails.
    failWrites();
    reader::comm editor(*library, *frame);
    editor.open(2, u"kutub"_s, false);
    editor.show();
    typeText(editor.nass, u"نص"_s);
    editor.Command1->click();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(editor.nass->toPlainText(), u"نص"_s);
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].icon, ui::Icon::Critical);
    // The message names the comments file and an error number, then gives the database's own text,
    // which carries the trigger's 'disk full'.
    EXPECT_TRUE(prompts->messages()[0].text.startsWith(u"لم يحفظ التعليق : comm.mdb\nرقم الخطأ : 3146\n"_s));
    EXPECT_TRUE(prompts->messages()[0].text.contains(u"disk full"_s));
}

// ---- the comments list ---------------------------------------------------------

namespace {

class TaleekTest : public CommentWindowsTest
{
protected:
    // Load must find comments to list before the window is shown; tests that expect it to fail
    // build the list themselves.
    std::unique_ptr<reader::Taleek> openList()
    {
        auto list = std::make_unique<reader::Taleek>(*library, *frame);
        EXPECT_TRUE(list->Load());
        list->show();
        return list;
    }
    // Sends a left-button press straight to the header's viewport at (5, 5), as a click on the
    // column titles would, without the event queue.
    static void clickTitles(reader::Taleek &list)
    {
        QWidget *titles = list.Flexg->horizontalHeader()->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), titles->mapToGlobal(QPointF(5, 5)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(titles, &press);
    }
};

// The message Load shows when there is nothing to list.
const QString kNoComments = u"لا توجد تعليقات في أي موضع في كتب البرنامج"_s;

} // namespace

TEST_F(TaleekTest, WithoutACommentOnlyTheMessage)
{
    // The same message comes with an empty table and with no comments database; in neither case is
    // the window shown.
    for (bool withDatabase : {true, false}) {
        SCOPED_TRACE(withDatabase);
        if (!withDatabase)
            library->db_comm.reset();
        prompts->clear();
        reader::Taleek list(*library, *frame);
        EXPECT_FALSE(list.Load());
        EXPECT_TRUE(list.isHidden());
        ASSERT_EQ(prompts->messages().size(), 1u);
        const ui::Message &m = prompts->messages()[0];
        EXPECT_EQ(m.text, kNoComments);
        EXPECT_EQ(m.title, u"لا توجد تعليقات"_s);
        EXPECT_EQ(m.icon, ui::Icon::Information);
        EXPECT_TRUE(m.rightToLeft);
    }
}

TEST_F(TaleekTest, TheGridListsEveryCommentWithItsReference)
{
    // Four comments: one with '&' signs to be shown as typed, one for a second table, one for a
    // table the library lacks, and one with a line break and a tab.
    addComment(2, u"kutub"_s, u"تعليق #1 على &الكتب&"_s);
    addComment(1, u"quran"_s, u"على الفاتحة"_s);
    addComment(1, u"yatim"_s, u"كتاب غير مدرج"_s);
    addComment(1, u"wahid"_s, u"سطر\nوتاب\tهنا"_s);
    auto list = openList();
    EXPECT_EQ(list->windowTitle(), u"تعليقات المستخدم في البرنامج"_s);
    EXPECT_EQ(fakes->keyboard.activated, std::vector<QString>{u"00000401"_s});
    EXPECT_EQ(list->Flexg->toolTip(), u"انقر للعرض"_s);
    for (const auto &[button, caption] : {std::pair{list->Command1, u"عرض كامل"_s},
                                          {list->Command2, u"حذف"_s},
                                          {list->Command3, u"حفظ"_s},
                                          {list->Command4, u"خروج"_s}})
        EXPECT_EQ(button->text(), caption);
    // Delete and Save stay off until a comment is chosen, and the comment pane is read-only.
    EXPECT_FALSE(list->Command2->isEnabled());
    EXPECT_FALSE(list->Command3->isEnabled());
    EXPECT_TRUE(list->hadith2->isReadOnly());

    // Titles, widths and hidden columns.
    const QStringList titles{QString(), u"م"_s, u"التعليق"_s, u"المــرجــع"_s, QString(), QString()};
    const int widths[] = {120, 700, 3000, 2500, 0, 0};
    QHeaderView *h = list->Flexg->horizontalHeader();
    for (int c = 0; c < 6; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(list->cell(0, c), titles[c]);
        EXPECT_EQ(list->Flexg->model()->headerData(c, Qt::Horizontal).toString(), titles[c]);
        EXPECT_EQ(list->Flexg->isColumnHidden(c), widths[c] == 0);
        if (widths[c] > 0) {
            // Widths are in design units and turned into pixels by DesignLayout.
            EXPECT_EQ(h->sectionSize(c), ui::DesignLayout::toPixelsX(widths[c]));
        }
        EXPECT_EQ(list->cell(1, c), QString()); // the spacer row
    }

    // Six rows: the title row, the spacer and four comments.
    ASSERT_EQ(list->rows(), 6);
    // yatim has no title in the library, so its reference is empty while the comment is still
    // listed.
    const QStringList expected[] = {
        {QString(), u"1"_s, u"تعليق #1 على &الكتب&"_s, u"الكتب"_s, u"kutub"_s, u"2"_s},
        {QString(), u"2"_s, u"على الفاتحة"_s, u"القرآن الكريم"_s, u"quran"_s, u"1"_s},
        {QString(), u"3"_s, u"كتاب غير مدرج"_s, QString(), u"yatim"_s, u"1"_s},
        {QString(), u"4"_s, u"سطر\nوتاب\tهنا"_s, u"الواحد"_s, u"wahid"_s, u"1"_s},
    };
    for (int row = 0; row < 4; ++row) {
        SCOPED_TRACE(row);
        for (int c = 0; c < 6; ++c)
            EXPECT_EQ(list->cell(row + 2, c), expected[row][c]);
    }
    // A cell shows one line; the columns stay in place.
    EXPECT_EQ(list->Flexg->model()->index(3, 2).data().toString(), u"سطر وتاب هنا"_s);
    EXPECT_EQ(list->Flexg->model()->index(3, 3).data().toString(), u"الواحد"_s);
}

// On a 1024 x 768 screen the grid and its font grow by 1.28: its columns
// grow with it, so that a comment that fits at 800 x 600 still fits.
TEST_F(TaleekTest, TheColumnsGrowWithTheGridOnALargerScreen)
{
    addComment(2, u"kutub"_s, u"تعليق"_s);
    fakes->setScreen(desktop::ScreenInfo::make(1024, 768));
    auto list = openList();
    QHeaderView *h = list->Flexg->horizontalHeader();
    // The scale is the grid's width over its design width of 6960 units in pixels. Example: going
    // from 800 to 1024 pixels across gives 1024 / 800 = 1.28.
    const double scale = double(list->Flexg->width()) / ui::DesignLayout::toPixelsX(6960);
    EXPECT_NEAR(scale, 1.28, 0.01);
    const int widths[] = {120, 700, 3000, 2500};
    // Each visible column must grow by the same scale, within one pixel for rounding.
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(h->sectionSize(c), ui::DesignLayout::toPixelsX(widths[c]) * scale, 1) << c;
    // The rows follow the grown font.
    EXPECT_GE(list->Flexg->verticalHeader()->defaultSectionSize(),
              QFontMetrics(list->Flexg->font()).height());
}

TEST_F(TaleekTest, AChosenCommentShowsItsRecordAndText)
{
    addComment(2, u"kutub"_s, u"تعليقي"_s);
    addComment(1, u"kutub"_s, u"الأول"_s);
    // Record 9 is not in the book, so that comment has no record text.
    addComment(9, u"kutub"_s, u"نص محذوف"_s);
    auto list = openList();
    // As a click or an arrow key chooses it.
    list->Flexg->selectionModel()->select(list->Flexg->model()->index(0, 1),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // Choosing model row 0, the first comment, fills the sel_ fields and the three panes.
    EXPECT_EQ(list->sel_table, u"kutub"_s);
    EXPECT_EQ(list->sel_idcom, 2);
    EXPECT_EQ(list->sel_ref, u"الكتب"_s);
    EXPECT_EQ(list->sel_comment, u"تعليقي"_s);
    const QString heading = u"نص الكتاب : "_s;
    // hadith1 shows the heading in blue, then a line break and a space before the record's text.
    // Position heading size + 2 is the first letter of that text, which is not blue.
    EXPECT_EQ(list->hadith1->toPlainText(), heading + u"\n نص أحمر و أزرق"_s);
    EXPECT_EQ(colourAt(list->hadith1, 0), QColor(0, 0, 255));
    EXPECT_NE(colourAt(list->hadith1, int(heading.size()) + 2), QColor(0, 0, 255));
    EXPECT_EQ(list->hadith3->toPlainText(), u"نص التعليق"_s);
    EXPECT_EQ(colourAt(list->hadith3, 0), QColor(0, 0, 255));
    // hadith3 holds a blue caption, centred.
    EXPECT_EQ(list->hadith3->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignHCenter);
    EXPECT_EQ(list->hadith2->toPlainText(), u"تعليقي"_s);
    EXPECT_FALSE(list->hadith2->isReadOnly());
    EXPECT_TRUE(list->Command2->isEnabled());
    EXPECT_FALSE(list->Command3->isEnabled());

    // An edit enables Save.
    typeText(list->hadith2, u"ب"_s);
    EXPECT_TRUE(list->Command3->isEnabled());

    // The titles: Delete goes off, the panes keep what they show.
    clickTitles(*list);
    EXPECT_FALSE(list->Command2->isEnabled());
    EXPECT_EQ(list->sel_idcom, 2);
    EXPECT_TRUE(list->hadith2->toPlainText().contains(u"تعليقي"_s));
    list->chooseRow(1); // the spacer row
    EXPECT_FALSE(list->Command2->isEnabled());

    // A record that is gone still lets its comment be seen and deleted.
    list->chooseRow(4);
    // chooseRow(4) is the third comment, for record 9: missingRecordNotice stands where its text
    // would be, and no message is shown.
    EXPECT_EQ(list->hadith1->toPlainText(), heading + u"\n"_s + core::comments::missingRecordNotice());
    EXPECT_TRUE(list->Command2->isEnabled());
    EXPECT_TRUE(prompts->messages().empty());
}

// Every mouse click on a comment row shows it, also the row chosen already:
// after the titles, after an edit and after a refused save.
TEST_F(TaleekTest, EveryClickOnACommentRowShowsIt)
{
    addComment(1, u"kutub"_s, u"الأول"_s);
    addComment(2, u"kutub"_s, u"الثاني"_s);
    auto list = openList();
    // The window must be on screen before visualRect gives real cell positions to click.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.get()));
    // Clicks the middle of the comment column of the given model row by the mouse, not through the
    // selection model.
    const auto click = [&list](int row) {
        const QRect cell = list->Flexg->visualRect(list->Flexg->model()->index(row, 2));
        ASSERT_TRUE(cell.isValid());
        QTest::mouseClick(list->Flexg->viewport(), Qt::LeftButton, {}, cell.center());
    };
    const auto shown = [&list](const QString &comment) {
        EXPECT_EQ(list->hadith2->toPlainText(), comment);
        EXPECT_TRUE(list->Command2->isEnabled());
        EXPECT_FALSE(list->Command3->isEnabled());
    };

    click(0);
    shown(u"الأول"_s);
    typeText(list->hadith2, u"ب"_s);
    ASSERT_TRUE(list->Command3->isEnabled());
    // Clicking the row already chosen reloads it: the edit is dropped and Save goes off again.
    click(0);
    shown(u"الأول"_s);

    clickTitles(*list);
    ASSERT_FALSE(list->Command2->isEnabled());
    click(0);
    shown(u"الأول"_s);

    list->hadith2->setPlainText(u"   "_s);
    list->Command3->click(); // refused: the pane stays blank
    ASSERT_EQ(prompts->messages().size(), 1u);
    // After the refused save, the blank pane is filled again from the stored comment.
    click(0);
    shown(u"الأول"_s);

    click(1);
    shown(u"الثاني"_s);
    EXPECT_EQ(list->sel_idcom, 2);
    // The arrow keys choose as well.
    QTest::keyClick(list->Flexg, Qt::Key_Up);
    shown(u"الأول"_s);
    EXPECT_EQ(list->sel_idcom, 1);
    EXPECT_EQ(prompts->messages().size(), 1u);
}

TEST_F(TaleekTest, SaveAsTypedRefusesBlanksAndKeepsTheTextOnFailure)
{
    struct Case
    {
        const char *name;
        QString typed;
        bool refused;
        QString stored;
    };
    // Unlike the editor, which trims, Save here stores the text as typed. A text of blanks alone
    // is refused, while a single line break counts as text.
    const Case cases[] = {
        {"leading blanks kept", u"  جديد"_s, false, u"  جديد"_s},
        {"blanks refused", u"    "_s, true, u"قديم"_s},
        {"a line break is text", u"\n"_s, false, u"\n"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        library->db_comm->exec(u"delete from one"_s);
        // Record 3 is inserted first. The comment for record 1 is grid row 3 and the second entry
        // of comments().
        addComment(3, u"wahid"_s, u"آخر"_s);
        addComment(1, u"wahid"_s, u"قديم"_s);
        prompts->clear();
        auto list = openList();
        list->chooseRow(3);
        list->hadith2->setPlainText(c.typed);
        ASSERT_TRUE(list->Command3->isEnabled());
        list->Command3->click();
        // The other comment must stay as it was.
        EXPECT_EQ(comments()[1].comcom, c.stored);
        EXPECT_EQ(comments()[0].comcom, u"آخر"_s);
        EXPECT_FALSE(list->Command3->isEnabled());
        // The grid is rebuilt from the database, so its text column shows what is stored: the old
        // text after a refusal.
        EXPECT_EQ(list->cell(3, 2), c.stored); // the grid rebuilt
        // The pane keeps what was typed in every case, the refused one too.
        EXPECT_EQ(list->hadith2->toPlainText(), c.typed);
        if (c.refused) {
            ASSERT_EQ(prompts->messages().size(), 1u);
            EXPECT_EQ(prompts->messages()[0].text,
                      u"لا يمكن أن يكون التعليق خاليا ، يمكنك حذف التعليق بالكلية"_s);
            EXPECT_EQ(prompts->messages()[0].title, u"تعليق خال"_s);
            EXPECT_EQ(prompts->messages()[0].icon, ui::Icon::Critical);
        } else {
            EXPECT_TRUE(prompts->messages().empty());
        }
    }

    // A write that fails is told; the text and Save stay for another try.
    prompts->clear();
    auto list = openList();
    list->chooseRow(3);
    list->hadith2->setPlainText(u"محاولة"_s);
    // The failure is set up after the choice, so only the save meets it.
    failWrites();
    list->Command3->click();
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(prompts->messages()[0].text.startsWith(u"لم يحفظ التعليق : comm.mdb\nرقم الخطأ : 3146\n"_s));
    EXPECT_EQ(list->hadith2->toPlainText(), u"محاولة"_s);
    // Save stays on, so the same text can be tried again.
    EXPECT_TRUE(list->Command3->isEnabled());
}

TEST_F(TaleekTest, DeleteAsksAndKeepsTheChoiceForShowFull)
{
    addComment(1, u"kutub"_s, u"الأول"_s);
    addComment(2, u"kutub"_s, u"الثاني"_s);
    auto list = openList();
    // Records each request to open a record in full, with its table, reference and id.
    QSignalSpy full(list.get(), &reader::Taleek::readerRequested);

    // Nothing chosen: Delete and Save do nothing, "عرض كامل" tells it.
    list->deleteComment();
    // Without a choice, deleteComment above and saveComment here do nothing; only Command1 shows a
    // message.
    list->saveComment();
    list->Command1->click();
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].text, u"لا يوجد هناك نص معروض ، اضغط مرتين على إحدى التعليقات "_s);
    EXPECT_EQ(prompts->messages()[0].title, u"لا يوجد نص معروض"_s);
    EXPECT_EQ(full.count(), 0);

    // Row 3 is the second comment, for record 2.
    list->chooseRow(3);
    prompts->clear();
    // The next question is answered No, so nothing is deleted and the pane keeps the comment.
    prompts->queueAnswer(ui::Answer::No);
    list->Command2->click();
    ASSERT_EQ(prompts->messages().size(), 1u);
    const ui::Message &q = prompts->messages()[0];
    EXPECT_EQ(q.text, u"هل أنت متأكد من حذف التعليق الحالي ؟"_s);
    EXPECT_EQ(q.title, u"حذف تعليق"_s);
    EXPECT_EQ(q.icon, ui::Icon::Question);
    EXPECT_EQ(q.buttons, ui::Buttons::YesNo);
    EXPECT_EQ(comments().size(), 2u);
    EXPECT_EQ(list->hadith2->toPlainText(), u"الثاني"_s);

    prompts->queueAnswer(ui::Answer::Yes);
    list->Command2->click();
    EXPECT_EQ(comments(), (std::vector<core::comments::Comment>{{1, u"kutub"_s, u"الأول"_s}}));
    // The grid is rebuilt with the title row, the spacer and the one comment left.
    EXPECT_EQ(list->rows(), 3);
    EXPECT_EQ(list->cell(2, 1), u"1"_s);
    for (QTextEdit *pane : {list->hadith1, list->hadith2, list->hadith3})
        EXPECT_TRUE(pane->toPlainText().isEmpty());
    EXPECT_FALSE(list->Command2->isEnabled());
    EXPECT_FALSE(list->Command3->isEnabled());
    EXPECT_TRUE(list->hadith2->isReadOnly()); // nothing typed there is silently lost

    // The record still opens in full.
    list->Command1->click();
    ASSERT_EQ(full.count(), 1);
    EXPECT_EQ(full.at(0).at(0).toString(), u"kutub"_s);
    EXPECT_EQ(full.at(0).at(1).toString(), u"الكتب"_s);
    // The deleted comment's table, reference and record id remain the choice for showing in full.
    EXPECT_EQ(full.at(0).at(2).toLongLong(), 2);

    // A delete that fails is told and changes nothing.
    list->chooseRow(2);
    // The one remaining comment is chosen before the failure is set up.
    failWrites();
    prompts->clear();
    prompts->queueAnswer(ui::Answer::Yes);
    list->Command2->click();
    // Two messages: the Yes question, then the failure.
    ASSERT_EQ(prompts->messages().size(), 2u);
    EXPECT_EQ(prompts->messages()[1].icon, ui::Icon::Critical);
    EXPECT_TRUE(prompts->messages()[1].text.startsWith(u"لم يحذف التعليق : comm.mdb\nرقم الخطأ : 3146\n"_s));
    EXPECT_EQ(comments().size(), 1u);
    EXPECT_EQ(list->hadith2->toPlainText(), u"الأول"_s);
}

TEST_F(TaleekTest, CloseButton)
{
    addComment(1, u"kutub"_s, u"أ"_s);
    auto list = openList();
    list->Command4->click();
    EXPECT_TRUE(list->isHidden());
}

// ---- the book card ---------------------------------------------------------------

namespace {

class Form2Test : public ReaderTest
{
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        // allbooks with the card's fields, as the shipped library has them.
        auto books = std::shared_ptr<db::Database>(db::Database::memory());
        // allbooks gets a text column named secret before the card's fields; goto_book finds a
        // book by its value.
        std::vector<db::FieldDef> fields{{u"secret"_s, db::FieldType::Text, 50}};
        for (const QString &f : core::books::BookCard::fields())
            fields.push_back({f, db::FieldType::Text});
        books->createTable(u"allbooks"_s, fields);
        // Eleven values: the secret column, then the ten card fields in the order of
        // BookCard::fields.
        const QString insert = u"insert into allbooks values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s;
        const QVariant null;
        books->exec(insert, {u"bukhari_s"_s, u"مختصر البخاري"_s, u"البخاري"_s, u"194"_s, u"256"_s, u"2"_s,
                             u"دمشق"_s, u"دار الزمركي"_s, u"2"_s, u"1420"_s, u"لجنة"_s});
        // The second book has only its title; its NULL fields show as empty boxes.
        books->exec(insert,
                    {u"adab_m"_s, u"الأدب المفرد"_s, null, null, null, null, null, null, null, null, null});
        library->db_books = books;
    }
    // The ten boxes' texts, in the order of BookCard::fields.
    static QStringList shown(const reader::Form2 &card)
    {
        QStringList values;
        for (const QLineEdit *box : card.boxes)
            values << box->text();
        return values;
    }
};

} // namespace

TEST_F(Form2Test, CaptionsLabelsAndLayout)
{
    reader::Form2 card(*library, *frame);
    EXPECT_EQ(card.windowTitle(), u"   بيــانات كتــب بـرنـامــج مكتبة قولفان"_s);
    EXPECT_EQ(card.heading->text(), u"بيانات الكتاب "_s);
    EXPECT_EQ(card.Command1->text(), u"الكتاب السابق"_s);
    EXPECT_EQ(card.Command2->text(), u"الكتاب التالي"_s);
    // The status bar has a single panel, numbered from 1, whose key is iexit.
    ASSERT_EQ(card.sbr->count(), 1);
    EXPECT_EQ(card.sbr->text(1), u"إغلاق"_s);
    EXPECT_EQ(card.sbr->key(1), u"iexit"_s);
    EXPECT_EQ(card.pos(),
              ui::modalPlacement(QGuiApplication::primaryScreen()->geometry(), card.frameGeometry().size()));

    // Each box beside its label, the label on the right.
    ASSERT_EQ(card.boxes.size(), 10u);
    for (int i = 0; i < 10; ++i) {
        const QString field = core::books::BookCard::fields()[i];
        SCOPED_TRACE(field.toStdString());
        const auto *label = card.findChild<QLabel *>(u"label_"_s + field);
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text(), core::books::BookCard::labels()[i]);
        EXPECT_EQ(card.boxes[size_t(i)]->objectName(), field);
        EXPECT_LT(card.boxes[size_t(i)]->geometry().right(), label->geometry().left());
        EXPECT_EQ(card.boxes[size_t(i)]->geometry().top(), label->geometry().top());
    }
    // Rows of two: the first named stands on the right.
    const auto box = [&card](const char *name) {
        return card.findChild<QLineEdit *>(QString::fromLatin1(name));
    };
    for (const auto &[right, left] : {std::pair{"auth_birth", "auth_died"}, std::pair{"parts", "pub_no"},
                                      std::pair{"pub_year", "pub_city"}}) {
        EXPECT_EQ(box(right)->y(), box(left)->y());
        EXPECT_GT(box(right)->x(), box(left)->x());
    }
    // Rows follow downward: the title above the author, the publisher above the year, the year
    // above rev.
    EXPECT_LT(box("book_name")->y(), box("auth_name")->y());
    EXPECT_LT(box("pub_name")->y(), box("pub_year")->y());
    EXPECT_LT(box("pub_year")->y(), box("rev")->y());
    // Command1 stands right of Command2, as the form reads right to left.
    EXPECT_GT(card.Command1->x(), card.Command2->x());
}

TEST_F(Form2Test, ShowsTheBookAndWalksTheList)
{
    reader::Form2 card(*library, *frame);
    // adab_m is the second and last row.
    card.goto_book(u"adab_m"_s);
    EXPECT_EQ(shown(card), (QStringList{u"الأدب المفرد"_s, {}, {}, {}, {}, {}, {}, {}, {}, {}}));
    card.Command1->click(); // the last row: the same book again
    EXPECT_EQ(shown(card)[0], u"الأدب المفرد"_s);
    // Command2 moves one row back, to the first book, with all ten fields filled.
    card.Command2->click();
    EXPECT_EQ(shown(card), (QStringList{u"مختصر البخاري"_s, u"البخاري"_s, u"194"_s, u"256"_s, u"2"_s,
                                        u"دمشق"_s, u"دار الزمركي"_s, u"2"_s, u"1420"_s, u"لجنة"_s}));
    card.Command2->click(); // the first row: the same book again
    EXPECT_EQ(shown(card)[0], u"مختصر البخاري"_s);
    // Command1 moves one row on; neither button wraps round at either end.
    card.Command1->click();
    EXPECT_EQ(shown(card)[0], u"الأدب المفرد"_s);

    reader::Form2 other(*library, *frame);
    other.goto_book(u"nothing"_s); // an unknown name shows the first book
    EXPECT_EQ(shown(other)[0], u"مختصر البخاري"_s);

    other.show();
    // Panel 1 closes the card without a message.
    other.sbr->clickPanel(1);
    EXPECT_TRUE(other.isHidden());
    EXPECT_TRUE(prompts->messages().empty());
}
