#pragma once

#include "FrameFixture.h"

#include "core/books/BookFixture.h"
#include "core/books/Library.h"
#include "core/comments/Comments.h"
#include "core/host/YieldHost.h"
#include "core/search/ResultListing.h"
#include "core/search/SearchTypes.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "dialogs/Form3.h"
#include "dialogs/Form6.h"
#include "dialogs/Form7.h"
#include "dialogs/MAGAL.h"
#include "frame/Windows.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "reader/Comm.h"
#include "reader/Form1.h"
#include "reader/Form2.h"
#include "reader/ReaderDesign.h"
#include "reader/Taleek.h"
#include "search/FastWindow.h"
#include "search/Form4.h"
#include "support/FakeFrame.h"
#include "support/ProgramFiles.h"
#include "ui/Frame.h"
#include "ui/StatusBar.h"
#include "ui/TextPanes.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>

// The fixtures of the windows' wiring: the factory and the hand-offs beside it.
namespace windowstest {

// Runs pending deleteLater deletions now, so QPointer checks made right after a close see null.
inline void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Returns the MDI sub-window hosting a document widget, or null when its parent widget is not a
// QMdiSubWindow.
inline QMdiSubWindow *subOf(QWidget *document)
{
    return qobject_cast<QMdiSubWindow *>(document->parentWidget());
}

// The windows' wiring on a main-window stand-in, over the reader tests' small library in memory.
class WindowsTest : public testing::Test
{
protected:
    void SetUp() override { library.db_books = fixtureBooks(); }
    void TearDown() override { flushDeletes(); }

    TempProgramFolder folder{false};
    desktop::FakePlatform fakes{desktop::ScreenInfo::make(800, 600)};
    ui::PromptHook prompts;
    core::books::Library library;
    FakeFrame frame;
    // Declared last because it takes references to library and frame; moving it above them would
    // hand Windows members not yet constructed.
    frame::Windows windows{library, frame, &frame.window};
};

// Windows wired on a main-window stand-in, over the sample library in a
// fresh program folder.
class WiringTest : public testing::Test
{
protected:
    // Default options give no level callbacks; TakhrijWiringTest passes its own through this
    // constructor.
    explicit WiringTest(frame::MenuOptions options = {})
        : windows{library, frame, &frame.window, std::move(options)}
    {
    }
    void SetUp() override { library.open_database(); }
    void TearDown() override
    {
        // Drops the frame's pointer to scripted, which some tests set, before the search dialogs
        // are destroyed.
        frame.host = nullptr;
        windows.searchDialogs().destroyDialogs();
        flushDeletes();
    }

    TempProgramFolder folder;
    desktop::FakePlatform fakes{desktop::ScreenInfo::make(800, 600)};
    ui::PromptHook prompts;
    core::books::Library library;
    FakeFrame frame;
    core::host::ScriptedYieldHost scripted;
    frame::Windows windows;
};

// The search dialogs and the search windows.
class DialogWiringTest : public WiringTest
{
protected:
    // Looks up the search dialog of the given kind and casts it, giving null when that dialog is
    // not a T.
    template <typename T> T *dialog(core::search::DialogKind kind)
    {
        return qobject_cast<T *>(windows.searchDialogs().dialog(kind));
    }
};

} // namespace windowstest
