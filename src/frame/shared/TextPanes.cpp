/*
 * Fills and formats the reader's text panes. insertColoured writes a RichText at a cursor as runs
 * of one colour each, applyReaderFont puts the reader's font settings on a pane, and copy_text
 * puts a box's selection, or its whole text, on the clipboard.
 */
#include "frame/shared/TextPanes.h"

#include "core/ReaderFont.h"
#include "text/Markup.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QWidget>

namespace shared {

void insertColoured(QTextCursor &cursor, const text::RichText &shown)
{
    // One edit: the document is laid out once, not again after every run
    // (which made a long record with many marks take minutes).
    cursor.beginEditBlock();
    const QString &s = shown.text();
    qsizetype start = 0;
    while (start < s.size()) {
        const text::Rgb colour = shown.colourAt(start);
        // A run grows while the next character has the same colour, so colours A A B give the runs
        // [0,2) and [2,3) and two inserts.
        qsizetype end = start + 1;
        while (end < s.size() && shown.colourAt(end) == colour)
            ++end;
        QTextCharFormat format;
        // A run in the default colour gets an empty format, so it keeps the pane's own text
        // colour.
        if (colour != text::colours::Default)
            format.setForeground(QColor::fromRgba(colour));
        cursor.insertText(s.mid(start, end - start), format);
        start = end;
    }
    cursor.endEditBlock();
}

void applyReaderFont(QWidget *pane, const core::ReaderFont &m)
{
    QFont f = pane->font();
    // An empty family or a size of 0 or less keeps the pane's current value; bold and italic are
    // always set, with any non-zero value meaning on.
    if (!m.font_name.isEmpty())
        f.setFamily(m.font_name);
    if (m.font_size > 0)
        f.setPointSize(m.font_size);
    f.setBold(m.font_bold != 0);
    f.setItalic(m.font_italic != 0);
    pane->setFont(f);
}

namespace {

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

void copy_text(QTextEdit *box)
{
    if (!box)
        return;
    QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection()) {
        // The whole document is selected on the box itself, and the copy is read back through the
        // box's cursor.
        cursor.select(QTextCursor::Document);
        box->setTextCursor(cursor);
        putOnClipboard(box->textCursor().selection().toPlainText());
        // Nothing stays selected; the caret stands after the first character.
        QTextCursor caret(box->document());
        // characterCount includes the final paragraph separator, so an empty box puts the caret at
        // 0 and any text puts it at 1.
        caret.setPosition(std::min(1, box->document()->characterCount() - 1));
        box->setTextCursor(caret);
        return;
    }
    putOnClipboard(cursor.selection().toPlainText());
}

} // namespace shared
