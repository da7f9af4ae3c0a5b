#include "FrameFixture.h"

#include "core/books/Library.h"
#include "core/search/ResultListing.h"
#include "core/search/ResultSetStore.h"
#include "core/search/SearchTypes.h"
#include "dialogs/Form6.h"
#include "dialogs/Form7.h"
#include "dialogs/tablee.h"
#include "frame/Form8.h"
#include "frame/Startup.h"
#include "frame/Windows.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "reader/Form1.h"
#include "search/FastWindow.h"
#include "search/Sfile.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;
using frame::MainWindow;
using search::ResultWindow;
using search::Sfile;

namespace {

const QString kLoaded = u"النتائج المحفوظة = "_s;

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QAction *button(ResultWindow &w, const char *key)
{
    return w.findChild<QAction *>(QString::fromLatin1(key));
}

QList<Sfile *> viewers(QMdiArea &area)
{
    QList<Sfile *> out;
    for (QMdiSubWindow *sub : area.subWindowList()) {
        if (auto *v = qobject_cast<Sfile *>(sub->widget()))
            out << v;
    }
    return out;
}

QStringList listed(const dialogs::tablee &t)
{
    QStringList out;
    for (int i = 0; i < t.tabl->count(); ++i)
        out << t.tabl->item(i)->text();
    return out;
}

// In the chooser shown by `show`, loads the set `name`. Returns whether the chooser showed.
bool loadFromChooser(const std::function<void()> &show, const QString &name)
{
    return whileModal(show, [&](QWidget *shown) {
        auto *t = qobject_cast<dialogs::tablee *>(shown);
        ASSERT_NE(t, nullptr);
        const QList<QListWidgetItem *> items = t->tabl->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        t->tabl->setCurrentItem(items.first());
        t->Command1->click();
    });
}

// Two Qur'an results of the sample library, as a saved set holds them.
std::vector<core::search::ResultRow> quranRows(const QString &first)
{
    std::vector<core::search::ResultRow> rows;
    for (int i = 1; i <= 2; ++i) {
        core::search::ResultRow r;
        r.number = i;
        r.extract = first + u" "_s + QString::number(i);
        r.title = u"القرآن الكريم"_s;
        r.id = QString::number(i);
        r.table = u"quran"_s;
        rows.push_back(r);
    }
    return rows;
}

// The real main window on the sample library, through the whole start-up.
class SavedResultsTest : public FrameTest
{
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        useSampleLibrary();
        writeSettings(*folder, shippedSettings());
        window = newWindow();
        lock = std::make_unique<platform::SingleInstance>(platform::programFolder());
        frame::Startup startup(*window, frame::Startup::Options{0});
        ASSERT_EQ(startup.run(nullptr, *lock), frame::Startup::Outcome::Ready);
    }
    void TearDown() override
    {
        window.reset();
        flushDeletes();
        FrameTest::TearDown();
    }
    frame::Windows &windows() { return window->windows(); }
    void saveSet(const QString &name, const std::vector<core::search::ResultRow> &rows)
    {
        core::search::ResultSetStore(folder->file(u"result.mdb"_s), core::books::secret(u"result"_s))
            .save(name, rows, u"الإنسان"_s, {});
    }

    std::unique_ptr<MainWindow> window;
    std::unique_ptr<platform::SingleInstance> lock;
};

} // namespace

// What a new user does: a search's results saved, reopened from the menu,
// a hit opened in a reader, printed, and the set deleted.
TEST_F(SavedResultsTest, ASearchIsSavedReopenedOpenedAndDeleted)
{
    windows().runSearch({core::search::SearchKind::Exact,
                         u"الإنسان"_s,
                         u"quran_only"_s,
                         {},
                         {},
                         core::search::NearMode::Any});
    QPointer<search::FastWindow> fast = windows().fast();
    ASSERT_TRUE(fast);
    const int results = fast->grid().results();
    ASSERT_GT(results, 0);

    // The engine window's search button: the dialog that started its run.
    QWidget *dialog = catchModal([&] { button(*fast, "isearch")->trigger(); });
    EXPECT_TRUE(qobject_cast<dialogs::Form6 *>(dialog));

    const QString name = u"آيات الإنسان"_s;
    prompts->queueInput(name);
    button(*fast, "isave")->trigger();
    ASSERT_EQ(prompts->messages().size(), 2u);
    EXPECT_EQ(prompts->messages()[1].text, u"تم الحفظ بنجاح"_s);
    button(*fast, "iclose")->trigger();
    prompts->clear();

    // The menu item "تحميل نتائج بحث محفوظة" loads it into the viewer.
    QAction *isfile = window->menu().isfile;
    ASSERT_TRUE(isfile->isEnabled());
    EXPECT_TRUE(loadFromChooser([isfile] { isfile->trigger(); }, name));
    QPointer<Sfile> viewer = windows().savedViewer();
    ASSERT_TRUE(viewer);
    EXPECT_EQ(viewers(window->area()), QList<Sfile *>{viewer.data()});
    EXPECT_EQ(viewer->grid().results(), results);
    EXPECT_EQ(viewer->grid().text(0, core::search::ColumnWord1), u"الإنسان"_s);
    EXPECT_TRUE(window->sbr().isPanelVisible(5));
    EXPECT_EQ(window->sbr().text(3), kLoaded + QString::number(results));
    EXPECT_EQ(window->sbr().text(2), u"نتائج بحث محفوظة"_s);
    EXPECT_TRUE(prompts->messages().empty());

    // A hit shown, then opened in a reader at its record.
    viewer->chooseRow(core::search::FirstResultRow);
    const QString id = viewer->grid().text(0, core::search::ColumnId);
    EXPECT_EQ(viewer->ui().id->text(), id);
    button(*viewer, "ifull")->trigger();
    ASSERT_TRUE(windows().reader());
    EXPECT_EQ(windows().reader()->book_table, u"quran"_s);
    EXPECT_EQ(windows().reader()->ui().id->text(), id);

    // Every listed hit printed: the report window opens.
    prompts->queueAnswer(ui::Answer::Yes);
    button(*viewer, "iprint")->trigger();
    EXPECT_TRUE(windows().printing().report());
    ASSERT_EQ(prompts->messages().size(), 1u); // the print question only

    // The set deleted from the chooser; the viewer keeps showing it.
    prompts->clear();
    prompts->queueAnswer(ui::Answer::Yes);
    EXPECT_TRUE(whileModal([isfile] { isfile->trigger(); },
                           [](QWidget *shown) {
                               auto *t = qobject_cast<dialogs::tablee *>(shown);
                               ASSERT_NE(t, nullptr);
                               t->Command3->click();
                               EXPECT_TRUE(listed(*t).isEmpty());
                               EXPECT_TRUE(t->isVisible());
                               t->Command2->click();
                           }));
    EXPECT_TRUE(viewer);
    EXPECT_TRUE(core::search::ResultSetStore(folder->file(u"result.mdb"_s), core::books::secret(u"result"_s))
                    .names()
                    .isEmpty());

    // Nothing saved any more: only the message.
    prompts->clear();
    EXPECT_FALSE(whileModal([isfile] { isfile->trigger(); }, [](QWidget *) {}));
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].text, u"ليس هناك ملفات محفوظة سابقا"_s);
}

// Each load replaces the viewer: one at a time, the old one released.
TEST_F(SavedResultsTest, EachLoadReplacesTheViewer)
{
    saveSet(u"الأولى"_s, quranRows(u"أ"_s));
    saveSet(u"الثانية"_s, {quranRows(u"ب"_s).at(0)});
    EXPECT_TRUE(loadFromChooser([this] { windows().showSavedResults(window.get()); }, u"الأولى"_s));
    QPointer<Sfile> first = windows().savedViewer();
    ASSERT_TRUE(first);
    EXPECT_EQ(window->sbr().text(3), kLoaded + u"2"_s);

    EXPECT_TRUE(loadFromChooser([this] { windows().showSavedResults(window.get()); }, u"الثانية"_s));
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    QPointer<Sfile> second = windows().savedViewer();
    ASSERT_TRUE(second);
    EXPECT_EQ(viewers(window->area()), QList<Sfile *>{second.data()});
    EXPECT_EQ(second->grid().results(), 1);
    EXPECT_EQ(window->sbr().text(3), kLoaded + u"1"_s);
    // The new viewer starts with no chosen row: the first next shows row 2.
    EXPECT_EQ(second->selection().cur_row, 0);
    button(*second, "dnext")->trigger();
    EXPECT_EQ(second->selection().cur_row, core::search::FirstResultRow);

    // Closed by the user: forgotten, and the next load makes a new one.
    button(*second, "iclose")->trigger();
    EXPECT_FALSE(windows().savedViewer());
    flushDeletes();
    EXPECT_TRUE(second.isNull());
}

// The viewer's own search button opens a dialog whose saved-results button
// loads another set: the viewer is replaced while its handler is on the
// stack, hidden at once and deleted only once that handler has returned.
TEST_F(SavedResultsTest, TheViewerIsReplacedFromItsOwnSearchButton)
{
    saveSet(u"الأولى"_s, quranRows(u"أ"_s));
    saveSet(u"الثانية"_s, {quranRows(u"ب"_s).at(0)});
    ASSERT_TRUE(loadFromChooser([this] { windows().showSavedResults(window.get()); }, u"الأولى"_s));
    QPointer<Sfile> first = windows().savedViewer();
    ASSERT_TRUE(first);
    first->chooseRow(core::search::FirstResultRow);
    ASSERT_TRUE(windows().searchDialogs().searchForm().isEmpty());

    bool replacedInside = false;
    bool dialogWasFast = false;
    const bool shown =
        whileModal([&] { button(*first, "isearch")->trigger(); },
                   [&](QWidget *dialog) {
                       // No dialog chosen: the fast one.
                       auto *fast = qobject_cast<dialogs::Form6 *>(dialog);
                       dialogWasFast = fast != nullptr;
                       ASSERT_NE(fast, nullptr);
                       EXPECT_TRUE(loadFromChooser([fast] { fast->tabl->click(); }, u"الثانية"_s));
                       EXPECT_FALSE(fast->isVisible()); // hidden before the chooser showed
                       // Still alive beneath its own handler, but closed and out of the main window.
                       flushDeletes();
                       ASSERT_TRUE(first);
                       replacedInside =
                           first->isClosed() && !first->isVisible() && windows().savedViewer() != first;
                       EXPECT_EQ(viewers(window->area()).size(), 1);
                   });
    EXPECT_TRUE(shown);
    EXPECT_TRUE(dialogWasFast);
    EXPECT_TRUE(replacedInside);
    QApplication::processEvents();
    flushDeletes();
    EXPECT_TRUE(first.isNull());
    QPointer<Sfile> second = windows().savedViewer();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->grid().results(), 1);
    EXPECT_EQ(viewers(window->area()), QList<Sfile *>{second.data()});

    // With the near dialog chosen, the viewer's search button opens it.
    windows().searchDialogs().setSearchForm(u"form7"_s);
    QWidget *near = catchModal([&] { button(*second, "isearch")->trigger(); });
    EXPECT_TRUE(qobject_cast<dialogs::Form7 *>(near));
}

TEST_F(SavedResultsTest, TheDialogsButtonWithoutASetShowsOnlyTheMessage)
{
    bool chooserShown = true;
    EXPECT_TRUE(whileModal([this] { windows().searchDialogs().showDialog(core::search::DialogKind::Fast); },
                           [&](QWidget *dialog) {
                               auto *fast = qobject_cast<dialogs::Form6 *>(dialog);
                               ASSERT_NE(fast, nullptr);
                               ASSERT_TRUE(fast->tabl->isEnabled());
                               chooserShown = whileModal([fast] { fast->tabl->click(); }, [](QWidget *) {});
                               EXPECT_FALSE(fast->isVisible());
                           }));
    EXPECT_FALSE(chooserShown);
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, u"لا توجد ملفات"_s);
    EXPECT_FALSE(windows().savedViewer());
}
