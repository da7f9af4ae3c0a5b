#pragma once

#include "ui/Report.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QImage>

#include <memory>

namespace frame {

// The preview of a report: its sheets one below the other, zoomed, each
// painted when it comes into sight (a long print never holds all its pages).
class ReportView final : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit ReportView(QWidget *parent = nullptr);
    ~ReportView() override;

    void setPages(std::unique_ptr<ui::Report::Pages> pages);
    const ui::Report::Pages *pages() const { return m_pages.get(); }

    int pageCount() const;
    // The page that fills the middle of the view (1-based; 0 without pages).
    int currentPage() const;
    void setCurrentPage(int page);

    // 1 shows a sheet at its real size on the screen.
    qreal zoom() const { return m_zoom; }
    void setZoom(qreal zoom);
    void zoomIn();
    void zoomOut();
    // The sheets as wide as the view, or whole in it, until the user zooms:
    // the zoom follows the view's size.
    void fitToWidth();
    void fitInView();

Q_SIGNALS:
    // The current page or the page count changed.
    void pageChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    enum class Fit { None, Width, Page };

    QSizeF sheetSize() const; // in pixels at the current zoom
    void applyZoom(qreal zoom);
    void refit();
    qreal pageTop(int page) const;
    qreal contentHeight() const;
    void updateScrollBars();
    const QImage &sheet(int page);
    void tellPage();

    std::unique_ptr<ui::Report::Pages> m_pages;
    qreal m_zoom = 1.0;
    Fit m_fit = Fit::None;
    QHash<int, QImage> m_sheets; // painted sheets at the current zoom
    int m_toldPage = 0;
    int m_toldCount = 0;
};

} // namespace frame
