#pragma once

#include "core/books/Library.h"
#include "desktop/Services.h"
#include "frame/MainWindow.h"
#include "support/TempProgramFolder.h"
#include "ui/Prompts.h"

#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// One row of the fixture's allbooks; a null QVariant stores NULL.
struct BookRow
{
    QString type;
    QVariant order_id;
    QVariant Short;
    QString secret;
};

// The small library of the start-up tests: three other works and two hadith books.
std::vector<BookRow> sampleBooks();

// Writes book2.dll and zumrek.dll with the given allbooks rows into the folder.
void writeLibrary(const TempProgramFolder &folder, const std::vector<BookRow> &books);
// A settings file as shipped: font, quick print off, no dialog and no level chosen.
void writeSettings(const TempProgramFolder &folder, const QString &text);
QString shippedSettings();

// Runs `show`, which shows a window modally; the window is taken as soon as
// it waits, hidden so that `show` returns, and returned (nullptr when none).
QWidget *catchModal(const std::function<void()> &show);
// Runs `show`, which shows a window modally; `inspect` is given the window
// as soon as it waits (it may click, type and close it), and the window is
// hidden afterwards if it is still shown. Returns whether a window waited.
bool whileModal(const std::function<void()> &show, const std::function<void(QWidget *)> &inspect);

// Every test starts from a fresh, empty program folder, a library object
// with nothing open, a pretended 800 x 600 screen and a prompt hook, and
// the collected-text file in a folder of its own.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The program folder holds a copy of the staged sample library from here on.
    void useSampleLibrary();
    // The real main window on `lib` (the fixture's library when none), its
    // end recorded in `ended` instead of ending the test.
    std::unique_ptr<frame::MainWindow> newWindow(core::books::Library *lib = nullptr);

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<desktop::FakePlatform> fakes;
    std::unique_ptr<ui::PromptHook> prompts;
    std::unique_ptr<QTemporaryDir> userData;
    std::unique_ptr<core::books::Library> library;
    std::vector<int> ended; // exit codes the main window's end saw
};
