#include "core/search/AdvancedScan.h"

#include "core/books/TextCache.h"
#include "core/host/YieldHost.h"
#include "core/search/BookRowTexts.h"
#include "core/search/RunControl.h"
#include "core/search/Scope.h"
#include "core/search/WordIndexRules.h"
#include "db/Database.h"
#include "db/Fold.h"
#include "db/JetPattern.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "platform/FreshMemory.h"
#include "text/Blanks.h"

#include <QChar>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstdint>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace core::search {

using text::trimBlanks;

namespace {

QString searchedText(const QString &typed, bool exact)
{
    if (typed.isEmpty())
        return {};
    const QString t = trimBlanks(typed);
    return exact ? QStringLiteral(" ") + t + QStringLiteral(" ") : t;
}

// Characters that Latin case folding can produce: a text without them is
// found byte for byte, one with them is searched in the folded texts.
bool needsFolding(const QString &folded)
{
    for (const QChar c : folded) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
                return true;
            continue;
        }
        if (u >= 0xFF21 && u <= 0xFF5A)
            return true;
        if (c.isSurrogate())
            continue;
        if (c.script() == QChar::Script_Latin)
            return true;
    }
    return false;
}

// ASCII letters compare without regard to case, as the book tables' text columns do.
bool equalsAsciiCaseBlind(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a.at(i).unicode();
        char16_t y = b.at(i).unicode();
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return false;
    }
    return true;
}

bool isWildcard(QChar c)
{
    return c == u'*' || c == u'?' || c == u'#' || c == u'[';
}

// The longest run of the pattern that must stand in a matching text as
// written: the pieces between wildcards, outside bracket lists.
QString longestLiteralPiece(const QString &word)
{
    QString best;
    QString piece;
    for (qsizetype i = 0; i < word.size(); ++i) {
        const QChar c = word.at(i);
        if (!isWildcard(c)) {
            piece += c;
            continue;
        }
        if (piece.size() > best.size())
            best = piece;
        piece.clear();
        if (c == u'[') {
            const qsizetype close = word.indexOf(u']', i + 1);
            i = close < 0 ? word.size() : close;
        }
    }
    if (piece.size() > best.size())
        best = piece;
    return best;
}

// The first place of needle in [text, text + size), or null. glibc's memmem
// spends most of a scan of Arabic UTF-8 on the lead bytes (0xD8, 0xD9) that
// make up half of it: here 16 places at a time are tested for two of the
// needle's bytes, one that tells its first letter from the others and its
// last byte, and only the places holding both are compared whole.
const char *findNeedle(const char *text, qsizetype size, const QByteArray &needle)
{
    const qsizetype n = needle.size();
    const char *const want = needle.constData();
    if (n == 1)
        return static_cast<const char *>(std::memchr(text, want[0], size_t(size)));
    qsizetype at = 0;
#ifdef __SSE2__
    const qsizetype first = (n >= 3 && (static_cast<unsigned char>(want[0]) & 0xC0) == 0xC0) ? 1 : 0;
    const qsizetype last = n - 1;
    const __m128i firstByte = _mm_set1_epi8(want[first]);
    const __m128i lastByte = _mm_set1_epi8(want[last]);
    for (; at + last + 16 <= size; at += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + first));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(text + at + last));
        unsigned mask = unsigned(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, firstByte), _mm_cmpeq_epi8(b, lastByte))));
        while (mask != 0) {
            const int bit = __builtin_ctz(mask);
            if (std::memcmp(text + at + bit, want, size_t(n)) == 0)
                return text + at + bit;
            mask &= mask - 1;
        }
    }
#endif
    if (at >= size)
        return nullptr;
    return static_cast<const char *>(memmem(text + at, size_t(size - at), want, size_t(n)));
}

// Each hit calls onRow with the row whose text holds the needle; the search
// then goes on at the next row's text, unless onRow returns false.
template <typename OnRow>
void scanBlock(const QByteArray &block, const std::vector<qsizetype> &starts, const QByteArray &needle,
               OnRow onRow)
{
    const char *base = block.constData();
    const qsizetype size = block.size();
    qsizetype pos = 0;
    while (pos < size) {
        const char *found = findNeedle(base + pos, size - pos, needle);
        if (!found)
            return;
        const qsizetype offset = found - base;
        const auto it = std::upper_bound(starts.begin(), starts.end(), offset);
        const int row = static_cast<int>(it - starts.begin()) - 1;
        if (!onRow(row))
            return;
        pos = starts[size_t(row) + 1];
    }
}

// Counts the work of a scan and lets the pace in at every grain.
class Pacer final
{
public:
    explicit Pacer(const ScanPace &pace) : m_pace(pace) {}
    // False when the pace ended the scan.
    bool tested(qsizetype work)
    {
        if (!m_pace || m_stopped)
            return !m_stopped;
        m_work += work;
        if (m_work < PaceGrain)
            return true;
        m_work = 0;
        m_stopped = !m_pace();
        return !m_stopped;
    }
    bool stopped() const { return m_stopped; }

private:
    const ScanPace &m_pace;
    qsizetype m_work = 0;
    bool m_stopped = false;
};

// The texts' block grows by doubling, in memory that the system may give in
// large pages.
void growTextBlock(QByteArray &block, qsizetype needed)
{
    constexpr qsizetype Step = 4 * 1024 * 1024;
    block.reserve(std::max({block.capacity() * 2, block.size() + needed, Step}));
    platform::preferLargePages(block.data(), std::size_t(block.capacity()));
}

void buildFolded(const BookTexts &book)
{
    if (!book.foldedStarts.empty())
        return;
    QByteArray folded;
    folded.reserve(book.hadith.size());
    std::vector<qsizetype> starts;
    starts.reserve(book.starts.size());
    for (int row = 0; row < book.rows(); ++row) {
        starts.push_back(folded.size());
        folded += db::foldLatin(book.text(row)).toUtf8();
        folded += '\0';
    }
    starts.push_back(folded.size());
    book.folded = std::move(folded);
    book.foldedStarts = std::move(starts);
}

} // namespace

// ---- criteria and the reference query --------------------------------------

ScanCriteria ScanCriteria::fromDialog(const AdvancedCriteria &c)
{
    ScanCriteria s;
    s.word1 = searchedText(c.txt1, c.exact);
    s.word2 = searchedText(c.txt2, c.exact);
    if (!c.atakh.isEmpty())
        s.takh = trimBlanks(c.atakh);
    s.op = c.either ? ScanOperator::Or : c.both ? ScanOperator::And : ScanOperator::None;
    return s;
}

int ScanCriteria::count() const
{
    return int(!word1.isEmpty()) + int(!word2.isEmpty()) + int(!takh.isEmpty());
}

bool ScanCriteria::valid() const
{
    const int n = count();
    return n == 1 || (n > 1 && op != ScanOperator::None);
}

BookQuery bookQuery(const QString &table, const ScanCriteria &c)
{
    BookQuery q;
    QStringList terms;
    for (const QString *w : {&c.word1, &c.word2}) {
        if (w->isEmpty())
            continue;
        terms << QStringLiteral("jetlike(hadith, ?)");
        q.binds << QVariant(QStringLiteral("*") + *w + QStringLiteral("*"));
    }
    if (!c.takh.isEmpty()) {
        terms << QStringLiteral("takh = ?");
        q.binds << QVariant(c.takh);
    }
    const QString join = c.op == ScanOperator::And ? QStringLiteral(" and ") : QStringLiteral(" or ");
    q.sql = QStringLiteral("select id, hadith, takh, part, pag from ") + db::quoteIdentifier(table) +
            QStringLiteral(" where ") + (c.valid() ? terms.join(join) : QStringLiteral("0")) +
            QStringLiteral(" order by rowid");
    return q;
}

// ---- the texts of a book -------------------------------------------------

QString BookTexts::text(int row) const
{
    const qsizetype begin = starts[size_t(row)];
    const qsizetype end = starts[size_t(row) + 1] - 1; // without the closing NUL
    return QString::fromUtf8(hadith.constData() + begin, end - begin);
}

QString BookTexts::textPrefix(int row, int n) const
{
    const qsizetype begin = starts[size_t(row)];
    const qsizetype end = starts[size_t(row) + 1] - 1;
    // n UTF-16 units never take more than 3 bytes each (a surrogate pair is 4 bytes for 2 units).
    const qsizetype take = std::min<qsizetype>(end - begin, qsizetype(n) * 3 + 4);
    return QString::fromUtf8(hadith.constData() + begin, take).left(n);
}

QString BookTexts::takhOf(int row) const
{
    const std::uint32_t t = takh[size_t(row)];
    return t == NoTakh ? QString() : takhValues.at(qsizetype(t));
}

std::shared_ptr<BookTexts> BookTexts::load(db::Database &database, const QString &table, const ScanPace &pace)
{
    const QString name = database.resolveTable(table);
    auto book = std::make_shared<BookTexts>();
    {
        // The rows' lists take their room at once from the rows the table
        // holds (a walk of its smallest index): growing them row by row copies
        // them again and again, into memory never used before. Never from its
        // highest rowid, which may stand far past its few rows.
        db::Statement count(database, QStringLiteral("select count(*) from ") + db::quoteIdentifier(name));
        const qint64 rows = count.step() ? std::max<qint64>(count.integer(0), 0) : 0;
        book->rowids.reserve(size_t(rows));
        book->starts.reserve(size_t(rows) + 1);
        book->hadithNull.reserve(size_t(rows));
        book->takh.reserve(size_t(rows));
    }
    Pacer pacer(pace);
    QHash<QByteArray, std::uint32_t> grades;
    db::Statement rows(database, QStringLiteral("select hadith, takh, rowid from ") +
                                     db::quoteIdentifier(name) + QStringLiteral(" order by rowid"));
    while (rows.step()) {
        book->rowids.push_back(rows.integer(2));
        book->starts.push_back(book->hadith.size());
        const bool nullText = rows.isNull(0);
        book->hadithNull.push_back(nullText ? 1 : 0);
        // As stored: the bytes are the UTF-8 a search looks for.
        const QByteArrayView text = rows.utf8(0);
        if (book->hadith.size() + text.size() + 1 > book->hadith.capacity())
            growTextBlock(book->hadith, text.size() + 1);
        book->hadith.append(text.data(), text.size());
        book->hadith += '\0';
        if (rows.isNull(1)) {
            book->takh.push_back(NoTakh);
        } else {
            const QByteArrayView grade = rows.utf8(1);
            auto it = grades.constFind(QByteArray::fromRawData(grade.data(), grade.size()));
            if (it == grades.cend()) {
                it = grades.insert(grade.toByteArray(), std::uint32_t(book->takhValues.size()));
                book->takhValues << rows.text(1);
            }
            book->takh.push_back(*it);
        }
        if (!pacer.tested(text.size() + 1))
            return nullptr;
    }
    book->starts.push_back(book->hadith.size());
    book->hadith.squeeze();
    return book;
}

std::int64_t BookTexts::bytes() const
{
    std::int64_t n = hadith.size() + static_cast<std::int64_t>(starts.size() * sizeof(qsizetype)) +
                     static_cast<std::int64_t>(rowids.size() * sizeof(qint64)) +
                     static_cast<std::int64_t>(hadithNull.size() + takh.size() * sizeof(std::uint32_t));
    for (const QString &s : takhValues)
        n += 2 * s.size() + 32; // the characters and the string's own block
    return n;
}

std::shared_ptr<const BookTexts> cachedBookTexts(core::books::TextCache *cache, db::Database &database,
                                                 const QString &table, const ScanPace &pace)
{
    const QString name = database.resolveTable(table);
    if (!cache)
        return BookTexts::load(database, name, pace);
    return cache->get<BookTexts>(QStringLiteral("texts"), database.path(), name.toLower(),
                                 [&]() -> std::pair<std::shared_ptr<const BookTexts>, std::int64_t> {
                                     std::shared_ptr<const BookTexts> book =
                                         BookTexts::load(database, name, pace);
                                     return {book, book ? book->bytes() : 0};
                                 });
}

// ---- matching ------------------------------------------------------------

struct BookMatcher::Text
{
    std::unique_ptr<db::JetPattern> pattern; // "*" + word + "*"
    bool literal = false;                    // the needle alone decides
    QByteArray needle;                       // UTF-8; empty: every row is a candidate
    bool folded = false;                     // the needle is searched in the folded texts

    void mark(const BookTexts &book, std::vector<std::uint8_t> &flags, Pacer &pacer) const
    {
        const int n = book.rows();
        auto confirm = [&](int row) {
            if (book.hadithNull[size_t(row)])
                return true;
            if (literal) {
                flags[size_t(row)] = 1;
                return true;
            }
            // One long text answers the pace on the way too.
            if (pattern->matches(book.text(row), [&pacer](qsizetype steps) { return pacer.tested(steps); }))
                flags[size_t(row)] = 1;
            return !pacer.stopped();
        };
        if (needle.isEmpty()) {
            for (int row = 0; row < n && confirm(row); ++row) {
            }
            return;
        }
        if (folded) {
            buildFolded(book);
            scanBlock(book.folded, book.foldedStarts, needle, confirm);
        } else {
            scanBlock(book.hadith, book.starts, needle, confirm);
        }
    }
};

BookMatcher::BookMatcher(const ScanCriteria &c) : m_op(c.op)
{
    m_valid = c.valid();
    if (!m_valid)
        return;
    for (const QString *w : {&c.word1, &c.word2}) {
        if (w->isEmpty())
            continue;
        const QString pattern = QStringLiteral("*") + *w + QStringLiteral("*");
        if (!db::JetPattern::isValid(pattern)) {
            m_valid = false; // the query fails for every book
            return;
        }
        auto text = std::make_unique<Text>();
        text->pattern = std::make_unique<db::JetPattern>(pattern);
        const db::JetPattern body(*w);
        text->literal = body.isLiteral();
        const QString piece = text->literal ? body.literalText() : longestLiteralPiece(*w);
        const QString foldedPiece = db::foldLatin(piece);
        text->folded = needsFolding(foldedPiece);
        text->needle = (text->folded ? foldedPiece : piece).toUtf8();
        m_texts.push_back(std::move(text));
    }
    m_hasTakh = !c.takh.isEmpty();
    m_takh = c.takh;
}

BookMatcher::~BookMatcher() = default;

std::vector<int> BookMatcher::matches(const BookTexts &book, const ScanPace &pace) const
{
    std::vector<int> out;
    if (!m_valid)
        return out;
    const size_t n = size_t(book.rows());
    std::vector<std::vector<std::uint8_t>> sets;
    Pacer pacer(pace);
    for (const auto &t : m_texts) {
        sets.emplace_back(n, 0);
        t->mark(book, sets.back(), pacer);
        if (pacer.stopped())
            return out;
    }
    if (m_hasTakh) {
        sets.emplace_back(n, 0);
        auto &flags = sets.back();
        // Few distinct grades: compare each once.
        std::vector<std::uint8_t> equal;
        for (const QString &value : book.takhValues)
            equal.push_back(equalsAsciiCaseBlind(value, m_takh) ? 1 : 0);
        for (size_t row = 0; row < n; ++row) {
            const std::uint32_t t = book.takh[row];
            flags[row] = t == BookTexts::NoTakh ? 0 : equal[t];
        }
    }
    const bool all = m_op == ScanOperator::And;
    for (size_t row = 0; row < n; ++row) {
        bool hit = all;
        for (const auto &flags : sets) {
            if (all ? !flags[row] : flags[row] != 0) {
                hit = !all;
                break;
            }
        }
        if (hit)
            out.push_back(int(row));
    }
    return out;
}

// ---- rows ----------------------------------------------------------------

std::vector<ResultRow> referenceScan(db::Database &books, const QString &table, const QString &shortName,
                                     const ScanCriteria &c)
{
    std::vector<ResultRow> rows;
    const BookQuery q = bookQuery(books.resolveTable(table), c);
    db::Statement st(books, q.sql);
    st.bindAll(q.binds);
    while (st.step()) {
        ResultRow r;
        r.number = static_cast<qint32>(rows.size() + 1);
        r.extract = st.text(1).left(100);
        r.takh = st.text(2);
        r.part = st.text(3);
        r.pag = st.text(4);
        r.title = shortName;
        r.id = st.text(0);
        r.table = table;
        rows.push_back(r);
    }
    return rows;
}

// ---- the run -------------------------------------------------------------

AdvancedScan::AdvancedScan(RunControl &run, ResultSink &sink, core::host::YieldHost &host,
                           core::books::SearchSources sources)
    : m_run(run), m_sink(sink), m_host(host), m_sources(std::move(sources))
{
}

QString AdvancedScan::scopeTable(db::Database &magal, const AdvancedCriteria &dialog)
{
    if (dialog.scopeIndex != SingleBookScope)
        return dialog.scopeTable;
    rewriteTemp(magal, dialog.bookTable);
    return QStringLiteral("temp");
}

RunOutcome AdvancedScan::run(const AdvancedCriteria &dialog)
{
    m_criteria = ScanCriteria::fromDialog(dialog);
    m_matcher = std::make_unique<BookMatcher>(m_criteria);
    m_run.start();
    RunOutcome outcome;
    QStringList scopeBooks;
    QString scope = dialog.scopeIndex == SingleBookScope ? QStringLiteral("temp") : dialog.scopeTable;
    try {
        if (!m_sources.books)
            throw db::Error(db::ErrorCode::FileNotFound, QStringLiteral("The book database is not open."));
        m_titles = core::books::BookTitles::read(*m_sources.books);
        if (!m_sources.magal)
            throw db::Error(db::ErrorCode::FileNotFound, QStringLiteral("The scope database is not open."));
        scope = m_sources.magal->resolveTable(scopeTable(*m_sources.magal, dialog));
        db::Statement rows(*m_sources.magal, QStringLiteral("select Name from ") +
                                                 db::quoteIdentifier(scope) +
                                                 QStringLiteral(" order by rowid"));
        while (rows.step())
            scopeBooks << rows.text(0);
        if (scopeBooks.isEmpty())
            throw db::Error(db::ErrorCode::NoCurrentRecord, QStringLiteral("The scope lists no book."));
    } catch (const db::Error &e) {
        // Named as the index searches name it: a missing or empty scope is no "no result".
        outcome.end = RunEnd::Failed;
        outcome.error = openFailure(QStringLiteral("نطاق البحث ") + scope, QStringLiteral("magal.mdb"), e);
        scopeBooks.clear(); // a scope read half-way is not walked
    }

    // The walk in book order keeps what the cache holds and reads the rest.
    const core::books::TextCache::Pass pass(m_sources.cache.get());
    for (const QString &book : std::as_const(scopeBooks)) {
        m_host.yield();
        m_curTable = book;
        m_curShort = m_titles.title(book);
        SearchHadith();
    }

    if (m_run.closing)
        return {RunEnd::Closed, {}};
    if (m_run.res_count == 1)
        return outcome.end == RunEnd::Failed ? outcome : RunOutcome{RunEnd::NoResult, {}};
    m_run.endWithResults();
    return {RunEnd::Listed, {}};
}

void AdvancedScan::SearchHadith()
{
    if (m_run.stopped)
        return;
    if (m_run.running == 0)
        m_run.PauseMe(m_host);
    m_sink.searchingBook(m_curShort);

    std::shared_ptr<const BookTexts> book;
    std::vector<int> rows;
    // A long book yields on the way, reading and matching, so that pause,
    // stop and closing answer.
    const ScanPace pace = [this] {
        m_host.yield();
        if (m_run.running == 0)
            m_run.PauseMe(m_host);
        return !m_run.stopped;
    };
    try {
        if (m_matcher->valid()) {
            book = cachedBookTexts(m_sources.cache.get(), *m_sources.books, m_curTable, pace);
            if (book)
                rows = m_matcher->matches(*book, pace);
        }
    } catch (const db::Error &) {
        rows.clear(); // a book whose query fails lists nothing
    }
    m_host.yield();
    if (!rows.empty())
        loopi(*book, rows);
}

std::shared_ptr<const RowTexts> AdvancedScan::rowTexts() const
{
    QString stored = m_curTable;
    try {
        stored = m_sources.books->resolveTable(m_curTable);
    } catch (const db::Error &) {
    }
    // No search word: the extract is the text's opening.
    return std::make_shared<const BookRowTexts>(m_sources.books, stored, m_curTable, m_curShort, QString(),
                                                BookRowTexts::IdText::Stored);
}

void AdvancedScan::loopi(const BookTexts &book, const std::vector<int> &rows)
{
    const std::shared_ptr<const RowTexts> texts = rowTexts();
    for (const int row : rows) {
        if (m_run.running == 0)
            m_run.PauseMe(m_host);
        if (m_run.stopped)
            return;
        const qint32 number = m_run.res_count;
        m_sink.appendRow({texts, book.rowids[size_t(row)], number}, number);
        m_host.yield();
        ++m_run.res_count;
    }
}

} // namespace core::search
