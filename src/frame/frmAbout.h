#pragma once

#include "ui/DesignLayout.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace core::host {
class SystemInfoLauncher;
}
namespace ui {
class Frame;
}

namespace frame {

// The About box "حول البرنامج": the program's title, what the library holds,
// the edition and where to report errors; OK closes it and "معلومات النظام"
// starts the system-information tool. Created for each opening and fitted to
// the screen; it does not place itself.
class frmAbout final : public QDialog
{
    Q_OBJECT

public:
    frmAbout(ui::Frame &frame, core::host::SystemInfoLauncher &launcher, QWidget *parent = nullptr);
    ~frmAbout() override;

    static QString caption(); // "حول البرنامج"

    QWidget *Dbback = nullptr;
    QLabel *picIcon = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblVersion = nullptr;
    QLabel *lblDescription = nullptr;
    QWidget *Line1_0 = nullptr; // the etched separator: a grey line
    QWidget *Line1_1 = nullptr; // and a white one just below it
    QLabel *Label2 = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdSysInfo = nullptr;

    // Starts the system-information tool, or says that none is available;
    // the box stays open either way. Returns whether a tool was started.
    bool StartSysInfo();

private:
    void build();

    core::host::SystemInfoLauncher &m_launcher;
    ui::DesignLayout m_layout{this};
};

} // namespace frame
