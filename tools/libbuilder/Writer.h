#pragma once

#include "Library.h"

#include <QString>
#include <functional>

namespace libbuilder {

// Names of the shipped files, relative to the output folder.
QStringList shippedFiles();

// Writes every shipped file of lib into outDir: zumrek.dll, words.dll,
// magal.mdb, print.mdb, book2.dll, setting.ini and the decoration bitmaps
// under img/. The files are made in a work folder inside outDir and moved
// into place only when all of them are complete, so a failed build leaves
// the previous output as it was. lib must have passed validate().
void writeLibrary(const Library &lib, const QString &outDir,
                  const std::function<void(const QString &)> &progress = {});

} // namespace libbuilder
