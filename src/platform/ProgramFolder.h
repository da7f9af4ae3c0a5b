#pragma once

#include <QString>

namespace platform {

// The folder of the executable, where every data and settings file lies.
QString programFolder();
// Tests point the program at a temporary folder; an empty path restores the default.
void setProgramFolder(const QString &path);
// programFolder() + "/" + name.
QString programFile(const QString &name);

} // namespace platform
