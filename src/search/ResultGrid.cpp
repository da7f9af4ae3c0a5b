#include "search/ResultGrid.h"

namespace search {

void ResultGrid::keyboardSearch(const QString &) {}

} // namespace search
