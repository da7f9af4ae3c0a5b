#pragma once

#include "ui/Frame.h"
#include "ui/Report.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMdiSubWindow;
class QToolBar;

namespace frame {

class ReportView;

// The viewer's tool bar, one action a button.
struct ReportActions
{
    QAction *print = nullptr;
    QAction *exportPdf = nullptr;
    QAction *firstPage = nullptr;
    QAction *previousPage = nullptr;
    QAction *nextPage = nullptr;
    QAction *lastPage = nullptr;
    QAction *zoomIn = nullptr;
    QAction *zoomOut = nullptr;
    QAction *fitWidth = nullptr;
    QAction *fitPage = nullptr;
};

// The report window: previews the report over table `hadith` of print.mdb,
// or, with quick print, prints it at once and closes without being shown.
// One exists at a time; every print replaces it (frame::Printing). Unlike the
// other document windows it neither fits itself to the screen nor resizes
// its controls in proportion: the viewer simply fills it.
class Form8 final : public QWidget, public ui::DocumentWindow
{
    Q_OBJECT

public:
    Form8(ui::Frame &frame, std::shared_ptr<ui::PrintTarget> printer, QWidget *parent = nullptr);
    ~Form8() override;

    static QString caption(); // "عرض التقارير"

    // The opening: reads print.mdb and shows the preview, or with quickPrint
    // prints and closes. Returns whether the window stays open; when it does
    // not, it has released itself.
    bool openReport(bool quickPrint);

    void activate() override;

    // The viewer's commands.
    void printReport();
    // Asks for a file name and writes the report there as PDF; false when
    // nothing was written.
    bool exportPdf();
    // Closes the window and releases it.
    void closeReport();

    const ui::Report *report() const { return m_report ? &*m_report : nullptr; }
    // CRViewer1: the preview and its tool bar.
    QWidget *viewer() const { return m_viewer; }
    ReportView *preview() const { return m_preview; }
    const ReportActions &actions() const { return m_actions; }
    QLabel *pageLabel() const { return m_pageLabel; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildViewer();
    void showPage();
    void tell(ui::PrintTarget::Result result, bool quick);

    ui::Frame &m_frame;
    std::shared_ptr<ui::PrintTarget> m_printer;
    std::optional<ui::Report> m_report;
    QWidget *m_viewer = nullptr;
    QToolBar *m_tools = nullptr;
    ReportActions m_actions;
    ReportView *m_preview = nullptr;
    QLabel *m_pageLabel = nullptr;
    QPointer<QMdiSubWindow> m_sub;
};

} // namespace frame
