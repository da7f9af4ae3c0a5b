#pragma once

#include <QString>

namespace text {

// The old Trim: only blanks go; tabs and line breaks at the ends stay.
QString trimBlanks(const QString &text);

// A grid cell shows one line: each tab or line break becomes a blank.
QString oneLine(QString text);

} // namespace text
