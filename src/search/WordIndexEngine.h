#pragma once

#include "frame/shared/SearchHub.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace db {
class Database;
}
namespace shared {
class YieldHost;
}

namespace search {

class RunControl;

// Where a run lists: the window's grid and the main status bar. The engine
// calls it only from the run's own stack, never after the window was closed
// (a closed window's run lists nothing more).
class ResultSink
{
public:
    virtual ~ResultSink() = default;
    // Panel 2 while a book is searched: "البحث في : " and the title.
    virtual void searchingBook(const QString &title) = 0;
    // The rows listed since the last yield, in order (tab-separated row texts);
    // `lastNumber` is the number of the last of them (panel 5).
    virtual void appendRows(const QStringList &rows, qint32 lastNumber) = 0;
};

// The databases a run reads. The word index is opened by the run itself, so
// that a missing or damaged file is reported by name.
struct IndexSources
{
    std::shared_ptr<db::Database> books;                      // the main book database
    std::shared_ptr<db::Database> magal;                      // the scopes
    std::function<std::shared_ptr<db::Database>()> openWords; // throws db::Error
};

enum class SearchKind { Exact, Affixes, Near };

struct SearchRequest
{
    SearchKind kind = SearchKind::Exact;
    QString text;       // word1: one word, or a phrase (holds a blank)
    QString scopeTable; // a scope table of magal.mdb ("temp" for one book)
    QString key;        // the phrase's word looked up in the index
    QString text2;      // near search: the second text
    shared::NearMode mode = shared::NearMode::Any;
};

enum class RunEnd {
    Closed,   // the window was closed during the run: nothing more is touched
    NoResult, // nothing listed: the no-result message, close, the dialog again
    Failed,   // the word index or the scope could not be read: `error` names it
    Listed,   // rows listed: the run buttons are off, the end text follows
};

struct RunOutcome
{
    RunEnd end = RunEnd::NoResult;
    QString error;
};

// The word-index searches: exact (Fast_mot), with affixes (Fast_La) and near
// (Fast_Taka), and the listing step ADDING_PRO. A run walks the scope's books
// in table order, looks the word up in each book's index table and lists each
// record at most once per engine. It yields through the host at the fixed
// points of the old program and polls the window's run members there.
class WordIndexEngine final
{
public:
    WordIndexEngine(RunControl &control, ResultSink &sink, shared::YieldHost &host, IndexSources sources);
    ~WordIndexEngine();
    WordIndexEngine(const WordIndexEngine &) = delete;
    WordIndexEngine &operator=(const WordIndexEngine &) = delete;

    RunOutcome Fast_mot(const QString &text, const QString &table, const QString &key);
    RunOutcome Fast_La(const QString &text, const QString &table, const QString &key);
    RunOutcome Fast_Taka(const QString &text1, const QString &table, const QString &key, const QString &text2,
                         shared::NearMode mode);
    RunOutcome run(const SearchRequest &request);

    // The record a listing step lists.
    struct Hit
    {
        qint64 id = 0;
        QString hadith;
        QString part;
        QString pag;
        QString takh;
    };
    // Lists `hit` of book table `table` under `title` unless this engine has
    // listed it already; false when it was listed before. After a stop the
    // record is remembered but no row is added.
    bool ADDING_PRO(const QString &table, const QString &title, const Hit &hit);

    // The texts the record display colours.
    const QString &word1() const { return m_word1; }
    const QString &word2() const { return m_word2; }

    // Hands the rows listed since the last call to the sink.
    void flush();

private:
    class Book;

    void yieldNow();
    void pollPause();
    void searchBook(const QString &table);
    void handleIds(const QString &place, Book &book, const QString &table, const QString &title);
    QString titleOf(const QString &table) const;
    std::optional<QString> exactPlace(const QString &indexTable);
    std::vector<QString> affixPlaces(const QString &indexTable);

    RunControl &m_control;
    ResultSink &m_sink;
    shared::YieldHost &m_host;
    IndexSources m_sources;

    SearchRequest m_request;
    QString m_word1;
    QString m_word2;
    QString m_lookup;
    bool m_phrase = false;

    std::shared_ptr<db::Database> m_words;
    QHash<QString, QString> m_titles;      // folded book table -> Short
    QHash<QString, QString> m_indexTables; // folded name -> stored spelling, word index
    QHash<QString, QString> m_bookTables;  // folded name -> stored spelling, main database

    // The records this engine has listed: (book table without Latin case, id).
    QSet<std::pair<QString, qint64>> m_listed;
    QString m_foldedFor; // the table whose folded name m_folded holds
    QString m_folded;
    QStringList m_pending;
};

} // namespace search
