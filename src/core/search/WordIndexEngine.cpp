#include "core/search/WordIndexEngine.h"

#include "core/host/YieldHost.h"
#include "core/search/BookRowTexts.h"
#include "core/search/RunControl.h"
#include "core/search/WordIndexRules.h"
#include "core/search/WordListCache.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Fold.h"
#include "db/JetPattern.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "db/Utf8.h"
#include "text/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace core::search {

namespace {

const QString kWordsFile = QStringLiteral("words.dll");
const QString kScopesFile = QStringLiteral("magal.mdb");

bool hasLatinLetter(const QString &text)
{
    for (const QChar c : text) {
        if (c.isLetter() && c.script() == QChar::Script_Latin)
            return true;
    }
    return false;
}

// A lookup word whose pattern has no wildcard of the old engine is matched
// by a plain substring test.
bool isLiteralPattern(const QString &word)
{
    for (const QChar c : word) {
        if (c == u'*' || c == u'?' || c == u'#' || c == u'[')
            return false;
    }
    return true;
}

QHash<QString, QString> tablesByFoldedName(const db::Database &database)
{
    QHash<QString, QString> out;
    for (const QString &t : database.tables()) {
        const QString folded = db::foldLatin(t);
        if (!out.contains(folded))
            out.insert(folded, t);
    }
    return out;
}

// A run reads its files without a memory map, whatever SQLite was built to
// use, and in one read transaction (db::ReadScope); a file that refuses the
// setting is read without either, only slower.
std::shared_ptr<db::Database> withoutMemoryMap(const std::shared_ptr<db::Database> &database)
{
    try {
        if (database)
            database->exec(QStringLiteral("PRAGMA mmap_size=0"));
        return database;
    } catch (const db::Error &) {
        return nullptr;
    }
}

} // namespace

// One book's records, read by id: the rowid and id, and whether the text
// passes the run's test (a plain word has none). A test for whole texts
// compares the stored UTF-8 bytes first: an exact match of valid UTF-8 is
// the same match in any form, and most texts need no conversion.
//
// A book whose index names a third of its records or more is read once, in
// table order, before its ids are walked: one pass costs less than two tree
// lookups for each of them. Every other book is read id by id.
class WordIndexEngine::Book final
{
public:
    struct Found
    {
        Hit hit;
        bool passes = true;
    };

    Book(const db::Database &books, const QString &table, WordIndexEngine &engine, qsizetype ids)
        : m_engine(engine), m_testsText(engine.testsText()),
          m_columns(m_testsText ? QStringLiteral("SELECT rowid, id, hadith FROM ")
                                : QStringLiteral("SELECT rowid, id FROM ")),
          m_read(books, m_columns + db::quoteIdentifier(table) + QStringLiteral(" WHERE id = ? LIMIT 1"))
    {
        if (ids >= engine.m_wholeBookIds)
            readWhole(books, table, ids);
        if (!m_whole && m_testsText && hasUniqueIds(books, table))
            m_byRowid.emplace(books,
                              m_columns + db::quoteIdentifier(table) + QStringLiteral(" WHERE rowid = ?"));
    }

    std::optional<Found> find(qint64 id)
    {
        if (m_whole) {
            const auto it = m_records.constFind(id);
            if (it == m_records.cend())
                return std::nullopt;
            return *it;
        }
        try {
            // Most books number their records as they are stored: the record
            // at rowid `id` is the one, if it holds that id and no other can.
            if (m_byRowid) {
                m_byRowid->reset();
                m_byRowid->bind(1, QVariant::fromValue<qlonglong>(id));
                if (m_byRowid->step()) {
                    ++m_engine.m_recordsRead;
                    if (m_byRowid->isInteger(1) && m_byRowid->integer(1) == id)
                        return found(*m_byRowid);
                }
            }
            m_read.reset();
            m_read.bind(1, QVariant::fromValue<qlonglong>(id));
            if (!m_read.step())
                return std::nullopt;
            ++m_engine.m_recordsRead;
            return found(m_read);
        } catch (const db::Error &) {
            return std::nullopt; // a record that cannot be read is passed over
        }
    }

private:
    Found found(const db::Statement &st) const
    {
        Found f;
        f.hit.rowid = st.integer(0);
        f.hit.id = st.integer(1);
        f.passes = !m_testsText || m_engine.textPasses(st.utf8(2));
        return f;
    }

    // Whether a unique index on `id` alone, over every record, keeps two records from sharing an id.
    static bool hasUniqueIds(const db::Database &books, const QString &table)
    {
        try {
            db::Statement indexes(
                books,
                QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1 AND partial = 0"));
            indexes.bind(1, table);
            while (indexes.step()) {
                db::Statement columns(books, QStringLiteral("SELECT name FROM pragma_index_info(?)"));
                columns.bind(1, indexes.text(0));
                QStringList names;
                while (columns.step())
                    names << columns.text(0);
                if (names.size() == 1 && names.front().compare(u"id", Qt::CaseInsensitive) == 0)
                    return true;
            }
        } catch (const db::Error &) {
        }
        return false;
    }

    void readWhole(const db::Database &books, const QString &table, qsizetype ids)
    {
        try {
            const QString from = QStringLiteral(" FROM ") + db::quoteIdentifier(table);
            db::Statement last(books, QStringLiteral("SELECT max(rowid)") + from);
            if (!last.step() || ids * 3 < last.integer(0))
                return;
            // Room for the rows the table holds: its highest rowid and the
            // index's count of ids may both stand far past them.
            db::Statement count(books, QStringLiteral("SELECT count(*)") + from);
            const qint64 rows = count.step() ? std::max<qint64>(count.integer(0), 0) : 0;
            db::Statement all(books,
                              m_columns + db::quoteIdentifier(table) + QStringLiteral(" ORDER BY rowid"));
            QHash<qint64, Found> records;
            records.reserve(rows);
            while (all.step()) {
                ++m_engine.m_recordsRead;
                // The ids `id = ?` finds: whole numbers, stored as such or as
                // whole floating values; the first record in table order, as
                // the index gives it.
                const QVariant v = all.value(1);
                qint64 id = 0;
                if (v.typeId() == QMetaType::LongLong) {
                    id = v.toLongLong();
                } else if (v.typeId() == QMetaType::Double) {
                    const double d = v.toDouble();
                    if (d != std::floor(d) || std::abs(d) > 9.0e15)
                        continue;
                    id = static_cast<qint64>(d);
                } else {
                    continue;
                }
                if (records.contains(id))
                    continue;
                Found f;
                f.hit.rowid = all.integer(0);
                f.hit.id = id;
                f.passes = !m_testsText || m_engine.textPasses(all.utf8(2));
                records.insert(id, f);
            }
            m_records = std::move(records);
            m_whole = true;
        } catch (const db::Error &) {
            m_whole = false; // read id by id
        }
    }

    WordIndexEngine &m_engine;
    bool m_testsText;
    QString m_columns;
    db::Statement m_read;
    std::optional<db::Statement> m_byRowid;
    bool m_whole = false;
    QHash<qint64, Found> m_records;
};

WordIndexEngine::WordIndexEngine(RunControl &control, ResultSink &sink, core::host::YieldHost &host,
                                 core::books::SearchSources sources)
    : m_control(control), m_sink(sink), m_host(host), m_sources(std::move(sources))
{
}

WordIndexEngine::~WordIndexEngine() = default;

RunOutcome WordIndexEngine::Fast_mot(const QString &text, const QString &table, const QString &key)
{
    return run({SearchKind::Exact, text, table, key, {}, NearMode::Any});
}

RunOutcome WordIndexEngine::Fast_La(const QString &text, const QString &table, const QString &key)
{
    return run({SearchKind::Affixes, text, table, key, {}, NearMode::Any});
}

RunOutcome WordIndexEngine::Fast_Taka(const QString &text1, const QString &table, const QString &key,
                                      const QString &text2, NearMode mode)
{
    return run({SearchKind::Near, text1, table, key, text2, mode});
}

RunOutcome WordIndexEngine::run(const SearchRequest &request)
{
    m_takhrij = false;
    m_request = request;
    m_word1 = request.text;
    m_word2 = request.kind == SearchKind::Near ? request.text2 : QString();
    m_phrase = m_word1.contains(QLatin1Char(' '));
    m_lookup = m_phrase ? request.key : m_word1;
    // What a listed record's text must hold whole: a phrase; for the near
    // search the second text after a blank (a single first word is placed
    // by the rule even where the text does not hold it as typed).
    m_storedKeys.clear();
    if (m_phrase)
        m_storedKeys.push_back(m_word1.toUtf8());
    if (request.kind == SearchKind::Near)
        m_storedKeys.push_back((QLatin1Char(' ') + m_word2).toUtf8());
    return walk();
}

RunOutcome WordIndexEngine::takhrij(const QStringList &keys, const QString &scopeTable)
{
    m_takhrij = true;
    m_storedKeys.clear();
    for (const QString &k : keys.mid(1))
        m_storedKeys.push_back(k.toUtf8());
    m_request = {SearchKind::Exact, QString(), scopeTable, keys.value(0), {}, NearMode::Any};
    // No search word: the rows' extract is the text's opening, the display highlights nothing.
    m_word1.clear();
    m_word2.clear();
    m_phrase = false;
    m_lookup = keys.value(0);
    return walk();
}

RunOutcome WordIndexEngine::walk()
{
    m_control.start();

    try {
        if (!m_sources.openWords)
            throw db::Error(db::ErrorCode::FileNotFound, QStringLiteral("The word index is not open."));
        m_words = m_sources.openWords();
        if (!m_words)
            throw db::Error(db::ErrorCode::FileNotFound, QStringLiteral("The word index is not open."));
        m_indexTables = tablesByFoldedName(*m_words);
    } catch (const db::Error &e) {
        return {RunEnd::Failed, openFailure(QStringLiteral("فهرس الكلمات"), kWordsFile, e)};
    }

    // The scope's books are read now, so that a nested single-book search
    // that rewrites `temp` cannot change the books of this run.
    QStringList scopeBooks;
    try {
        if (!m_sources.magal)
            throw db::Error(db::ErrorCode::FileNotFound, QStringLiteral("The scope database is not open."));
        auto scope = db::Recordset::table(*m_sources.magal, m_request.scopeTable);
        for (scope->MoveFirst(); !scope->Eof(); scope->MoveNext())
            scopeBooks << scope->text(QStringLiteral("Name"));
    } catch (const db::Error &e) {
        return {RunEnd::Failed,
                openFailure(QStringLiteral("نطاق البحث ") + m_request.scopeTable, kScopesFile, e)};
    }

    m_titles = {};
    m_bookTables.clear();
    if (m_sources.books) {
        try {
            m_bookTables = tablesByFoldedName(*m_sources.books);
        } catch (const db::Error &) {
        }
        m_titles = core::books::BookTitles::read(*m_sources.books);
    }

    // Both files are read through SQLite's page cache, without a map: a
    // search of hundreds of thousands of hits would keep most of the book
    // file mapped, and each page of a map first touched costs a fault,
    // dearer than reading the page (the word lists read a whole index).
    const db::ReadScope readBooks(withoutMemoryMap(m_sources.books));
    const db::ReadScope readWords(withoutMemoryMap(m_words));
    yieldNow();
    for (const QString &table : std::as_const(scopeBooks)) {
        yieldNow();
        pollPause();
        if (m_control.stopped)
            break;
        searchBook(table);
    }
    flush();

    if (m_control.closing)
        return {RunEnd::Closed, {}};
    if (m_control.res_count == 1)
        return {RunEnd::NoResult, {}};
    m_control.endWithResults();
    return {RunEnd::Listed, {}};
}

void WordIndexEngine::searchBook(const QString &table)
{
    // A book without its own index table is passed over, as is one whose
    // records cannot be read.
    const QString folded = db::foldLatin(table);
    const QString indexTable = m_indexTables.value(folded);
    const QString bookTable = m_bookTables.value(folded);
    if (table.isEmpty() || indexTable.isEmpty() || bookTable.isEmpty() || !m_sources.books)
        return;

    // The takhrij titles even the Qur'an by its Short.
    const QString title = m_titles.title(table, m_takhrij);
    m_sink.searchingBook(title);

    std::vector<QString> places;
    if (m_request.kind == SearchKind::Affixes)
        places = affixPlaces(indexTable);
    else if (std::optional<QString> place = exactPlace(indexTable))
        places.push_back(std::move(*place));
    if (places.empty())
        return; // nothing to read: no statement is prepared for the book
    // The near search reads only the records that may hold its second text.
    std::optional<std::vector<qint64>> only;
    if (m_request.kind == SearchKind::Near)
        only = secondTextIds(indexTable);
    qsizetype ids = 0;
    for (const QString &place : places) {
        if (!only) {
            ids += place.count(u'@');
            continue;
        }
        forEachPlaceId(QStringView(place), [&](QStringView idText) {
            const std::optional<qint64> id = placeId(idText);
            ids += id && std::binary_search(only->cbegin(), only->cend(), *id) ? 1 : 0;
        });
    }

    std::optional<Book> book;
    try {
        book.emplace(*m_sources.books, bookTable, *this, ids);
    } catch (const db::Error &) {
        return;
    }
    m_rowTexts = std::make_shared<const BookRowTexts>(m_sources.books, bookTable, table, title, m_word1,
                                                      BookRowTexts::IdText::Number);

    if (m_request.kind == SearchKind::Affixes) {
        for (const QString &place : places) {
            yieldNow();
            handleIds(place, *book, table, title, nullptr);
        }
        return;
    }
    if (!places.empty())
        handleIds(places.front(), *book, table, title, only ? &*only : nullptr);
}

bool WordIndexEngine::testsText() const
{
    // A plain word lists every record its index names.
    return m_takhrij || m_phrase || m_request.kind == SearchKind::Near;
}

bool WordIndexEngine::textPasses(QByteArrayView stored) const
{
    // The stored text must hold the texts the rule asks for before it is
    // converted for the near rule's positions.
    for (const QByteArray &t : m_storedKeys) {
        if (!t.isEmpty() && !memmem(stored.data(), static_cast<size_t>(stored.size()), t.constData(),
                                    static_cast<size_t>(t.size())))
            return false;
    }
    if (m_takhrij || m_request.kind != SearchKind::Near)
        return true;
    return nearListed(db::textFromUtf8(stored.data(), stored.size()), m_word1, m_word2, m_request.mode);
}

std::optional<QString> WordIndexEngine::exactPlace(const QString &indexTable)
{
    try {
        const QString from = QStringLiteral(" FROM ") + db::quoteIdentifier(indexTable);
        if (!hasLatinLetter(m_lookup)) {
            // Without Latin letters equality is exact, and an index on `word` can serve it.
            db::Statement st(*m_words, QStringLiteral("SELECT place") + from +
                                           QStringLiteral(" WHERE word = ? ORDER BY rowid LIMIT 1"));
            st.bind(1, m_lookup);
            if (st.step())
                return st.text(0);
            return std::nullopt;
        }
        db::Statement st(*m_words,
                         QStringLiteral("SELECT word, place") + from + QStringLiteral(" ORDER BY rowid"));
        while (st.step()) {
            if (db::equalsLatinCaseBlind(st.text(0), m_lookup))
                return st.text(1);
        }
    } catch (const db::Error &) {
        // A lookup that fails finds nothing in this book.
    }
    return std::nullopt;
}

std::vector<QString> WordIndexEngine::affixPlaces(const QString &indexTable)
{
    std::vector<QString> places;
    const QString pattern = QLatin1Char('*') + m_lookup + QLatin1Char('*');
    if (!db::JetPattern::isValid(pattern))
        return places; // an unclosed "[" matches nothing
    try {
        const QString from = QStringLiteral(" FROM ") + db::quoteIdentifier(indexTable);
        if (isLiteralPattern(m_lookup) && !hasLatinLetter(m_lookup) && !m_lookup.isEmpty()) {
            // A plain substring test: one scan of the book's word list.
            const std::shared_ptr<const WordList> list =
                cachedWordList(m_sources.cache.get(), *m_words, indexTable);
            return list->placesContaining(*m_words, indexTable, m_lookup);
        }
        db::Statement st(*m_words, QStringLiteral("SELECT place") + from +
                                       QStringLiteral(" WHERE jetlike(word, ?) ORDER BY rowid"));
        st.bind(1, pattern);
        while (st.step())
            places.push_back(st.text(0));
    } catch (const db::Error &) {
        places.clear();
    }
    return places;
}

std::optional<std::vector<qint64>> WordIndexEngine::secondTextIds(const QString &indexTable)
{
    // The near rule lists a record only when its text holds a blank and the
    // second text. The index cuts words at separators alone and keeps them as
    // written, so such a record has a word that begins with the second
    // text's part before its first separator: the index rows whose word
    // begins so name every record that may be listed. Without Latin letters
    // the range holds those words in either collation of the column.
    qsizetype lead = 0;
    while (lead < m_word2.size() && !text::isSeparator(m_word2.at(lead)))
        ++lead;
    QString past = m_word2.left(lead);
    if (past.isEmpty() || hasLatinLetter(past))
        return std::nullopt;
    const QString prefix = past;
    const char16_t last = past.back().unicode();
    if (QChar::isSurrogate(last) || last == 0xD7FF || last == 0xFFFF)
        return std::nullopt;
    past.back() = QChar(static_cast<char16_t>(last + 1));
    try {
        db::Statement st(*m_words, QStringLiteral("SELECT place FROM ") + db::quoteIdentifier(indexTable) +
                                       QStringLiteral(" WHERE word >= ? AND word < ?"));
        st.bind(1, prefix);
        st.bind(2, past);
        std::vector<qint64> ids;
        while (st.step()) {
            const QString place = st.text(0);
            forEachPlaceId(QStringView(place), [&](QStringView idText) {
                if (const std::optional<qint64> id = placeId(idText))
                    ids.push_back(*id);
            });
        }
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        return ids;
    } catch (const db::Error &) {
        return std::nullopt; // every record of the first text is read
    }
}

void WordIndexEngine::handleIds(const QString &place, Book &book, const QString &table, const QString &title,
                                const std::vector<qint64> *only)
{
    forEachPlaceId(QStringView(place), [&](QStringView idText) {
        pollPause();
        const std::optional<qint64> id = placeId(idText);
        if (!id)
            return;
        // A record left unread still has its yield: the run's poll points stay where they were.
        const bool mayPass = !only || std::binary_search(only->cbegin(), only->cend(), *id);
        const std::optional<Book::Found> found = mayPass ? book.find(*id) : std::nullopt;
        const bool listed = found && found->passes;
        if (!m_takhrij && !m_phrase && m_request.kind != SearchKind::Near) {
            yieldNow();
            if (listed)
                ADDING_PRO(table, title, found->hit);
            return;
        }
        if (listed)
            ADDING_PRO(table, title, found->hit);
        yieldNow();
    });
}

bool WordIndexEngine::ADDING_PRO(const QString &table, const QString &title, const Hit &hit)
{
    if (!m_listedIds || m_listedTable != table) {
        m_listedIds = &m_listed[db::foldLatin(table)];
        m_listedTable = table;
    }
    if (m_listedIds->contains(hit.id))
        return false;
    m_listedIds->insert(hit.id);
    if (m_control.stopped)
        return true;
    if (!m_rowTexts || m_rowTexts->table() != table || m_rowTexts->title() != title) {
        const QString stored = m_bookTables.value(db::foldLatin(table));
        m_rowTexts =
            std::make_shared<const BookRowTexts>(m_sources.books, stored.isEmpty() ? table : stored, table,
                                                 title, m_word1, BookRowTexts::IdText::Number);
    }
    m_pending.push_back({m_rowTexts, hit.rowid, m_control.res_count});
    ++m_control.res_count;
    return true;
}

void WordIndexEngine::flush()
{
    if (m_pending.empty())
        return;
    m_sink.appendRows(std::exchange(m_pending, {}), m_control.res_count - 1);
}

void WordIndexEngine::yieldNow()
{
    flush();
    m_host.yield();
}

void WordIndexEngine::pollPause()
{
    if (m_control.running == 0) {
        flush();
        m_control.PauseMe(m_host);
    }
}

} // namespace core::search
