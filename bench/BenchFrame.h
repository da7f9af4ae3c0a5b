/*
 * Implements ui::Frame for the benchmarks: a QMainWindow holding a five-panel status bar and an
 * MDI area, shown as soon as the frame is built. Added documents become subwindows of that area,
 * and the active document is the widget of the current subwindow. The layout store and the yield
 * host, made with the given interval in ms, live as members for as long as the frame.
 */
#pragma once

#include "core/host/YieldHost.h"
#include "core/layout/LayoutStore.h"
#include "core/layout/ReaderFont.h"
#include "ui/Frame.h"
#include "ui/StatusBar.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

// The main window as the benchmarks need it: a status bar and a document area
// that shows the result windows, offscreen.
class BenchFrame final : public ui::Frame
{
public:
    explicit BenchFrame(int yieldIntervalMs = 5) : m_host(yieldIntervalMs)
    {
        std::vector<ui::StatusBar::PanelDesign> panels(5);
        panels[4].visible = false;
        m_sbr = new ui::StatusBar(panels, &m_window);
        m_window.setStatusBar(m_sbr);
        m_area = new QMdiArea(&m_window);
        m_window.setCentralWidget(m_area);
        m_window.resize(800, 600);
        m_window.show();
    }

    ui::StatusBar &sbr() override { return *m_sbr; }
    void setMainCaption(const QString &caption) override { m_window.setWindowTitle(caption); }
    bool showColours() const override { return true; }
    core::layout::ReaderFont readerFont() const override { return {}; }
    bool no_rescale() const override { return true; }
    core::layout::LayoutStore &layoutStore() override { return m_layouts; }
    core::host::YieldHost &yieldHost() override { return m_host; }
    QMdiSubWindow *addDocument(QWidget *window) override
    {
        QMdiSubWindow *sub = m_area->addSubWindow(window);
        // The subwindow deletes itself once closed, so a closed result window is freed when
        // deferred deletes are next handled.
        sub->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return sub;
    }
    QWidget *activeDocument() const override
    {
        QMdiSubWindow *sub = m_area->currentSubWindow();
        // Null when no subwindow is current, as before any document is added or after the last one
        // closes.
        return sub ? sub->widget() : nullptr;
    }
    QMenu *readerPopup() override { return nullptr; }

private:
    // Declared first, so destroyed last; the status bar and area it parents go with it.
    QMainWindow m_window;
    ui::StatusBar *m_sbr = nullptr;
    QMdiArea *m_area = nullptr;
    core::host::EventLoopYieldHost m_host;
    core::layout::LayoutStore m_layouts;
};
