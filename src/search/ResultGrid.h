#pragma once

#include <QTableView>

namespace search {

// The result grid `Flexg`. Arrows, pages and the mouse move through it as
// through any table; a typed letter does nothing. An item view's type-ahead
// would compare the letter with every row's text, and a row's texts are
// read from its book: hundreds of thousands of records for one key press.
class ResultGrid final : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

    void keyboardSearch(const QString &search) override;
};

} // namespace search
