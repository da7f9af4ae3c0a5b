#pragma once

#include <QString>

namespace db {

// A text as the databases store it (UTF-8), every character kept: a leading
// U+FEFF is a character of the text, not a byte-order mark to drop.
QString textFromUtf8(const char *data, qsizetype size);

} // namespace db
