#pragma once

#include "core/printing/PrintWork.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace core::books {
class Library;
}
namespace db {
class Recordset;
}
namespace ui {
class Frame;
class PrintTarget;
} // namespace ui

namespace frame {

class Form8;

// The print of the readers and the result windows: fills the print table
// and opens the report window, which replaces the previous one.
class Printing final
{
public:
    // `quickPrint` (the main window's iqprint) says whether a report goes to
    // the printer at once; when empty, reports are previewed.
    Printing(core::books::Library &library, ui::Frame &frame, std::function<bool()> quickPrint = {});

    Printing(const Printing &) = delete;
    Printing &operator=(const Printing &) = delete;

    // print_hadith for one record: the current record of the caller's
    // recordset (read only, never moved or closed), with the shown text and
    // the book's short name; refused with a message unless both are given.
    // For every listed result: (table, id, reference) rows in list order,
    // each record read again from its book; a record that no longer exists
    // is skipped. Returns whether the print table was filled.
    bool print_hadith(const db::Recordset *rs, const QString &shortName, const QString &shownText,
                      QWidget *parent);
    bool print_hadith(const std::vector<core::printing::PrintListed> &listed, QWidget *parent);

    // The report window of the last print, while it is open.
    Form8 *report() const;

    // Where reports are printed: the system's printers unless a test says otherwise.
    void setPrintTarget(std::shared_ptr<ui::PrintTarget> target) { m_target = std::move(target); }

private:
    bool printRows(const std::function<bool(core::printing::PrintWork &)> &fill, QWidget *parent);

    core::books::Library &m_library;
    ui::Frame &m_frame;
    std::function<bool()> m_quickPrint;
    std::shared_ptr<ui::PrintTarget> m_target;
    QPointer<Form8> m_report;
};

} // namespace frame
