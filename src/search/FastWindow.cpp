#include "search/FastWindow.h"

#include "core/Library.h"
#include "core/search/WordIndexEngine.h"
#include "frame/shared/Prompts.h"

namespace search {

FastWindow::FastWindow(core::Library &library, shared::Frame &frame, QWidget *parent)
    : ResultWindow(resultWindowDesign(ResultVariant::Fast), library, frame, parent)
{
}

FastWindow::~FastWindow() = default;

void FastWindow::Fast_mot(const QString &text, const QString &table, const QString &key)
{
    runSearch({core::SearchKind::Exact, text, table, key, {}, core::NearMode::Any});
}

void FastWindow::Fast_La(const QString &text, const QString &table, const QString &key)
{
    runSearch({core::SearchKind::Affixes, text, table, key, {}, core::NearMode::Any});
}

void FastWindow::Fast_Taka(const QString &text1, const QString &table, const QString &key,
                           const QString &text2, core::NearMode mode)
{
    runSearch({core::SearchKind::Near, text1, table, key, text2, mode});
}

void FastWindow::opening()
{
    if (m_opened)
        return;
    m_opened = true;
    // The dialogs are created hidden when missing: that opens the scope database.
    Q_EMIT dialogsHideRequested();
    openRunWindow();
}

void FastWindow::runSearch(const core::SearchRequest &request)
{
    Busy busy(*this);
    opening();
    m_caller = request.kind == core::SearchKind::Near ? core::DialogKind::Near : core::DialogKind::Fast;
    if (request.kind == core::SearchKind::Near)
        setWindowTitle(QStringLiteral("شاشة البحث التقاربي"));
    selection().word1 = request.text;
    selection().word2 = request.kind == core::SearchKind::Near ? request.text2 : QString();
    showDocument();

    WordIndexEngine engine(*run(), *this, frame().yieldHost(), library().searchSources());
    const RunOutcome outcome = engine.run(request);

    switch (outcome.end) {
    case RunEnd::Closed:
        return;
    case RunEnd::Listed:
        showListed();
        return;
    case RunEnd::NoResult:
        shared::info(this, QStringLiteral("الكلمة المطلوبة غير موجودة ، يمكنك تجربة البحث المتقدم"),
                     QStringLiteral("ليس هناك نتائج"), shared::Icon::Information, true);
        break;
    case RunEnd::Failed:
        shared::info(this, outcome.error, QStringLiteral("خطأ"), shared::Icon::Critical, true);
        break;
    }
    closeWindow();
    // Shown again modally; a whole new search may run from it before this returns.
    Q_EMIT dialogRequested(m_caller);
}

} // namespace search
