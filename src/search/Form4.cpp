#include "search/Form4.h"

#include "core/books/Library.h"
#include "core/search/AdvancedScan.h"
#include "ui/Prompts.h"

namespace search {

Form4::Form4(core::books::Library &library, ui::Frame &frame, QWidget *parent)
    : ResultWindow(resultWindowDesign(core::search::ResultVariant::Form4), library, frame, parent)
{
}

Form4::~Form4() = default;

void Form4::openAndSearch(const core::search::AdvancedCriteria &criteria)
{
    Busy busy(*this);
    showDocument();
    openRunWindow();
    // Known before the first row, so a row chosen during the run is highlighted.
    const core::search::ScanCriteria words = core::search::ScanCriteria::fromDialog(criteria);
    selection().word1 = words.word1;
    selection().word2 = words.word2;

    const core::search::RunOutcome outcome = runGuarded([&] {
        core::search::AdvancedScan scan(*run(), *this, frame().yieldHost(), library().searchSources());
        return scan.run(criteria);
    });
    switch (outcome.end) {
    case core::search::RunEnd::Closed:
        return;
    case core::search::RunEnd::Listed:
        showListed();
        Q_EMIT listed();
        return;
    case core::search::RunEnd::NoResult:
        ui::info(this,
                 QStringLiteral(" لا توجد نتائج ، تأكد من استخدامك الطريقة الصحيحة أو أعد البحث بكلمات أخرى"),
                 QStringLiteral("  ليس هناك نتائج "), ui::Icon::Information, false);
        break;
    case core::search::RunEnd::Failed:
        // A scope that cannot be read is named, as the index searches name it.
        if (!outcome.error.isEmpty())
            ui::info(this, outcome.error, QStringLiteral("خطأ"), ui::Icon::Critical, true);
        break;
    }
    closeWindow();
    // Shown again modally with its criteria as they were; a new search may run from it before this returns.
    Q_EMIT dialogRequested(core::search::DialogKind::Advanced);
}

} // namespace search
