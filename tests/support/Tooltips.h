#pragma once

#include <QString>

class QWidget;

// The tooltip a user sees when resting the mouse on the control; empty when
// none shows. Any tooltip shown before is hidden first: QToolTip::hideText
// lets a tip fade out, still visible to the next check.
QString shownTooltip(QWidget *control);
