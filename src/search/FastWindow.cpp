/*
 * Runs the word-index searches and the automatic takhrij in a result window. Each entry point
 * opens the window once, sets the words to highlight, and runs a WordIndexEngine through
 * runGuarded, then acts on how the run ended. A listing stays shown, and a window closed during
 * the run returns at once. No result or a failure shows a message, then closes the window. After a
 * search, the dialog that started it is requested again; a takhrij requests none, and it keeps the
 * main window's level items off until its run has ended.
 */
#include "search/FastWindow.h"

#include "core/books/Library.h"
#include "core/search/Takhrij.h"
#include "core/search/WordIndexEngine.h"
#include "ui/Prompts.h"

#include <QScopeGuard>

namespace search {

FastWindow::FastWindow(core::books::Library &library, ui::Frame &frame, QWidget *parent)
    : ResultWindow(resultWindowDesign(core::search::ResultVariant::Fast), library, frame, parent)
{
}

FastWindow::~FastWindow() = default;

void FastWindow::Fast_mot(const QString &text, const QString &table, const QString &key)
{
    // Exact word search with no second word: only the near search passes one.
    runSearch({core::search::SearchKind::Exact, text, table, key, {}, core::search::NearMode::Any});
}

void FastWindow::Fast_La(const QString &text, const QString &table, const QString &key)
{
    runSearch({core::search::SearchKind::Affixes, text, table, key, {}, core::search::NearMode::Any});
}

void FastWindow::Fast_Taka(const QString &text1, const QString &table, const QString &key,
                           const QString &text2, core::search::NearMode mode)
{
    runSearch({core::search::SearchKind::Near, text1, table, key, text2, mode});
}

void FastWindow::opening()
{
    // openRunWindow is called only on a window's first search, so a later search on the same
    // window neither hides the dialogs again nor reopens the run window.
    if (m_opened)
        return;
    m_opened = true;
    // The dialogs are created hidden when missing: that opens the scope database.
    Q_EMIT dialogsHideRequested();
    openRunWindow();
}

void FastWindow::runSearch(const core::search::SearchRequest &request)
{
    Busy busy(*this);
    opening();
    // m_caller chooses the dialog that dialogRequested asks for when nothing is listed: the near
    // dialog after a Near search, the fast dialog after Exact or Affixes.
    m_caller = request.kind == core::search::SearchKind::Near ? core::search::DialogKind::Near
                                                              : core::search::DialogKind::Fast;
    if (request.kind == core::search::SearchKind::Near)
        setWindowTitle(QStringLiteral("شاشة البحث التقاربي"));
    // Set before the run, so rows chosen while it lists are highlighted; word2 is emptied for
    // other searches, so a previous near search's second word does not stay.
    selection().word1 = request.text;
    selection().word2 = request.kind == core::search::SearchKind::Near ? request.text2 : QString();
    showDocument();

    // The engine exists only inside the lambda, so it is destroyed before the outcome is handled.
    const core::search::RunOutcome outcome = runGuarded([&] {
        core::search::WordIndexEngine engine(*run(), *this, frame().yieldHost(), library().searchSources());
        return engine.run(request);
    });

    switch (outcome.end) {
    // The window was closed during the run: no message and no dialog request.
    case core::search::RunEnd::Closed:
        return;
    case core::search::RunEnd::Listed:
        showListed();
        return;
    case core::search::RunEnd::NoResult:
        ui::info(this, QStringLiteral("الكلمة المطلوبة غير موجودة ، يمكنك تجربة البحث المتقدم"),
                 QStringLiteral("ليس هناك نتائج"), ui::Icon::Information, true);
        break;
    case core::search::RunEnd::Failed:
        // An empty error text gives no message, but the window still closes and the dialog is
        // requested.
        if (!outcome.error.isEmpty())
            ui::info(this, outcome.error, QStringLiteral("خطأ"), ui::Icon::Critical, true);
        break;
    }
    // Reached only after NoResult or Failed, once the message has been shown.
    closeWindow();
    // Shown again modally; a whole new search may run from it before this returns.
    Q_EMIT dialogRequested(m_caller);
}

void FastWindow::Electronic_takh(const QString &text, int level)
{
    Busy busy(*this);
    opening();
    showDocument();
    m_caller = core::search::DialogKind::Fast;
    Q_EMIT takhrijLevelsEnabled(false);
    // The level items come back on every path, before any end message.
    bool levelsOff = true;
    // levelsOff makes this run once: it is called directly and again by the scope guard on every
    // exit, but it re-enables the items a single time.
    const auto levelsBack = [this, &levelsOff] {
        if (!levelsOff)
            return;
        levelsOff = false;
        Q_EMIT takhrijLevelsEnabled(true);
    };
    const auto guard = qScopeGuard(levelsBack);
    setWindowTitle(QStringLiteral("شاشة التخريج الآلي"));

    const QString noTakhrij = QStringLiteral("لم يتمكن البرنامج من الحصول على تخريج آلي للحديث");
    // With fewer than two key words no run starts, and the window closes after the message.
    const QStringList keys = core::search::takhrijKeys(text, level);
    if (keys.size() < 2) {
        ui::info(this, noTakhrij, QStringLiteral("ليس هناك تخريجا آليا"), ui::Icon::Information, true);
        levelsBack();
        closeWindow();
        return;
    }

    const core::search::RunOutcome outcome = runGuarded([&] {
        core::search::WordIndexEngine engine(*run(), *this, frame().yieldHost(), library().searchSources());
        // The scope comes from TakhrijScope, not from a table chosen in a dialog.
        return engine.takhrij(keys, core::search::TakhrijScope.toString());
    });
    // Called before the switch, so the level items are already back during the end messages; the
    // guard then finds nothing to do.
    levelsBack();

    switch (outcome.end) {
    case core::search::RunEnd::Closed:
        return;
    case core::search::RunEnd::Listed:
        showListed(QStringLiteral(" تم الانتهاء من التخريج الآلي "));
        return;
    case core::search::RunEnd::NoResult:
        ui::info(this, noTakhrij, QStringLiteral("ليس هناك تخريج آلي"), ui::Icon::Information, true);
        break;
    case core::search::RunEnd::Failed:
        if (!outcome.error.isEmpty())
            ui::info(this, outcome.error, QStringLiteral("خطأ"), ui::Icon::Critical, true);
        break;
    }
    // No dialog is shown again after a takhrij.
    closeWindow();
}

} // namespace search
