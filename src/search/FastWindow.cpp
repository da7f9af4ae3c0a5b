#include "search/FastWindow.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Workspace.h"
#include "frame/shared/DesignLayout.h"
#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/Services.h"
#include "frame/shared/StatusBar.h"
#include "frame/shared/YieldHost.h"
#include "platform/ProgramFolder.h"

#include <QTableView>
#include <QTimer>

#include <exception>

namespace search {

namespace {

constexpr int kCountDelayMs = 40;

std::function<IndexSources()> &sourcesOverride()
{
    static std::function<IndexSources()> sources;
    return sources;
}

void setPanel(int index, const QString &text)
{
    if (shared::StatusBar *sbr = shared::mainFrame().sbr)
        sbr->setText(index, text);
}

FastWindow *newFastWindow()
{
    auto *w = new FastWindow;
    shared::module1().gFast = w;
    return w;
}

} // namespace

FastWindow::FastWindow(QWidget *parent) : ResultWindow(resultWindowDesign(ResultVariant::Fast), parent) {}

FastWindow::~FastWindow() = default;

void FastWindow::setSourcesForTests(std::function<IndexSources()> sources)
{
    sourcesOverride() = std::move(sources);
}

void FastWindow::Fast_mot(const QString &text, const QString &table, const QString &key)
{
    runSearch({SearchKind::Exact, text, table, key, {}, shared::NearMode::Any}, shared::DialogKind::Fast);
}

void FastWindow::Fast_La(const QString &text, const QString &table, const QString &key)
{
    runSearch({SearchKind::Affixes, text, table, key, {}, shared::NearMode::Any}, shared::DialogKind::Fast);
}

void FastWindow::Fast_Taka(const QString &text1, const QString &table, const QString &key,
                           const QString &text2, shared::NearMode mode)
{
    runSearch({SearchKind::Near, text1, table, key, text2, mode}, shared::DialogKind::Near);
}

void FastWindow::opening()
{
    if (m_opened)
        return;
    m_opened = true;
    // The dialogs are created hidden when missing: that opens the scope database.
    try {
        if (const auto &hide = shared::searchHub().hideFastAndNear)
            hide();
    } catch (const std::exception &) {
        // ignored, as the old opening did
    }
    if (!shared::module1().no_rescale)
        shared::fit_screen(this, 0);
    run()->closing = false;
    setFonts();
    ui().gridTitles(design());
    ui().Flexg->viewport()->update();
    shared::setMainCaption(design().mainCaption);
    if (shared::StatusBar *sbr = shared::mainFrame().sbr) {
        sbr->setPanelVisible(5, true);
        sbr->setFontSize(design().statusFontSize);
    }
}

void FastWindow::runSearch(const SearchRequest &request, shared::DialogKind caller)
{
    Busy busy(*this);
    opening();
    m_caller = caller;
    if (request.kind == SearchKind::Near)
        setWindowTitle(QStringLiteral("شاشة البحث التقاربي"));
    selection().word1 = request.text;
    selection().word2 = request.kind == SearchKind::Near ? request.text2 : QString();
    showDocument();

    const IndexSources sources = sourcesOverride() ? sourcesOverride()() : programSources();
    WordIndexEngine engine(*run(), *this, shared::defaultYieldHost(), sources);
    const RunOutcome outcome = engine.run(request);

    switch (outcome.end) {
    case RunEnd::Closed:
        return;
    case RunEnd::Listed:
        grid().commitPending();
        showCount();
        setPanel(2, QStringLiteral(" تم الانتهاء من عملية البحث "));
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
    if (const auto &show = shared::searchHub().showDialog)
        show(m_caller);
}

void FastWindow::searchingBook(const QString &title)
{
    setPanel(2, QStringLiteral("البحث في : ") + title);
}

void FastWindow::appendRows(const QStringList &rows, qint32 lastNumber)
{
    grid().appendRows(rows);
    // The count is drawn with the rows (see ResultModel): one label update
    // every few hundredths of a second instead of one per row.
    m_count = lastNumber;
    if (!m_countPosted) {
        m_countPosted = true;
        QTimer::singleShot(kCountDelayMs, this, &FastWindow::showCount);
    }
}

void FastWindow::showCount()
{
    m_countPosted = false;
    if (!isClosed() && m_count > 0)
        setPanel(5, QStringLiteral("عدد النتائج =  ") + QString::number(m_count));
}

IndexSources programSources()
{
    IndexSources s;
    const shared::Module1 &m = shared::module1();
    s.books = m.db_books;
    s.magal = m.db_magal;
    s.openWords = []() -> std::shared_ptr<db::Database> {
        const QString path = platform::programFile(QStringLiteral("words.dll"));
        const QString password = shared::secret(QStringLiteral("words"));
        if (shared::module1().ws_main)
            return shared::module1().ws_main->openDatabase(path, password);
        return db::Connections::open(path, password);
    };
    return s;
}

void registerResultWindows()
{
    shared::SearchHub &hub = shared::searchHub();
    hub.fastExact = [](const QString &text, const QString &table, const QString &key) {
        newFastWindow()->Fast_mot(text, table, key);
    };
    hub.fastAffixes = [](const QString &text, const QString &table, const QString &key) {
        newFastWindow()->Fast_La(text, table, key);
    };
    hub.fastNear = [](const QString &text, const QString &table, const QString &key, const QString &text2,
                      shared::NearMode mode) { newFastWindow()->Fast_Taka(text, table, key, text2, mode); };
    shared::services().newFast = [] { return static_cast<QWidget *>(newFastWindow()); };
}

} // namespace search
