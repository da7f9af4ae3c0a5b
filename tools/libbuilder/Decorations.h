#pragma once

#include <QString>
#include <QStringList>

namespace libbuilder {

// File names of the decoration bitmaps under img/.
QStringList decorationFiles();

// Draws the decoration bitmaps into folder (BMP files): the chain pane's
// header strip qw11.bmp and the result windows' strips res1 to res4 and res7.
void writeDecorations(const QString &folder);

} // namespace libbuilder
