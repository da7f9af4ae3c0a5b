#pragma once

#include <QString>
#include <optional>

namespace db {

// Conversions of stored and typed text the way the old program converted it:
// surrounding blanks allowed, a fraction rounded half to even, an empty or
// non-numeric value an error (TypeMismatch), out of range an Overflow.
qint16 toInt16(const QString &text);
qint32 toInt32(const QString &text);
// "True"/"False" (any Latin case) or a number (non-zero is true); else TypeMismatch.
bool toBool(const QString &text);
// The number a whole text writes (blanks around it allowed; sign, digits, one
// decimal point, an exponent), or nothing.
std::optional<double> toNumber(const QString &text);
// The leading number of a text ("012" -> 12, " 12" -> 12, "x" -> 0, "3a" -> 3).
double val(const QString &text);
// The whole number a record id names, or nothing when it is not one ("012" -> 12, "x", "1.5" -> nothing).
std::optional<qint64> wholeNumber(const QString &text);
// Text of a truth value as the settings file stores it.
inline QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

} // namespace db
