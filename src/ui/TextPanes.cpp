#include "ui/TextPanes.h"

#include "core/layout/ReaderFont.h"
#include "text/Markup.h"
#include "ui/DesignLayout.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QColor>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// The space between a pane's border and its text, pixels.
constexpr int kPaneMargin = 6;

// The height a line of the text takes, fallback fonts included.
int lineHeight(const QString &text, const QFont &font)
{
    QTextLayout layout(text.isEmpty() ? QStringLiteral("\u0623\u0644\u062c") : text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    return static_cast<int>(std::ceil(line.height()));
}

class RoomyRowDelegate : public QStyledItemDelegate
{
public:
    // `inset`: pixels kept clear at each side of a row, so that the text does
    // not touch the list's border.
    explicit RoomyRowDelegate(QObject *parent, int inset = 0) : QStyledItemDelegate(parent), m_inset(inset) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const int wanted = lineHeight(index.data(Qt::DisplayRole).toString(), option.font) + 6;
        size.setHeight(std::max(size.height(), wanted));
        size.rwidth() += 2 * m_inset;
        return size;
    }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyleOptionViewItem inset = option;
        inset.rect.adjust(m_inset, 0, -m_inset, 0);
        QStyledItemDelegate::paint(painter, inset, index);
    }

private:
    int m_inset = 0;
};

} // namespace

void showColoured(QTextEdit *pane, const text::RichText &shown)
{
    pane->setExtraSelections({});
    QTextDocument *doc = pane->document();
    doc->clear();
    doc->setDocumentMargin(kPaneMargin);
    QTextCursor cursor(doc);
    // One edit: the document is laid out once (a long record has thousands of marks).
    cursor.beginEditBlock();
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    block.setLayoutDirection(Qt::RightToLeft);
    cursor.setBlockFormat(block);
    cursor.insertText(shown.text());
    cursor.endEditBlock();

    // A colour inside the document would split the text into separately shaped
    // runs and break the joining of an Arabic word; drawn over it, it does not.
    QList<QTextEdit::ExtraSelection> colours;
    const QList<text::ColourRun> runs = shown.colourRuns();
    colours.reserve(runs.size());
    for (const text::ColourRun &run : runs) {
        QTextEdit::ExtraSelection s;
        s.cursor = QTextCursor(doc);
        s.cursor.setPosition(static_cast<int>(run.start));
        s.cursor.setPosition(static_cast<int>(run.start + run.length), QTextCursor::KeepAnchor);
        s.format.setForeground(QColor::fromRgba(run.colour));
        colours.append(s);
    }
    pane->setExtraSelections(colours);
    pane->moveCursor(QTextCursor::Start);
}

void showText(QLineEdit *box, const QString &text)
{
    box->setText(text);
    box->setCursorPosition(0);
}

void applyReaderFont(QWidget *pane, const core::layout::ReaderFont &m)
{
    QFont f = pane->font();
    if (!m.font_name.isEmpty())
        f.setFamily(m.font_name);
    if (m.font_size > 0)
        f.setPointSize(m.font_size);
    f.setBold(m.font_bold != 0);
    f.setItalic(m.font_italic != 0);
    pane->setFont(f);
}

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

void copy_text(QTextEdit *box)
{
    if (!box)
        return;
    QTextCursor cursor = box->textCursor();
    if (!cursor.hasSelection()) {
        cursor.select(QTextCursor::Document);
        box->setTextCursor(cursor);
        putOnClipboard(box->textCursor().selection().toPlainText());
        // Nothing stays selected; the caret stands after the first character.
        QTextCursor caret(box->document());
        caret.setPosition(std::min(1, box->document()->characterCount() - 1));
        box->setTextCursor(caret);
        return;
    }
    putOnClipboard(cursor.selection().toPlainText());
}

void roomyRows(QComboBox *box)
{
    box->setItemDelegate(new RoomyRowDelegate(box));
}

void roomyRows(QAbstractItemView *list)
{
    list->setItemDelegate(new RoomyRowDelegate(list, 4));
}

namespace {

class TitleHeader final : public QHeaderView
{
public:
    TitleHeader(QWidget *parent, double spacerTwips)
        : QHeaderView(Qt::Horizontal, parent), m_spacer(spacerTwips)
    {
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override
    {
        QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
        size.rheight() += std::max(1, DesignLayout::toPixelsY(m_spacer));
        return size;
    }

private:
    double m_spacer;
};

} // namespace

QHeaderView *titleHeader(QWidget *grid, double spacerTwips)
{
    return new TitleHeader(grid, spacerTwips);
}

} // namespace ui
