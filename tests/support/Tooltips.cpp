/*
 * Reads the tooltip a control would show by sending it a tooltip help event at (2, 2) in its own
 * coordinates, with any shown tip labels hidden before and after.
 */
#include "support/Tooltips.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
#include <QWidget>

namespace {

void hideTooltips()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel"))
            w->hide();
    }
}

} // namespace

QString shownTooltip(QWidget *control)
{
    hideTooltips();
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), control->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(control, &help);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    hideTooltips();
    return shown;
}
