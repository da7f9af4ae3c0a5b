#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the dialogs leave in the program folder, as a test reads it.
namespace programfiles {

// A value of the settings file, and a value written there (false when it could not be).
QString ini(const QString &section, const QString &key);
bool setIni(const QString &section, const QString &key, const QString &value);
// The settings file byte for byte (empty when missing).
QByteArray settingsBytes();
// A history table of search.mdb in its stored order.
QStringList history(const QString &table);

} // namespace programfiles
