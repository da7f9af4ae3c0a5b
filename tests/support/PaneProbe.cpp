/*
 * Reads colours where a QTextEdit draws them, from its extra selections rather than the document's
 * formats. colourAt lets the last covering selection that sets a foreground win. colourRuns probes
 * every position through colourAt and merges neighbours.
 */
#include "support/PaneProbe.h"

#include <QTextEdit>

namespace paneprobe {

QColor colourAt(const QTextEdit *pane, int position)
{
    QColor colour(Qt::black);
    // Later selections are drawn over earlier ones.
    for (const QTextEdit::ExtraSelection &s : pane->extraSelections()) {
        // The selection end is exclusive.
        if (position >= s.cursor.selectionStart() && position < s.cursor.selectionEnd() &&
            s.format.hasProperty(QTextFormat::ForegroundBrush))
            colour = s.format.foreground().color();
    }
    return colour;
}

std::vector<std::tuple<int, int, QRgb>> colourRuns(const QTextEdit *pane)
{
    std::vector<std::tuple<int, int, QRgb>> runs;
    // characterCount includes the final paragraph separator.
    const int size = pane->document()->characterCount();
    for (int position = 0; position < size; ++position) {
        const QColor c = colourAt(pane, position);
        if (c == QColor(Qt::black))
            continue;
        // A run grows only when the position directly follows it in the same colour: red at 3 and
        // 4 and blue at 5 give (3,2,red) and (5,1,blue).
        if (!runs.empty() && std::get<0>(runs.back()) + std::get<1>(runs.back()) == position &&
            std::get<2>(runs.back()) == c.rgb())
            ++std::get<1>(runs.back());
        else
            runs.emplace_back(position, 1, c.rgb());
    }
    return runs;
}

} // namespace paneprobe
