#pragma once

#include "db/Error.h"

#include <utility>

namespace dbtest {

// The number of the db::Error that f throws; 0 when it throws none.
template <typename F> int errorOf(F &&f)
{
    try {
        std::forward<F>(f)();
    } catch (const db::Error &e) {
        return e.number();
    }
    return 0;
}

} // namespace dbtest
