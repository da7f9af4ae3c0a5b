/*
 * Fills the print file print.mdb in the program folder, then opens a report window over it. Both
 * print_hadith overloads check their input first, then hand printRows a filler that writes rows
 * into a PrintWork. printRows closes the previous report, compacts the file, runs the filler and
 * turns a db::Error into a failure message. m_report follows the open report and is cleared when
 * openReport returns false.
 */
#include "frame/Printing.h"

#include "core/books/Library.h"
#include "db/Error.h"
#include "frame/Form8.h"
#include "platform/ProgramFolder.h"
#include "ui/Prompts.h"
#include "ui/Report.h"

namespace frame {

namespace {

void refusePrint(QWidget *parent)
{
    ui::info(parent, QStringLiteral("لا يمكن إجراء العملية الحالية ، تأكد من اختيار وعرض نص "),
             QStringLiteral("لم تتم العملية"), ui::Icon::Critical);
}

} // namespace

Printing::Printing(core::books::Library &library, ui::Frame &frame, std::function<bool()> quickPrint)
    : m_library(library), m_frame(frame), m_quickPrint(std::move(quickPrint)),
      m_target(std::make_shared<ui::SystemPrinter>())
{
}

Form8 *Printing::report() const
{
    return m_report;
}

bool Printing::print_hadith(const db::Recordset *rs, const QString &shortName, const QString &shownText,
                            QWidget *parent)
{
    // The single-record print is refused when the recordset is null or mayPrint rejects the shown
    // text and short name.
    if (!rs || !core::printing::mayPrint(false, shownText, shortName)) {
        refusePrint(parent);
        return false;
    }
    return printRows(
        [&](core::printing::PrintWork &work) {
            work.fillShown(*rs, shortName, shownText);
            return true;
        },
        parent);
}

bool Printing::print_hadith(const std::vector<core::printing::PrintListed> &listed, QWidget *parent)
{
    // Listed results are read again from the books database, so without it there is nothing to
    // print from.
    if (!m_library.db_books) {
        refusePrint(parent);
        return false;
    }
    return printRows(
        [&](core::printing::PrintWork &work) {
            if (work.fillListed(*m_library.db_books, listed).written > 0)
                return true;
            // Nothing left to print: every listed record has gone.
            refusePrint(parent);
            return false;
        },
        parent);
}

bool Printing::printRows(const std::function<bool(core::printing::PrintWork &)> &fill, QWidget *parent)
{
    // The report window lets go of print.mdb before the file is compacted and refilled.
    if (m_report)
        m_report->closeReport();
    m_report = nullptr;

    const QString file = platform::programFile(QStringLiteral("print.mdb"));
    core::printing::PrintWork work(file);
    work.compact_print(); // when it cannot run now, the next print tries again
    try {
        // A filler that returns false has already told the user, so no report window is opened.
        if (!fill(work))
            return false;
    } catch (const db::Error &e) {
        ui::showFailure(
            parent,
            core::host::failureOf(QStringLiteral("لم تتم الطباعة ، تعذرت الكتابة في ملف الطباعة"), file, e),
            QStringLiteral("طباعة"));
        return false;
    }

    // The new report is remembered before it opens, so the next print can close it and release the
    // file.
    auto *report = new Form8(m_frame, m_target);
    m_report = report;
    if (!report->openReport(m_quickPrint && m_quickPrint()))
        m_report = nullptr; // printed at once, or unreadable: it has released itself
    return true;
}

} // namespace frame
