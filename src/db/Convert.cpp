/*
 * Converts text to numbers and truth values by the old program's rules. toNumber accepts only a
 * whole text of sign, digits, one point and an exponent. The integer conversions round that number
 * half to even and range-check it, throwing TypeMismatch or Overflow. val reads a leading number
 * after removing blanks, and wholeNumber accepts signed digit strings only.
 */
#include "db/Convert.h"

#include "db/Error.h"
#include "db/Fold.h"

#include <cmath>
#include <limits>

namespace db {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

Error typeMismatch()
{
    return Error(ErrorCode::TypeMismatch, QStringLiteral("Type mismatch"));
}

Error overflow()
{
    return Error(ErrorCode::Overflow, QStringLiteral("Overflow"));
}

// Half to even, the way the old language rounded on conversion (2.5 -> 2, 3.5 -> 4).
double roundHalfEven(double value)
{
    // Negative values work too: -2.5 has floor -3 and fraction 0.5, and fmod(-3, 2) is -1, so -2
    // is returned.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1;
    if (fraction < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

template <typename Int> Int toInteger(const QString &text)
{
    const std::optional<double> number = toNumber(text);
    if (!number)
        throw typeMismatch();
    const double rounded = roundHalfEven(*number);
    // Written as a negated test so that an infinity from toNumber ("1e999") throws Overflow;
    // 32767.5 rounds to 32768, past qint16.
    if (!(rounded >= std::numeric_limits<Int>::min() && rounded <= std::numeric_limits<Int>::max()))
        throw overflow();
    return static_cast<Int>(rounded);
}

} // namespace

std::optional<double> toNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = t.size();
    if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && isDigit(t[i])) {
        ++i;
        ++digits;
    }
    if (i < n && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++digits;
        }
    }
    // Digits of both parts count together, so ".5" and "5." are numbers but "." and "+" are not.
    if (digits == 0)
        return std::nullopt;
    if (i < n && (t[i] == QLatin1Char('e') || t[i] == QLatin1Char('E'))) {
        ++i;
        if (i < n && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
            ++i;
        int exponentDigits = 0;
        while (i < n && isDigit(t[i])) {
            ++i;
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return std::nullopt;
    }
    // Anything after the number, such as "3a" or "1 2", rejects the whole text.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = t.toDouble(&ok); // C locale: "." is the decimal point
    // An infinite result is kept even when the conversion reports failure, so an exponent too
    // large for a double gives infinity rather than nothing.
    if (!ok && !std::isinf(value))
        return std::nullopt;
    return value;
}

qint16 toInt16(const QString &text)
{
    return toInteger<qint16>(text);
}

qint32 toInt32(const QString &text)
{
    return toInteger<qint32>(text);
}

bool toBool(const QString &text)
{
    const QString t = text.trimmed();
    if (equalsLatinCaseBlind(t, QStringLiteral("true")))
        return true;
    if (equalsLatinCaseBlind(t, QStringLiteral("false")))
        return false;
    // "2" is true and " 0 " false; text that is neither a truth word nor a number throws.
    const std::optional<double> number = toNumber(t);
    if (!number)
        throw typeMismatch();
    return *number != 0;
}

double val(const QString &text)
{
    // Blanks, tabs and line feeds are skipped anywhere, as the old Val did.
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
            c != QLatin1Char('\r'))
            s.append(c);
    }
    // Blanks were removed first, so "1 2" reads as 12.
    qsizetype i = 0;
    const qsizetype n = s.size();
    if (i < n && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    qsizetype end = i;
    // "d" marks the exponent as well as "e"; an exponent without digits is left off, so "3e" reads
    // as 3.
    if (i < n && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E') || s[i] == QLatin1Char('d') ||
                  s[i] == QLatin1Char('D'))) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        const qsizetype exponentStart = j;
        while (j < n && isDigit(s[j]))
            ++j;
        if (j > exponentStart)
            end = j;
    }
    QString number = s.left(end);
    if (end > i)
        number[i] = QLatin1Char('e');
    return number.toDouble();
}

std::optional<qint64> wholeNumber(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    if (i == t.size())
        return std::nullopt;
    // Only digits may follow the sign, so "1.5" and "1e3" give nothing.
    for (qsizetype k = i; k < t.size(); ++k) {
        if (!isDigit(t[k]))
            return std::nullopt;
    }
    bool ok = false;
    const qint64 value = t.toLongLong(&ok);
    // toLongLong fails on a value past qint64, which gives nothing too.
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace db
