#pragma once

#include "core/search/SearchTypes.h"

#include <QString>
#include <QStringView>

#include <exception>
#include <optional>

// The small rules of the word-index searches, free of any database so that
// each can be checked on its own.
namespace core::search {

// Calls f(QStringView idText) for each id of a `place` value ("@12@305"):
// the first character is always passed over and the ids are the runs between
// "@" characters; an empty value gives none.
template <typename F> void forEachPlaceId(QStringView place, F &&f)
{
    qsizetype pos = 1;
    const qsizetype n = place.size();
    while (pos <= n) {
        qsizetype p = place.indexOf(u'@', pos);
        if (p < 0)
            p = n; // the list is read as if it ended with "@"
        f(place.mid(pos, p - pos));
        pos = p + 1;
    }
}

// The record id an id of a `place` list names: " 12" and "012" are 12; an id
// that is not a whole number names no record.
std::optional<qint64> placeId(QStringView idText);

// 1-based position of the first occurrence of `word` in `text` (exact
// comparison); 0 when absent, 1 for an empty word.
qsizetype firstPosition(const QString &text, const QString &word);

// Column 2 of a result row: 50 characters from 20 before the word when it
// stands after position 25, else the first 100; the text as stored.
QString extractOf(const QString &hadith, const QString &word1);

// The near rule on the first occurrences of the two texts, strict bounds of 100.
bool nearListed(const QString &hadith, const QString &word1, const QString &word2, NearMode mode);

// What a run that could not open one of its sources tells, in the one shape
// of a failure: "تعذر فتح " and what it is, the file's name, the error's
// number and the engine's text.
QString openFailure(const QString &what, const QString &file, const std::exception &e);

} // namespace core::search
