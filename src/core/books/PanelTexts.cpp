/*
 * Builds the status-bar panel texts and the caption for a shown record from its reference and
 * fields, leaving out each empty field.
 */
#include "core/books/PanelTexts.h"

#include "core/books/BookRecord.h"

namespace core::books {

PanelTexts panelTexts(const QString &ref, const BookRecord &record)
{
    PanelTexts p;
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
    // With no number, three blanks follow instead: panel2 "X" and panel3 "P3" give the caption "X
    // - P3 ".
    p.caption += p.panel3.isEmpty() ? QStringLiteral("   ") : QStringLiteral(" - ") + p.panel3 + u' ';
    return p;
}

} // namespace core::books
