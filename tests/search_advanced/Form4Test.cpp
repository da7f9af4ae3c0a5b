/*
 * Tests the advanced search's results window by driving it through the search hub. SetUp opens a
 * temporary program folder and the databases and installs a five-panel status bar. It also
 * replaces the hub's callbacks with lambdas that count calls and record which dialogs come back.
 * TearDown puts the saved callbacks back. search() starts a run and returns the window only while
 * it still exists. expectedRows() rebuilds the wanted rows independently through referenceScan, so
 * the grid can be compared line by line. One test covers a run that finds rows and stays open; the
 * other covers runs that end with none.
 */
#include "search/Form4.h"

#include "db/Database.h"
#include "db/Statement.h"
#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/Services.h"
#include "frame/shared/StatusBar.h"
#include "frame/shared/YieldHost.h"
#include "search/ResultModel.h"
#include "search/RunControl.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using search::AdvancedRow;
using search::Form4;
using search::ScanCriteria;

namespace {

class Form4Test : public testing::Test
{
protected:
    void SetUp() override
    {
        shared::resetModule1();
        search::BookTextCache::instance().clear();
        m_folder = std::make_unique<TempProgramFolder>();
        shared::open_database();
        m_lists = shared::load_magal();
        // The hub and hideAdvanced are saved before they are overwritten, because the lambdas
        // below capture this and must not outlive the fixture; TearDown restores both.
        m_savedHub = shared::searchHub();
        m_savedHideAdvanced = shared::services().hideAdvanced;
        m_status = std::make_unique<shared::StatusBar>(
            std::vector<shared::StatusBar::PanelDesign>{{QStringLiteral("exit"), QStringLiteral("خروج")},
                                                        {QStringLiteral("p2"), {}},
                                                        {QStringLiteral("p3"), {}},
                                                        {QStringLiteral("p4"), {}},
                                                        {QStringLiteral("p5"), {}, false}});
        // The main frame keeps a raw pointer into the fixture, so TearDown clears it before
        // m_status is destroyed.
        shared::mainFrame().sbr = m_status.get();

        search::registerAdvancedSearch();
        auto &hub = shared::searchHub();
        hub.advancedCriteria = [this] { return criteria; };
        hub.showDialog = [this](shared::DialogKind kind) {
            shown.push_back(kind);
            // Records how many messages were already posted when the dialog came back, so a test
            // can check that it returned only after every message.
            messagesWhenShown = prompts.messages().size();
        };
        hub.hideFastAndNear = [this] { ++hiddenFastAndNear; };
        hub.clearAdvancedTexts = [this] { ++cleared; };
        shared::services().hideAdvanced = [this] { ++hiddenAdvanced; };
        // Each message stores the window as it stands at that moment in a QPointer, so a test can
        // later check that the window was deleted.
        prompts.onMessage = [this](const shared::Message &) { window = shared::module1().gForm4.data(); };

        criteria.either = true;
        criteria.scopeIndex = 0;
        criteria.scopeTable = m_lists.scopeTables.at(0);
    }
    void TearDown() override
    {
        shared::setDefaultYieldHost(nullptr);
        // Windows closed through deferred deletion are destroyed here, before the status bar and
        // module state they ran against are reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        shared::mainFrame().sbr = nullptr;
        m_status.reset();
        shared::searchHub() = m_savedHub;
        shared::services().hideAdvanced = m_savedHideAdvanced;
        search::BookTextCache::instance().clear();
        shared::resetModule1();
        m_folder.reset();
    }

    // Runs an advanced search as the dialog's start does; returns the window while it lives.
    Form4 *search()
    {
        shared::searchHub().advancedSearch();
        // The cast on the guarded pointer gives nullptr when the run already closed its window,
        // for example when nothing was found.
        return qobject_cast<Form4 *>(shared::module1().gForm4.data());
    }
    // Walks the scope table's rows in rowid order. Each book's title comes from allbooks.Short,
    // falls back to the table name, and is fixed for quran. Rows are numbered across tables, so
    // two hits in the first table and one in the second are numbered 1, 2, 3.
    std::vector<AdvancedRow> expectedRows()
    {
        std::vector<AdvancedRow> rows;
        const ScanCriteria c = ScanCriteria::fromDialog(criteria);
        db::Statement scope(*shared::module1().db_magal, QStringLiteral("select Name from ") +
                                                             criteria.scopeTable +
                                                             QStringLiteral(" order by rowid"));
        while (scope.step()) {
            const QString table = scope.text(0);
            QString title = table;
            db::Statement st(*shared::module1().db_books,
                             QStringLiteral("select Short from allbooks where secret = ?"));
            st.bind(1, table);
            if (st.step())
                title = st.text(0);
            if (table == u"quran")
                title = QStringLiteral("القرآن الكريم");
            for (AdvancedRow r : search::referenceScan(*shared::module1().db_books, table, title, c)) {
                // Overwrites the scan's own number with the running count over all tables.
                r.number = QString::number(rows.size() + 1);
                rows.push_back(r);
            }
        }
        return rows;
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    shared::MagalLists m_lists;
    std::unique_ptr<shared::StatusBar> m_status;
    shared::PromptHook prompts;
    shared::AdvancedCriteria criteria;
    std::vector<shared::DialogKind> shown;
    size_t messagesWhenShown = 0;
    int hiddenFastAndNear = 0;
    int cleared = 0;
    int hiddenAdvanced = 0;
    // Becomes null by itself once the widget is deleted.
    QPointer<QWidget> window;

private:
    shared::SearchHub m_savedHub;
    std::function<void()> m_savedHideAdvanced;
};

TEST_F(Form4Test, ListsEveryHitAndStaysOpen)
{
    criteria.txt1 = QStringLiteral("الله");
    criteria.atakh = QStringLiteral("صحيح");
    criteria.exact = true;
    Form4 *w = search();
    ASSERT_NE(w, nullptr);

    const std::vector<AdvancedRow> want = expectedRows();
    ASSERT_FALSE(want.empty());
    ASSERT_EQ(w->grid().results(), int(want.size()));
    for (int i = 0; i < int(want.size()); ++i)
        EXPECT_EQ(w->grid().rowText(search::FirstResultRow + i), want[size_t(i)].line()) << i;

    EXPECT_EQ(w->objectName(), QStringLiteral("Form4"));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("شاشة نتائج البحث "));
    EXPECT_TRUE(w->isVisible());     // it shows itself
    EXPECT_EQ(hiddenFastAndNear, 0); // and leaves the fast and near dialogs alone
    EXPECT_EQ(w->selection().word1, QStringLiteral(" الله "));
    EXPECT_TRUE(w->run()->stopped);
    // A finished run is expected to leave res_count one past the row count, for example 13 after
    // 12 rows.
    EXPECT_EQ(w->run()->res_count, int(want.size()) + 1);
    EXPECT_FALSE(w->ui().button(QStringLiteral("dstop"))->isEnabled());
    EXPECT_FALSE(w->ui().button(QStringLiteral("dpause"))->isEnabled());
    EXPECT_EQ(m_status->text(2), QStringLiteral(" تم الانتهاء من عملية البحث "));
    EXPECT_EQ(m_status->text(5), QStringLiteral("عدد النتائج =  ") + QString::number(want.size()));
    EXPECT_TRUE(m_status->isPanelVisible(5));
    // A successful run hides the advanced dialog and clears its texts exactly once each, and
    // brings no dialog back.
    EXPECT_EQ(hiddenAdvanced, 1);
    EXPECT_EQ(cleared, 1);
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(prompts.messages().empty());

    w->closeWindow();
    // Checked without flushing events, so closeWindow must clear gForm4 at once.
    EXPECT_TRUE(shared::module1().gForm4.isNull());
}

// One way a run can end without rows. titles are the expected message titles, and dialogBack says
// whether the advanced dialog should be shown again.
struct EndCase
{
    const char *name;
    QString txt1;
    QString scopeTable;
    int stopAtYield;             // 0: never
    int closeAtYield;            // 0: never
    std::vector<QString> titles; // the messages, in order
    bool dialogBack;
};

TEST_F(Form4Test, EndsWithoutResults)
{
    const QString noResult = QStringLiteral("  ليس هناك نتائج ");
    const QString stop = QStringLiteral("إيقاف البحث ");
    const std::vector<EndCase> cases = {
        {"nothing found", QStringLiteral("نص لا يوجد في أي كتاب"), QString(), 0, 0, {noResult}, true},
        {"apostrophe", QStringLiteral("'"), QString(), 0, 0, {noResult}, true},
        {"missing scope", QStringLiteral("الله"), QStringLiteral("no_such_scope"), 0, 0, {noResult}, true},
        {"stop before the first row", QStringLiteral("الله"), QString(), 1, 0, {stop, noResult}, true},
        {"closed during the run", QStringLiteral("الله"), QString(), 0, 3, {}, false},
    };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded state is reset for each case, because the cases share one fixture.
        prompts.clear();
        shown.clear();
        cleared = 0;
        criteria.txt1 = c.txt1;
        // An empty scopeTable in a case means the first scope from the lists.
        criteria.scopeTable = c.scopeTable.isEmpty() ? m_lists.scopeTables.at(0) : c.scopeTable;
        shared::ScriptedYieldHost host;
        // The window is looked up at every yield because an earlier yield may already have closed
        // it.
        host.onYield = [&](int n) {
            auto *w = qobject_cast<Form4 *>(shared::module1().gForm4.data());
            if (!w)
                return;
            if (n == c.stopAtYield)
                w->STOP_PRO();
            if (n == c.closeAtYield)
                w->closeWindow();
        };
        shared::setDefaultYieldHost(&host);
        window = nullptr;
        search();
        // The host lives on the stack, so it is unset before anything later can yield through it.
        shared::setDefaultYieldHost(nullptr);

        // The stop case expects two messages, the stop title followed by the no-result one;
        // closing during the run expects none.
        ASSERT_EQ(prompts.messages().size(), c.titles.size());
        for (size_t i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ(prompts.messages()[i].title, c.titles[i]);
        if (!c.titles.empty()) {
            const shared::Message &m = prompts.messages().back();
            EXPECT_EQ(
                m.text,
                QStringLiteral(" لا توجد نتائج ، تأكد من استخدامك الطريقة الصحيحة أو أعد البحث بكلمات أخرى"));
            EXPECT_EQ(m.icon, shared::Icon::Information);
            EXPECT_FALSE(m.rightToLeft);
        }
        // The window closes; the advanced dialog comes back after the message.
        EXPECT_TRUE(shared::module1().gForm4.isNull());
        // No case that ends without rows clears the advanced texts.
        EXPECT_EQ(cleared, 0);
        if (c.dialogBack) {
            ASSERT_EQ(shown, std::vector<shared::DialogKind>{shared::DialogKind::Advanced});
            // messagesWhenShown equal to the title count shows that the dialog came back after the
            // last message.
            EXPECT_EQ(messagesWhenShown, c.titles.size());
        } else {
            EXPECT_TRUE(shown.empty());
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // In the closed case no message ever set window, so it stays null from the reset above.
        EXPECT_TRUE(window.isNull());
    }
}

} // namespace
