#pragma once

#include "Library.h"

#include <QString>

namespace libbuilder {

// Adds the benchmark corpus (one TSV per book, columns chapter_no, chapter,
// section_no, section, num, isnad, matn, grade) to lib as hadith books, each
// book copies times under distinct table names, and adds its grades to the
// grade list. Never part of the shipped library.
void addCorpus(Library &lib, const QString &folder, int copies);

} // namespace libbuilder
