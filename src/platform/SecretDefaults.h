#pragma once

#include <QString>

namespace platform {

// Built-in account and database passwords of the shipped library. The program
// reads overrides from section [security] of setting.ini (keys below); these
// are the defaults when a key is missing. Never logged or shown.
namespace secrets {
inline QString user()
{
    return QStringLiteral("tamu");
} // key "user"
inline QString userPassword()
{
    return QStringLiteral("kelvap");
} // key "password"
inline QString zumrek()
{
    return QStringLiteral("Vex~ص.pum");
} // key "zumrek"
inline QString magal()
{
    return QStringLiteral("طحلبان");
} // key "magal"
inline QString comm()
{
    return QStringLiteral("ZR~~!");
} // key "comm"
inline QString words()
{
    return QStringLiteral("rkkd ozp");
} // key "words"
inline QString result()
{
    return QStringLiteral("BoTum&&");
} // key "result"
} // namespace secrets

} // namespace platform
