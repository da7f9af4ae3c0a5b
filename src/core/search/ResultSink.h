#pragma once

#include "core/search/ResultRow.h"

#include <QString>

#include <vector>

namespace core::search {

// Where a run lists: the window's grid and the main status bar. An engine
// calls it only from the run's own stack, never after the window was closed
// (a closed window's run lists nothing more).
class ResultSink
{
public:
    virtual ~ResultSink() = default;
    // Panel 2 while a book is searched: "البحث في : " and the title.
    virtual void searchingBook(const QString &title) = 0;
    // The rows listed since the last call, in order; `lastNumber` is the
    // number of the last of them (panel 5). Their texts are read when needed.
    virtual void appendRows(std::vector<ListedRow> rows, qint32 lastNumber) = 0;
    // One row, as appendRows with a list of one: a scan that lists row by
    // row need not make a list for each.
    virtual void appendRow(ListedRow row, qint32 number)
    {
        std::vector<ListedRow> rows;
        rows.push_back(std::move(row));
        appendRows(std::move(rows), number);
    }
};

// How a run ended.
enum class RunEnd {
    Closed,   // the window was closed during the run: nothing more is touched
    NoResult, // nothing listed: the no-result message, close, the dialog again
    Failed,   // the word index or the scope could not be read: `error` names it
    Listed,   // rows listed: the run buttons are off, the end text follows
};

struct RunOutcome
{
    RunEnd end = RunEnd::NoResult;
    QString error;
};

} // namespace core::search
