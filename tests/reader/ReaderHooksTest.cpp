/*
 * Tests the hooks that reader::registerHooks installs. shared::selectbook and shared::open_reader
 * each open a new reader and record it in module1().gReader. A table that is not a book gives one
 * message and leaves no reader. Readers placed in an MDI area rewrite the status bar when
 * activated and close from their toolbar.
 */
#include "ReaderFixture.h"

#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Services.h"
#include "frame/shared/StatusBar.h"
#include "reader/ReaderDesign.h"
#include "reader/ReaderHooks.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using reader::Form1;

namespace {

class ReaderHooksTest : public ReaderTest
{
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        // The hooks are registered only after the base fixture has made the library and frame.
        reader::registerHooks();
    }

    // Null when gReader holds nothing or holds something other than a Form1.
    static Form1 *lastReader() { return qobject_cast<Form1 *>(shared::module1().gReader.data()); }
    // Runs pending deleteLater requests now, so a closed or discarded reader is really gone before
    // it is checked.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

} // namespace

TEST_F(ReaderHooksTest, BookMenusAndOpenReaderOpenNewReaders)
{
    QWidget *w = shared::selectbook(u"kutub"_s, u"الكتب"_s);
    ASSERT_TRUE(w);
    // From here the test owns the reader, so it is deleted when the test ends.
    std::unique_ptr<Form1> first(lastReader());
    ASSERT_EQ(first.get(), w);
    EXPECT_EQ(first->book_table, u"kutub"_s);
    EXPECT_EQ(first->refText(), u"الكتب"_s);
    EXPECT_EQ(first->ui().id->text(), u"1"_s);

    // The id is given as text here, while the stale-table case passes a number.
    EXPECT_TRUE(shared::open_reader(u"4"_s, u"kutub"_s, u"الكتب"_s));
    std::unique_ptr<Form1> second(lastReader());
    ASSERT_TRUE(second);
    EXPECT_NE(second.get(), first.get());
    EXPECT_EQ(second->ui().id->text(), u"4"_s);
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(ReaderHooksTest, AStaleTableGetsAMessageAndNoReader)
{
    // Round 0 goes through selectbook and round 1 through open_reader with a missing table. Both
    // must show exactly the notABook message.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        prompts->clear();
        if (i == 0)
            shared::selectbook(u"yatim"_s, u"x"_s);
        else
            shared::open_reader(3, u"gone"_s, u"x"_s);
        ASSERT_EQ(prompts->messages().size(), 1u);
        EXPECT_EQ(prompts->messages().front().text, reader::notABook().text);
        // Only after pending deletions run can gReader be checked. It must then be null, so no
        // reader for the bad table survives.
        flushDeletes();
        EXPECT_EQ(shared::module1().gReader, nullptr);
    }
}

TEST_F(ReaderHooksTest, ReadersInTheFrameActivateAndClose)
{
    auto *area = new QMdiArea(mainWindow.get());
    auto *layout = new QVBoxLayout(mainWindow.get());
    layout->addWidget(area);
    layout->addWidget(sbr);
    mainWindow->resize(1000, 700);
    mainWindow->show();
    shared::MainFrame &f = shared::mainFrame();
    // Each reader goes into a sub-window that deletes itself on close, so closing a reader also
    // removes it from the area's list.
    f.addDocument = [area](QWidget *w) {
        QMdiSubWindow *sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return sub;
    };
    f.activeDocument = [area]() -> QWidget * {
        QMdiSubWindow *sub = area->activeSubWindow();
        return sub ? sub->widget() : nullptr;
    };

    QPointer<Form1> a = qobject_cast<Form1 *>(shared::selectbook(u"kutub"_s, u"الكتب"_s));
    QPointer<Form1> b = qobject_cast<Form1 *>(shared::selectbook(u"wahid"_s, u"الواحد"_s));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(area->subWindowList().size(), 2);
    // Status pane 2 shows the latest reader's name and its position as record over count. wahid
    // shows 1 of 1, and the kutub title shows 1 of 5.
    EXPECT_EQ(sbr->text(2), u"الواحد   1 \\ 1"_s);
    EXPECT_EQ(a->parentWidget()->windowTitle(), u"الكتب   1 \\ 5  - حديث رقم : 1 "_s);

    // The pane is overwritten first, so the next check proves that activating a reader rewrote it.
    sbr->setText(2, u"x"_s);
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(a->parentWidget()));
    EXPECT_EQ(sbr->text(2), u"الكتب   1 \\ 5"_s);
    EXPECT_EQ(mainWindow->windowTitle(), shared::programTitle());

    a->button(u"Toolbar3", u"iclose")->trigger();
    flushDeletes();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(area->subWindowList().size(), 1);
    // Deleting b's sub-window also deletes b as its child, so no window is left after the test.
    delete b->parentWidget();
}
