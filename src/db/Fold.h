#pragma once

#include <QString>

namespace db {

// Latin letters compare without regard to case, as the old engine compared
// names and texts; every other script (Arabic above all) compares exactly.
char32_t foldLatin(char32_t c);
QString foldLatin(const QString &text);
bool equalsLatinCaseBlind(const QString &a, const QString &b);
bool startsWithLatinCaseBlind(const QString &text, const QString &prefix);

} // namespace db
