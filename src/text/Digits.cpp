/*
 * Maps each Arabic-Indic or Extended Arabic-Indic digit to an ASCII digit by its offset from the
 * block start, so U+0663 gives '3', and U+066B gives '.'.
 */
#include "text/Digits.h"

namespace text {

QString westernDigits(const QString &typed)
{
    QString out = typed;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
        else if (u == 0x066B)
            c = QLatin1Char('.');
    }
    return out;
}

} // namespace text
