#pragma once

#include "core/host/Message.h"
#include "core/search/ResultRow.h"

#include <QString>
#include <QStringList>

#include <functional>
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

// How a long save or load of a set keeps the program answering: after every
// `Rows` rows it tells how many are done, yields through the host and asks
// whether to go on. The default one never yields.
class RowPace final
{
public:
    static constexpr qsizetype Rows = 500;

    RowPace() = default;
    explicit RowPace(core::host::YieldHost &host, std::function<void(qsizetype done)> progress = {},
                     std::function<bool()> goOn = {});

    // False when the work is to end.
    bool yieldAfter(qsizetype done) const;

private:
    core::host::YieldHost *m_host = nullptr;
    std::function<void(qsizetype)> m_progress;
    std::function<bool()> m_goOn;
};

enum class SetName {
    Valid,
    Taken,   // a table of exactly that name exists
    Invalid, // a name no saved set may take
};

// The saved result sets in result.mdb: one table per set, named as the user
// typed the name, with the fields `order`, `hadith`, `part`, `pag`, `takh`,
// `refnam`, `id`, `myref`, `qw1`, `qw2`, one row per listed result.
//
// Sets are listed in the order they were saved (the oldest first). A set is
// written whole in one transaction or not at all, and never changed after.
class ResultSetStore final
{
public:
    // The extract is kept to its first 200 characters; no other field is cut.
    static constexpr int ExtractLength = 200;

    // Opens the file with its password, creating it first (CreatDB) when
    // there is none. A file that exists but cannot be opened (damaged, of
    // another kind, another password) throws db::Error and is left as it is.
    ResultSetStore(const QString &path, const QString &password);
    ~ResultSetStore();
    ResultSetStore(const ResultSetStore &) = delete;
    ResultSetStore &operator=(const ResultSetStore &) = delete;

    // Creates an empty result.mdb guarded by the password; throws db::Error,
    // also when a file of that name exists.
    static void CreatDB(const QString &path, const QString &password);

    // The saved sets: every table but the engine's (sqlite_), the data
    // layer's own and those whose name begins with "MSys" (case and all).
    QStringList names() const;
    static bool isListedName(const QString &table);

    // Whether a new set may take this name, used as typed (blanks kept).
    // Taken when a table has exactly this name; Invalid when one differs
    // from it in Latin letter case only, for a name of blanks only or
    // beginning with a blank, beginning with "MSys" (it could never be
    // listed) or "sqlite_" (any case), holding
    // quotes, brackets, ".", "!", control, format or separator characters
    // other than the plain blank, and for any name the database refuses.
    SetName checkName(const QString &name) const;

    // The rows of a set to save, read one at a time in order: a long list is
    // never held whole.
    using RowSource = std::function<ResultRow(qsizetype index)>;

    // Writes a new set: one row per result, in order; qw1 and qw2 are the
    // search texts, stored without value when empty; an empty part, pag or
    // takh is stored as one blank. Throws db::Error, leaving nothing behind,
    // for a name checkName does not take as Valid (also one taken while the
    // rows were read), a row whose id is not a whole number, or a failure
    // of the database.
    //
    // The rows are read with the pace's yields into this connection's own
    // temporary table, leaving result.mdb unlocked meanwhile; the set is
    // then written from it in one transaction that does not yield, so a
    // failure or a killed program leaves no part of it.
    void save(const QString &name, qsizetype count, const RowSource &row, const QString &word1,
              const QString &word2, const RowPace &pace = {});
    void save(const QString &name, const std::vector<ResultRow> &rows, const QString &word1,
              const QString &word2);

    // Every row of a listed set, in the order it was written; the search
    // texts in word1 and word2, empty when stored without value. Throws
    // db::Error for a name that is not listed or a table that is not a set.
    // Read in parts, with the pace's yields between them (no read stays open
    // on the file meanwhile); nothing when the pace ended it.
    std::optional<std::vector<ResultRow>> load(const QString &name, const RowPace &pace) const;
    std::vector<ResultRow> load(const QString &name) const;

    // Drops a listed set; throws db::Error for any other name.
    void remove(const QString &name);

    // The stored form of a result's field values.
    static QString storedExtract(const QString &extract);
    static QString storedBlankable(const QString &value);

private:
    QString listedTable(const QString &name) const;
    void refuseUnlessValid(const QString &name) const;

    std::unique_ptr<db::Database> m_db;
};

// The message of every failure to save, load or delete a set, or to open result.mdb.
core::host::Message resultSetFailure();

} // namespace core::search
