#pragma once

#include <QByteArray>
#include <QString>

namespace db::secret {

// Passwords are kept only as a salted SHA-256 hash; never logged or shown.
QByteArray newSalt();
QByteArray hash(const QByteArray &salt, const QString &password);
// Compares two hashes in time independent of where they differ.
bool sameHash(const QByteArray &a, const QByteArray &b);

} // namespace db::secret
