#pragma once

#include "search/ResultBrowsing.h"
#include "search/ResultModel.h"
#include "search/ResultWindowDesign.h"
#include "search/ResultWindowUi.h"
#include "search/RunControl.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QMdiSubWindow;

namespace search {

// A result window: the grid of listed results, the shown record, browsing
// and the run buttons. One class for the three designs; the engine window
// and the advanced-search window add their runs on top of it.
//
// Lifetime: closing hides the window and takes it out of the main window at
// once, but it is deleted only when none of its handlers or runs is on the
// stack any more (a nested event loop may close it while its run waits).
class ResultWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ResultWindow(const ResultWindowDesign &design, QWidget *parent = nullptr);
    ~ResultWindow() override;

    QSize sizeHint() const override;

    const ResultWindowDesign &design() const { return m_design; }
    ResultModel &grid() { return m_grid; }
    ResultWindowUi &ui() { return m_ui; }
    // sel_id, sel_table, sel_ref, cur_row, word1, word2.
    ResultSelection &selection() { return m_sel; }
    // The run members; null for a design without run control.
    RunControl *run() { return m_run.get(); }

    // The window's public procedures.
    void loadimg();
    void NEXT_PRO();
    void PREV_PRO();
    void datashaow();
    void Pan_caption(); // the panels procedure
    void PauseMe();
    void PAUSE_PRO();
    void RESUME_PRO();
    void STOP_PRO();

    // A double-click on a grid row.
    void chooseRow(int row);
    // A click on a toolbar button: the toolbar's name and the button's key.
    void toolbarClick(const QString &toolbar, const QString &key);

    // Shows the window in the main window (or on its own while there is none).
    void showDocument();
    // The closing steps: run members, clear_status, the shared references;
    // then the window is hidden, taken out and released when idle.
    void closeWindow();
    bool isClosed() const { return m_closed; }
    bool isShownRecord() const { return m_shown; }

    // Keeps the window alive while a handler or a run of it is on the stack.
    class Busy final
    {
    public:
        explicit Busy(ResultWindow &w);
        ~Busy();
        Busy(const Busy &) = delete;
        Busy &operator=(const Busy &) = delete;

    private:
        QPointer<ResultWindow> m_window;
    };

Q_SIGNALS:
    // The window was closed (before it is released).
    void closed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The window became the active document window.
    virtual void activate();
    // Runs a run-toolbar button (and anything else a derived window adds).
    virtual void toolbar3Click(const QString &key);
    void setFonts();

private:
    void showChosen(ResultSelection::Step step);
    void selectGridRow(int row);
    void browseBook(const QString &key);
    void copyBox(const QString &key);
    void syncRunButtons();
    void release();

    const ResultWindowDesign &m_design;
    ResultModel m_grid;
    ResultWindowUi m_ui;
    ResultSelection m_sel;
    BookCursor m_rsBook;
    std::unique_ptr<RunControl> m_run;
    QPointer<QMdiSubWindow> m_sub;
    const QObject *m_subObject = nullptr; // the frame, for the event filter's comparison only
    bool m_shown = false;
    bool m_closed = false;
    bool m_released = false;
    int m_busy = 0;
};

} // namespace search
