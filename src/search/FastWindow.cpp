#include "search/FastWindow.h"

#include "core/Library.h"
#include "core/search/Takhrij.h"
#include "core/search/WordIndexEngine.h"
#include "frame/shared/Prompts.h"

#include <QScopeGuard>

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

void FastWindow::Electronic_takh(const QString &text, int level)
{
    Busy busy(*this);
    opening();
    showDocument();
    m_caller = core::DialogKind::Fast;
    Q_EMIT takhrijLevelsEnabled(false);
    // The level items come back on every path, before any end message.
    bool levelsOff = true;
    const auto levelsBack = [this, &levelsOff] {
        if (!levelsOff)
            return;
        levelsOff = false;
        Q_EMIT takhrijLevelsEnabled(true);
    };
    const auto guard = qScopeGuard(levelsBack);
    setWindowTitle(QStringLiteral("شاشة التخريج الآلي"));

    const QString noTakhrij = QStringLiteral("لم يتمكن البرنامج من الحصول على تخريج آلي للحديث");
    const QStringList keys = takhrijKeys(text, level);
    if (keys.size() < 2) {
        shared::info(this, noTakhrij, QStringLiteral("ليس هناك تخريجا آليا"), shared::Icon::Information,
                     true);
        levelsBack();
        closeWindow();
        return;
    }

    WordIndexEngine engine(*run(), *this, frame().yieldHost(), library().searchSources());
    const RunOutcome outcome = engine.takhrij(keys, TakhrijScope.toString());
    levelsBack();

    switch (outcome.end) {
    case RunEnd::Closed:
        return;
    case RunEnd::Listed:
        showListed(QStringLiteral(" تم الانتهاء من التخريج الآلي "));
        return;
    case RunEnd::NoResult:
        shared::info(this, noTakhrij, QStringLiteral("ليس هناك تخريج آلي"), shared::Icon::Information, true);
        break;
    case RunEnd::Failed:
        shared::info(this, outcome.error, QStringLiteral("خطأ"), shared::Icon::Critical, true);
        break;
    }
    // No dialog is shown again after a takhrij.
    closeWindow();
}

} // namespace search
