#include "search/Form4.h"

#include "core/Library.h"
#include "core/search/AdvancedScan.h"
#include "frame/shared/Prompts.h"

namespace search {

Form4::Form4(core::Library &library, shared::Frame &frame, QWidget *parent)
    : ResultWindow(resultWindowDesign(ResultVariant::Form4), library, frame, parent)
{
}

Form4::~Form4() = default;

void Form4::openAndSearch(const core::AdvancedCriteria &criteria)
{
    Busy busy(*this);
    showDocument();
    openRunWindow();
    // Known before the first row, so a row chosen during the run is highlighted.
    const ScanCriteria words = ScanCriteria::fromDialog(criteria);
    selection().word1 = words.word1;
    selection().word2 = words.word2;

    AdvancedScan scan(*run(), *this, frame().yieldHost(), library().searchSources());
    const RunOutcome outcome = scan.run(criteria);
    switch (outcome.end) {
    case RunEnd::Closed:
        return;
    case RunEnd::Listed:
        showListed();
        Q_EMIT listed();
        return;
    case RunEnd::NoResult:
        shared::info(
            this,
            QStringLiteral(" لا توجد نتائج ، تأكد من استخدامك الطريقة الصحيحة أو أعد البحث بكلمات أخرى"),
            QStringLiteral("  ليس هناك نتائج "), shared::Icon::Information, false);
        break;
    case RunEnd::Failed:
        // A scope that cannot be read is named, as the index searches name it.
        shared::info(this, outcome.error, QStringLiteral("خطأ"), shared::Icon::Critical, true);
        break;
    }
    closeWindow();
    // Shown again modally with its criteria as they were; a new search may run from it before this returns.
    Q_EMIT dialogRequested(core::DialogKind::Advanced);
}

} // namespace search
