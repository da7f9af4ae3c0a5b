#pragma once

#include "core/books/Books.h"
#include "core/books/Library.h"
#include "core/search/ResultSink.h"
#include "core/search/SearchTypes.h"

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Database;
}
namespace core::host {
class YieldHost;
}

namespace core::search {

class BookRowTexts;
class RunControl;

// The word-index searches: exact (Fast_mot), with affixes (Fast_La) and near
// (Fast_Taka), and the listing step ADDING_PRO. A run walks the scope's books
// in table order, looks the word up in each book's index table and lists each
// record at most once per engine. It yields through the host at the fixed
// points of the old program and polls the window's run members there.
class WordIndexEngine final
{
public:
    WordIndexEngine(RunControl &control, ResultSink &sink, core::host::YieldHost &host,
                    core::books::SearchSources sources);
    ~WordIndexEngine();
    WordIndexEngine(const WordIndexEngine &) = delete;
    WordIndexEngine &operator=(const WordIndexEngine &) = delete;

    RunOutcome Fast_mot(const QString &text, const QString &table, const QString &key);
    RunOutcome Fast_La(const QString &text, const QString &table, const QString &key);
    RunOutcome Fast_Taka(const QString &text1, const QString &table, const QString &key, const QString &text2,
                         NearMode mode);
    RunOutcome run(const SearchRequest &request);
    // The automatic takhrij's run (Electronic_takh): key word 1 is looked up
    // exactly in the index of every book of `scopeTable`, and a record is
    // listed when its text holds every other key word. Its rows are titled
    // from Short only and carry no search word.
    RunOutcome takhrij(const QStringList &keys, const QString &scopeTable);

    // The record a listing step lists: its id, and the rowid its row's
    // texts are read by when shown.
    struct Hit
    {
        qint64 id = 0;
        qint64 rowid = 0;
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

    // A book whose index names at least this many ids, a third of its
    // records or more, is read whole before its ids are walked; the rows
    // are the same either way (tests take each way).
    static constexpr qsizetype DefaultWholeBookIds = 64;
    void setWholeBookIds(qsizetype ids) { m_wholeBookIds = ids; }

    // The records this engine has read from the books, a book read whole
    // counting every record of it.
    qint64 recordsRead() const { return m_recordsRead; }

private:
    class Book;

    RunOutcome walk();
    bool testsText() const;
    bool textPasses(QByteArrayView stored) const;
    void yieldNow();
    void pollPause();
    void searchBook(const QString &table);
    void handleIds(const QString &place, Book &book, const QString &table, const QString &title,
                   const std::vector<qint64> *only);
    std::optional<std::vector<qint64>> secondTextIds(const QString &indexTable);
    std::optional<QString> exactPlace(const QString &indexTable);
    std::vector<QString> affixPlaces(const QString &indexTable);

    RunControl &m_control;
    ResultSink &m_sink;
    core::host::YieldHost &m_host;
    core::books::SearchSources m_sources;

    SearchRequest m_request;
    QString m_word1;
    QString m_word2;
    QString m_lookup;
    bool m_phrase = false;
    bool m_takhrij = false;
    qsizetype m_wholeBookIds = DefaultWholeBookIds;
    qint64 m_recordsRead = 0;
    // As stored (UTF-8), the texts a listed record must hold: the phrase,
    // the near search's second text, or the takhrij's key words 2 to N.
    std::vector<QByteArray> m_storedKeys;

    std::shared_ptr<db::Database> m_words;
    core::books::BookTitles m_titles;
    QHash<QString, QString> m_indexTables; // folded name -> stored spelling, word index
    QHash<QString, QString> m_bookTables;  // folded name -> stored spelling, main database

    // The records this engine has listed: the ids of each book, by its table
    // name with Latin letters folded (a book named twice lists its records once).
    std::map<QString, QSet<qint64>> m_listed;
    QString m_listedTable; // as last given, whose ids m_listedIds holds
    QSet<qint64> *m_listedIds = nullptr;
    std::vector<ListedRow> m_pending;
    // Where the rows of the book being listed read their texts.
    std::shared_ptr<const BookRowTexts> m_rowTexts;
};

} // namespace core::search
