#pragma once

#include "frame/MainMenu.h"
#include "frame/Startup.h"
#include "frame/shared/DesignLayout.h"
#include "platform/DisplayMode.h"

#include <QMainWindow>

#include <memory>

class QApplication;
class QMdiArea;
class QMdiSubWindow;

namespace shared {
class StatusBar;
}

namespace frame {

// Starts the program: the splash, the start-up, the main window and its
// event loop. Returns the exit code.
int runProgram(QApplication &app);

// frmMdi: the right-to-left multiple-document main window with the menus,
// the options and the status bar. Built hidden; the start-up fills it.
class MainWindow final : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    MainMenu &menu() { return *m_menu; }
    shared::StatusBar &sbr() { return *m_sbr; }
    QMdiArea &area() { return *m_area; }

    // Screen size in pixels before the display switch, for the restore at exit.
    int orig_width = 0;
    int orig_height = 0;

    struct ChangeResult
    {
        platform::DisplayModeSwitcher::Test test = platform::DisplayModeSwitcher::Test::CannotSet;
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

    // Public operations other windows call.
    void selectbook(const QString &table, const QString &shortName);
    void SET_E_takh_Percent(QAction *item, qint16 level);
    void CHange_default_Seach(QAction *item, const QString &value);

    // Commands, each what its menu item does.
    void bookClicked(qint16 orderId);
    void toggleQuickPrint();
    void collectText();   // mnufile
    void copyCollection(); // mnuclip
    void copyPopup();     // icopy1
    void closeAll();      // iclose_all
    void exitNow();       // mnuend and the exit panel

    // Enables the items whose window has registered itself.
    void refreshCommands();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void connectCommands();
    void registerFrame();
    void fillWindowList();
    QMdiSubWindow *activeSubWindow() const;
    bool writeSetting(const QString &section, const QString &key, const QString &value);

    shared::DesignLayout m_layout{this};
    QMdiArea *m_area = nullptr;
    shared::StatusBar *m_sbr = nullptr;
    std::unique_ptr<MainMenu> m_menu;
    QList<QAction *> m_windowList;
};

} // namespace frame
