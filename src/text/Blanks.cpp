/*
 * Trims only spaces (U+0020) from both ends by moving two indices inward, and turns each tab, CR,
 * LF or Unicode line or paragraph separator into a space.
 */
#include "text/Blanks.h"

namespace text {

QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    // An all-blank text leaves begin equal to end, so the result is empty.
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

QString oneLine(QString text)
{
    for (QChar &c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = u' ';
    }
    return text;
}

} // namespace text
