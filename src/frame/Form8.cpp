/*
 * Reads the print file and either previews the report in a document window or prints it at once.
 * openReport reads the rows of print.mdb through PrintWork into a Report laid out with the reader
 * font. With quick print it hands that report to the print target and releases the window without
 * showing it; otherwise it adds the window to the frame's document area and fills the preview. The
 * tool bar built in the constructor drives the preview and the two output commands, and the
 * preview's pageChanged signal keeps the page label current through showPage. Every path that ends
 * the window goes through closeReport.
 */
#include "frame/Form8.h"

#include "core/printing/PrintWork.h"
#include "db/Error.h"
#include "frame/ReportView.h"
#include "platform/ProgramFolder.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QResizeEvent>
#include <QStandardPaths>
#include <QToolBar>

namespace frame {

namespace {

const QString kTitle = QStringLiteral("طباعة");

// The busy pointer of the opening, taken back before any message shows.
class BusyPointer final
{
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { restore(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
    // Guarded by m_on, so each setOverrideCursor is undone exactly once: the failure and
    // quick-print paths call this before a message or after printing, and the destructor then does
    // nothing more.
    void restore()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

// Messages go over whichever window is active: during the opening, and in quick print always, this
// widget is not yet shown.
QWidget *messageParent()
{
    return QApplication::activeWindow();
}

} // namespace

Form8::Form8(ui::Frame &frame, std::shared_ptr<ui::PrintTarget> printer, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_printer(std::move(printer))
{
    setObjectName(QStringLiteral("Form8"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(caption());
    buildViewer();
}

Form8::~Form8() = default;

QString Form8::caption()
{
    return QStringLiteral("عرض التقارير");
}

void Form8::buildViewer()
{
    m_viewer = new QWidget(this);
    m_viewer->setObjectName(QStringLiteral("CRViewer1"));

    m_preview = new ReportView(m_viewer);
    m_preview->setObjectName(QStringLiteral("preview"));
    connect(m_preview, &ReportView::pageChanged, this, &Form8::showPage);

    m_tools = new QToolBar(m_viewer);
    m_tools->setObjectName(QStringLiteral("tools"));
    m_tools->setLayoutDirection(Qt::RightToLeft);
    m_tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Each action is named from a Latin-1 literal, and its slot is connected with this window as
    // context, so the connection ends with the window.
    const auto add = [this](const char *name, const QString &text, const QString &tip, auto &&slot) {
        QAction *a = m_tools->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(tip);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    m_actions.print =
        add("print", QStringLiteral("طباعة"), QStringLiteral("طباعة التقرير"), [this] { printReport(); });
    m_actions.exportPdf = add("exportPdf", QStringLiteral("حفظ PDF"),
                              QStringLiteral("حفظ التقرير في ملف PDF"), [this] { exportPdf(); });
    m_tools->addSeparator();
    // Wraps a page-computing lambda in a slot that evaluates it when triggered, so the bounds use
    // the page current at the click. On page 1, previous gives max(1, 0) = 1; on page 5 of 5, next
    // gives min(5, 6) = 5.
    const auto go = [this](auto &&page) { return [this, page] { m_preview->setCurrentPage(page()); }; };
    m_actions.firstPage =
        add("firstPage", QStringLiteral("الأولى"), QStringLiteral("الصفحة الأولى"), go([] { return 1; }));
    m_actions.previousPage = add("previousPage", QStringLiteral("السابقة"), QStringLiteral("الصفحة السابقة"),
                                 go([this] { return std::max(1, m_preview->currentPage() - 1); }));
    // The label stands between the previous and next buttons, in the order the actions are added.
    m_pageLabel = new QLabel(m_tools);
    m_pageLabel->setObjectName(QStringLiteral("page"));
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_tools->addWidget(m_pageLabel);
    m_actions.nextPage =
        add("nextPage", QStringLiteral("التالية"), QStringLiteral("الصفحة التالية"),
            go([this] { return std::min(m_preview->pageCount(), m_preview->currentPage() + 1); }));
    m_actions.lastPage = add("lastPage", QStringLiteral("الأخيرة"), QStringLiteral("الصفحة الأخيرة"),
                             go([this] { return m_preview->pageCount(); }));
    m_tools->addSeparator();
    m_actions.zoomIn = add("zoomIn", QStringLiteral("تكبير"), QStringLiteral("تكبير العرض"),
                           [this] { m_preview->zoomIn(); });
    m_actions.zoomOut = add("zoomOut", QStringLiteral("تصغير"), QStringLiteral("تصغير العرض"),
                            [this] { m_preview->zoomOut(); });
    m_actions.fitWidth = add("fitWidth", QStringLiteral("ملء العرض"), QStringLiteral("الصفحة بعرض النافذة"),
                             [this] { m_preview->fitToWidth(); });
    m_actions.fitPage = add("fitPage", QStringLiteral("صفحة كاملة"),
                            QStringLiteral("الصفحة كاملة في النافذة"), [this] { m_preview->fitInView(); });
}

void Form8::showPage()
{
    const int pages = m_preview->pageCount();
    // With no pages the label is emptied rather than given a footer for a page count of 0.
    m_pageLabel->setText(pages > 0 ? ui::Report::pageFooter(m_preview->currentPage(), pages) : QString());
}

bool Form8::openReport(bool quickPrint)
{
    m_frame.clear_status();
    m_frame.setPanel(2, caption());
    m_frame.setMainCaption(ui::programTitle());
    BusyPointer busy;

    const QString file = platform::programFile(QStringLiteral("print.mdb"));
    try {
        // A db::Error thrown while reading leaves the window without a report. The pointer is
        // restored first so the message is not shown under the wait cursor, then the window
        // releases itself and reports that it did not stay open.
        const core::printing::PrintWork work(file);
        m_report.emplace(work.rows(), m_frame.readerFont());
    } catch (const db::Error &e) {
        busy.restore();
        ui::showFailure(messageParent(),
                        core::host::failureOf(QStringLiteral("تعذرت قراءة ملف الطباعة"), file, e), kTitle);
        closeReport();
        return false;
    }

    if (quickPrint) {
        // Quick print passes the active window and false, where the viewer's print button passes
        // this window and true.
        const ui::PrintTarget::Result result = m_printer->print(*m_report, messageParent(), false);
        busy.restore();
        tell(result, true);
        closeReport();
        // Never shown: the window the user printed from gets its status bar back.
        if (auto *document = dynamic_cast<ui::DocumentWindow *>(m_frame.activeDocument()))
            document->activate();
        return false;
    }

    // Only the preview path joins the document area, and the sub-window is then sized to the
    // area's whole viewport.
    m_sub = m_frame.addDocument(this);
    if (m_sub && m_sub->mdiArea())
        m_sub->setGeometry(m_sub->mdiArea()->viewport()->rect());
    // The pages must be set before fitToWidth and showPage, which read the page size and count
    // from them.
    m_preview->setPages(std::make_unique<ui::Report::Pages>(*m_report, ui::Report::pdfPageLayout()));
    m_preview->fitToWidth();
    showPage();
    return true;
}

// Rewrites the panel and caption that openReport wrote, whenever the frame makes this window
// active again.
void Form8::activate()
{
    m_frame.clear_status();
    m_frame.setPanel(2, caption());
    m_frame.setMainCaption(ui::programTitle());
}

// The tool bar takes its preferred height across the full width and the preview fills the rest,
// clamped at 0. A window 400 high with a bar 30 high gives the preview 370 from y 30.
void Form8::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_viewer->setGeometry(0, 0, width(), height());
    const int toolsHeight = m_tools->sizeHint().height();
    m_tools->setGeometry(0, 0, width(), toolsHeight);
    m_preview->setGeometry(0, toolsHeight, width(), std::max(0, height() - toolsHeight));
}

// Printed and Cancelled say nothing. With no printer, the quick-print text points to turning quick
// print off, and the viewer's text points to the PDF button.
void Form8::tell(ui::PrintTarget::Result result, bool quick)
{
    switch (result) {
    case ui::PrintTarget::Result::Printed:
    case ui::PrintTarget::Result::Cancelled:
        return;
    case ui::PrintTarget::Result::NoPrinter:
        ui::info(messageParent(),
                 quick ? QStringLiteral("لم تتم الطباعة ، لا توجد طابعة مثبتة على هذا الجهاز . لمعاينة "
                                        "التقرير أو حفظه في ملف PDF ألغ اختيار الطباعة السريعة من قائمة "
                                        "خدمات البرنامج ثم اطبع من جديد")
                       : QStringLiteral("لم تتم الطباعة ، لا توجد طابعة مثبتة على هذا الجهاز . يمكنك حفظ "
                                        "التقرير في ملف بزر «حفظ PDF»"),
                 kTitle, ui::Icon::Information);
        return;
    case ui::PrintTarget::Result::Failed:
        ui::showFailure(
            messageParent(),
            {QStringLiteral("تعذرت الطباعة على الطابعة"), {}, core::host::FailureNumber::Printer, {}},
            kTitle);
        return;
    }
}

void Form8::printReport()
{
    if (!m_report)
        return;
    tell(m_printer->print(*m_report, this, true), false);
}

bool Form8::exportPdf()
{
    if (!m_report)
        return false;
    // The Documents folder is used when it exists, otherwise the home folder.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    QString path =
        ui::saveFileName(this, QStringLiteral("حفظ التقرير في ملف PDF"),
                         QDir(folder).filePath(QStringLiteral("تقرير.pdf")), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return false;
    // A name typed without a suffix gets .pdf, so "report" becomes "report.pdf", while
    // "report.txt" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    if (!m_report->writePdf(path)) {
        ui::showFailure(
            this,
            {QStringLiteral("تعذر حفظ التقرير في الملف"), path, core::host::FailureNumber::FileAccess, {}},
            kTitle);
        return false;
    }
    return true;
}

void Form8::closeReport()
{
    // Once in the area, the window is released by closing its sub-window. It was never added after
    // a failed read or a quick print, so it hides and deletes itself later; deleteLater defers
    // this until openReport, still running on this object, has returned.
    if (m_sub) {
        m_sub->close();
        return;
    }
    hide();
    deleteLater();
}

} // namespace frame
