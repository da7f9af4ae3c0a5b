/*
 * Draws 16 salt bytes from the system random generator, hashes the salt followed by the password's
 * UTF-8 with SHA-256, and compares two hashes byte by byte.
 */
#include "db/Secret.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace db::secret {

QByteArray newSalt()
{
    QByteArray salt(16, Qt::Uninitialized);
    for (char &b : salt)
        b = static_cast<char>(QRandomGenerator::system()->bounded(256));
    return salt;
}

QByteArray hash(const QByteArray &salt, const QString &password)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(salt);
    h.addData(password.toUtf8());
    return h.result();
}

bool sameHash(const QByteArray &a, const QByteArray &b)
{
    // Only a length mismatch ends the comparison early; otherwise every byte pair is visited.
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace db::secret
