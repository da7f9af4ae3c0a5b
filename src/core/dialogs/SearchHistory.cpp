/*
 * Keeps one dialog's recent search texts in a history file that holds two tables, one per dialog.
 * The constructor creates, completes or empties the file as needed, trims the table to the newest
 * KeptEntries rows and loads the list. add checks the file itself for the text, inserts it and
 * reloads. refresh re-reads the list newest first.
 */
#include "core/dialogs/SearchHistory.h"

#include "core/dialogs/KeyWord.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Workspace.h"

#include <QFileInfo>

#include <algorithm>

namespace core::dialogs {

namespace {

const QString kField = QStringLiteral("search");
// Both tables are created together, so either dialog can open a file the other one created.
const QStringList kTables = {QStringLiteral("search"), QStringLiteral("search2")};

void createTable(db::Database &db, const QString &table)
{
    db::FieldDef field{kField, db::FieldType::Text, SearchHistory::FieldSize};
    field.exactText = true;
    db.createTable(table, {field});
}

} // namespace

SearchHistory::SearchHistory(QString table, QString path, qint64 sizeLimit) : m_table(std::move(table))
{
    // Any other table name is refused before the file is touched.
    if (!kTables.contains(m_table))
        throw db::Error(db::ErrorCode::TableNotFound, m_table);
    if (!QFileInfo::exists(path)) {
        m_db = db::Connections::create(path);
        db::Transaction tr(*m_db);
        for (const QString &t : kTables)
            createTable(*m_db, t);
        tr.commit();
    } else {
        m_db = db::Connections::open(path);
        const bool oversized = QFileInfo(path).size() > sizeLimit;
        // A history that needs nothing is only read: it opens on a full disk, a
        // read-only folder or while another copy writes the file.
        const bool complete = std::all_of(kTables.begin(), kTables.end(),
                                          [this](const QString &t) { return m_db->tableExists(t); });
        if (oversized || !complete) {
            db::Transaction tr(*m_db);
            for (const QString &t : kTables) {
                const bool exists = m_db->tableExists(t);
                // When the file is oversized, each existing table is dropped and re-created empty;
                // otherwise only missing tables are created and existing rows stay.
                if (exists && oversized)
                    m_db->dropTable(t);
                if (!exists || oversized)
                    createTable(*m_db, t);
            }
            tr.commit();
            if (oversized)
                m_db->compact();
        }
    }

    const QString name = db::quoteIdentifier(m_table);
    qint64 rows = 0;
    {
        db::Statement count(*m_db, QStringLiteral("select count(*) from ") + name);
        // A count that yields no row leaves rows at 0, so no cut is tried.
        if (count.step())
            rows = count.integer(0);
    }
    // With 25 rows and KeptEntries 20, the five lowest rowids, the oldest rows, are deleted.
    if (rows > KeptEntries) {
        try {
            m_db->exec(QStringLiteral("delete from ") + name +
                       QStringLiteral(" where rowid not in (select rowid from ") + name +
                       QStringLiteral(" order by rowid desc limit ") + QString::number(KeptEntries) +
                       QStringLiteral(")"));
        } catch (const db::Error &) {
            // A cut the disk refuses (full, read-only) waits for the next opening:
            // the history is still there to be listed.
        }
    }
    refresh();
}

SearchHistory::~SearchHistory() = default;

QString SearchHistory::storedForm(const QString &text)
{
    // A text of 300 characters after trimming is stored as its first 255, and add compares that
    // cut form.
    return trimBlanks(text).left(FieldSize);
}

bool SearchHistory::add(const QString &text)
{
    const QString t = storedForm(text);
    // Stored texts compare exactly: a text differing only in letter case is a
    // new entry. The file decides, not the list read earlier.
    {
        db::Statement check(*m_db, QStringLiteral("select count(*) from ") + db::quoteIdentifier(m_table) +
                                       QStringLiteral(" where ") + kField +
                                       QStringLiteral(" = ? collate binary"));
        check.bind(1, t);
        // A text already present returns false without writing or refreshing the list.
        if (check.step() && check.integer(0) > 0)
            return false;
    }
    m_db->exec(QStringLiteral("insert into ") + db::quoteIdentifier(m_table) + QStringLiteral(" (") + kField +
                   QStringLiteral(") values (?)"),
               {t});
    refresh();
    return true;
}

void SearchHistory::refresh()
{
    // Ordering by rowid descending lists the newest row first, since rows carry no other key.
    m_entries.clear();
    db::Statement rows(*m_db, QStringLiteral("select ") + kField + QStringLiteral(" from ") +
                                  db::quoteIdentifier(m_table) + QStringLiteral(" order by rowid desc"));
    while (rows.step())
        m_entries << rows.text(0);
}

} // namespace core::dialogs
