#pragma once

#include "core/books/Books.h"
#include "core/books/Library.h"
#include "core/search/ResultRow.h"
#include "core/search/ResultSink.h"
#include "core/search/SearchTypes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace db {
class Database;
}
namespace core::books {
class TextCache;
}
namespace core::host {
class YieldHost;
}

namespace core::search {

class RunControl;

enum class ScanOperator { None, Or, And };

// The criteria of one advanced search as the scan uses them: the two texts
// as searched (padded with a blank on each side for exact words), the grade
// and the operator that joins whichever of them are set.
struct ScanCriteria
{
    QString word1;
    QString word2;
    QString takh;
    ScanOperator op = ScanOperator::None;

    // Reads the advanced dialog's controls. A text that is not empty as typed
    // gives a criterion even when it is blanks only (exact: two blanks).
    static ScanCriteria fromDialog(const AdvancedCriteria &c);
    int count() const;
    // Several criteria without an operator make no valid query, nor does none at all.
    bool valid() const;
};

// One book's query in SQL with bound values and the old engine's pattern
// meaning (jetlike). The scan answers it from memory; tests and the
// benchmark compare the two.
struct BookQuery
{
    QString sql;
    QVariantList binds;
};
BookQuery bookQuery(const QString &table, const ScanCriteria &c);

// Called between pieces of long work (about every PaceGrain bytes of text
// read, or of steps testing a pattern); false from it gives the work up.
using ScanPace = std::function<bool()>;
constexpr qsizetype PaceGrain = 1'000'000;

// What the advanced search needs of one book, read once and kept for the
// life of the program: the hadith texts as UTF-8, one after another, each
// closed by a NUL byte, so that a search scans one block as grep does; each
// row's grade; each row's rowid, by which its listed row reads its other
// columns when shown.
struct BookTexts
{
    QByteArray hadith;             // every text + '\0'
    std::vector<qsizetype> starts; // start of each row's text; one more entry at the end
    std::vector<qint64> rowids;
    std::vector<std::uint8_t> hadithNull;
    // The grades, each distinct one once: a row holds its index in takhValues, or NoTakh for NULL.
    static constexpr std::uint32_t NoTakh = 0xFFFFFFFFu;
    QStringList takhValues;
    std::vector<std::uint32_t> takh;
    // Built on the first search whose text needs Latin case folding.
    mutable QByteArray folded;
    mutable std::vector<qsizetype> foldedStarts;

    // Reads an existing book table of db; throws db::Error. Gives up (null)
    // when `pace` returns false.
    static std::shared_ptr<BookTexts> load(db::Database &db, const QString &table, const ScanPace &pace = {});

    int rows() const { return static_cast<int>(rowids.size()); }
    // What it holds, as the cache counts it.
    std::int64_t bytes() const;
    QString text(int row) const;
    // The first n UTF-16 units of a row's text.
    QString textPrefix(int row, int n) const;
    QString takhOf(int row) const;
};

// The texts of an existing book table of db, kept in the searches' cache;
// throws db::Error; null when `pace` gave the reading up. Without a cache,
// and for a database in memory, they are read every time.
std::shared_ptr<const BookTexts> cachedBookTexts(core::books::TextCache *cache, db::Database &db,
                                                 const QString &table, const ScanPace &pace = {});

// The rows of a book that match, in table order. Equal to running
// bookQuery() on the book table.
class BookMatcher final
{
public:
    explicit BookMatcher(const ScanCriteria &c);
    ~BookMatcher();
    BookMatcher(const BookMatcher &) = delete;
    BookMatcher &operator=(const BookMatcher &) = delete;

    // False when the query fails for every book (an invalid pattern, several
    // criteria without operator, no criterion).
    bool valid() const { return m_valid; }

    // The matching rows; none when the pace ended the scan. It is called
    // inside one long text too.
    std::vector<int> matches(const BookTexts &book, const ScanPace &pace = {}) const;

    struct Text;

private:
    std::vector<std::unique_ptr<Text>> m_texts;
    QString m_takh;
    bool m_hasTakh = false;
    ScanOperator m_op = ScanOperator::None;
    bool m_valid = false;
};

// The plain reference: the book query run by the database. Rows are numbered from 1.
std::vector<ResultRow> referenceScan(db::Database &books, const QString &table, const QString &shortName,
                                     const ScanCriteria &c);

// The advanced search's scan over the books of a scope, driven through a
// yield host: it yields once per book, once after each book's query, once
// per listed row and on the way through a long book's reading and matching,
// and keeps to the run members at its poll points.
class AdvancedScan final
{
public:
    AdvancedScan(RunControl &run, ResultSink &sink, core::host::YieldHost &host,
                 core::books::SearchSources sources);

    // The criteria, the scope (the single-book scope rewrites table temp of
    // the scope database) and the walk over its books. A scope that cannot be
    // read ends the walk as Failed, with its description.
    RunOutcome run(const AdvancedCriteria &dialog);

    const QString &word1() const { return m_criteria.word1; }
    const QString &word2() const { return m_criteria.word2; }
    const ScanCriteria &criteria() const { return m_criteria; }
    const QString &cur_table() const { return m_curTable; }
    const QString &cur_short() const { return m_curShort; }

    // Queries the book of cur_table and lists its matches.
    void SearchHadith();

    // The scope table of a dialog's choice; for the single book, rewrites temp.
    static QString scopeTable(db::Database &magal, const AdvancedCriteria &dialog);

private:
    void loopi(const BookTexts &book, const std::vector<int> &rows);
    std::shared_ptr<const RowTexts> rowTexts() const;

    RunControl &m_run;
    ResultSink &m_sink;
    core::host::YieldHost &m_host;
    core::books::SearchSources m_sources;
    core::books::BookTitles m_titles;
    ScanCriteria m_criteria;
    std::unique_ptr<BookMatcher> m_matcher;
    QString m_curTable;
    QString m_curShort;
};

} // namespace core::search
