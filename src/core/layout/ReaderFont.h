#pragma once

#include <QString>

namespace core::layout {

// The reader font of section Font of the settings file. A window takes it as
// it is created and keeps it.
struct ReaderFont
{
    QString font_name;    // empty: the window's own family
    qint16 font_size = 0; // 0: the window's own size
    qint16 font_bold = 0;
    qint16 font_italic = 0;
};

} // namespace core::layout
