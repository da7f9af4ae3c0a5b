/*
 * Implements the word-index searches' small rules: reading one id of a place list, the first
 * position of a word, the extract shown in a result row, the near test on two texts, and the text
 * of a failed open.
 */
#include "core/search/WordIndexRules.h"

#include "core/host/Message.h"
#include "db/Convert.h"

namespace core::search {

std::optional<qint64> placeId(QStringView idText)
{
    // The common case, digits only, without building a string.
    if (!idText.isEmpty() && idText.size() <= 18) {
        qint64 value = 0;
        bool digits = true;
        for (const QChar c : idText) {
            if (c < u'0' || c > u'9') {
                digits = false;
                break;
            }
            // At most 18 digits cannot overflow qint64, whose largest value has 19, so the value
            // is built without checks; "012" gives 12 here.
            value = value * 10 + (c.unicode() - u'0');
        }
        if (digits)
            return value;
    }
    // A blank id names no record; anything else, such as " 12" or "+7", goes to wholeNumber, which
    // trims and allows a sign.
    if (idText.trimmed().isEmpty())
        return std::nullopt;
    return db::wholeNumber(idText.toString());
}

qsizetype firstPosition(const QString &text, const QString &word)
{
    // indexOf gives -1 when absent and 0 for an empty word, so adding one yields 0 and 1.
    return text.indexOf(word) + 1;
}

QString extractOf(const QString &hadith, const QString &word1)
{
    const qsizetype pos = firstPosition(hadith, word1);
    // pos is 1-based, so the word starts at index pos-1 and pos-21 is 20 characters before it: a
    // word at position 30 gives mid(9, 50).
    if (pos > 25)
        return hadith.mid(pos - 21, 50);
    return hadith.left(100);
}

bool nearListed(const QString &hadith, const QString &word1, const QString &word2, NearMode mode)
{
    if (!hadith.contains(QLatin1Char(' ') + word2))
        return false;
    const qsizetype p1 = firstPosition(hadith, word1);
    const qsizetype p2 = firstPosition(hadith, word2);
    // A word at 10 and a word at 50 count as before; 110 is too far; equal positions count as
    // neither.
    const bool before = p2 - p1 > 0 && p2 - p1 < 100;
    const bool next = p1 - p2 > 0 && p1 - p2 < 100;
    switch (mode) {
    case NearMode::Before:
        return before;
    case NearMode::Next:
        return next;
    case NearMode::Any:
        return before || next;
    }
    return false;
}

QString openFailure(const QString &what, const QString &file, const std::exception &e)
{
    return core::host::failureText(core::host::failureOf(QStringLiteral("تعذر فتح ") + what, file, e));
}

} // namespace core::search
