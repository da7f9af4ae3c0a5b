/*
 * Builds a fresh reader test environment before each test, removes it afterwards, and offers
 * helpers that open a reader and send keys or focus to its boxes. SetUp creates the folder, fake
 * platform, prompt hook, frame and library in that order, and TearDown releases them in reverse.
 * Each reader from open works over the fixture's library and frame, so it must not outlive
 * TearDown.
 */
#include "ReaderFixture.h"

#include "core/books/BookFixture.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

void ReaderTest::SetUp()
{
    folder = std::make_unique<TempProgramFolder>(false);
    fakes = std::make_unique<desktop::FakePlatform>(desktop::ScreenInfo::make(800, 600));
    prompts = std::make_unique<ui::PromptHook>();
    frame = std::make_unique<FakeFrame>();
    library = std::make_unique<core::books::Library>();
    library->db_books = fixtureBooks();
}

// Objects are released in the reverse of the order SetUp created them, so the library goes first
// and the folder last.
void ReaderTest::TearDown()
{
    library.reset();
    frame.reset();
    prompts.reset();
    fakes.reset();
    folder.reset();
}

Form1Ptr ReaderTest::open(const QString &table, std::optional<QVariant> id)
{
    auto r = std::make_unique<reader::Form1>(*library, *frame);
    const QString shortName = u"اسم "_s + table;
    // With an id the reader is placed on that record through After_search; without one,
    // Child_selectbook opens the table. The short name is the table name after a fixed prefix.
    const bool opened = id ? r->After_search(table, shortName, *id) : r->Child_selectbook(table, shortName);
    // A failed open only marks the test as failed, so the reader is still returned and the test
    // goes on.
    EXPECT_TRUE(opened) << table.toStdString();
    return r;
}

QString ReaderTest::shownId(const reader::Form1 &r)
{
    return r.ui().id->text();
}

QMdiSubWindow *ReaderTest::documentOf(const reader::Form1 &r)
{
    // Null when the reader's parent is not an MDI sub-window.
    return qobject_cast<QMdiSubWindow *>(r.parentWidget());
}

void ReaderTest::pressEnter(QWidget *box)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(box, &press);
}

void ReaderTest::focus(QWidget *box)
{
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(box, &in);
}
