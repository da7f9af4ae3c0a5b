#pragma once

#include <QColor>

#include <tuple>
#include <vector>

class QTextEdit;

// What a text pane shows in colour: the colours are drawn over its text, so a
// test reads them where the pane draws them, not from the document.
namespace paneprobe {

// The colour the character at `position` is drawn in (black where none is drawn over it).
QColor colourAt(const QTextEdit *pane, int position);
// The runs drawn in a colour other than black, as (start, length, rgb), adjoining runs of one colour merged.
std::vector<std::tuple<int, int, QRgb>> colourRuns(const QTextEdit *pane);

} // namespace paneprobe
