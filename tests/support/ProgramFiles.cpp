/*
 * Reads and writes the program folder's settings file through the platform's own INI functions,
 * and reads search.mdb history tables.
 */
#include "support/ProgramFiles.h"

#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace programfiles {

QString ini(const QString &section, const QString &key)
{
    return platform::read_ini(section, key, core::books::settingsFile());
}

bool setIni(const QString &section, const QString &key, const QString &value)
{
    return platform::write_ini(section, key, value, core::books::settingsFile());
}

QByteArray settingsBytes()
{
    QFile f(core::books::settingsFile());
    // A missing or unreadable file gives an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList history(const QString &table)
{
    auto db = db::Connections::open(platform::programFile(u"search.mdb"_s));
    // The table name is quoted as an identifier, and rows come back in rowid order, the order they
    // are stored in.
    db::Statement rows(*db, u"select search from "_s + db::quoteIdentifier(table) + u" order by rowid"_s);
    QStringList out;
    while (rows.step())
        out << rows.text(0);
    return out;
}

} // namespace programfiles
