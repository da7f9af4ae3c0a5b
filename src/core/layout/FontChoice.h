#pragma once

#include "core/layout/ReaderFont.h"

#include <QString>

// The reader font as the font dialog shows and stores it: section "Font"
// of the settings file, with the keys Name, Size, Bold and Italic.
namespace core::layout {

struct FontChoice
{
    QString name;   // the chosen family
    QString size;   // the size box's text, stored as typed
    int bold = 0;   // the check box: 1 ticked, 0 clear
    int italic = 0; // likewise

    bool operator==(const FontChoice &) const = default;
};

// What the defaults button puts in the dialog.
FontChoice defaultFontChoice(); // "Traditional Arabic", "16", bold

// What the dialog shows as it opens: the file's values, not the program's.
// A Bold or Italic that is not a number shows clear.
FontChoice readFontChoice(const QString &file);

// A size the dialog can store: a number that rounds to a whole size of at
// least 1 that the start-up can read back.
enum class FontSizeCheck { Ok, NotANumber, OutOfRange };
FontSizeCheck checkFontSize(const QString &text);

// What OK must refuse before anything is written: a size the start-up
// could not read back, or a name or size the settings file cannot hold as
// one line.
enum class FontChoiceCheck { Ok, BadName, BadSize };
FontChoiceCheck checkFontChoice(const FontChoice &choice);

// Writes Name (without its surrounding blanks), Size, Bold and Italic in one
// replacement of the file: all four or, with a description, none.
bool writeFontChoice(const FontChoice &choice, const QString &file, QString *error = nullptr);

// Reads the four keys back into the reader font: the size and the check
// boxes as whole numbers (a half to the even one). A value that cannot be
// converted leaves its setting as it was.
void readBackFont(const QString &file, ReaderFont &font);

} // namespace core::layout
