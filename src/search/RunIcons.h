#pragma once

#include <QIcon>
#include <QString>

namespace search {

// The images of the run toolbar's buttons (dstop, dresume, dpause, dnext,
// dprev), drawn here so the program needs no image files for them. An
// unknown key gets an empty icon.
QIcon runButtonIcon(const QString &key);

} // namespace search
