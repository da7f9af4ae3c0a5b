#include "db/Fold.h"

#include <QChar>
#include <QList>

namespace db {

char32_t foldLatin(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c;
    // Arabic and most other text leaves here without a table lookup.
    if ((c >= 0x0600 && c < 0x1E00) || c >= 0x2000)
        return (c >= 0xFF21 && c <= 0xFF3A) ? c + 0x20 : c; // full-width Latin capitals
    if (QChar::script(c) != QChar::Script_Latin)
        return c;
    return QChar::toCaseFolded(c);
}

QString foldLatin(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        const char32_t f = foldLatin(c);
        if (QChar::requiresSurrogates(f)) {
            out.append(QChar(QChar::highSurrogate(f)));
            out.append(QChar(QChar::lowSurrogate(f)));
        } else {
            out.append(QChar(static_cast<char16_t>(f)));
        }
    }
    return out;
}

bool equalsLatinCaseBlind(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    // Latin folding keeps every character in the BMP and of the same length.
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a.at(i).unicode();
        const char16_t y = b.at(i).unicode();
        if (x != y && foldLatin(x) != foldLatin(y))
            return false;
    }
    return true;
}

bool startsWithLatinCaseBlind(const QString &text, const QString &prefix)
{
    return text.size() >= prefix.size() && equalsLatinCaseBlind(text.left(prefix.size()), prefix);
}

} // namespace db
