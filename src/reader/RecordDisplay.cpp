#include "reader/RecordDisplay.h"

#include "frame/shared/TextPanes.h"
#include "reader/BookCursor.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace reader {

PanelsCaption panelsCaption(const QString &ref, const BookRecord &record)
{
    PanelsCaption p;
    p.panel2 = ref;
    if (!record.part.isEmpty())
        p.panel2 += QStringLiteral("   ") + record.part;
    if (!record.pag.isEmpty())
        p.panel2 += QStringLiteral(" \\ ") + record.pag;
    if (!record.num.isEmpty())
        p.panel3 = QStringLiteral("حديث رقم : ") + record.num;
    if (!record.takh.isEmpty())
        p.panel4 = QStringLiteral("التخريج : ") + record.takh;
    p.caption = p.panel2 + u' ';
    p.caption += p.panel3.isEmpty() ? QStringLiteral("   ") : QStringLiteral(" - ") + p.panel3 + u' ';
    return p;
}

QString bookTitle(const QString &table, const QString &shortName)
{
    return table == u"quran" ? QStringLiteral("القرآن الكريم") : shortName;
}

MarkRefusal markRefusal(const QString &typed, bool colouring)
{
    text::RichText probe;
    switch (text::markInText(probe, typed, colouring).status) {
    case text::InTextMarking::ColouringOff:
        return MarkRefusal::ColouringOff;
    case text::InTextMarking::EmptyWord:
        return MarkRefusal::EmptyWord;
    case text::InTextMarking::Marked:
        break;
    }
    return MarkRefusal::None;
}

double textPaneHeight(bool withChain, const shared::DesignRect &hadith, const shared::DesignRect &image,
                      const shared::DesignRect &com)
{
    const double end = withChain ? image.top : com.top + com.height;
    return std::max(0.0, end - hadith.top);
}

void showRichText(QTextEdit *pane, const text::RichText &shown)
{
    QTextDocument *doc = pane->document();
    doc->clear();
    QTextCursor cursor(doc);
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    block.setLayoutDirection(Qt::RightToLeft);
    cursor.setBlockFormat(block);
    shared::insertColoured(cursor, shown);
    pane->moveCursor(QTextCursor::Start);
}

} // namespace reader
