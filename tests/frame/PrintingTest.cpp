/*
 * Tests the printing path end to end. A `frame::Windows` runs over a `FakeFrame` and the small
 * book library, with a `TestPrinter` that writes PDF files in place of a printer. `print_hadith`
 * or the reader's print button writes rows into print.mdb through `PrintWork`. Then either a
 * `Form8` report window opens or, when the quick flag is set at that moment, the report is printed
 * at once. The tests read print.mdb back, and check the prompts, the status panels and the windows
 * left in the MDI area. Last come tests on the real main window after start-up, and on
 * `ReportView`'s scrolling on its own.
 */
#include "FrameFixture.h"

#include "core/books/BookCursor.h"
#include "core/books/BookFixture.h"
#include "core/books/Library.h"
#include "core/printing/PrintWork.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "frame/Form8.h"
#include "frame/ReportView.h"
#include "frame/Startup.h"
#include "frame/Windows.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "reader/Form1.h"
#include "reader/ReaderDesign.h"
#include "support/FakeFrame.h"
#include "ui/Report.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using frame::Form8;

namespace {

void flushDeletes()
{
    // Runs the deletes queued by deleteLater, so a QPointer to a closed or replaced window reads
    // null afterwards; tests call this before checking what windows are left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The refusal text and title are compared exactly against the message `print_hadith` shows when
// nothing can be printed.
const QString kRefusal = u"لا يمكن إجراء العملية الحالية ، تأكد من اختيار وعرض نص "_s;
const QString kRefusalTitle = u"لم تتم العملية"_s;

std::string show(const QString &s)
{
    // Converting to std::string makes gtest print readable text when a comparison of Arabic
    // strings fails.
    return s.toStdString();
}

// The report windows in the document area.
QList<Form8 *> reportWindows(QMdiArea &area)
{
    // Keeps only sub-windows whose widget is a Form8, so reader windows in the same area are
    // skipped.
    QList<Form8 *> out;
    for (QMdiSubWindow *sub : area.subWindowList()) {
        if (auto *w = qobject_cast<Form8 *>(sub->widget()))
            out << w;
    }
    return out;
}

// A printer that writes PDF files, or that is not installed.
class TestPrinter final : public ui::PrintTarget
{
public:
    // Forwards to a PdfPrintTarget. When `installed` is false it answers NoPrinter without calling
    // the PDF target, so `prints` and `pages` stay as they were.
    explicit TestPrinter(const QString &path) : m_pdf(path) {}
    Result print(const ui::Report &report, QWidget *parent, bool choose) override
    {
        if (!installed)
            return Result::NoPrinter;
        const Result result = m_pdf.print(report, parent, choose);
        // The counters are copied from the inner target after each print, so they hold its totals,
        // not the count of calls to this wrapper.
        prints = m_pdf.prints;
        pages = m_pdf.pages;
        return result;
    }
    QString path() const { return m_pdf.path(); }

    bool installed = true;
    int prints = 0;
    int pages = 0;

private:
    ui::PdfPrintTarget m_pdf;
};

// The wiring of printing on a main-window stand-in, over the small library of
// the book tests; reports go to a PDF file instead of a printer.
class PrintingTest : public testing::Test
{
protected:
    // Gives the library the fixture books and routes every print of this window set to the PDF
    // target.
    void SetUp() override
    {
        library.db_books = fixtureBooks();
        windows.printing().setPrintTarget(target);
    }
    // Deferred deletes run here, while the fixture's members are still alive, rather than after
    // them.
    void TearDown() override { flushDeletes(); }

    std::vector<core::printing::PrintRow> printed() const
    {
        // Reopens print.mdb and reads its rows, that is, what the latest print wrote there.
        return core::printing::PrintWork(folder.file(u"print.mdb"_s)).rows();
    }

    TempProgramFolder folder{false};
    desktop::FakePlatform fakes{desktop::ScreenInfo::make(800, 600)};
    ui::PromptHook prompts;
    core::books::Library library;
    FakeFrame frame;
    // The quick-print option is a lambda over `quick`, so it is read at each print rather than at
    // construction; tests flip `quick` between prints.
    frame::Windows windows{library, frame, &frame.window,
                           frame::MenuOptions{{}, {}, [this] { return quick; }}};
    // Shared, so the test keeps reading `prints` and `pages` after handing the target to printing.
    std::shared_ptr<TestPrinter> target = std::make_shared<TestPrinter>(folder.file(u"printed.pdf"_s));
    // Declared after `windows`, which is fine because the lambda only reads it when called, after
    // the fixture is built.
    bool quick = false;
};

} // namespace

TEST_F(PrintingTest, ReaderPrintButtonPreviewsTheShownRecord)
{
    windows.selectbook(u"kutub"_s, u"الكتب"_s);
    QPointer<reader::Form1> r = windows.reader();
    ASSERT_TRUE(r);
    QAction *print = r->actions().iprint;
    ASSERT_TRUE(print->isEnabled());
    const QString shown = r->shownText();
    print->trigger();

    ASSERT_TRUE(prompts.messages().empty());
    QPointer<Form8> report = windows.printing().report();
    ASSERT_TRUE(report);
    EXPECT_TRUE(report->isVisible());
    EXPECT_EQ(reportWindows(*frame.area), QList<Form8 *>{report.data()});
    EXPECT_EQ(report->windowTitle(), u"عرض التقارير"_s);
    EXPECT_EQ(frame.panel(2), u"عرض التقارير"_s);
    EXPECT_EQ(frame.caption(), u"مكتبة الزمركي "_s);

    // Record 1 of kutub: its chain above the text as the reader shows it.
    const std::vector<core::printing::PrintRow> rows = printed();
    ASSERT_EQ(rows.size(), 1u);
    // The reader's record 1 prints as its chain, a blank line, then exactly the text the reader
    // was showing.
    EXPECT_EQ(show(rows[0].hadith), show(u"حدثنا مالك\n\n"_s + shown));
    EXPECT_EQ(show(rows[0].pag), "المرجع : الكتب");
    EXPECT_EQ(show(rows[0].part), "الجزء والصفحة : 1 / 5");
    ASSERT_TRUE(report->report());
    EXPECT_EQ(report->report()->rows(), rows);
    EXPECT_EQ(report->preview()->pageCount(), 1);
    EXPECT_EQ(show(report->pageLabel()->text()), "صفحة 1 من 1");
    EXPECT_EQ(report->viewer()->geometry(), report->rect()); // the viewer fills the window

    // The reader's recordset was neither closed nor moved.
    ASSERT_TRUE(r);
    // Still on record 1, and the next button still moves to record 2, so printing did not close or
    // move the reader's recordset.
    EXPECT_EQ(r->book()->current().id, u"1"_s);
    r->actions().inext->trigger();
    EXPECT_EQ(r->book()->current().id, u"2"_s);
}

TEST_F(PrintingTest, OneRecordIsRefusedWithoutTextOrReference)
{
    auto rs = db::Recordset::table(*library.db_books, u"kutub"_s);
    struct Case
    {
        const db::Recordset *rs;
        QString ref;
        QString text;
    };
    // Three cases: an empty reference, an empty text and a null recordset; each one alone is
    // enough to refuse.
    const Case cases[] = {
        {rs.get(), {}, u"نص"_s}, {rs.get(), u"الكتب"_s, {}}, {nullptr, u"الكتب"_s, u"نص"_s}};
    for (const Case &c : cases) {
        prompts.clear();
        EXPECT_FALSE(windows.printing().print_hadith(c.rs, c.ref, c.text, nullptr));
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text, kRefusal);
        EXPECT_EQ(prompts.messages()[0].title, kRefusalTitle);
        EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
        // Each refusal gives exactly one critical, right-to-left message with the fixed text and
        // title.
        EXPECT_TRUE(prompts.messages()[0].rightToLeft);
    }
    EXPECT_FALSE(windows.printing().report());
    // Refusal happens before anything is written, so print.mdb is never created.
    EXPECT_FALSE(QFile::exists(folder.file(u"print.mdb"_s)));
}

TEST_F(PrintingTest, QuickPrintPrintsAtOnceAndLeavesNoWindow)
{
    quick = true;
    windows.selectbook(u"kutub"_s, u"الكتب"_s);
    QPointer<reader::Form1> r = windows.reader();
    ASSERT_TRUE(r);
    // Taken before printing, to show that a quick print leaves the reader's panel text in place.
    const QString readerPanel = frame.panel(2);
    r->actions().iprint->trigger();
    flushDeletes();
    EXPECT_TRUE(prompts.messages().empty());
    // One print of one page reached the PDF, and after the deferred deletes no report window
    // remains.
    EXPECT_EQ(target->prints, 1);
    EXPECT_EQ(target->pages, 1);
    EXPECT_TRUE(QFile::exists(target->path()));
    EXPECT_FALSE(windows.printing().report());
    EXPECT_TRUE(reportWindows(*frame.area).isEmpty());
    // The report window was never seen: the reader's status bar is back.
    EXPECT_EQ(frame.panel(2), readerPanel);
    EXPECT_EQ(frame.caption(), u"مكتبة الزمركي "_s);
    EXPECT_EQ(printed().size(), 1u);
}

TEST_F(PrintingTest, WithoutAPrinterTheUserIsToldAndNothingIsLost)
{
    // With no printer, `print_hadith` still returns true because the rows were written; only the
    // printing itself fails.
    target->installed = false;
    quick = true;
    auto rs = db::Recordset::table(*library.db_books, u"kutub"_s);
    EXPECT_TRUE(windows.printing().print_hadith(rs.get(), u"الكتب"_s, u"نص"_s, nullptr));
    flushDeletes();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.contains(u"لا توجد طابعة"_s));
    EXPECT_EQ(prompts.messages()[0].title, u"طباعة"_s);
    // In quick mode the failure leaves no window at all in the area.
    EXPECT_TRUE(frame.area->subWindowList().isEmpty());
    EXPECT_EQ(printed().size(), 1u); // the print table keeps the rows

    // From the preview the report window stays open.
    quick = false;
    prompts.clear();
    ASSERT_TRUE(windows.printing().print_hadith(rs.get(), u"الكتب"_s, u"نص"_s, nullptr));
    ASSERT_TRUE(windows.printing().report());
    // From the preview the same failure shows the message, but the report window stays visible.
    windows.printing().report()->actions().print->trigger();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_TRUE(prompts.messages()[0].text.contains(u"لا توجد طابعة"_s));
    EXPECT_TRUE(windows.printing().report() && windows.printing().report()->isVisible());
}

TEST_F(PrintingTest, ListedResultsPrintInListOrderAndASecondPrintReplacesTheWindow)
{
    auto rs = db::Recordset::table(*library.db_books, u"wahid"_s);
    // A first report window, so the listed print below has one to replace.
    ASSERT_TRUE(windows.printing().print_hadith(rs.get(), u"الواحد"_s, u"أ"_s, nullptr));
    QPointer<Form8> first = windows.printing().report();
    ASSERT_TRUE(first);

    // Four listed entries, with kutub 99 absent from the table. Three rows print, in list order:
    // kutub 3, wahid 2, kutub 1.
    const std::vector<core::printing::PrintListed> listed{
        {u"kutub"_s, u"3"_s, u"الكتب"_s},
        {u"kutub"_s, u"99"_s, u"الكتب"_s}, // gone since it was listed
        {u"wahid"_s, u"2"_s, u"الواحد"_s},
        {u"kutub"_s, u"1"_s, u"الكتب"_s},
    };
    EXPECT_TRUE(windows.printing().print_hadith(listed, nullptr));
    flushDeletes();
    EXPECT_TRUE(prompts.messages().empty());
    // After the deferred deletes the first window is gone, and exactly one report window is left.
    EXPECT_FALSE(first);
    ASSERT_TRUE(windows.printing().report());
    EXPECT_EQ(reportWindows(*frame.area), QList<Form8 *>{windows.printing().report()});

    const std::vector<core::printing::PrintRow> rows = windows.printing().report()->report()->rows();
    ASSERT_EQ(rows.size(), 3u);
    // Each row's expected text comes from its own record; row 2 is kutub 1, with its chain and
    // text joined by a single line break.
    EXPECT_EQ(show(rows[0].hadith), "\nالعلم نور والعلم حياة وفي العلم شفاء");
    EXPECT_EQ(show(rows[1].pag), "المرجع : الواحد");
    EXPECT_EQ(show(rows[2].hadith), "حدثنا مالك\nأولثانثالث");
    EXPECT_EQ(rows, printed());

    // Nothing left to print: refused, and no report window.
    EXPECT_FALSE(windows.printing().print_hadith({{u"kutub"_s, u"99"_s, u"الكتب"_s}}, nullptr));
    flushDeletes();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, kRefusal);
    EXPECT_TRUE(reportWindows(*frame.area).isEmpty());
}

TEST_F(PrintingTest, PreviewCommands)
{
    std::vector<core::printing::PrintListed> listed;
    // `i % 6 + 1` cycles through ids 1 to 6 (i=0 gives 1, i=6 gives 1 again), and 40 rows fill
    // more than one page.
    for (int i = 0; i < 40; ++i)
        listed.push_back({u"kutub"_s, QString::number(i % 6 + 1), u"الكتب"_s});
    ASSERT_TRUE(windows.printing().print_hadith(listed, nullptr));
    Form8 *report = windows.printing().report();
    ASSERT_TRUE(report);
    const int pages = report->preview()->pageCount();
    ASSERT_GT(pages, 1);
    EXPECT_EQ(report->pageLabel()->text(), ui::Report::pageFooter(1, pages));
    report->actions().nextPage->trigger();
    EXPECT_EQ(report->preview()->currentPage(), 2);
    EXPECT_EQ(report->pageLabel()->text(), ui::Report::pageFooter(2, pages));
    report->actions().lastPage->trigger();
    EXPECT_EQ(report->preview()->currentPage(), pages);
    // Next on the last page stays there, and previous on the first page stays on page 1.
    report->actions().nextPage->trigger();
    EXPECT_EQ(report->preview()->currentPage(), pages);
    report->actions().firstPage->trigger();
    report->actions().previousPage->trigger();
    EXPECT_EQ(report->preview()->currentPage(), 1);
    const qreal zoom = report->preview()->zoom();
    report->actions().zoomIn->trigger();
    EXPECT_GT(report->preview()->zoom(), zoom);
    // Wider than the view, a sheet shows its right side, where the lines begin.
    QScrollBar *across = report->preview()->horizontalScrollBar();
    ASSERT_GT(across->maximum(), 0);
    EXPECT_EQ(across->value(), across->maximum());
    EXPECT_EQ(report->preview()->currentPage(), 1);

    // The print button prints every page.
    report->actions().print->trigger();
    EXPECT_EQ(target->prints, 1);
    EXPECT_EQ(target->pages, pages);

    // PDF export: a name without suffix gets ".pdf"; a cancelled dialog writes nothing.
    prompts.queueFileName(folder.file(u"تقرير"_s));
    EXPECT_TRUE(report->exportPdf());
    EXPECT_TRUE(QFile::exists(folder.file(u"تقرير.pdf"_s)));
    EXPECT_FALSE(report->exportPdf());
    prompts.queueFileName(folder.file(u"no/such/folder/x.pdf"_s));
    EXPECT_FALSE(report->exportPdf());
    ASSERT_FALSE(prompts.messages().empty());
    EXPECT_EQ(prompts.messages().back().text, u"تعذر حفظ التقرير في الملف : x.pdf\nرقم الخطأ : 75"_s);
    EXPECT_EQ(prompts.messages().back().icon, ui::Icon::Critical);
}

TEST_F(PrintingTest, ActivationWritesTheCaptionIntoPanelTwo)
{
    auto rs = db::Recordset::table(*library.db_books, u"kutub"_s);
    ASSERT_TRUE(windows.printing().print_hadith(rs.get(), u"الكتب"_s, u"نص"_s, nullptr));
    QMdiSubWindow *reportSub = frame.area->currentSubWindow();
    ASSERT_TRUE(reportSub && reportSub->widget() == windows.printing().report());
    windows.selectbook(u"wahid"_s, u"الواحد"_s);
    frame.area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(windows.reader()->parentWidget()));
    // Lets the activation handlers run before the panels are read.
    QCoreApplication::processEvents();
    EXPECT_NE(frame.panel(2), u"عرض التقارير"_s);

    // Panel 3 and the caption are set by hand first, so the test proves that activating the report
    // clears panel 3 and rewrites the caption.
    frame.setPanel(3, u"حديث رقم : 1"_s);
    frame.setMainCaption(u"x"_s);
    frame.area->setActiveSubWindow(reportSub);
    QCoreApplication::processEvents();
    EXPECT_EQ(frame.panel(2), u"عرض التقارير"_s);
    EXPECT_EQ(frame.panel(3), QString());
    EXPECT_EQ(frame.caption(), u"مكتبة الزمركي "_s);
}

// The report is set in the reader font of the moment: name, size and italic;
// not its bold, in the report's font nor in the text the preview shows.
TEST_F(PrintingTest, TheReportTakesTheReaderFont)
{
    auto rs = db::Recordset::table(*library.db_books, u"kutub"_s);
    // Two fonts that differ in name, size and the other two fields, so each check can tell them
    // apart.
    const core::layout::ReaderFont fonts[] = {{u"Amiri"_s, 20, 0, 1}, {u"DejaVu Serif"_s, 11, 1, 0}};
    for (const core::layout::ReaderFont &font : fonts) {
        SCOPED_TRACE(font.font_size);
        frame.font = font;
        ASSERT_TRUE(windows.printing().print_hadith(rs.get(), u"الكتب"_s, u"نص"_s, nullptr));
        ASSERT_TRUE(windows.printing().report() && windows.printing().report()->report());
        const QFont &shown = windows.printing().report()->report()->font();
        EXPECT_EQ(shown.family(), font.font_name);
        EXPECT_EQ(shown.pointSize(), font.font_size);
        // The report takes name, size and italic from the reader font, and is never bold, whatever
        // the reader font's bold.
        EXPECT_EQ(shown.italic(), font.font_italic != 0);
        EXPECT_FALSE(shown.bold());
        const ui::Report::Pages *pages = windows.printing().report()->preview()->pages();
        ASSERT_TRUE(pages);
        // The first block is the row's heading; the block after it holds the text, and none of its
        // fragments may be bold.
        const QTextBlock text = pages->document().begin().next(); // below the row's heading
        ASSERT_TRUE(text.isValid() && !text.text().isEmpty());
        for (auto it = text.begin(); !it.atEnd(); ++it)
            EXPECT_FALSE(it.fragment().charFormat().font().bold()) << show(it.fragment().text());
    }
}

// Each print first compacts a print file that earlier prints left large.
TEST_F(PrintingTest, APrintCompactsALargePrintFile)
{
    // One print creates print.mdb. The window is then closed and its deferred delete run before
    // the file is filled by hand.
    auto rs = db::Recordset::table(*library.db_books, u"kutub"_s);
    ASSERT_TRUE(windows.printing().print_hadith(rs.get(), u"الكتب"_s, u"نص"_s, nullptr));
    windows.printing().report()->closeReport();
    flushDeletes();
    {
        const auto db = db::Database::open(folder.file(u"print.mdb"_s));
        db::Transaction tr(*db);
        // 1400 rows of 2000 characters are inserted in one transaction and then all deleted. The
        // file is left with no rows but still above CompactThreshold.
        const QString big(2000, QChar(u'ب'));
        for (int i = 0; i < 1400; ++i)
            db->exec(u"insert into hadith (hadith) values (?)"_s, {big});
        tr.commit();
        db->exec(u"delete from hadith"_s);
    }
    ASSERT_GT(QFileInfo(folder.file(u"print.mdb"_s)).size(), core::printing::PrintWork::CompactThreshold);

    ASSERT_TRUE(windows.printing().print_hadith(rs.get(), u"الكتب"_s, u"نص"_s, nullptr));
    // The next print compacts the file below 100,000 bytes, and still writes its one row.
    EXPECT_LT(QFileInfo(folder.file(u"print.mdb"_s)).size(), 100'000);
    EXPECT_EQ(printed().size(), 1u);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(PrintingTest, DamagedPrintFileIsReportedAndKept)
{
    QFile f(folder.file(u"print.mdb"_s));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 2048 bytes of 'x' form no readable database, so writing to print.mdb fails.
    f.write(QByteArray(2048, 'x'));
    f.close();
    auto rs = db::Recordset::table(*library.db_books, u"kutub"_s);
    EXPECT_FALSE(windows.printing().print_hadith(rs.get(), u"الكتب"_s, u"نص"_s, nullptr));
    ASSERT_EQ(prompts.messages().size(), 1u);
    // The message names only the file, never its folder, and is followed by an error number; no
    // report window opens.
    EXPECT_TRUE(prompts.messages()[0].text.startsWith(
        u"لم تتم الطباعة ، تعذرت الكتابة في ملف الطباعة : print.mdb\nرقم الخطأ : 3049\n"_s));
    EXPECT_FALSE(prompts.messages()[0].text.contains(folder.path()));
    EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
    EXPECT_FALSE(windows.printing().report());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The damaged file is left byte for byte as it was.
    EXPECT_EQ(f.readAll(), QByteArray(2048, 'x'));
}

namespace {

// The real main window on the sample library, through the whole start-up.
class MainWindowPrintTest : public FrameTest
{
protected:
    void SetUp() override
    {
        // Each test starts from the sample library with the shipped settings written before its
        // window is created.
        FrameTest::SetUp();
        useSampleLibrary();
        writeSettings(*folder, shippedSettings());
    }
    // A member, so the single-instance lock lives as long as the test.
    std::unique_ptr<platform::SingleInstance> lock;
};

} // namespace

TEST_F(MainWindowPrintTest, QuickPrintIsTheMenuItemAtTheMomentOfPrinting)
{
    auto w = newWindow();
    lock = std::make_unique<platform::SingleInstance>(platform::programFolder());
    frame::Startup startup(*w, frame::Startup::Options{0});
    ASSERT_EQ(startup.run(nullptr, *lock), frame::Startup::Outcome::Ready);
    // Set after start-up, so this target replaces whatever target start-up installed.
    auto target = std::make_shared<TestPrinter>(folder->file(u"printed.pdf"_s));
    w->windows().printing().setPrintTarget(target);

    w->selectbook(u"bukhari_s"_s, u"البخاري"_s);
    reader::Form1 *r = w->windows().reader();
    ASSERT_TRUE(r);
    QAction *print = r->actions().iprint;
    // With the quick-print menu item unchecked, the first print opens a preview and nothing
    // reaches the printer.
    print->trigger();
    ASSERT_TRUE(w->windows().printing().report());
    EXPECT_EQ(target->prints, 0);

    // Checking the item just before the next print is enough: that print goes straight to the
    // target, and the earlier preview is replaced and then closed.
    w->menu().iqprint->setChecked(true);
    print->trigger();
    flushDeletes();
    EXPECT_EQ(target->prints, 1);
    EXPECT_FALSE(w->windows().printing().report());
    EXPECT_TRUE(reportWindows(w->area()).isEmpty()); // the earlier preview was replaced, then closed
    EXPECT_TRUE(prompts->messages().empty());
}

TEST(ReportViewTest, FittedSheetsFollowTheViewAndANarrowedViewKeepsTheLinesStart)
{
    std::vector<core::printing::PrintRow> rows;
    // 30 rows give more than one page, so the vertical scroll bar is needed.
    for (int i = 0; i < 30; ++i)
        rows.push_back({u"حدثنا مالك عن نافع عن ابن عمر"_s, u" "_s, u"المرجع : الكتب"_s, u" "_s, u" "_s});
    const ui::Report report(rows, {u"Amiri"_s, 16, 0, 0});
    frame::ReportView view;
    view.setPages(std::make_unique<ui::Report::Pages>(report, ui::Report::pdfPageLayout()));
    ASSERT_GT(view.pageCount(), 1);
    QScrollBar *across = view.horizontalScrollBar();
    const auto settle = [&view](int width, int height) {
        view.resize(width, height);
        QCoreApplication::processEvents(); // the scroll bars show or hide from the event queue
        QCoreApplication::processEvents();
    };

    // Fitted before the window has its size, as the report window opens:
    // once shown, the sheet fits beside the vertical scroll bar.
    view.fitToWidth();
    view.show();
    for (const int width : {700, 420, 900}) {
        SCOPED_TRACE(width);
        settle(width, 500);
        EXPECT_TRUE(view.verticalScrollBar()->isVisible());
        EXPECT_EQ(across->maximum(), 0);
        EXPECT_FALSE(across->isVisible());
        // The sheet's width in pixels, derived from the zoom and the screen's dpi, must stay above
        // 80% of the viewport width, so fitting did not shrink it far.
        EXPECT_GT(view.zoom() * 8.27 * view.logicalDpiX(), view.viewport()->width() * 0.8);
    }

    // Zoomed by the user, the sheet is wider than the view: narrowing or
    // widening the view keeps its right side, where the lines begin, in sight.
    view.setZoom(view.zoom() * 2);
    const qreal zoom = view.zoom();
    for (const int width : {600, 380, 800}) {
        SCOPED_TRACE(width);
        settle(width, 500);
        EXPECT_EQ(view.zoom(), zoom);
        ASSERT_GT(across->maximum(), 0);
        EXPECT_EQ(across->value(), across->maximum());
    }
    // A view scrolled away from the right keeps its distance from the right.
    across->setValue(across->maximum() - 50);
    settle(500, 500);
    EXPECT_EQ(across->maximum() - across->value(), 50);
}
