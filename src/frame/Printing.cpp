#include "frame/Printing.h"

#include "core/Library.h"
#include "db/Error.h"
#include "frame/Form8.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/Report.h"
#include "platform/ProgramFolder.h"

namespace frame {

namespace {

void refusePrint(QWidget *parent)
{
    shared::info(parent, QStringLiteral("لا يمكن إجراء العملية الحالية ، تأكد من اختيار وعرض نص "),
                 QStringLiteral("لم تتم العملية"), shared::Icon::Critical);
}

} // namespace

Printing::Printing(core::Library &library, shared::Frame &frame, std::function<bool()> quickPrint)
    : m_library(library), m_frame(frame), m_quickPrint(std::move(quickPrint)),
      m_target(std::make_shared<shared::SystemPrinter>())
{
}

Form8 *Printing::report() const
{
    return m_report;
}

bool Printing::print_hadith(const db::Recordset *rs, const QString &shortName, const QString &shownText,
                            QWidget *parent)
{
    if (!rs || !core::mayPrint(false, shownText, shortName)) {
        refusePrint(parent);
        return false;
    }
    return printRows(
        [&](core::PrintWork &work) {
            work.fillShown(*rs, shortName, shownText);
            return true;
        },
        parent);
}

bool Printing::print_hadith(const std::vector<core::PrintListed> &listed, QWidget *parent)
{
    if (!m_library.db_books) {
        refusePrint(parent);
        return false;
    }
    return printRows(
        [&](core::PrintWork &work) {
            if (work.fillListed(*m_library.db_books, listed).written > 0)
                return true;
            // Nothing left to print: every listed record has gone.
            refusePrint(parent);
            return false;
        },
        parent);
}

bool Printing::printRows(const std::function<bool(core::PrintWork &)> &fill, QWidget *parent)
{
    // The report window lets go of print.mdb before the file is compacted and refilled.
    if (m_report)
        m_report->closeReport();
    m_report = nullptr;

    const QString file = platform::programFile(QStringLiteral("print.mdb"));
    core::PrintWork work(file);
    work.compact_print(); // when it cannot run now, the next print tries again
    try {
        if (!fill(work))
            return false;
    } catch (const db::Error &e) {
        shared::showFailure(
            parent, core::failureOf(QStringLiteral("لم تتم الطباعة ، تعذرت الكتابة في ملف الطباعة"), file, e),
            QStringLiteral("طباعة"));
        return false;
    }

    auto *report = new Form8(m_frame, m_target);
    m_report = report;
    if (!report->openReport(m_quickPrint && m_quickPrint()))
        m_report = nullptr; // printed at once, or unreadable: it has released itself
    return true;
}

} // namespace frame
