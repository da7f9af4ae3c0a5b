#pragma once

#include <QTableView>

#include <vector>

namespace search {

// The result grid `Flexg`. Arrows, pages and the mouse move through it as
// through any table; a typed letter does nothing. An item view's type-ahead
// would compare the letter with every row's text, and a row's texts are
// read from its book: hundreds of thousands of records for one key press.
//
// Its columns fill its view from edge to edge: each as designed, in
// proportion to the grid's width, the number column as wide as its longest
// number, and the text column the rest, down to a width that still reads;
// narrower than that, the grid scrolls sideways.
class ResultGrid final : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

    void keyboardSearch(const QString &search) override;

    // The columns' designed widths (twips, 0 hides a column) in a grid designed `gridTwips` wide.
    void setColumnDesign(std::vector<double> widthsTwips, double gridTwips);
    // Sets every column's width to the view as it is now.
    void fitColumns();
    // Fits the columns again when the number column is too narrow for the numbers listed.
    void fitNumberColumn();

protected:
    // The view's size: also when a scroll bar comes or goes.
    void resizeEvent(QResizeEvent *event) override;

private:
    int numberWidth() const;

    std::vector<double> m_widths;
    double m_gridTwips = 0;
    bool m_fitting = false;
};

} // namespace search
