#pragma once

#include "core/host/YieldHost.h"
#include "core/layout/LayoutStore.h"
#include "core/layout/ReaderFont.h"
#include "desktop/DisplayMode.h"
#include "frame/MainMenu.h"
#include "frame/Startup.h"
#include "frame/Windows.h"
#include "ui/DesignLayout.h"
#include "ui/Frame.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QApplication;
class QMdiArea;
class QMdiSubWindow;

namespace core::books {
class Library;
}
namespace ui {
class StatusBar;
}

namespace frame {

// Starts the program: the splash, the start-up, the main window and its
// event loop. Returns the exit code.
int runProgram(QApplication &app);

// frmMdi: the right-to-left multiple-document main window with the menus,
// the options and the status bar. Built hidden; the start-up fills it. It is
// the frame every window it creates is given, and it owns their wiring.
class MainWindow final : public QMainWindow, public ui::Frame
{
    Q_OBJECT

public:
    explicit MainWindow(core::books::Library &library, QWidget *parent = nullptr);
    ~MainWindow() override;

    core::books::Library &library() { return m_library; }
    MainMenu &menu() { return *m_menu; }
    QMdiArea &area() { return *m_area; }
    Windows &windows() { return *m_windows; }

    // ui::Frame
    ui::StatusBar &sbr() override { return *m_sbr; }
    void setMainCaption(const QString &caption) override;
    bool showColours() const override;
    core::layout::ReaderFont readerFont() const override { return m_font; }
    bool no_rescale() const override { return m_noRescale; }
    core::layout::LayoutStore &layoutStore() override { return m_layouts; }
    core::host::YieldHost &yieldHost() override { return m_host; }
    QMdiSubWindow *addDocument(QWidget *window) override;
    QWidget *activeDocument() const override;
    QMenu *readerPopup() override { return m_menu->ika; }

    // Display flags of the start-up.
    void setNoRescale(bool on) { m_noRescale = on; }
    bool res_changed = false;
    // Screen size in pixels before the display switch, for the restore at exit.
    int orig_width = 0;
    int orig_height = 0;

    struct ChangeResult
    {
        desktop::DisplayModeSwitcher::Test test = desktop::DisplayModeSwitcher::Test::CannotSet;
        bool applied = false;
    };
    // Switches the display to w x h at bpp bits per pixel. When the display
    // answers that a restart is needed, the question is shown and the machine
    // is left alone whatever the answer.
    ChangeResult ChangeRes(int w, int h, int bpp);
    bool SetKbLayout(const QString &layoutId);

    // Start-up steps that fill the window.
    void setBookMenus(const BookMenus &menus);
    void applySavedOptions(const SavedOptions &options);

    // The options of the menus, read at the moment of use.
    void clear_open_menus();
    void clear_takh_menus();
    // 2, 3, 4 or 5 key words for the first checked level item; nothing when none is checked.
    std::optional<qint16> get_takh_level() const;
    void enable_takh_menus(bool enabled);
    // Mirrors the checked dialog item in search_form ("form3", "form6", "form7");
    // with none checked search_form keeps its value.
    void set_search_form();
    QString search_form() const { return m_windows->searchDialogs().searchForm(); }
    bool quickPrint() const; // iqprint

    // Public operations other windows call.
    void selectbook(const QString &table, const QString &shortName);
    void SET_E_takh_Percent(QAction *item, qint16 level);
    void CHange_default_Seach(QAction *item, const QString &value);

    // Commands, each what its menu item does.
    void bookClicked(qint16 orderId);
    void toggleQuickPrint();
    void collectText();    // mnufile
    void copyCollection(); // mnuclip
    void copyPopup();      // icopy1
    void closeAll();       // iclose_all
    void exitNow();        // mnuend and the exit panel

    // What ending the program does; tests put a recorder here, which returns.
    std::function<void(int exitCode)> endProgram;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The menus' shortcuts win over a text pane's own keys (Ctrl+E is also
    // "end of line" there), from whichever window has the focus.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void connectCommands();
    // The one activation handler: the document window that became active is told.
    void documentActivated(QMdiSubWindow *sub);
    void fillWindowList();
    QMdiSubWindow *activeSubWindow() const;
    bool writeSetting(const QString &section, const QString &key, const QString &value);

    core::books::Library &m_library;
    core::host::EventLoopYieldHost m_host;
    core::layout::ReaderFont m_font;
    bool m_noRescale = false;
    core::layout::LayoutStore m_layouts;
    ui::DesignLayout m_layout{this};
    QMdiArea *m_area = nullptr;
    ui::StatusBar *m_sbr = nullptr;
    std::unique_ptr<MainMenu> m_menu;
    std::unique_ptr<Windows> m_windows;
    QList<QAction *> m_windowList;
    QPointer<QMdiSubWindow> m_lastActivated;
};

} // namespace frame
