#pragma once

#include "core/LayoutStore.h"
#include "core/ReaderFont.h"
#include "core/YieldHost.h"
#include "frame/shared/Frame.h"
#include "frame/shared/StatusBar.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>

// The main window as the benchmarks need it: a status bar and a document area
// that shows the result windows, offscreen.
class BenchFrame final : public shared::Frame
{
public:
    explicit BenchFrame(int yieldIntervalMs = 5) : m_host(yieldIntervalMs)
    {
        std::vector<shared::StatusBar::PanelDesign> panels(5);
        panels[4].visible = false;
        m_sbr = new shared::StatusBar(panels, &m_window);
        m_window.setStatusBar(m_sbr);
        m_area = new QMdiArea(&m_window);
        m_window.setCentralWidget(m_area);
        m_window.resize(800, 600);
        m_window.show();
    }

    shared::StatusBar &sbr() override { return *m_sbr; }
    void setMainCaption(const QString &caption) override { m_window.setWindowTitle(caption); }
    bool showColours() const override { return true; }
    core::ReaderFont readerFont() const override { return {}; }
    bool no_rescale() const override { return true; }
    core::LayoutStore &layoutStore() override { return m_layouts; }
    core::YieldHost &yieldHost() override { return m_host; }
    QMdiSubWindow *addDocument(QWidget *window) override
    {
        QMdiSubWindow *sub = m_area->addSubWindow(window);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        return sub;
    }
    QWidget *activeDocument() const override
    {
        QMdiSubWindow *sub = m_area->currentSubWindow();
        return sub ? sub->widget() : nullptr;
    }
    QMenu *readerPopup() override { return nullptr; }

private:
    QMainWindow m_window;
    shared::StatusBar *m_sbr = nullptr;
    QMdiArea *m_area = nullptr;
    core::EventLoopYieldHost m_host;
    core::LayoutStore m_layouts;
};
