/*
 * Lists a toolbar's commands that a user cannot reach, named as bar/action. An action counts as
 * reachable when its button stands whole and legible inside the bar, or when it sits in a usable
 * overflow menu. A hidden bar is checked against a sibling button named after the bar with _menu.
 */
#include "support/Reachable.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

QToolButton *overflowButton(QToolBar *bar)
{
    // Qt gives its toolbar extension button this internal object name.
    return bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"), Qt::FindDirectChildrenOnly);
}

bool standsWhole(QToolBar *bar, QAction *a)
{
    auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a));
    if (!b || !b->isVisibleTo(bar) || !bar->rect().contains(b->geometry()))
        return false;
    // An icon-only button needs an icon, and both the icon size and the button at least 16 pixels.
    if (a->iconText().isEmpty() || b->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return !a->icon().isNull() && bar->iconSize().height() >= 16 && b->width() >= 16 && b->height() >= 16;
    // A text button must show the full, unelided text, and that text must fit the button's width
    // and height.
    return b->text() == a->iconText() && b->fontMetrics().horizontalAdvance(b->text()) <= b->width() &&
           b->fontMetrics().height() <= b->height();
}

} // namespace

QStringList unreachableCommands(QToolBar *bar)
{
    // A band too narrow for its first button stands as one button with a menu of all its commands.
    if (!bar->isVisibleTo(bar->parentWidget())) {
        auto *menuButton = bar->parentWidget()->findChild<QToolButton *>(bar->objectName() + u"_menu"_s,
                                                                         Qt::FindDirectChildrenOnly);
        if (!menuButton || !menuButton->isVisibleTo(bar->parentWidget()))
            return {}; // a bar its window hides has nothing to reach
        QStringList lost;
        for (QAction *a : bar->actions()) {
            // Every action has to be in the menu button's menu, and a button under 16 pixels in
            // either direction loses all of them.
            if (!menuButton->menu() || !menuButton->menu()->actions().contains(a) ||
                menuButton->width() < 16 || menuButton->height() < 16)
                lost << bar->objectName() + QLatin1Char('/') + a->objectName();
        }
        return lost;
    }
    QList<QAction *> overflow;
    QToolButton *more = overflowButton(bar);
    // The style lets the overflow button stand a pixel over the bar's edge.
    if (more && more->isVisibleTo(bar) && more->geometry().intersected(bar->rect()).width() >= 8 &&
        more->menu())
        overflow = more->menu()->actions();
    QStringList lost;
    for (QAction *a : bar->actions()) {
        if (!a->isVisible() || standsWhole(bar, a))
            continue;
        // An overflow entry with neither text nor icon cannot be told apart, so it is counted as
        // lost.
        if (!overflow.contains(a) || (a->text().isEmpty() && a->icon().isNull()))
            lost << bar->objectName() + QLatin1Char('/') + a->objectName();
    }
    return lost;
}
