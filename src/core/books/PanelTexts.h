#pragma once

#include <QString>

namespace core::books {

struct BookRecord;

// What a shown record writes into panels 2 to 4 of the main status bar, and
// the caption a reader takes from them.
struct PanelTexts
{
    QString panel2; // the reference, part and page
    QString panel3; // "حديث رقم : " and the number
    QString panel4; // "التخريج : " and the takhrij
    QString caption;
};

// `ref` is the book's title as the window shows it.
PanelTexts panelTexts(const QString &ref, const BookRecord &record);

} // namespace core::books
