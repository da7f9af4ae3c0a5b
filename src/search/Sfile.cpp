#include "search/Sfile.h"

#include "core/host/YieldHost.h"
#include "ui/DesignLayout.h"
#include "ui/TextPanes.h"

#include <QTableView>
#include <QTextEdit>

namespace search {

Sfile::Sfile(core::books::Library &library, ui::Frame &frame, QWidget *parent)
    : ResultWindow(resultWindowDesign(core::search::ResultVariant::Sfile), library, frame, parent)
{
}

Sfile::~Sfile() = default;

void Sfile::openViewer()
{
    Busy busy(*this);
    showDocument();
    frame().yieldHost().yield();
    // A set loaded meanwhile replaced this window, or the user closed it.
    if (isClosed())
        return;
    // The background covers the window as it is now, with room to grow.
    ui().Dbback->setGeometry(0, 0, width() * 3 / 2, height() * 3 / 2);
    // Fitted as it was first shown (the cool bar is not fitted).
    frame().setMainCaption(design().mainCaption);
    frame().setPanel(2, design().caption);
    ui().layout->takeReaderFont(QStringLiteral("hadith"), createdFont());
    ui().layout->takeReaderFont(QStringLiteral("com"), createdFont());
    ui().gridTitles(design());
    ui().Flexg->viewport()->update();
}

void Sfile::fill(std::vector<core::search::ResultRow> rows)
{
    grid().appendRows(std::move(rows));
    grid().commitPending();
}

} // namespace search
