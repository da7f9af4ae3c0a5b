#pragma once

#include <QString>
#include <QStringList>

// The rules of the automatic takhrij that turn a selected passage into the
// key words a match must hold, free of any window or database.
namespace core::search {

// The scope table of magal.mdb that the takhrij searches.
inline constexpr QStringView TakhrijScope = u"hadith";

// A selection that crosses a line break holds U+2029, U+2028 or, through
// plain text, a line feed: each becomes one blank, so that the words on both
// sides of the break stay apart.
QString lineBreaksAsBlanks(const QString &selection);

// The cleaning: line breaks as blanks, then every ARABIC COMMA, question
// mark, ARABIC QUESTION MARK, the eight Arabic vowel marks, parentheses,
// square brackets and colon removed (in that order), then two blanks appended.
QString takhrijCleaned(const QString &selection);

// 1-based position in the cleaned text where the word scan begins: the first
// "صلى الله" when the first 100 characters hold one of the marker phrases,
// else 1 (also when the text holds no "صلى الله").
qsizetype takhrijStart(const QString &cleaned);

// Up to `level` key words of a selection, in order: words cut at U+0020 only
// from the start position on, none of the 16 stop words, each longer than 3
// characters. Fewer than two means there is no takhrij.
QStringList takhrijKeys(const QString &selection, int level);

} // namespace core::search
