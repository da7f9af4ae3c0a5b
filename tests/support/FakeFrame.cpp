/*
 * Assembles a real main window for tests: a five-panel status bar whose first panel carries the
 * exit key and text and whose last panel is hidden, an MDI area as the central widget, and a named
 * popup menu. Activation of a subwindow reaches DocumentWindow::activate once per newly active
 * window. addDocument wraps a widget in a subwindow that is deleted on close and makes it active.
 */
#include "support/FakeFrame.h"

#include "ui/StatusBar.h"

#include <QMdiArea>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

FakeFrame::FakeFrame()
{
    std::vector<ui::StatusBar::PanelDesign> panels(5);
    panels[0].key = u"iexit"_s;
    panels[0].text = u"خروج"_s;
    panels[4].visible = false;
    m_sbr = new ui::StatusBar(panels, &window);
    window.setStatusBar(m_sbr);
    area = new QMdiArea(&window);
    window.setCentralWidget(area);
    // As the main window's one activation handler: a window becomes active
    // once, not again when the same one is reported from the event queue.
    QObject::connect(area, &QMdiArea::subWindowActivated, &window, [this](QMdiSubWindow *sub) {
        // A null sub means no subwindow is active; a repeated report of the same one is ignored.
        if (!sub || sub == m_lastActivated)
            return;
        m_lastActivated = sub;
        if (auto *document = dynamic_cast<ui::DocumentWindow *>(sub->widget()))
            document->activate();
    });
    popup.setObjectName(u"ika"_s);
    window.resize(800, 600);
    window.show();
}

FakeFrame::~FakeFrame()
{
    // Disconnected first, so deleting the subwindows cannot run the activation lambda on a frame
    // being destroyed.
    QObject::disconnect(area, nullptr, &window, nullptr);
    const QList<QMdiSubWindow *> documents = area->subWindowList();
    qDeleteAll(documents);
}

QMdiSubWindow *FakeFrame::addDocument(QWidget *document)
{
    // With withArea false the document is neither added nor shown.
    if (!withArea)
        return nullptr;
    QMdiSubWindow *sub = area->addSubWindow(document);
    sub->setAttribute(Qt::WA_DeleteOnClose);
    document->show();
    // Making the subwindow active emits the activation signal, which calls the document's
    // activate.
    area->setActiveSubWindow(sub);
    return sub;
}

QWidget *FakeFrame::activeDocument() const
{
    QMdiSubWindow *sub = area->currentSubWindow();
    return sub ? sub->widget() : nullptr;
}

QString FakeFrame::panel(int index) const
{
    return m_sbr->text(index);
}
