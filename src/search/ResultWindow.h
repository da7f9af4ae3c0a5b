#pragma once

#include "core/layout/ReaderFont.h"
#include "core/printing/PrintWork.h"
#include "core/search/ResultBrowsing.h"
#include "core/search/ResultModel.h"
#include "core/search/ResultSink.h"
#include "core/search/RunControl.h"
#include "search/ResultWindowDesign.h"
#include "search/ResultWindowUi.h"
#include "ui/Frame.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QMdiSubWindow;

namespace core::books {
class Library;
}
namespace db {
class Recordset;
}

namespace search {

// A result window: the grid of listed results, the shown record, browsing
// and the run buttons. One class for the three designs; the engine window
// and the advanced-search window add their runs on top of it, listing
// through its sink.
//
// Lifetime: closing hides the window and takes it out of the main window at
// once, but it is deleted only when none of its handlers or runs is on the
// stack any more (a nested event loop may close it while its run waits).
class ResultWindow : public QWidget, public ui::DocumentWindow, protected core::search::ResultSink
{
    Q_OBJECT

public:
    ResultWindow(const ResultWindowDesign &design, core::books::Library &library, ui::Frame &frame,
                 QWidget *parent = nullptr);
    ~ResultWindow() override;

    QSize sizeHint() const override;

    const ResultWindowDesign &design() const { return m_design; }
    core::search::ResultModel &grid() { return m_grid; }
    ResultWindowUi &ui() { return m_ui; }
    // sel_id, sel_table, sel_ref, cur_row, word1, word2.
    core::search::ResultSelection &selection() { return m_sel; }
    // The run members; null for a design without run control.
    core::search::RunControl *run() { return m_run.get(); }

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

    // A double-click on a grid row (the grid's numbering: results from row 2).
    void chooseRow(int row);

    // Toolbar5: "طباعة" (the shown record or every listed result), "بحث"
    // (a new search, the run staying suspended beneath it) and "حفظ" (the
    // list as a named set of result.mdb), each with its questions.
    void printResults();
    void newSearch();
    void saveResults();
    bool isSaving() const { return m_saving; }
    // Panel 2 while a save goes on.
    static QString savingText(qsizetype saved, qsizetype count);
    // Every listed result, in grid order.
    std::vector<core::search::ResultRow> listedRows() const;
    // rs_book on the shown record; nullptr before a result was shown.
    db::Recordset *shownRecordset() { return m_rsBook.recordset(); }

    // Shows the window in the main window (or on its own while there is none).
    void showDocument();
    // The closing steps: run members, clear_status; then the window is
    // hidden, taken out and released when idle.
    void closeWindow();
    bool isClosed() const { return m_closed; }
    bool isShownRecord() const { return m_shown; }

    // The window became the active document window.
    void activate() override;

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
    // "عرض كامل": the shown result, to open in a new reader.
    void readerRequested(const QVariant &id, const QString &table, const QString &ref);
    // "تخريج آلي": the selected text of the shown record, for the automatic takhrij.
    void takhrijRequested(const QString &text);
    // "بطاقة": the book card of the shown result's book.
    void bookCardRequested(const QString &table);
    // "بحث": a search dialog, shown modally.
    void searchRequested();
    // "طباعة": the shown record (its reference and shown text with
    // shownRecordset()), or every listed result.
    void printShownRequested(const QString &ref, const QString &shownText);
    void printAllRequested(const std::vector<core::printing::PrintListed> &listed);
    // The window was closed (before it is released).
    void closed();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // The opening every run window shares: fitting, fonts, titles, the main
    // caption, panel 5 and the status bar's font.
    void openRunWindow();
    // Fits the window (and its cool bar where its design says so) to the
    // screen, once, before it is first shown.
    void fitToScreen();
    // The end of a run that listed rows: every row and the count shown, the end text.
    void showListed(const QString &endText = QStringLiteral(" تم الانتهاء من عملية البحث "));
    // Runs the window's engine. A failure it lets out is told once, as a
    // stop is told, and the run ends as a stopped run ends: Listed when rows
    // were listed, Closed when the window was closed, otherwise Failed with
    // an empty error (told already).
    core::search::RunOutcome runGuarded(const std::function<core::search::RunOutcome()> &engine);

    // ResultSink: the grid and the main status bar.
    void searchingBook(const QString &title) override;
    void appendRows(std::vector<core::search::ListedRow> rows, qint32 lastNumber) override;
    void appendRow(core::search::ListedRow row, qint32 number) override;

    core::books::Library &library() { return m_library; }
    ui::Frame &frame() { return m_frame; }
    const core::layout::ReaderFont &createdFont() const { return m_font; }

private:
    void connectCommands();
    bool pausedFirst();
    bool runEnded();
    void fullView();
    void takhrij();
    void showChosen(core::search::ResultSelection::Step step);
    void selectGridRow(int row);
    void browseBook(core::search::ResultBook::Move move);
    void syncRunButtons();
    void showCount();
    void countListed(qint32 lastNumber);
    void release();

    const ResultWindowDesign &m_design;
    core::books::Library &m_library;
    ui::Frame &m_frame;
    const core::layout::ReaderFont m_font; // the font it was created with
    core::search::ResultModel m_grid;
    ResultWindowUi m_ui;
    core::search::ResultSelection m_sel;
    core::search::ResultBook m_rsBook;
    std::unique_ptr<core::search::RunControl> m_run;
    QPointer<QMdiSubWindow> m_sub;
    const QObject *m_subObject = nullptr; // the frame, for the event filter's comparison only
    bool m_shown = false;
    bool m_fitted = false;
    bool m_closed = false;
    bool m_released = false;
    bool m_saving = false;
    int m_busy = 0;
    qint32 m_count = 0;
    bool m_countPosted = false;
};

} // namespace search
