/*
 * Runs core::books::Library against a temporary program folder. It covers creating and reopening
 * the comments database comm.mdb, finding a comment by book table and record number, opening the
 * library and filtering its book list by type, reporting damaged setups as engine error codes, and
 * loading the scope lists. Each test creates its TempProgramFolder before opening anything, since
 * the comm.mdb checks show the library's files come from it. Tests that need a fresh start replace
 * the fixture's library object.
 */
#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "platform/IniFile.h"
#include "support/TempProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class LibraryTest : public ::testing::Test
{
protected:
    // Writes straight into table one of the open comments database, so open_comments must have run
    // first.
    void addComment(qint64 id, const QString &table, const QString &text)
    {
        library->db_comm->exec(QStringLiteral("insert into one (idcom, myrefcom, comcom) values (?, ?, ?)"),
                               {id, table, text});
    }

    std::unique_ptr<core::books::Library> library = std::make_unique<core::books::Library>();
};

TEST_F(LibraryTest, CommentsDatabaseIsCreatedOnceAndKept)
{
    TempProgramFolder folder;
    ASSERT_FALSE(QFile::exists(folder.file(QStringLiteral("comm.mdb"))));
    // The first open creates comm.mdb with table one holding exactly idcom, myrefcom and comcom.
    library->open_comments();
    ASSERT_TRUE(library->db_comm);
    EXPECT_EQ(library->db_comm->tables(), QStringList{QStringLiteral("one")});
    EXPECT_EQ(library->db_comm->fields(QStringLiteral("one")),
              (QStringList{QStringLiteral("idcom"), QStringLiteral("myrefcom"), QStringLiteral("comcom")}));
    addComment(5, QStringLiteral("bukhari_s"), QStringLiteral("تعليق"));

    // Replacing the library gives a fresh object. Its open_comments must find the existing file,
    // not recreate it, so the row added earlier is still there.
    library = std::make_unique<core::books::Library>();
    library->open_comments(); // a second start opens the file unchanged
    auto rows = db::Recordset::query(*library->db_comm, QStringLiteral("select * from one"));
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->text(QStringLiteral("comcom")), QStringLiteral("تعليق"));
}

TEST_F(LibraryTest, CommentsFileWithoutTableIsRepaired)
{
    TempProgramFolder folder;
    // A start that died half-way left a file without table `one`.
    db::Database::create(folder.file(QStringLiteral("comm.mdb")),
                         core::books::secret(QStringLiteral("comm")));
    library->open_comments();
    EXPECT_TRUE(library->db_comm->tableExists(QStringLiteral("one")));
}

TEST_F(LibraryTest, CheckCommentFindsTheRecordByNumber)
{
    TempProgramFolder folder;
    library->open_comments();
    addComment(7, QStringLiteral("bukhari_s"), QStringLiteral("a"));
    addComment(0, QStringLiteral("muslim_s"), QStringLiteral("b"));

    struct Case
    {
        const char *table;
        const char *id;
        bool found;
    };
    // The id arrives as text. "007" and " 7" still match 7, and the table matches regardless of
    // Latin case. "7.5" and "8" do not match. "x" is looked up as 0, so it finds the muslim_s
    // comment stored with id 0.
    const Case cases[] = {
        {"bukhari_s", "7", true}, {"bukhari_s", "007", true}, {"bukhari_s", " 7", true},
        {"BUKHARI_S", "7", true}, {"bukhari_s", "8", false},  {"bukhari_s", "x", false},
        {"muslim_s", "x", true}, // a non-numeric id is searched as 0
        {"muslim_s", "7", false}, {"nobala", "7", false},     {"bukhari_s", "7.5", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.table) + " / " + c.id);
        EXPECT_EQ(library->check_comment(QString::fromUtf8(c.table), QString::fromUtf8(c.id)), c.found);
    }
}

TEST_F(LibraryTest, CheckCommentPointsTheSharedRecordsetAtTheBook)
{
    TempProgramFolder folder;
    library->open_comments();
    addComment(1, QStringLiteral("bukhari_s"), QStringLiteral("a"));
    addComment(2, QStringLiteral("bukhari_s"), QStringLiteral("b"));
    addComment(3, QStringLiteral("muslim_s"), QStringLiteral("c"));
    // After a call, rs_comm holds the comments of the named book and sits on the matching row. For
    // bukhari_s that is two rows, with b current. For muslim_s it holds that book's single row
    // even when the id is not found.
    EXPECT_TRUE(library->check_comment(QStringLiteral("bukhari_s"), QStringLiteral("2")));
    EXPECT_EQ(library->rs_comm->RecordCount(), 2);
    EXPECT_EQ(library->rs_comm->text(QStringLiteral("comcom")), QStringLiteral("b"));
    EXPECT_FALSE(library->check_comment(QStringLiteral("muslim_s"), QStringLiteral("2")));
    EXPECT_EQ(library->rs_comm->RecordCount(), 1);
}

TEST_F(LibraryTest, OpensTheLibraryAndFiltersTheBookList)
{
    TempProgramFolder folder;
    library->open_database();
    ASSERT_TRUE(library->db_books);
    // Each filter corresponds to one value of the type column. The counts per filter are summed so
    // All can be checked to list the h and m books together.
    const std::pair<core::books::BookFilter, QString> filters[] = {
        {core::books::BookFilter::Hadith, QStringLiteral("h")},
        {core::books::BookFilter::Other, QStringLiteral("m")},
    };
    int filtered = 0;
    for (const auto &[filter, type] : filters) {
        library->open_allbooks(filter);
        auto &rs = *library->rs_books;
        ASSERT_GT(rs.RecordCount(), 0);
        filtered += rs.RecordCount();
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
            EXPECT_EQ(rs.text(QStringLiteral("type")), type);
    }
    library->open_allbooks(core::books::BookFilter::All);
    EXPECT_EQ(library->rs_books->RecordCount(), filtered);
}

TEST_F(LibraryTest, OpeningFailsWithTheEnginesErrors)
{
    struct Case
    {
        const char *name;
        std::function<void(TempProgramFolder &)> damage;
        int error;
    };
    // Each case damages one thing in a fresh folder: it removes book2.dll or zumrek.dll, or writes
    // a bad value into the security section of setting.ini. open_database must throw db::Error
    // carrying the engine's code. The description must not contain the value that was written.
    const Case cases[] = {
        {"no workgroup", [](TempProgramFolder &f) { QFile::remove(f.file(QStringLiteral("book2.dll"))); },
         db::ErrorCode::FileNotFound},
        {"wrong account password",
         [](TempProgramFolder &f) {
             platform::write_ini(QStringLiteral("security"), QStringLiteral("password"),
                                 QStringLiteral("wrong"), f.file(QStringLiteral("setting.ini")));
         },
         db::ErrorCode::InvalidAccount},
        {"unknown account",
         [](TempProgramFolder &f) {
             platform::write_ini(QStringLiteral("security"), QStringLiteral("user"),
                                 QStringLiteral("someone"), f.file(QStringLiteral("setting.ini")));
         },
         db::ErrorCode::InvalidAccount},
        {"wrong database password",
         [](TempProgramFolder &f) {
             platform::write_ini(QStringLiteral("security"), QStringLiteral("zumrek"),
                                 QStringLiteral("wrong"), f.file(QStringLiteral("setting.ini")));
         },
         db::ErrorCode::InvalidPassword},
        {"no book database",
         [](TempProgramFolder &f) { QFile::remove(f.file(QStringLiteral("zumrek.dll"))); },
         db::ErrorCode::FileNotFound},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new library and folder for each case keep one case's damage from reaching the next.
        library = std::make_unique<core::books::Library>();
        TempProgramFolder folder;
        c.damage(folder);
        try {
            library->open_database();
            ADD_FAILURE() << "opened";
        } catch (const db::Error &e) {
            EXPECT_EQ(e.number(), c.error);
            EXPECT_FALSE(e.description().contains(QStringLiteral("wrong")));
        }
    }
}

TEST_F(LibraryTest, ScopeListsStayParallel)
{
    TempProgramFolder folder;
    library->open_database();
    // scopes with scopeTables, and books with bookTables, are parallel lists, so an entry at one
    // index names its table at the same index. Index 3 is the temp scope, the book titles come
    // sorted, and every listed book table must exist in the library database.
    const core::books::MagalLists lists = library->load_magal();
    ASSERT_GE(lists.scopes.size(), 4);
    EXPECT_EQ(lists.scopes.size(), lists.scopeTables.size());
    EXPECT_EQ(lists.books.size(), lists.bookTables.size());
    EXPECT_EQ(lists.scopeTables.at(3), QStringLiteral("temp")); // the single-book scope
    QStringList sorted = lists.books;
    sorted.sort();
    EXPECT_EQ(lists.books, sorted);
    for (const QString &table : lists.bookTables)
        EXPECT_TRUE(library->db_books->tableExists(table)) << table.toStdString();
}

TEST_F(LibraryTest, EmptyScopeTableFailsTheDialogsLists)
{
    TempProgramFolder folder;
    library->open_database();
    {
        // This handle to magal.mdb lives only inside the braces, before load_magal runs. With
        // table sub emptied, load_magal must throw db::Error.
        auto magal = db::Connections::open(folder.file(QStringLiteral("magal.mdb")),
                                           core::books::secret(QStringLiteral("magal")));
        magal->exec(QStringLiteral("delete from sub"));
    }
    EXPECT_THROW(library->load_magal(), db::Error);
}

} // namespace

TEST(LibraryWords, AnEmptyWordIndexIsNamedAsDamaged)
{
    TempProgramFolder folder;
    core::books::Library library;
    library.open_database();
    // The word index opens with a bukhari_s table. close then releases the library's files so
    // words.dll can be truncated below.
    EXPECT_TRUE(library.openWords()->tableExists(QStringLiteral("bukhari_s")));
    library.close();

    // Truncating words.dll to zero bytes leaves a file that is no database. open_database itself
    // still succeeds. openWords must throw NotADatabase with the file name in its description.
    QFile words(folder.file(QStringLiteral("words.dll")));
    ASSERT_TRUE(words.open(QIODevice::WriteOnly | QIODevice::Truncate));
    words.close();
    library.open_database();
    try {
        library.openWords();
        ADD_FAILURE() << "opened";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.number(), db::ErrorCode::NotADatabase);
        EXPECT_TRUE(e.description().contains(QStringLiteral("words.dll")));
    }
}
