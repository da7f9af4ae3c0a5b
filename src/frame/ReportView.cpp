#include "frame/ReportView.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace frame {

namespace {

constexpr int Gap = 16; // pixels around and between the sheets
constexpr qreal ZoomStep = 1.25;
constexpr qreal MinZoom = 0.1;
constexpr qreal MaxZoom = 8.0;
constexpr int KeptSheets = 8;

} // namespace

ReportView::ReportView(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The sheets are pictures: they stand and scroll the same in either direction.
    setLayoutDirection(Qt::LeftToRight);
    viewport()->setAutoFillBackground(false);
    setFrameShape(QFrame::NoFrame);
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

ReportView::~ReportView() = default;

void ReportView::setPages(std::unique_ptr<ui::Report::Pages> pages)
{
    m_pages = std::move(pages);
    m_sheets.clear();
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    tellPage();
}

int ReportView::pageCount() const
{
    return m_pages ? m_pages->count() : 0;
}

QSizeF ReportView::sheetSize() const
{
    if (!m_pages)
        return {};
    return m_pages->layout().fullRect(QPageLayout::Inch).size() * (logicalDpiX() * m_zoom);
}

qreal ReportView::pageTop(int page) const
{
    return Gap + (page - 1) * (sheetSize().height() + Gap);
}

qreal ReportView::contentHeight() const
{
    return Gap + pageCount() * (sheetSize().height() + Gap);
}

void ReportView::updateScrollBars()
{
    const QSize view = viewport()->size();
    const QSizeF sheet = sheetSize();
    verticalScrollBar()->setRange(0, std::max(0, qCeil(contentHeight()) - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    // A sheet fitted to the view is as wide as the view up to rounding: no scroll bar for that.
    horizontalScrollBar()->setRange(0, std::max(0, qCeil(sheet.width() - 0.01) + 2 * Gap - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
}

int ReportView::currentPage() const
{
    const int pages = pageCount();
    if (pages == 0)
        return 0;
    // The page that shows the most of itself; the first of equals.
    const qreal top = verticalScrollBar()->value();
    const qreal bottom = top + viewport()->height();
    const qreal height = sheetSize().height() + Gap;
    const int first = std::clamp(int((top - Gap) / height) + 1, 1, pages);
    int best = first;
    qreal bestShown = -1;
    for (int page = first; page <= pages; ++page) {
        const qreal y = pageTop(page);
        if (y >= bottom)
            break;
        const qreal shown = std::min(bottom, y + sheetSize().height()) - std::max(top, y);
        if (shown > bestShown + 0.5) {
            best = page;
            bestShown = shown;
        }
    }
    return best;
}

void ReportView::setCurrentPage(int page)
{
    if (pageCount() == 0)
        return;
    page = std::clamp(page, 1, pageCount());
    verticalScrollBar()->setValue(qRound(pageTop(page) - Gap));
    tellPage();
}

void ReportView::setZoom(qreal zoom)
{
    m_fit = Fit::None;
    applyZoom(zoom);
}

void ReportView::applyZoom(qreal zoom)
{
    zoom = std::clamp(zoom, MinZoom, MaxZoom);
    if (qFuzzyCompare(zoom, m_zoom)) {
        updateScrollBars();
        return;
    }
    const int page = currentPage();
    m_zoom = zoom;
    m_sheets.clear();
    updateScrollBars();
    // A sheet wider than the view shows its right side, where the lines begin.
    horizontalScrollBar()->setValue(horizontalScrollBar()->maximum());
    setCurrentPage(page);
    viewport()->update();
}

void ReportView::zoomIn()
{
    setZoom(m_zoom * ZoomStep);
}

void ReportView::zoomOut()
{
    setZoom(m_zoom / ZoomStep);
}

void ReportView::fitToWidth()
{
    m_fit = Fit::Width;
    refit();
}

void ReportView::fitInView()
{
    m_fit = Fit::Page;
    refit();
}

// The zoom is worked out for the view without scroll bars, less the width of
// the vertical one when the sheets will be taller than the view: the bar that
// appears then never narrows the view under a sheet made to fit it.
void ReportView::refit()
{
    if (!m_pages || m_fit == Fit::None)
        return;
    const QSizeF paper = m_pages->layout().fullRect(QPageLayout::Inch).size() * logicalDpiX();
    QScrollBar *down = verticalScrollBar();
    QScrollBar *across = horizontalScrollBar();
    const int bar = down->isVisibleTo(this) ? down->width() : down->sizeHint().width();
    const int barBelow = across->isVisibleTo(this) ? across->height() : across->sizeHint().height();
    const qreal width = viewport()->width() + (down->isVisibleTo(this) ? bar : 0) - 2 * Gap;
    const qreal height = viewport()->height() + (across->isVisibleTo(this) ? barBelow : 0) - 2 * Gap;
    const auto tall = [&](qreal zoom) {
        return Gap + pageCount() * (paper.height() * zoom + Gap) > height + 2 * Gap;
    };
    qreal zoom = width / paper.width();
    if (m_fit == Fit::Page)
        zoom = std::min(zoom, height / paper.height());
    if (tall(zoom))
        zoom = std::min(zoom, (width - bar) / paper.width());
    applyZoom(zoom);
}

const QImage &ReportView::sheet(int page)
{
    auto it = m_sheets.find(page);
    if (it == m_sheets.end()) {
        const qreal ratio = devicePixelRatioF();
        QImage image = m_pages->sheet(page, logicalDpiX() * m_zoom * ratio);
        image.setDevicePixelRatio(ratio);
        it = m_sheets.insert(page, std::move(image));
    }
    return it.value();
}

void ReportView::paintEvent(QPaintEvent *event)
{
    QPainter p(viewport());
    p.fillRect(event->rect(), QColor(0x80, 0x80, 0x80));
    if (!m_pages)
        return;
    const QSizeF size = sheetSize();
    const qreal left =
        std::max<qreal>(Gap, (viewport()->width() - size.width()) / 2) - horizontalScrollBar()->value();
    const qreal top = verticalScrollBar()->value();
    QList<int> shown;
    for (int page = 1; page <= pageCount(); ++page) {
        const QRectF r(left, pageTop(page) - top, size.width(), size.height());
        if (r.bottom() < 0)
            continue;
        if (r.top() > viewport()->height())
            break;
        shown << page;
        p.fillRect(r.translated(3, 3), QColor(0x40, 0x40, 0x40));
        p.drawImage(r.topLeft(), sheet(page));
    }
    // Only the sheets in sight stay painted.
    if (m_sheets.size() > KeptSheets) {
        for (auto it = m_sheets.begin(); it != m_sheets.end();)
            it = shown.contains(it.key()) ? std::next(it) : m_sheets.erase(it);
    }
}

void ReportView::resizeEvent(QResizeEvent *event)
{
    // The start of a right-to-left line is at the sheet's right: a narrowed
    // view keeps the same right part of the sheet in sight, not the left.
    QScrollBar *across = horizontalScrollBar();
    const int fromRight = across->maximum() - across->value();
    QAbstractScrollArea::resizeEvent(event);
    if (m_fit != Fit::None) {
        refit();
    } else {
        updateScrollBars();
        across->setValue(across->maximum() - fromRight);
    }
    tellPage();
}

void ReportView::scrollContentsBy(int, int)
{
    viewport()->update();
    tellPage();
}

void ReportView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        if (event->angleDelta().y() > 0)
            zoomIn();
        else if (event->angleDelta().y() < 0)
            zoomOut();
        event->accept();
        return;
    }
    QAbstractScrollArea::wheelEvent(event);
}

void ReportView::tellPage()
{
    const int page = currentPage();
    const int count = pageCount();
    if (page == m_toldPage && count == m_toldCount)
        return;
    m_toldPage = page;
    m_toldCount = count;
    Q_EMIT pageChanged();
}

} // namespace frame
