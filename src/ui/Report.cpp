#include "ui/Report.h"

#include "ui/Frame.h"

#include <QAbstractTextDocumentLayout>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace ui {

namespace {

constexpr int DefaultPointSize = 14;
const QMarginsF kPageMargins(15, 15, 15, 15); // millimetres
// Between the reference, the part and page, and the number on a row's first
// line; the only place where a heading too long for the page breaks.
const QString kGap = QStringLiteral("      ");
// Marks a row's first line, which never ends a page without its text below it.
constexpr int HeadingProperty = QTextFormat::UserProperty + 1;

QString reportTitle()
{
    return QStringLiteral("عرض التقارير");
}

// A field the print table fills with one blank when it is empty.
bool isBlank(const QString &field)
{
    return field.trimmed().isEmpty();
}

// A field of a heading as one unbreakable piece: a label never ends a line
// without its value.
QString wholeField(const QString &field)
{
    QString whole = field.trimmed();
    whole.replace(QLatin1Char(' '), QChar(QChar::Nbsp));
    return whole;
}

QTextBlockFormat blockFormat(Qt::Alignment alignment, qreal top = 0, qreal bottom = 0)
{
    QTextBlockFormat f;
    f.setLayoutDirection(Qt::RightToLeft);
    f.setAlignment(alignment);
    f.setTopMargin(top);
    f.setBottomMargin(bottom);
    return f;
}

// Every line of a text; the empty lines that lead or trail it print nothing.
QStringList textLines(const QString &text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QChar c : {QChar(u'\r'), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
        t.replace(c, QLatin1Char('\n'));
    QStringList lines = t.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && isBlank(lines.front()))
        lines.removeFirst();
    while (!lines.isEmpty() && isBlank(lines.back()))
        lines.removeLast();
    return lines;
}

class BlockWriter
{
public:
    explicit BlockWriter(QTextDocument &doc) : m_cursor(&doc) {}

    void block(const QTextBlockFormat &format, const QTextCharFormat &chars)
    {
        if (m_first)
            m_cursor.setBlockFormat(format);
        else
            m_cursor.insertBlock(format, chars);
        m_cursor.setCharFormat(chars);
        m_first = false;
    }
    void text(const QString &t, const QTextCharFormat &chars) { m_cursor.insertText(t, chars); }

private:
    QTextCursor m_cursor;
    bool m_first = true;
};

void setUpPdf(QPdfWriter &writer)
{
    writer.setPageLayout(Report::pdfPageLayout());
    writer.setResolution(Report::Pages::LayoutDpi);
    writer.setTitle(reportTitle());
    writer.setCreator(programTitle().trimmed());
}

QFont smaller(const QFont &font)
{
    QFont f = font;
    f.setItalic(false);
    // Bounded: in a very large reader font the title and the page numbers
    // would leave the text no room on the page.
    f.setPointSizeF(std::clamp(font.pointSizeF() * 0.7, 8.0, 16.0));
    return f;
}

} // namespace

Report::Report(std::vector<core::printing::PrintRow> rows, const core::layout::ReaderFont &font)
    : m_rows(std::move(rows))
{
    if (!font.font_name.isEmpty())
        m_font.setFamily(font.font_name);
    m_font.setPointSize(font.font_size > 0 ? font.font_size : DefaultPointSize);
    m_font.setItalic(font.font_italic != 0);
}

QString Report::pageFooter(int page, int pages)
{
    return QStringLiteral("صفحة %1 من %2").arg(page).arg(pages);
}

std::unique_ptr<QTextDocument> Report::document() const
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(m_font);
    doc->setDocumentMargin(0);
    QTextOption option = doc->defaultTextOption();
    option.setTextDirection(Qt::RightToLeft);
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    doc->setDefaultTextOption(option);

    QTextCharFormat plain;
    plain.setFont(m_font);
    plain.setForeground(Qt::black);
    QTextCharFormat strong = plain;
    strong.setFontWeight(QFont::Bold);

    const Qt::Alignment right = Qt::AlignRight | Qt::AlignAbsolute;
    const qreal space = QFontInfo(m_font).pixelSize() * 0.6;
    QTextBlockFormat heading = blockFormat(right, space, space / 2);
    heading.setProperty(HeadingProperty, true);
    QTextBlockFormat body = blockFormat(right);
    body.setLineHeight(130, QTextBlockFormat::ProportionalHeight);
    const QTextBlockFormat takh = blockFormat(right, space / 2);
    QTextBlockFormat rule = blockFormat(right, 0, space / 2);
    rule.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                     QTextLength(QTextLength::PercentageLength, 100));

    BlockWriter w(*doc);
    for (const core::printing::PrintRow &row : m_rows) {
        // First line: the reference, then part and page, then the number.
        w.block(heading, strong);
        w.text(wholeField(row.pag), strong);
        for (const QString &field : {row.part, row.num}) {
            if (!isBlank(field))
                w.text(kGap + wholeField(field), plain);
        }
        for (const QString &line : textLines(row.hadith)) {
            w.block(body, plain);
            w.text(line, plain);
        }
        if (!isBlank(row.takh)) {
            w.block(takh, strong);
            w.text(row.takh.trimmed(), strong);
        }
        w.block(rule, plain);
    }
    return doc;
}

QPageLayout Report::pdfPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, kPageMargins,
                       QPageLayout::Millimeter);
}

Report::Pages::Pages(const Report &report, const QPageLayout &layout)
    : m_layout(layout), m_device(1, 1, QImage::Format_RGB32), m_doc(report.document())
{
    const int dotsPerMeter = qRound(LayoutDpi / 0.0254);
    m_device.setDotsPerMeterX(dotsPerMeter);
    m_device.setDotsPerMeterY(dotsPerMeter);
    m_doc->documentLayout()->setPaintDevice(&m_device);

    // Sized in pixels of the layout: a painter scaled to its device keeps them.
    m_small = smaller(report.font());
    m_small.setPixelSize(std::max(1, qRound(m_small.pointSizeF() * LayoutDpi / 72.0)));
    const qreal smallLine = QFontMetricsF(m_small, &m_device).height();
    m_headerHeight = smallLine * 1.8;
    m_footerHeight = smallLine * 1.8;

    const QRectF area = layout.paintRect(QPageLayout::Inch);
    m_width = area.width() * LayoutDpi;
    m_bodyHeight = area.height() * LayoutDpi - m_headerHeight - m_footerHeight;
    if (m_width <= 0 || m_bodyHeight <= 0)
        return;
    m_doc->setPageSize(QSizeF(m_width, m_bodyHeight));
    fitHeadings();
    keepHeadingsWithTheirText();
    m_count = m_doc->pageCount();

    // Each page shows the lines laid out on it. The marks above the first
    // line of a page reach up across the page break: the pages meet half-way
    // between the last line before the break and the break.
    std::vector<qreal> lastBottom;
    for (int page = 0; page < m_count; ++page)
        lastBottom.push_back(page * m_bodyHeight);
    QAbstractTextDocumentLayout *laidOut = m_doc->documentLayout();
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        const qreal blockTop = laidOut->blockBoundingRect(b).top();
        const QTextLayout *lines = b.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const qreal top = blockTop + line.y();
            const int page = std::clamp(int((top + 0.5) / m_bodyHeight), 0, m_count - 1);
            lastBottom[std::size_t(page)] = std::max(lastBottom[std::size_t(page)], top + line.height());
        }
    }
    for (int page = 0; page < m_count; ++page) {
        const qreal end = (page + 1) * m_bodyHeight;
        m_clipBottom.push_back(std::min(end, (lastBottom[std::size_t(page)] + end) / 2));
    }
}

Report::Pages::~Pages() = default;

int Report::Pages::pageOf(const QTextBlock &block, int line) const
{
    if (m_bodyHeight <= 0 || !block.isValid() || !block.layout() || line < 0 ||
        line >= block.layout()->lineCount())
        return 0;
    const qreal top =
        m_doc->documentLayout()->blockBoundingRect(block).top() + block.layout()->lineAt(line).y();
    return int((top + 0.5) / m_bodyHeight) + 1;
}

bool Report::Pages::isHeading(const QTextBlock &block)
{
    return block.blockFormat().boolProperty(HeadingProperty);
}

// A heading breaks only between its fields. One field wider than the page
// by itself (a very large reader font) makes its whole heading smaller until
// that field fits: the layout would otherwise break it inside a word.
void Report::Pages::fitHeadings()
{
    const QPaintDevice *device = m_doc->documentLayout()->paintDevice();
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        if (!isHeading(b))
            continue;
        std::vector<QTextFragment> fragments;
        qreal widest = 0;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            fragments.push_back(fragment);
            const QFontMetricsF metrics(fragment.charFormat().font(), device);
            for (const QString &field : fragment.text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                widest = std::max(widest, metrics.horizontalAdvance(field));
        }
        if (widest <= m_width)
            continue;
        const qreal scale = m_width / widest * 0.95;
        for (const QTextFragment &fragment : fragments) {
            QTextCharFormat f = fragment.charFormat();
            f.setFontPointSize(std::max(1.0, f.font().pointSizeF() * scale));
            QTextCursor c(m_doc.get());
            c.setPosition(fragment.position());
            c.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            c.setCharFormat(f);
        }
    }
}

// A heading whose text starts on the next page starts that page itself. The
// layout is made lazily, block by block, so each moved heading lays out
// again only what follows it.
void Report::Pages::keepHeadingsWithTheirText()
{
    for (QTextBlock b = m_doc->begin(); b.isValid(); b = b.next()) {
        const QTextBlock text = b.next();
        if (!isHeading(b) || !text.isValid() ||
            b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
            continue;
        m_doc->documentLayout()->blockBoundingRect(text); // lays out up to the text
        if (b.layout()->lineCount() == 0 || text.layout()->lineCount() == 0)
            continue;
        if (pageOf(b, b.layout()->lineCount() - 1) == pageOf(text, 0))
            continue;
        // A heading that starts its page already (it fills a page of a very
        // large font) stays: a break would leave a page empty.
        const QTextBlock before = b.previous();
        if (!before.isValid() || !before.layout() || before.layout()->lineCount() == 0 ||
            pageOf(before, before.layout()->lineCount() - 1) < pageOf(b, 0))
            continue;
        QTextBlockFormat f = b.blockFormat();
        f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(b).setBlockFormat(f);
    }
}

void Report::Pages::paint(QPainter &p, int page) const
{
    if (page < 1 || page > m_count)
        return;
    p.save();
    p.setLayoutDirection(Qt::RightToLeft);
    p.setFont(m_small);
    p.setPen(QPen(Qt::black, 0));
    const qreal rule = m_headerHeight * 0.75;
    p.drawText(QRectF(0, 0, m_width, rule), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter,
               programTitle().trimmed());
    p.drawLine(QPointF(0, rule), QPointF(m_width, rule));
    p.drawText(QRectF(0, m_headerHeight + m_bodyHeight, m_width, m_footerHeight), Qt::AlignCenter,
               pageFooter(page, m_count));

    const qreal start = (page - 1) * m_bodyHeight;
    const qreal top = page > 1 ? m_clipBottom[std::size_t(page - 2)] : start;
    const QRectF clip(0, top, m_width, m_clipBottom[std::size_t(page - 1)] - top);
    p.translate(0, m_headerHeight - start);
    p.setClipRect(clip, Qt::IntersectClip);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette.setColor(QPalette::Text, Qt::black);
    m_doc->documentLayout()->draw(&p, context);
    p.restore();
}

QImage Report::Pages::sheet(int page, qreal dpi) const
{
    const QSizeF paper = m_layout.fullRect(QPageLayout::Inch).size() * dpi;
    QImage image(qMax(1, qRound(paper.width())), qMax(1, qRound(paper.height())), QImage::Format_RGB32);
    image.fill(Qt::white);
    const int dotsPerMeter = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(m_layout.paintRect(QPageLayout::Inch).topLeft() * dpi);
    p.scale(dpi / LayoutDpi, dpi / LayoutDpi);
    paint(p, page);
    return image;
}

int Report::render(QPagedPaintDevice &device, int fromPage, int toPage) const
{
    const Pages pages(*this, device.pageLayout());
    if (pages.count() == 0)
        return 0;
    QPainter p;
    if (!p.begin(&device))
        return 0;
    const int first = std::max(1, fromPage);
    const int last = toPage > 0 ? std::min(toPage, pages.count()) : pages.count();
    const qreal scaleX = qreal(device.logicalDpiX()) / Pages::LayoutDpi;
    const qreal scaleY = qreal(device.logicalDpiY()) / Pages::LayoutDpi;
    int painted = 0;
    for (int page = first; page <= last; ++page) {
        if (painted > 0 && !device.newPage())
            break;
        p.save();
        p.scale(scaleX, scaleY);
        pages.paint(p, page);
        p.restore();
        ++painted;
    }
    p.end();
    return painted;
}

bool Report::writePdf(const QString &path) const
{
    QPdfWriter writer(path);
    setUpPdf(writer);
    return render(writer) > 0;
}

PrintTarget::Result SystemPrinter::print(const Report &report, QWidget *parent, bool choose)
{
    if (QPrinterInfo::availablePrinters().isEmpty())
        return Result::NoPrinter;
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        info = QPrinterInfo::availablePrinters().constFirst();
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(reportTitle());
    printer.setPageMargins(kPageMargins, QPageLayout::Millimeter);
    int from = 1;
    int to = 0;
    if (choose) {
        QPrintDialog dialog(&printer, parent);
        dialog.setLayoutDirection(Qt::RightToLeft);
        dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        if (dialog.exec() != QDialog::Accepted)
            return Result::Cancelled;
        if (printer.printRange() == QPrinter::PageRange) {
            from = printer.fromPage();
            to = printer.toPage();
        }
    }
    return report.render(printer, from, to) > 0 ? Result::Printed : Result::Failed;
}

PrintTarget::Result PdfPrintTarget::print(const Report &report, QWidget *, bool)
{
    ++prints;
    QPdfWriter writer(m_path);
    setUpPdf(writer);
    pages = report.render(writer);
    return pages > 0 ? Result::Printed : Result::Failed;
}

} // namespace ui
