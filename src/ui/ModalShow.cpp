#include "ui/ModalShow.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <cmath>

namespace ui {

namespace {

// Ends one showModal's loop when its window is hidden by the program or
// closed. A spontaneous hide (the window minimised) does not count.
class HideWatcher final : public QObject
{
public:
    explicit HideWatcher(QEventLoop &loop) : m_loop(loop) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            m_loop.quit();
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop &m_loop;
};

void place(QWidget *w, bool withDrop)
{
    if (!w)
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    w->move(modalPlacement(screen->geometry(), w->frameGeometry().size(), withDrop));
}

} // namespace

void showModal(QWidget *w)
{
    if (!w)
        return;
    QPointer<QWidget> window(w);
    const Qt::WindowModality previous = w->windowModality();
    if (!w->isVisible())
        w->setWindowModality(Qt::ApplicationModal); // takes effect only when set before showing

    QEventLoop loop;
    HideWatcher watcher(loop);
    w->installEventFilter(&watcher);
    const auto connection = QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);

    w->show();
    if (window) {
        w->raise();
        w->activateWindow();
    }
    // Hidden or deleted while showing (by a handler of its show event), or a
    // child of a hidden window: nothing to wait for.
    if (window && window->isVisible())
        loop.exec(QEventLoop::DialogExec);

    QObject::disconnect(connection);
    if (window) {
        window->removeEventFilter(&watcher);
        // A later plain show() of the window should not be modal.
        if (!window->isVisible())
            window->setWindowModality(previous);
    }
}

QPoint modalPlacement(const QRect &screen, const QSize &window, bool withDrop)
{
    const double left = screen.width() / 2.0 - window.width() / 2.0;
    double top = screen.height() * 0.85 / 2.0 - window.height() / 2.0;
    if (withDrop)
        top += ModalDropTwips / TwipsPerPixel;
    return {screen.x() + int(std::lround(left)), screen.y() + int(std::lround(top))};
}

void placeModal(QWidget *w)
{
    place(w, true);
}

void placeSplash(QWidget *w)
{
    place(w, false);
}

void setUpDialog(QWidget *w, const QString &name, const QString &caption)
{
    w->setObjectName(name);
    w->setWindowTitle(caption);
    w->setLayoutDirection(Qt::RightToLeft);
    w->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                      Qt::MSWindowsFixedSizeDialogHint);
}

} // namespace ui
