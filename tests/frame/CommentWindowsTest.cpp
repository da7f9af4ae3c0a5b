/*
 * Checks how the comment editor (reader::comm) and the comment list (reader::Taleek) work with
 * readers (Form1) through the windows fixture. whileModal runs an action that should open a modal
 * window, then calls a function on the window shown; it returns false when no window appears.
 * talColour on a reader is 0 while its record has no comment and 255 once it has one.
 * CommentWiringTest gives each test an empty in-memory comments database. The last test uses the
 * library's own comments file so that its data survives a reopen.
 */
#include "WindowsFixture.h"
#include "core/books/Library.h"

using namespace Qt::StringLiterals;
using reader::Form1;
using namespace windowstest;

namespace {

// The wiring of the comment windows over the reader tests' library, with a
// comments database in memory.
class CommentWiringTest : public WindowsTest
{
protected:
    void SetUp() override
    {
        WindowsTest::SetUp();
        // The comments table is created in memory and replaces the library's file, so each test
        // starts with no comments and writes nothing to disk.
        std::shared_ptr<db::Database> comm(db::Database::memory());
        core::books::createCommentsTable(*comm);
        library.db_comm = comm;
    }
    void addComment(qint64 id, const QString &table, const QString &text)
    {
        // Seeds a comment directly, without the editor, for the list to show.
        library.db_comm->exec(u"insert into one (idcom, myrefcom, comcom) values (?, ?, ?)"_s,
                              {id, table, text});
    }
    std::optional<QString> comment(const QString &table, qint64 id) const
    {
        // Read back through CommentStore; nullopt means the record has no comment.
        const auto c = core::comments::CommentStore(*library.db_comm).find(table, id);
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
                               // The blanks around the text are trimmed before saving, as the
                               // stored value below shows.
                               editor->nass->setPlainText(u" تعليقي "_s);
                               editor->Command1->click();
                           }));
    EXPECT_EQ(comment(u"kutub"_s, 1), u"تعليقي"_s);
    EXPECT_EQ(r->talColour(), 255);
    // Pending deletions are run so that the QPointer can show the closed editor was freed.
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
    // Dropping the table makes reading fail. Only the start of the message is compared, since the
    // error number and its detail follow.
    library.db_comm->exec(u"DROP TABLE one"_s);
    windows.comments().showComments(nullptr);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.startsWith(u"تعذرت قراءة التعليقات : comm.mdb\nرقم الخطأ : "_s))
        << prompts.messages()[0].text.toStdString();
    EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
}

TEST_F(CommentWiringTest, TheListOpensARecordAndRefreshesTheMarker)
{
    // No comment: the message, no window.
    EXPECT_FALSE(whileModal([this] { windows.comments().showComments(nullptr); }, [](QWidget *) {}));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"لا توجد تعليقات"_s);

    addComment(3, u"kutub"_s, u"على الثالث"_s);
    // A comment on a table that is not a book. In the list it is row 3, and the kutub comment is
    // row 2.
    addComment(1, u"yatim"_s, u"كتاب غير مدرج"_s);
    Form1 *r = windows.selectbook(u"kutub"_s, u"الكتب"_s);
    ASSERT_TRUE(r);
    prompts.clear();

    // A table that is no book: a message and no reader; the list stays.
    EXPECT_TRUE(whileModal([this] { windows.comments().showComments(nullptr); },
                           [this, r](QWidget *shown) {
                               auto *list = qobject_cast<reader::Taleek *>(shown);
                               ASSERT_TRUE(list);
                               list->chooseRow(3);
                               list->Command1->click();
                               EXPECT_TRUE(list->isVisible());
                               // Still one sub-window: the refused record opened no reader.
                               EXPECT_EQ(frame.area->subWindowList().size(), 1);
                               ASSERT_EQ(prompts.messages().size(), 1u);
                               EXPECT_EQ(prompts.messages()[0].text, reader::notABook().text);

                               // "عرض كامل": the record in a new reader, and the list closes.
                               list->chooseRow(2);
                               list->Command1->click();
                               EXPECT_FALSE(list->isVisible());
                               ASSERT_TRUE(windows.reader());
                               // The record opens in a new reader rather than in r.
                               EXPECT_NE(windows.reader(), r);
                               EXPECT_EQ(windows.reader()->book_table, u"kutub"_s);
                               EXPECT_EQ(windows.reader()->ui().id->text(), u"3"_s);
                               EXPECT_EQ(windows.reader()->talColour(), 255);
                           }));

    // A delete in the list shows on the active reader's marker once the list is closed.
    frame.area->setActiveSubWindow(subOf(windows.reader()));
    prompts.clear();
    prompts.queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(whileModal([this] { windows.comments().showComments(nullptr); },
                           [](QWidget *shown) {
                               auto *list = qobject_cast<reader::Taleek *>(shown);
                               ASSERT_TRUE(list);
                               list->chooseRow(2);
                               list->Command2->click();
                           }));
    EXPECT_FALSE(comment(u"kutub"_s, 3));
    EXPECT_EQ(windows.reader()->talColour(), 0);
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
                               // A key press carrying text types into the editor as a user would.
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
    ASSERT_TRUE(whileModal([this] { windows.comments().showComments(nullptr); },
                           [&](QWidget *shown) {
                               auto *list = qobject_cast<reader::Taleek *>(shown);
                               ASSERT_TRUE(list);
                               // With the one comment, rows() is 3 and the comment sits in row 2.
                               // Column 2 holds its text and column 3 the book's name.
                               ASSERT_EQ(list->rows(), 3);
                               EXPECT_EQ(list->cell(2, 2), u"حديث حسن في الأدب"_s);
                               EXPECT_EQ(list->cell(2, 3), u"الأدب المفرد"_s);
                               list->chooseRow(2);
                               EXPECT_TRUE(list->hadith1->toPlainText().startsWith(u"نص الكتاب : "_s));
                               list->Command1->click();
                           }));
    ASSERT_TRUE(windows.reader());
    EXPECT_EQ(windows.reader()->book_table, u"adab_m"_s);
    EXPECT_EQ(windows.reader()->ui().id->text(), id);
    EXPECT_EQ(windows.reader()->talColour(), 255);

    prompts.queueAnswer(ui::Answer::Yes);
    ASSERT_TRUE(whileModal([this] { windows.comments().showComments(nullptr); },
                           [](QWidget *shown) {
                               auto *list = qobject_cast<reader::Taleek *>(shown);
                               ASSERT_TRUE(list);
                               list->chooseRow(2);
                               // Command2 deletes after the queued Yes, then Command4 is clicked.
                               // The reader's marker goes back to 0.
                               list->Command2->click();
                               list->Command4->click();
                           }));
    EXPECT_EQ(windows.reader()->talColour(), 0);
    prompts.clear();
    // The only comment is gone, so the no-comment message returns and no list opens.
    EXPECT_FALSE(whileModal([this] { windows.comments().showComments(nullptr); }, [](QWidget *) {}));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"لا توجد تعليقات"_s);
}
