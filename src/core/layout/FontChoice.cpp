/*
 * Reads, checks and writes the settings' font section. readFontChoice gives the dialog its stored
 * values, with the size as raw text. checkFontChoice, through checkFontSize, must pass before
 * writeFontChoice replaces the section. readBackFont then converts the stored text with the same
 * whole-number conversion, so any size that checkFontSize accepted reads back.
 */
#include "core/layout/FontChoice.h"

#include "db/Convert.h"
#include "db/Error.h"
#include "platform/IniFile.h"
#include "text/Blanks.h"

namespace core::layout {

namespace {

const QString Section = QStringLiteral("Font");

QString read(const QString &key, const QString &file)
{
    return platform::read_ini(Section, key, file);
}

// The value as a whole number, or nothing when it is none.
std::optional<qint16> whole(const QString &text)
{
    try {
        // db::toInt16 throws db::Error on text it cannot convert to a 16-bit whole number; every
        // such error becomes nothing.
        return db::toInt16(text);
    } catch (const db::Error &) {
        return std::nullopt;
    }
}

} // namespace

FontChoice defaultFontChoice()
{
    return {QStringLiteral("Traditional Arabic"), QStringLiteral("16"), 1, 0};
}

FontChoice readFontChoice(const QString &file)
{
    FontChoice c;
    c.name = read(QStringLiteral("Name"), file);
    c.size = read(QStringLiteral("Size"), file);
    // A Bold or Italic that does not convert shows as 0. The name and size are kept as stored,
    // even when empty.
    c.bold = whole(read(QStringLiteral("Bold"), file)).value_or(0);
    c.italic = whole(read(QStringLiteral("Italic"), file)).value_or(0);
    return c;
}

FontSizeCheck checkFontSize(const QString &text)
{
    try {
        // "0" and "-3" are OutOfRange, a size too large for 16 bits overflows and is OutOfRange
        // too, and "abc" is NotANumber.
        return db::toInt16(text) >= 1 ? FontSizeCheck::Ok : FontSizeCheck::OutOfRange;
    } catch (const db::Error &e) {
        return e.number() == db::ErrorCode::Overflow ? FontSizeCheck::OutOfRange : FontSizeCheck::NotANumber;
    }
}

FontChoiceCheck checkFontChoice(const FontChoice &choice)
{
    // A line break would split the value over lines of the settings file.
    const auto oneLine = [](const QString &s) { return !s.contains(u'\n') && !s.contains(u'\r'); };
    if (!oneLine(choice.name))
        return FontChoiceCheck::BadName;
    if (!oneLine(choice.size) || checkFontSize(choice.size) != FontSizeCheck::Ok)
        return FontChoiceCheck::BadSize;
    return FontChoiceCheck::Ok;
}

// The name is trimmed of blanks, but the size is written exactly as typed.
bool writeFontChoice(const FontChoice &choice, const QString &file, QString *error)
{
    // One replacement: a write killed half-way never leaves a new name with an old size.
    return platform::write_ini_section(Section,
                                       {
                                           {QStringLiteral("Name"), text::trimBlanks(choice.name)},
                                           {QStringLiteral("Size"), choice.size},
                                           {QStringLiteral("Bold"), QString::number(choice.bold)},
                                           {QStringLiteral("Italic"), QString::number(choice.italic)},
                                       },
                                       file, error);
}

void readBackFont(const QString &file, ReaderFont &font)
{
    // The name is always replaced, even with an empty one.
    font.font_name = read(QStringLiteral("Name"), file);
    // Each key stands alone: a size that fails to convert keeps the old size while bold and italic
    // may still change.
    if (const auto size = whole(read(QStringLiteral("Size"), file)))
        font.font_size = *size;
    if (const auto bold = whole(read(QStringLiteral("Bold"), file)))
        font.font_bold = *bold;
    if (const auto italic = whole(read(QStringLiteral("Italic"), file)))
        font.font_italic = *italic;
}

} // namespace core::layout
