/*
 * Works out what the reader shows for a record—the in-text search's refusal, the text pane's
 * height, a pane's coloured text—leaving drawing to shared pane code.
 */
#include "reader/RecordDisplay.h"

#include "ui/TextPanes.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>

namespace reader {

// Runs the marking on an empty probe text, so only the typed word and the colouring switch decide
// the refusal.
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

double textPaneHeight(bool withChain, const ui::DesignRect &hadith, const ui::DesignRect &image,
                      const ui::DesignRect &com)
{
    // With the design's values: with a chain 4335 − 1320 = 3015; without one 4920 + 1815 − 1320 =
    // 5415.
    const double end = withChain ? image.top : com.top + com.height;
    return std::max(0.0, end - hadith.top);
}

void showRichText(QTextEdit *pane, const text::RichText &shown)
{
    ui::showColoured(pane, shown);
}

} // namespace reader
