#pragma once

#include <QString>

namespace text {

// The old Trim: only blanks go; tabs and line breaks at the ends stay.
QString trimBlanks(const QString &text);

} // namespace text
