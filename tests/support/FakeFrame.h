#pragma once

#include "core/LayoutStore.h"
#include "core/ReaderFont.h"
#include "core/YieldHost.h"
#include "frame/shared/Frame.h"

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
class FakeFrame final : public shared::Frame
{
public:
    FakeFrame();
    ~FakeFrame() override;
    FakeFrame(const FakeFrame &) = delete;
    FakeFrame &operator=(const FakeFrame &) = delete;

    shared::StatusBar &sbr() override { return *m_sbr; }
    void setMainCaption(const QString &caption) override { window.setWindowTitle(caption); }
    bool showColours() const override { return colours; }
    core::ReaderFont readerFont() const override { return font; }
    bool no_rescale() const override { return noRescale; }
    core::LayoutStore &layoutStore() override { return layouts; }
    core::YieldHost &yieldHost() override { return host ? *host : m_eventLoop; }
    QMdiSubWindow *addDocument(QWidget *document) override;
    QWidget *activeDocument() const override;
    QMenu *readerPopup() override { return &popup; }

    QString caption() const { return window.windowTitle(); }
    QString panel(int index) const;

    // What the windows read.
    bool colours = true;
    core::ReaderFont font;
    bool noRescale = false;
    core::LayoutStore layouts;
    core::YieldHost *host = nullptr; // nullptr: the event loop
    // Without an area, addDocument shows nothing and returns nullptr.
    bool withArea = true;

    QMainWindow window;
    QMdiArea *area = nullptr;
    QMenu popup;

private:
    shared::StatusBar *m_sbr = nullptr;
    core::EventLoopYieldHost m_eventLoop;
    QPointer<QMdiSubWindow> m_lastActivated;
};
