#pragma once

#include "core/layout/ReaderFont.h"
#include "core/printing/PrintWork.h"

#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QString>

#include <memory>
#include <vector>

class QPagedPaintDevice;
class QPainter;
class QTextBlock;
class QTextDocument;
class QWidget;

namespace ui {

// The report over table `hadith` of print.mdb: one block per printed row
// (reference, part and page, number, the text, the takhrij), right to left
// in the reader font, with the program's title above and the page number
// below every page. Laid out as paragraphs, never as a table, so that it
// really reads from the right.
class Report final
{
public:
    Report(std::vector<core::printing::PrintRow> rows, const core::layout::ReaderFont &font);

    const std::vector<core::printing::PrintRow> &rows() const { return m_rows; }
    // The reader font's name, size and italic; its bold is not applied.
    const QFont &font() const { return m_font; }

    // The body of the report, unpaginated.
    std::unique_ptr<QTextDocument> document() const;

    // The page of the preview and of PDF files: A4 with 15 mm margins.
    static QPageLayout pdfPageLayout();
    static QString pageFooter(int page, int pages);

    // The report laid out in pages of one layout. The layout is made once,
    // at a fixed resolution, and every device paints it scaled, so that the
    // preview, a PDF file and a printer break the pages alike. Each text is
    // painted directly, never recorded and replayed, so that it keeps its
    // right-to-left order.
    class Pages final
    {
    public:
        Pages(const Report &report, const QPageLayout &layout);
        ~Pages();
        Pages(const Pages &) = delete;
        Pages &operator=(const Pages &) = delete;

        static constexpr int LayoutDpi = 300;

        int count() const { return m_count; }
        const QPageLayout &layout() const { return m_layout; }
        // Paints a page (1-based) in layout units (1/LayoutDpi inch), the
        // origin at the top left of the page's printable area.
        void paint(QPainter &p, int page) const;
        // The whole sheet of a page, white, at `dpi` dots per inch.
        QImage sheet(int page, qreal dpi) const;

        // The laid-out body, and the page (1-based) a line of it stands on.
        const QTextDocument &document() const { return *m_doc; }
        int pageOf(const QTextBlock &block, int line) const;
        // A row's first line: reference, part and page, number.
        static bool isHeading(const QTextBlock &block);

    private:
        void fitHeadings();
        void keepHeadingsWithTheirText();

        QPageLayout m_layout;
        QImage m_device; // only its resolution: the layout's paint device
        std::unique_ptr<QTextDocument> m_doc;
        QFont m_small;
        qreal m_width = 0;
        qreal m_headerHeight = 0;
        qreal m_bodyHeight = 0;
        qreal m_footerHeight = 0;
        std::vector<qreal> m_clipBottom; // by page, in document coordinates
        int m_count = 0;
    };

    // Paints the pages fromPage to toPage (1-based; 0 = to the last) on a
    // printer or PDF writer, laid out for its page. Returns the number of
    // pages painted, 0 when the device cannot be painted on.
    int render(QPagedPaintDevice &device, int fromPage = 1, int toPage = 0) const;
    // Writes the report as a PDF file; false when the file cannot be written.
    bool writePdf(const QString &path) const;

private:
    std::vector<core::printing::PrintRow> m_rows;
    QFont m_font;
};

// Where a report is printed: the system's printers in the program, a PDF
// file in tests.
class PrintTarget
{
public:
    virtual ~PrintTarget() = default;

    enum class Result { Printed, NoPrinter, Cancelled, Failed };
    // With `choose`, the user picks the printer, pages and copies first;
    // without, the report goes at once to the default printer.
    virtual Result print(const Report &report, QWidget *parent, bool choose) = 0;
};

// The printers the system has installed.
class SystemPrinter final : public PrintTarget
{
public:
    Result print(const Report &report, QWidget *parent, bool choose) override;
};

// A PDF file in place of a printer; `pages` counts what the last print made.
class PdfPrintTarget final : public PrintTarget
{
public:
    explicit PdfPrintTarget(QString path) : m_path(std::move(path)) {}
    Result print(const Report &report, QWidget *parent, bool choose) override;

    const QString &path() const { return m_path; }
    int prints = 0;
    int pages = 0;

private:
    QString m_path;
};

} // namespace ui
