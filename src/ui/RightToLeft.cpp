/*
 * Sets right alignment, absolute so it stays right in either layout direction, and for a pane a
 * right-to-left default text direction.
 */
#include "ui/RightToLeft.h"

#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextOption>

namespace ui {

void rightToLeftField(QLineEdit *box)
{
    // Only the horizontal flags are replaced; the vertical placement is kept.
    const Qt::Alignment vertical = box->alignment() & Qt::AlignVertical_Mask;
    box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | vertical);
}

void rightToLeftField(QTextEdit *pane)
{
    QTextDocument *doc = pane->document();
    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    doc->setDefaultTextOption(option);
}

} // namespace ui
