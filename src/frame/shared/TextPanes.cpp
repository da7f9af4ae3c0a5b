#include "frame/shared/TextPanes.h"

#include "frame/shared/Module1.h"
#include "text/Markup.h"

#include <QColor>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QWidget>

namespace shared {

void insertColoured(QTextCursor &cursor, const text::RichText &shown)
{
    const QString &s = shown.text();
    qsizetype start = 0;
    while (start < s.size()) {
        const text::Rgb colour = shown.colourAt(start);
        qsizetype end = start + 1;
        while (end < s.size() && shown.colourAt(end) == colour)
            ++end;
        QTextCharFormat format;
        if (colour != text::colours::Default)
            format.setForeground(QColor::fromRgba(colour));
        cursor.insertText(s.mid(start, end - start), format);
        start = end;
    }
}

void applyReaderFont(QWidget *pane)
{
    const Module1 &m = module1();
    QFont f = pane->font();
    if (!m.font_name.isEmpty())
        f.setFamily(m.font_name);
    if (m.font_size > 0)
        f.setPointSize(m.font_size);
    f.setBold(m.font_bold != 0);
    f.setItalic(m.font_italic != 0);
    pane->setFont(f);
}

} // namespace shared
