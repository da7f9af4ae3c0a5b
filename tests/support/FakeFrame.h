#pragma once

#include "core/host/YieldHost.h"
#include "core/layout/LayoutStore.h"
#include "core/layout/ReaderFont.h"
#include "ui/Frame.h"

#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QString>

class QMdiArea;
class QMdiSubWindow;

// A main window stand-in for the windows' tests: a real status bar with the
// five panels, the main caption, a document area whose activation reaches
// the document windows as the main window's does, the colouring option, the
// readers' popup menu and the host the runs yield through.
class FakeFrame final : public ui::Frame
{
public:
    FakeFrame();
    ~FakeFrame() override;
    FakeFrame(const FakeFrame &) = delete;
    FakeFrame &operator=(const FakeFrame &) = delete;

    ui::StatusBar &sbr() override { return *m_sbr; }
    void setMainCaption(const QString &caption) override { window.setWindowTitle(caption); }
    bool showColours() const override { return colours; }
    core::layout::ReaderFont readerFont() const override { return font; }
    bool no_rescale() const override { return noRescale; }
    core::layout::LayoutStore &layoutStore() override { return layouts; }
    core::host::YieldHost &yieldHost() override { return host ? *host : m_eventLoop; }
    QMdiSubWindow *addDocument(QWidget *document) override;
    QWidget *activeDocument() const override;
    QMenu *readerPopup() override { return &popup; }

    QString caption() const { return window.windowTitle(); }
    QString panel(int index) const;

    // What the windows read.
    bool colours = true;
    core::layout::ReaderFont font;
    bool noRescale = false;
    core::layout::LayoutStore layouts;
    core::host::YieldHost *host = nullptr; // nullptr: the event loop
    // Without an area, addDocument shows nothing and returns nullptr.
    bool withArea = true;

    QMainWindow window;
    QMdiArea *area = nullptr;
    QMenu popup;

private:
    ui::StatusBar *m_sbr = nullptr;
    core::host::EventLoopYieldHost m_eventLoop;
    QPointer<QMdiSubWindow> m_lastActivated;
};
