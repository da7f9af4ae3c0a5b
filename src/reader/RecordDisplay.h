#pragma once

#include "text/Markup.h"
#include "ui/DesignLayout.h"

#include <QString>

class QTextEdit;

// What the reader shows for a record, worked out without a window.
namespace reader {

// The in-text search's refusals, in the order they are checked.
enum class MarkRefusal { None, ColouringOff, EmptyWord };
MarkRefusal markRefusal(const QString &typed, bool colouring);

// The text pane's height, in the layout's current twips: with a chain it
// ends where the header picture begins, without one where the chain pane
// ends; never below nothing.
double textPaneHeight(bool withChain, const ui::DesignRect &hadith, const ui::DesignRect &image,
                      const ui::DesignRect &com);

// Replaces a pane's content with `shown`: right-aligned right-to-left
// paragraphs, each colour run as a character format. Never parsed as markup.
void showRichText(QTextEdit *pane, const text::RichText &shown);

} // namespace reader
