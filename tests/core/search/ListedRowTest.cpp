#include "SearchFixture.h"

#include "core/books/Library.h"
#include "core/books/TextCache.h"
#include "core/host/YieldHost.h"
#include "core/search/AdvancedScan.h"
#include "core/search/ResultModel.h"
#include "core/search/RunControl.h"
#include "core/search/WordIndexEngine.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "support/TempProgramFolder.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using core::search::ListedRow;
using core::search::ResultRow;

namespace {

// Keeps the rows as a grid keeps them, texts unread.
class KeepingSink final : public core::search::ResultSink
{
public:
    void searchingBook(const QString &) override {}
    void appendRows(std::vector<ListedRow> r, qint32) override
    {
        rows.insert(rows.end(), std::make_move_iterator(r.begin()), std::make_move_iterator(r.end()));
    }
    std::vector<ListedRow> rows;
};

class ListedRowTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_library.open_database();
        m_library.load_magal();
    }

    // The row as the result list defines it, read straight from the record
    // its table and id name: column 2 is 50 characters from 20 before the
    // search word when the word stands after position 25, else the first 100.
    ResultRow defined(const ResultRow &listed, const QString &word1)
    {
        db::Database &books = *m_library.db_books;
        db::Statement st(books, u"SELECT hadith, part, pag, takh FROM "_s +
                                    db::quoteIdentifier(books.resolveTable(listed.table)) +
                                    u" WHERE id = ? LIMIT 1"_s);
        st.bind(1, listed.id.toLongLong());
        ResultRow r;
        if (!st.step())
            return r;
        const QString hadith = st.text(0);
        const qsizetype at = hadith.indexOf(word1) + 1;
        r.number = listed.number;
        r.extract = at > 25 ? hadith.mid(at - 21, 50) : hadith.left(100);
        r.part = st.text(1);
        r.pag = st.text(2);
        r.takh = st.text(3);
        r.title = listed.title;
        r.id = listed.id;
        r.table = listed.table;
        return r;
    }

    // The rows a grid gives for `listed`, read from the last to the first
    // (so that the model's recent texts are of no help).
    static std::vector<ResultRow> throughGrid(std::vector<ListedRow> listed)
    {
        const core::search::ResultListing &listing =
            core::search::resultListing(core::search::ResultVariant::Fast);
        core::search::ResultModel grid(listing);
        grid.appendListed(std::move(listed));
        grid.commitPending();
        std::vector<ResultRow> rows(static_cast<size_t>(grid.results()));
        for (int r = grid.results() - 1; r >= 0; --r)
            rows[static_cast<size_t>(r)] = grid.result(r).value();
        return rows;
    }

    TempProgramFolder m_folder;
    core::books::Library m_library;
};

// The texts a listed row reads when it is shown equal the texts the row
// held when rows were built with their texts at listing time, for every kind
// of search, read long after the run and in any order.
TEST_F(ListedRowTest, TextsReadWhenShownEqualTheTextsAtListingTime)
{
    const struct
    {
        const char *name;
        core::search::SearchRequest request;
    } cases[] = {
        {"exact word",
         {core::search::SearchKind::Exact, u"الله"_s, u"all_books"_s, {}, {}, core::search::NearMode::Any}},
        {"exact phrase",
         {core::search::SearchKind::Exact,
          u"رسول الله"_s,
          u"all_books"_s,
          u"رسول"_s,
          {},
          core::search::NearMode::Any}},
        {"with affixes",
         {core::search::SearchKind::Affixes, u"صلاة"_s, u"all_books"_s, {}, {}, core::search::NearMode::Any}},
        {"near",
         {core::search::SearchKind::Near,
          u"الله"_s,
          u"all_books"_s,
          {},
          u"رسول"_s,
          core::search::NearMode::Any}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        core::search::RunControl control;
        core::host::ScriptedYieldHost host;
        searchtest::RecordingSink atListing;
        core::search::WordIndexEngine(control, atListing, host, m_library.searchSources()).run(c.request);

        core::search::RunControl control2;
        KeepingSink kept;
        core::search::WordIndexEngine(control2, kept, host, m_library.searchSources()).run(c.request);
        ASSERT_FALSE(kept.rows.empty());
        const std::vector<ResultRow> later = throughGrid(std::move(kept.rows));
        ASSERT_EQ(later.size(), atListing.rows.size());
        for (size_t i = 0; i < later.size(); ++i) {
            SCOPED_TRACE(i);
            ASSERT_EQ(later[i], atListing.rows[i]);
            ASSERT_EQ(later[i], defined(later[i], c.request.text));
        }
    }
}

// The advanced search's rows read their texts from the book, not from the
// texts its scan keeps: dropped from the cache, they still equal the plain query's rows.
TEST_F(ListedRowTest, AdvancedRowsOutliveTheScansTexts)
{
    core::search::AdvancedCriteria criteria;
    criteria.txt1 = u"الله"_s;
    criteria.either = true;
    criteria.scopeTable = u"all_books"_s;
    core::search::RunControl control;
    core::host::ScriptedYieldHost host;
    KeepingSink kept;
    core::search::AdvancedScan scan(control, kept, host, m_library.searchSources());
    ASSERT_EQ(scan.run(criteria).end, core::search::RunEnd::Listed);
    m_library.textCache->clear();

    std::vector<ResultRow> want;
    const core::books::BookTitles titles = core::books::BookTitles::read(*m_library.db_books);
    db::Statement scope(*m_library.db_magal, u"select Name from all_books order by rowid"_s);
    while (scope.step()) {
        const QString table = scope.text(0);
        for (ResultRow r : core::search::referenceScan(*m_library.db_books, table, titles.title(table),
                                                       core::search::ScanCriteria::fromDialog(criteria))) {
            r.number = static_cast<qint32>(want.size() + 1);
            want.push_back(r);
        }
    }
    ASSERT_FALSE(want.empty());
    const std::vector<ResultRow> later = throughGrid(std::move(kept.rows));
    ASSERT_EQ(later.size(), want.size());
    for (size_t i = 0; i < later.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(later[i], want[i]);
    }
}

// A row whose book can no longer be read keeps what it knows without the
// record (number, title, table) and fails nothing; a row without source only its number.
TEST(ListedRowTexts, ARowWhoseBookIsGoneKeepsItsNumberTitleAndTable)
{
    searchtest::Library lib;
    lib.addBook(u"gone"_s, u"كتاب"_s, {searchtest::rec(1, u"الصلاة خير"_s)});
    lib.addIndex(u"gone"_s, {{u"الصلاة"_s, u"@1"_s}});
    lib.addScope(u"one"_s, {u"gone"_s});
    core::search::RunControl control;
    core::host::ScriptedYieldHost host;
    KeepingSink kept;
    core::search::WordIndexEngine(control, kept, host, lib.sources()).Fast_mot(u"الصلاة"_s, u"one"_s, {});
    ASSERT_EQ(kept.rows.size(), 1u);
    EXPECT_EQ(kept.rows[0].texts(),
              (ResultRow{1, u"الصلاة خير"_s, {}, {}, {}, u"كتاب"_s, u"1"_s, u"gone"_s, {}, {}}));

    lib.books->dropTable(u"gone"_s);
    EXPECT_EQ(kept.rows[0].texts(), (ResultRow{1, {}, {}, {}, {}, u"كتاب"_s, {}, u"gone"_s, {}, {}}));
    EXPECT_EQ(ListedRow{}.texts(), ResultRow{});
}

} // namespace
