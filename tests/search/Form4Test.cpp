/*
 * Tests Form4, the advanced search result window, over the sample library opened in a temporary
 * program folder with a fake frame. The fixture sets the dialog's criteria to the first scope and
 * counts each window's listed and dialogRequested signals. It builds the expected hits on its own
 * by running referenceScan book by book over the scope table. One test checks that a successful
 * run lists exactly those rows and stays open. The other walks through runs that end with no rows,
 * an unreadable scope, a stop or a close, checking the messages and whether the advanced dialog is
 * asked for again.
 */
#include "search/Form4.h"

#include "core/books/Library.h"
#include "core/host/YieldHost.h"
#include "core/search/AdvancedScan.h"
#include "core/search/ResultModel.h"
#include "core/search/RunControl.h"
#include "core/search/SearchTypes.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "support/FakeFrame.h"
#include "support/TempProgramFolder.h"
#include "ui/Prompts.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;
using core::search::ScanCriteria;
using search::Form4;

namespace {

// The sample library opened as the program opens it, with the advanced
// dialog's criteria on its first scope.
class Form4Test : public testing::Test
{
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempProgramFolder>();
        library = std::make_unique<core::books::Library>();
        library->open_database();
        lists = library->load_magal();
        frame = std::make_unique<FakeFrame>();

        criteria.either = true;
        criteria.scopeIndex = 0;
        // at(0) needs the sample to have at least one scope in the lists load_magal returned.
        criteria.scopeTable = lists.scopeTables.at(0);
    }
    void TearDown() override
    {
        // The frame goes first, and the deferred deletes it leaves run while the library still
        // exists. The library then goes before the folder that holds its files.
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        library.reset();
        folder.reset();
    }

    // A new advanced-search window; what it asks of the main window is
    // recorded. It lives until the deferred deletes after its closing.
    QPointer<Form4> newWindow()
    {
        // Returned as a QPointer, so a test can see the window vanish after the deferred deletes.
        QPointer<Form4> w = new Form4(*library, *frame);
        QObject::connect(w, &Form4::listed, w, [this] { ++listed; });
        QObject::connect(w, &Form4::dialogRequested, w, [this, w](core::search::DialogKind kind) {
            shown.push_back(kind);
            messagesWhenShown = prompts.messages().size();
            // w is a QPointer copy and is tested before use. It records whether the window had
            // already closed when it asked for the dialog.
            closedWhenShown = w && w->isClosed() && !w->isVisible();
        });
        return w;
    }
    // The rows of the plain query over every book of the scope, numbered on.
    std::vector<core::search::ResultRow> expectedRows()
    {
        std::vector<core::search::ResultRow> rows;
        // fromDialog converts the same criteria the window is given, so both sides scan with equal
        // settings.
        const ScanCriteria c = ScanCriteria::fromDialog(criteria);
        db::Statement scope(*library->db_magal,
                            u"select Name from "_s + criteria.scopeTable + u" order by rowid"_s);
        while (scope.step()) {
            const QString table = scope.text(0);
            QString title = table;
            db::Statement st(*library->db_books, u"select Short from allbooks where secret = ?"_s);
            st.bind(1, table);
            // The title is Short from allbooks when the book is listed there, and the table name
            // otherwise. The quran table always gets its fixed title.
            if (st.step())
                title = st.text(0);
            if (table == u"quran")
                title = u"القرآن الكريم"_s;
            for (core::search::ResultRow r :
                 core::search::referenceScan(*library->db_books, table, title, c)) {
                // Numbers run on across books, from 1 over the whole list, not from 1 in each
                // book.
                r.number = static_cast<qint32>(rows.size() + 1);
                rows.push_back(r);
            }
        }
        return rows;
    }

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<core::books::Library> library;
    core::books::MagalLists lists;
    std::unique_ptr<FakeFrame> frame;
    ui::PromptHook prompts;
    core::search::AdvancedCriteria criteria;
    std::vector<core::search::DialogKind> shown;
    size_t messagesWhenShown = 0;
    bool closedWhenShown = false;
    int listed = 0;
};

TEST_F(Form4Test, ListsEveryHitAndStaysOpen)
{
    criteria.txt1 = u"الله"_s;
    criteria.atakh = u"صحيح"_s;
    // exact makes word1 the search text with a blank on each side, as checked below.
    criteria.exact = true;
    QPointer<Form4> w = newWindow();
    w->openAndSearch(criteria);
    ASSERT_TRUE(w);

    const std::vector<core::search::ResultRow> want = expectedRows();
    ASSERT_FALSE(want.empty());
    ASSERT_EQ(w->grid().results(), int(want.size()));
    for (int i = 0; i < int(want.size()); ++i) {
        const std::optional<core::search::ResultRow> row = w->grid().result(i);
        ASSERT_TRUE(row) << i;
        EXPECT_EQ(*row, want[size_t(i)]) << i;
    }

    EXPECT_EQ(w->objectName(), u"Form4"_s);
    EXPECT_EQ(w->windowTitle(), u"شاشة نتائج البحث "_s);
    EXPECT_TRUE(w->isVisible()); // it shows itself
    EXPECT_EQ(frame->area->subWindowList().size(), 1);
    EXPECT_EQ(w->selection().word1, u" الله "_s);
    EXPECT_TRUE(w->run()->stopped);
    // res_count runs one past the number of rows listed.
    EXPECT_EQ(w->run()->res_count, int(want.size()) + 1);
    EXPECT_FALSE(w->ui().actions.dstop->isEnabled());
    EXPECT_FALSE(w->ui().actions.dpause->isEnabled());
    EXPECT_EQ(frame->panel(2), u" تم الانتهاء من عملية البحث "_s);
    EXPECT_EQ(frame->panel(5), u"عدد النتائج =  "_s + QString::number(want.size()));
    EXPECT_TRUE(frame->sbr().isPanelVisible(5));
    EXPECT_EQ(listed, 1); // the advanced dialog is hidden and emptied
    EXPECT_TRUE(shown.empty());
    EXPECT_TRUE(prompts.messages().empty());

    w->closeWindow();
    EXPECT_TRUE(frame->area->subWindowList().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

struct EndCase
{
    const char *name;
    QString txt1;
    QString scopeTable;
    int stopAtYield;             // 0: never
    int closeAtYield;            // 0: never
    std::vector<QString> titles; // the messages, in order
    // Whether the advanced dialog is asked for again once the window has closed.
    bool dialogBack;
};

TEST_F(Form4Test, EndsWithoutResults)
{
    const QString noResult = u"  ليس هناك نتائج "_s;
    const QString stop = u"إيقاف البحث "_s;
    const std::vector<EndCase> cases = {
        {"nothing found", u"نص لا يوجد في أي كتاب"_s, QString(), 0, 0, {noResult}, true},
        {"apostrophe", u"'"_s, QString(), 0, 0, {noResult}, true},
        {"missing scope", u"الله"_s, u"no_such_scope"_s, 0, 0, {u"خطأ"_s}, true},
        {"empty scope", u"الله"_s, u"temp_empty"_s, 0, 0, {u"خطأ"_s}, true},
        {"stop before the first row", u"الله"_s, QString(), 1, 0, {stop, noResult}, true},
        {"closed during the run", u"الله"_s, QString(), 0, 3, {}, false},
    };
    for (const EndCase &c : cases) {
        SCOPED_TRACE(c.name);
        prompts.clear();
        shown.clear();
        listed = 0;
        closedWhenShown = false;
        criteria.txt1 = c.txt1;
        // An empty scopeTable in a case means the sample's first scope.
        criteria.scopeTable = c.scopeTable.isEmpty() ? lists.scopeTables.at(0) : c.scopeTable;
        // temp_empty is made again for its case, so the scope table exists but names no books.
        if (c.scopeTable == u"temp_empty") {
            library->db_magal->exec(u"DROP TABLE IF EXISTS temp_empty"_s);
            library->db_magal->exec(u"CREATE TABLE temp_empty (Name TEXT)"_s);
        }
        QPointer<Form4> w = newWindow();
        core::host::ScriptedYieldHost host;
        host.onYield = [&](int n) {
            if (n == c.stopAtYield)
                w->STOP_PRO();
            if (n == c.closeAtYield)
                w->closeWindow();
        };
        // The scripted host is attached only for this run and detached before the next case builds
        // a new one on the stack.
        frame->host = &host;
        w->openAndSearch(criteria);
        frame->host = nullptr;

        ASSERT_EQ(prompts.messages().size(), c.titles.size());
        for (size_t i = 0; i < c.titles.size(); ++i)
            EXPECT_EQ(prompts.messages()[i].title, c.titles[i]);
        // The no-result text is checked when that message comes last, including after a stop.
        // Other titled messages are scope errors.
        if (!c.titles.empty() && c.titles.back() == noResult) {
            const ui::Message &m = prompts.messages().back();
            EXPECT_EQ(m.text,
                      u" لا توجد نتائج ، تأكد من استخدامك الطريقة الصحيحة أو أعد البحث بكلمات أخرى"_s);
            EXPECT_EQ(m.icon, ui::Icon::Information);
            EXPECT_FALSE(m.rightToLeft);
        } else if (!c.titles.empty()) {
            // A scope that cannot be read is named, with the error's number.
            const ui::Message &m = prompts.messages().back();
            // Only the start is compared, because the error's number and details follow it.
            EXPECT_TRUE(
                m.text.startsWith(u"تعذر فتح نطاق البحث "_s + c.scopeTable + u" : magal.mdb\nرقم الخطأ : "_s))
                << m.text.toStdString();
            EXPECT_EQ(m.icon, ui::Icon::Critical);
            EXPECT_TRUE(m.rightToLeft);
        }
        // The window closes; the advanced dialog comes back after the message.
        ASSERT_TRUE(w);
        EXPECT_TRUE(w->isClosed());
        EXPECT_TRUE(frame->area->subWindowList().isEmpty());
        EXPECT_EQ(listed, 0);
        if (c.dialogBack) {
            ASSERT_EQ(shown, std::vector<core::search::DialogKind>{core::search::DialogKind::Advanced});
            // A count equal to the number of titles means the dialog came back only after every
            // message.
            EXPECT_EQ(messagesWhenShown, c.titles.size());
            EXPECT_TRUE(closedWhenShown);
        } else {
            // A window closed during its run ends without bringing the dialog back.
            EXPECT_TRUE(shown.empty());
        }
        // The window survives until this flush, since it was asserted alive above.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(w.isNull());
    }
}

} // namespace
