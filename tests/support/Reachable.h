#pragma once

#include <QStringList>

class QToolBar;

// The commands of a toolbar that a user can neither see nor reach: a
// command counts when its button stands whole inside the bar and shows its
// whole caption (or, without a caption, an icon of at least 16 pixels), or
// when the bar's overflow button is shown and its menu lists the command.
// Each entry names the command's key.
QStringList unreachableCommands(QToolBar *bar);
