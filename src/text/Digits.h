#pragma once

#include <QString>

namespace text {

// A number typed on an Arabic keyboard comes as Arabic-Indic digits
// (U+0660..U+0669) or, on a Persian layout, as Extended Arabic-Indic ones
// (U+06F0..U+06F9), with the Arabic decimal separator (U+066B). Gives the text
// with those written as "0".."9" and ".", everything else as it was, so the
// readers of numbers see the number the user meant.
QString westernDigits(const QString &typed);

} // namespace text
