#pragma once

#include "SearchFixture.h"

#include "core/books/Library.h"
#include "core/host/YieldHost.h"
#include "search/ResultWindow.h"
#include "support/FakeFrame.h"
#include "support/TempProgramFolder.h"
#include "ui/Prompts.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

class QAction;
class QMdiSubWindow;

// Texts read in failure messages.
void PrintTo(const QString &text, std::ostream *os);

namespace searchtest {

extern const QString kSalat;
extern const QString kBukhari;

// The deletes the event loop would run next.
void processDeferredDeletes();

QAction *button(search::ResultWindow &w, const char *key);
// Whether dstop, dresume and dpause are enabled, in that order.
std::vector<bool> runButtons(search::ResultWindow &w);
// The frame of a window in the document area, or nullptr.
QMdiSubWindow *documentOf(const search::ResultWindow &w);

// Listed rows as a saved set gives them back: the extract cut, blanks for an
// empty part, page and grade, the search texts in every row.
std::vector<core::search::ResultRow> asSaved(std::vector<core::search::ResultRow> rows, const QString &word1,
                                             const QString &word2);
// The rows of a set of the program folder's result.mdb.
std::vector<core::search::ResultRow> savedSet(const QString &name);

// What the result windows are given: a small library in memory opened as
// the program's library (book `bukhari` with records 2 to 5, record 2 with
// its chain, part, page and grade; its word index, where "الصلاة" lists 3, 2
// and 4; scope `one`), a main-window stand-in whose runs yield through a
// scripted host, and a prompt hook, in a fresh program folder (where a save
// creates result.mdb).
class WindowTest : public ::testing::Test
{
protected:
    WindowTest();
    ~WindowTest() override;

    TempProgramFolder programFolder{false};
    Library books;
    core::books::Library library;
    ui::PromptHook prompts;
    core::host::ScriptedYieldHost host;
    FakeFrame frame;
};

} // namespace searchtest
