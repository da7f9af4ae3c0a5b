#include "search/ResultWindow.h"

#include "core/books/Books.h"
#include "core/books/Library.h"
#include "core/books/PanelTexts.h"
#include "core/search/ResultSetStore.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "platform/ProgramFolder.h"
#include "search/ResultGrid.h"
#include "ui/DesignLayout.h"
#include "ui/Picture.h"
#include "ui/Prompts.h"
#include "ui/ScreenFitting.h"
#include "ui/StatusBar.h"
#include "ui/TextPanes.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScopeGuard>
#include <QTableView>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <optional>

namespace search {

namespace {

// The count is drawn with the rows (see ResultModel): one label update every
// few hundredths of a second instead of one per row.
constexpr int kCountDelayMs = 40;

// The cleaned text with its colours, right-aligned, the caret where the marking put it.
void showRichText(QTextEdit *box, const core::search::RecordDisplay &d)
{
    // Not drawn while it is rewritten and coloured.
    box->setUpdatesEnabled(false);
    ui::showColoured(box, d.text);
    box->setUpdatesEnabled(true);
    QTextCursor caret(box->document());
    caret.setPosition(static_cast<int>(std::min<qsizetype>(d.caret, box->document()->characterCount() - 1)));
    box->setTextCursor(caret);
    box->ensureCursorVisible();
}

} // namespace

ResultWindow::Busy::Busy(ResultWindow &w) : m_window(&w)
{
    ++w.m_busy;
}

ResultWindow::Busy::~Busy()
{
    if (m_window && --m_window->m_busy == 0 && m_window->m_closed)
        m_window->release();
}

ResultWindow::ResultWindow(const ResultWindowDesign &design, core::books::Library &library, ui::Frame &frame,
                           QWidget *parent)
    : QWidget(parent), m_design(design), m_library(library), m_frame(frame), m_font(frame.readerFont()),
      m_grid(design.listing), m_sel(design.listing)
{
    setObjectName(design.className);
    setWindowTitle(design.caption);
    setLayoutDirection(Qt::RightToLeft);
    m_ui.build(this, design, &m_grid);
    m_ui.gridTitles(design);
    connect(&m_grid, &QAbstractItemModel::rowsInserted, this, [this] { m_ui.Flexg->fitNumberColumn(); });

    if (design.runControl) {
        m_run = std::make_unique<core::search::RunControl>();
        m_run->buttonsChanged = [this] { syncRunButtons(); };
        syncRunButtons();
    }
    connectCommands();
    connect(m_ui.Flexg, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { chooseRow(core::search::gridRowOf(index.row())); });
}

ResultWindow::~ResultWindow() = default;

void ResultWindow::connectCommands()
{
    const ResultActions &a = m_ui.actions;
    // A button the window's design leaves out is not there to connect.
    const auto command = [this](QAction *action, auto &&f) {
        if (!action)
            return;
        connect(action, &QAction::triggered, this, [this, f] {
            Busy busy(*this);
            ui::reported(this, f);
        });
    };
    command(a.in_s, [this] { ui::copy_text(m_ui.com); });
    command(a.in_m, [this] { ui::copy_text(m_ui.hadith); });
    command(a.ifirst, [this] { browseBook(core::search::ResultBook::Move::First); });
    command(a.iprev, [this] { browseBook(core::search::ResultBook::Move::Previous); });
    command(a.inext, [this] { browseBook(core::search::ResultBook::Move::Next); });
    command(a.ilast, [this] { browseBook(core::search::ResultBook::Move::Last); });
    command(a.ifull, [this] { fullView(); });
    command(a.ietakh, [this] { takhrij(); });
    command(a.iclose, [this] { closeWindow(); });
    command(a.dstop, [this] { STOP_PRO(); });
    command(a.dresume, [this] { RESUME_PRO(); });
    command(a.dpause, [this] { PAUSE_PRO(); });
    command(a.dnext, [this] { NEXT_PRO(); });
    command(a.dprev, [this] { PREV_PRO(); });
    command(a.ibetaka, [this] { Q_EMIT bookCardRequested(m_sel.sel_table); });
    command(a.iprint, [this] { printResults(); });
    command(a.isearch, [this] { newSearch(); });
    command(a.isave, [this] { saveResults(); });
}

QSize ResultWindow::sizeHint() const
{
    // The designed size, as fitted to the screen.
    const ui::DesignRect &r = m_ui.layout->windowRect();
    return {ui::DesignLayout::toPixelsX(r.width), ui::DesignLayout::toPixelsY(r.height)};
}

void ResultWindow::loadimg()
{
    const QString base =
        m_design.bitmaps == BitmapBase::ProgramFolder ? platform::programFolder() : QDir::currentPath();
    // A missing or unreadable file leaves the image empty.
    m_ui.Image2->setPixmap(ui::programPicture(base + QStringLiteral("/img/res2.bmp")));
    m_ui.Image7->setPixmap(ui::programPicture(base + QStringLiteral("/img/res7.bmp")));
}

void ResultWindow::fitToScreen()
{
    if (m_fitted)
        return;
    m_fitted = true;
    if (!m_frame.no_rescale())
        ui::fit_screen(this, core::layout::FitInPlace, false);
    if (m_design.fitsCoolBar)
        ui::fit_coolbar(this, m_frame.no_rescale());
}

void ResultWindow::openRunWindow()
{
    fitToScreen();
    if (m_run)
        m_run->closing = false;
    m_ui.layout->takeReaderFont(QStringLiteral("hadith"), m_font);
    m_ui.layout->takeReaderFont(QStringLiteral("com"), m_font);
    m_ui.gridTitles(m_design);
    m_ui.Flexg->viewport()->update();
    m_frame.setMainCaption(m_design.mainCaption);
    if (m_design.setsStatusFont) {
        m_frame.sbr().setPanelVisible(5, true);
        m_frame.sbr().setFontSize(m_design.statusFontSize);
    }
}

void ResultWindow::showDocument()
{
    // Sized for the screen before it first shows, so that its first sizing records the fitted layout.
    fitToScreen();
    QMdiSubWindow *sub = m_frame.addDocument(this);
    if (!sub) {
        show();
        return;
    }
    m_sub = sub;
    m_subObject = sub;
    // The window decides when it is deleted (never while its run is on the stack).
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(this);
}

void ResultWindow::activate()
{
    if (m_closed)
        return;
    m_frame.clear_status();
    m_frame.setMainCaption(m_design.mainCaption);
    Pan_caption();
}

void ResultWindow::Pan_caption()
{
    const std::optional<core::search::ShownRecord> rec = m_rsBook.current();
    if (!rec)
        return;
    const core::books::PanelTexts p = core::books::panelTexts(m_sel.sel_ref, *rec);
    m_frame.setPanel(2, p.panel2);
    m_frame.setPanel(4, p.panel4);
    m_frame.setPanel(3, p.panel3);
}

void ResultWindow::datashaow()
{
    const std::optional<core::search::ShownRecord> rec = m_rsBook.current();
    if (!rec)
        return;
    Pan_caption();
    ui::showText(m_ui.id, rec->id);
    bool comment = false;
    try {
        comment = m_library.check_comment(m_sel.sel_table, m_ui.id->text());
    } catch (const db::Error &) {
        comment = false;
    }
    m_ui.Tal->setVisible(comment);
    const core::search::RecordDisplay d =
        recordDisplay(m_design.listing, m_sel.sel_table, m_sel.sel_ref, *rec, m_sel.word1, m_sel.word2);
    showRichText(m_ui.hadith, d);
    ui::showText(m_ui.ref, d.ref);
    ui::showText(m_ui.num, d.num);
    m_ui.com->setPlainText(d.com);
    m_shown = true;
}

void ResultWindow::chooseRow(int row)
{
    Busy busy(*this);
    showChosen(m_sel.doubleClick(m_grid, row));
}

void ResultWindow::NEXT_PRO()
{
    Busy busy(*this);
    showChosen(m_sel.NEXT_PRO(m_grid));
}

void ResultWindow::PREV_PRO()
{
    Busy busy(*this);
    showChosen(m_sel.PREV_PRO(m_grid));
}

void ResultWindow::showChosen(core::search::ResultSelection::Step step)
{
    if (step == core::search::ResultSelection::Step::Nothing)
        return;
    selectGridRow(m_sel.cur_row);
    if (step != core::search::ResultSelection::Step::Show || !m_library.db_books)
        return;
    // A saved row may name a book the library no longer has: told as a
    // reader tells it, and the shown record stays. A record that is gone
    // shows its book from the start.
    bool isBook = false;
    try {
        isBook = core::books::isLibraryBook(*m_library.db_books, m_sel.sel_table);
    } catch (const db::Error &) {
        isBook = false;
    }
    if (!isBook) {
        ui::info(this, core::books::notABookText(), QStringLiteral("خطأ"), ui::Icon::Critical);
        return;
    }
    if (m_rsBook.open(*m_library.db_books, m_sel.sel_table, m_sel.sel_id))
        datashaow();
}

void ResultWindow::selectGridRow(int row)
{
    m_grid.commitPending();
    const QModelIndex index = m_grid.index(core::search::resultIndexOf(row), core::search::ColumnNumber);
    if (!index.isValid())
        return;
    m_ui.Flexg->setCurrentIndex(index);
    m_ui.Flexg->scrollTo(index);
}

void ResultWindow::browseBook(core::search::ResultBook::Move move)
{
    if (m_rsBook.browse(move))
        datashaow();
}

// Before a command that starts other work while the run is going and not
// paused: the question, and Yes pauses the run. False when the user declined.
bool ResultWindow::pausedFirst()
{
    if (m_run && !m_run->stopped && m_run->running == 1) {
        if (!ui::askYesNo(this, QStringLiteral("سوف يتم إيقاف البحث مؤقتا ، هل تود المتابعة ؟ "),
                          QStringLiteral("إيقاف مؤقت للبحث "), ui::Icon::Information))
            return false;
        PAUSE_PRO();
    }
    return true;
}

bool ResultWindow::runEnded()
{
    return !m_run || m_run->stopped;
}

void ResultWindow::printResults()
{
    if (!ui::askYesNo(
            this,
            QStringLiteral("هل تود طباعة جميع نتائج البحث ، إذا اخترت : لا ، سيتم طباعة النص الحالي فقط "),
            QStringLiteral("طباعة"))) {
        // The shown record, even while the run goes on.
        Q_EMIT printShownRequested(m_ui.ref->text(), m_ui.hadith->toPlainText());
        return;
    }
    if (!runEnded()) {
        // The list must no longer grow while it is printed.
        ui::info(this, QStringLiteral("لا بد من إيقاف البحث تماما"), QStringLiteral("خطأ"),
                 ui::Icon::Critical);
        return;
    }
    std::vector<core::printing::PrintListed> listed;
    listed.reserve(static_cast<size_t>(m_grid.results()));
    for (int i = 0; i < m_grid.results(); ++i) {
        if (const std::optional<core::search::ResultRow> row = m_grid.result(i))
            listed.push_back(core::printing::printListed(*row));
    }
    Q_EMIT printAllRequested(listed);
}

void ResultWindow::newSearch()
{
    // Asked whenever the run has not ended, paused or not; Yes pauses
    // nothing: the run stays suspended beneath the dialog.
    if (!runEnded()) {
        if (!ui::askYesNo(
                this,
                QStringLiteral(
                    "إذا أجريت عملية بحث جديدة ، سوف تتوقف الشاشة الحالية مؤقتا ، هل تود المتابعة ؟"),
                QStringLiteral("إيقاف البحث"), ui::Icon::Information))
            return;
    }
    Q_EMIT searchRequested();
}

std::vector<core::search::ResultRow> ResultWindow::listedRows() const
{
    std::vector<core::search::ResultRow> rows;
    rows.reserve(static_cast<size_t>(m_grid.results()));
    for (int i = 0; i < m_grid.results(); ++i) {
        if (std::optional<core::search::ResultRow> row = m_grid.result(i))
            rows.push_back(std::move(*row));
    }
    return rows;
}

void ResultWindow::saveResults()
{
    // The button is off while a save goes on; a second one is not started.
    if (m_saving)
        return;
    Busy busy(*this);
    const auto refuse = [this](const QString &text) {
        ui::info(this, text, QStringLiteral("خطأ"), ui::Icon::Critical);
    };
    if (!runEnded()) {
        refuse(QStringLiteral("لا بد من إيقاف البحث تماما"));
        return;
    }
    if (m_grid.results() == 0) {
        refuse(QStringLiteral("ليس هناك نتائج لحفظها"));
        return;
    }
    // Closing the window does not end a save the user has named: the set is
    // written, and what became of it is told over the main window.
    const QPointer<QWidget> owner = window();
    const auto teller = [this, &owner]() -> QWidget * { return m_closed ? owner.data() : this; };
    const auto failed = [&teller] { ui::ask(teller(), core::search::resultSetFailure()); };
    const QString file = platform::programFile(QStringLiteral("result.mdb"));
    try {
        // Created when missing before the name is asked, as the old command did.
        core::search::ResultSetStore store(file, core::books::secret(QStringLiteral("result")));
        const std::optional<QString> name =
            ui::inputBox(this, QStringLiteral("أدخل اسم ملف لحفظ النتائج فيه"), QStringLiteral("إدخال اسم"));
        // Used as typed: only an empty answer (or Cancel) ends the command.
        if (!name || name->isEmpty())
            return;
        switch (store.checkName(*name)) {
        case core::search::SetName::Valid:
            break;
        case core::search::SetName::Taken:
            refuse(QStringLiteral("هناك ملف موجود سابقا بهذا الاسم ،لا يمكن تسجيل ملفين بنفس الاسم"));
            return;
        case core::search::SetName::Invalid:
            failed();
            return;
        }

        // The rows are read from the books as they are written: the host
        // yields between parts and panel 2 tells how far the save is.
        m_saving = true;
        if (m_ui.actions.isave)
            m_ui.actions.isave->setEnabled(false);
        const auto done = qScopeGuard([this] {
            m_saving = false;
            if (m_ui.actions.isave)
                m_ui.actions.isave->setEnabled(true);
        });
        ui::PanelProgress progress(m_frame);
        const qsizetype count = m_grid.results();
        // One read transaction over the books while the rows' texts are read, as a run holds.
        const db::ReadScope reading(m_library.db_books);
        const core::search::RowPace pace(m_frame.yieldHost(), [this, count, &progress](qsizetype saved) {
            if (!m_closed)
                progress.show(savingText(saved, count));
        });
        store.save(
            *name, count,
            [this](qsizetype i) {
                return m_grid.result(static_cast<int>(i)).value_or(core::search::ResultRow());
            },
            m_sel.word1, m_sel.word2, pace);
    } catch (const db::Error &e) {
        // Written whole or not at all: a failure leaves no set behind. A file
        // that is damaged or cannot be written is named, not blamed on the name.
        if (core::host::isFileFault(e.number()))
            ui::showFailure(teller(),
                            core::host::failureOf(QStringLiteral("تعذر حفظ النتائج في الملف"), file, e));
        else
            failed();
        return;
    }
    ui::info(teller(), QStringLiteral("تم الحفظ بنجاح"), QStringLiteral("نجاح"), ui::Icon::Information);
}

QString ResultWindow::savingText(qsizetype saved, qsizetype count)
{
    return QStringLiteral("جاري حفظ النتائج ... ") + QString::number(saved) + QStringLiteral(" من ") +
           QString::number(count);
}

void ResultWindow::fullView()
{
    if (pausedFirst())
        Q_EMIT readerRequested(QVariant(m_sel.sel_id), m_sel.sel_table, m_sel.sel_ref);
}

void ResultWindow::takhrij()
{
    if (pausedFirst())
        Q_EMIT takhrijRequested(m_ui.hadith->textCursor().selection().toPlainText());
}

void ResultWindow::PauseMe()
{
    if (m_run)
        m_run->PauseMe(m_frame.yieldHost());
}

void ResultWindow::PAUSE_PRO()
{
    if (m_run)
        m_run->PAUSE_PRO();
}

void ResultWindow::RESUME_PRO()
{
    if (m_run)
        m_run->RESUME_PRO();
}

void ResultWindow::STOP_PRO()
{
    if (!m_run)
        return;
    Busy busy(*this);
    m_run->STOP_PRO([this] {
        ui::info(this, QStringLiteral("لقد تم إيقاف عملية البحث "), QStringLiteral("إيقاف البحث "),
                 ui::Icon::Information, false);
    });
}

void ResultWindow::syncRunButtons()
{
    if (!m_run)
        return;
    const core::search::RunButtons b = m_run->buttons();
    const auto set = [](QAction *a, bool enabled) {
        if (a)
            a->setEnabled(enabled);
    };
    set(m_ui.actions.dstop, b.dstop);
    set(m_ui.actions.dresume, b.dresume);
    set(m_ui.actions.dpause, b.dpause);
}

void ResultWindow::searchingBook(const QString &title)
{
    m_frame.setPanel(2, QStringLiteral("البحث في : ") + title);
}

void ResultWindow::appendRows(std::vector<core::search::ListedRow> rows, qint32 lastNumber)
{
    m_grid.appendListed(std::move(rows));
    countListed(lastNumber);
}

void ResultWindow::appendRow(core::search::ListedRow row, qint32 number)
{
    m_grid.appendListed(std::move(row));
    countListed(number);
}

void ResultWindow::countListed(qint32 lastNumber)
{
    m_count = lastNumber;
    if (!m_countPosted) {
        m_countPosted = true;
        QTimer::singleShot(kCountDelayMs, this, &ResultWindow::showCount);
    }
}

void ResultWindow::showCount()
{
    m_countPosted = false;
    if (!m_closed && m_count > 0)
        m_frame.setPanel(5, QStringLiteral("عدد النتائج =  ") + QString::number(m_count));
}

void ResultWindow::showListed(const QString &endText)
{
    m_grid.commitPending();
    showCount();
    m_frame.setPanel(2, endText);
}

core::search::RunOutcome ResultWindow::runGuarded(const std::function<core::search::RunOutcome()> &engine)
{
    try {
        return engine();
    } catch (const std::exception &e) {
        // Whatever the engine did not expect ends the run here, not in the
        // main window's handler, which would leave the run going.
        if (m_run)
            m_run->STOP_PRO([this, &e] { ui::showError(this, e); });
        else
            ui::showError(this, e);
    }
    if (m_closed || (m_run && m_run->closing))
        return {core::search::RunEnd::Closed, {}};
    if (m_grid.results() > 0)
        return {core::search::RunEnd::Listed, {}};
    return {core::search::RunEnd::Failed, {}};
}

void ResultWindow::closeWindow()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_run && m_design.closing != ClosingRule::ReleasesSingleInstance)
        m_run->closeWindow();
    m_frame.clear_status();
    Q_EMIT closed();
    // Hidden and taken out of the main window at once.
    hide();
    if (m_sub) {
        m_sub->hide();
        if (QMdiArea *area = m_sub->mdiArea())
            area->removeSubWindow(m_sub);
    }
    if (m_busy == 0)
        release();
}

void ResultWindow::release()
{
    if (m_released)
        return;
    m_released = true;
    // Only reached when no handler or run of this window is on the stack.
    if (m_sub)
        m_sub->deleteLater();
    else
        deleteLater();
}

void ResultWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    loadimg();
    ui::on_form_resize(this, true, m_frame.layoutStore());
    m_ui.gridTitles(m_design);
}

void ResultWindow::closeEvent(QCloseEvent *event)
{
    closeWindow();
    event->accept();
}

bool ResultWindow::event(QEvent *event)
{
    // A window shown on its own (no document area) is told of its activation here.
    if (event->type() == QEvent::WindowActivate && !m_sub && !m_closed)
        activate();
    return QWidget::event(event);
}

bool ResultWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Compared as plain objects: the frame may be half destroyed when it reports.
    if (event->type() == QEvent::Close && watched == m_subObject) {
        // The frame's close box, or the main window closing every document.
        event->ignore();
        closeWindow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace search
