/*
 * Sizes the result grid's columns and turns off type-ahead. fitColumns gives the designed twip
 * widths to fillGridColumns, with the number column held to at least numberWidth(). A resize calls
 * it again, and so does a number column that has become too narrow.
 */
#include "search/ResultGrid.h"

#include "core/search/ResultListing.h"
#include "ui/DesignLayout.h"

#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace search {

// Empty, so a typed letter neither searches nor moves the current row.
void ResultGrid::keyboardSearch(const QString &) {}

void ResultGrid::setColumnDesign(std::vector<double> widthsTwips, double gridTwips)
{
    m_widths = std::move(widthsTwips);
    m_gridTwips = gridTwips;
}

int ResultGrid::numberWidth() const
{
    // A long run numbers its results past what the designed width shows:
    // the column widens rather than cut a result's number.
    const QAbstractItemModel *m = model();
    const int rows = m ? m->rowCount() : 0;
    // With no model or no rows, the number column gets no minimum.
    if (rows == 0)
        return 0;
    const QString last = m->data(m->index(rows - 1, core::search::ColumnNumber)).toString();
    // The longer of the row count and the last number: 1234 rows with last number "1232" give 4
    // digits, measured as "0000" plus margins.
    const auto digits = std::max(QString::number(rows).size(), last.size());
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    return fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 4 * margin;
}

void ResultGrid::fitColumns()
{
    if (m_widths.empty() || m_fitting)
        return;
    // m_fitting blocks re-entry when the widths set here resize the view again, for example when a
    // scroll bar appears.
    m_fitting = true;
    std::vector<int> least(m_widths.size(), 0);
    // Checked because the design may have fewer columns than ColumnNumber needs.
    if (static_cast<std::size_t>(core::search::ColumnNumber) < least.size())
        least[static_cast<std::size_t>(core::search::ColumnNumber)] = numberWidth();
    ui::fillGridColumns(this, m_widths, m_gridTwips, core::search::ColumnExtract, least);
    m_fitting = false;
}

void ResultGrid::fitNumberColumn()
{
    if (horizontalHeader()->sectionSize(core::search::ColumnNumber) < numberWidth())
        fitColumns();
}

void ResultGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

} // namespace search
