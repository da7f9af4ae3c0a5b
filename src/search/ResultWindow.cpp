#include "search/ResultWindow.h"

#include "db/Database.h"
#include "db/Error.h"
#include "frame/shared/DesignLayout.h"
#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/Services.h"
#include "frame/shared/StatusBar.h"
#include "frame/shared/TextPanes.h"
#include "frame/shared/YieldHost.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>

namespace search {

namespace {

void setPanel(int index, const QString &text)
{
    if (shared::StatusBar *sbr = shared::mainFrame().sbr)
        sbr->setText(index, text);
}

// The cleaned text with its colours, right-aligned, the caret where the marking put it.
void showRichText(QTextEdit *box, const RecordDisplay &d)
{
    // Not drawn while it is rewritten and coloured.
    box->setUpdatesEnabled(false);
    QTextDocument *doc = box->document();
    doc->clear();
    QTextOption option = doc->defaultTextOption();
    option.setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    doc->setDefaultTextOption(option);
    QTextCursor cursor(doc);
    shared::insertColoured(cursor, d.text);
    box->setUpdatesEnabled(true);
    QTextCursor caret(doc);
    caret.setPosition(static_cast<int>(std::min<qsizetype>(d.caret, doc->characterCount() - 1)));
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

ResultWindow::ResultWindow(const ResultWindowDesign &design, QWidget *parent)
    : QWidget(parent), m_design(design), m_grid(design), m_sel(design)
{
    setObjectName(design.className);
    setWindowTitle(design.caption);
    setLayoutDirection(Qt::RightToLeft);
    m_ui.build(this, design, &m_grid);
    m_ui.gridTitles(design);

    if (design.runControl) {
        m_run = std::make_unique<RunControl>();
        m_run->buttonsChanged = [this] { syncRunButtons(); };
        syncRunButtons();
    }
    for (QToolBar *bar : {m_ui.Toolbar1, m_ui.Toolbar2, m_ui.Toolbar3, m_ui.Toolbar4, m_ui.Toolbar5}) {
        if (!bar)
            continue;
        connect(bar, &QToolBar::actionTriggered, this,
                [this, name = bar->objectName()](QAction *a) { toolbarClick(name, a->objectName()); });
    }
    connect(m_ui.Flexg, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { chooseRow(index.row()); });

    // The automatic takhrij from a result window and the commands of Toolbar5
    // (new search, save, print, book card) come with their own work.
    if (QAction *a = m_ui.button(QStringLiteral("ietakh")))
        a->setEnabled(false);
    if (m_ui.Toolbar5) {
        for (QAction *a : m_ui.Toolbar5->actions())
            a->setEnabled(false);
    }
}

ResultWindow::~ResultWindow() = default;

QSize ResultWindow::sizeHint() const
{
    return {shared::DesignLayout::toPixelsX(ResultWindowUi::WidthTwips),
            shared::DesignLayout::toPixelsY(ResultWindowUi::HeightTwips)};
}

void ResultWindow::setFonts()
{
    shared::applyReaderFont(m_ui.hadith);
    shared::applyReaderFont(m_ui.com);
}

void ResultWindow::loadimg()
{
    const QString base =
        m_design.bitmaps == BitmapBase::ProgramFolder ? platform::programFolder() : QDir::currentPath();
    // A missing or unreadable file leaves the image empty.
    m_ui.Image2->setPixmap(QPixmap(base + QStringLiteral("/img/res2.bmp")));
    m_ui.Image7->setPixmap(QPixmap(base + QStringLiteral("/img/res7.bmp")));
}

void ResultWindow::showDocument()
{
    QMdiSubWindow *sub = shared::addDocumentWindow(this);
    if (!sub) {
        show();
        return;
    }
    m_sub = sub;
    m_subObject = sub;
    // The window decides when it is deleted (never while its run is on the stack).
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->installEventFilter(this);
    if (QMdiArea *area = sub->mdiArea()) {
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *s) {
            if (s && s == m_sub && !m_closed)
                activate();
        });
        if (area->activeSubWindow() == sub)
            activate();
    }
}

void ResultWindow::activate()
{
    shared::clear_status();
    shared::setMainCaption(m_design.mainCaption);
    Pan_caption();
}

void ResultWindow::Pan_caption()
{
    const std::optional<ShownRecord> rec = m_rsBook.current();
    if (!rec)
        return;
    const PanelTexts p = panelTexts(m_sel.sel_ref, *rec);
    setPanel(2, p.panel2);
    setPanel(4, p.panel4);
    setPanel(3, p.panel3);
}

void ResultWindow::datashaow()
{
    const std::optional<ShownRecord> rec = m_rsBook.current();
    if (!rec)
        return;
    Pan_caption();
    m_ui.id->setText(rec->id);
    bool comment = false;
    if (shared::module1().db_comm) {
        try {
            comment = shared::check_comment(m_sel.sel_table, m_ui.id->text());
        } catch (const db::Error &) {
            comment = false;
        }
    }
    m_ui.Tal->setVisible(comment);
    const RecordDisplay d =
        recordDisplay(m_design, m_sel.sel_table, m_sel.sel_ref, *rec, m_sel.word1, m_sel.word2);
    showRichText(m_ui.hadith, d);
    m_ui.ref->setText(d.ref);
    m_ui.num->setText(d.num);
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

void ResultWindow::showChosen(ResultSelection::Step step)
{
    if (step == ResultSelection::Step::Nothing)
        return;
    if (step == ResultSelection::Step::Show) {
        const std::shared_ptr<db::Database> books = shared::module1().db_books;
        // A book or record that no longer exists leaves the shown record as it is.
        if (books && m_rsBook.open(*books, m_sel.sel_table, m_sel.sel_id))
            datashaow();
    }
    selectGridRow(m_sel.cur_row);
}

void ResultWindow::selectGridRow(int row)
{
    m_grid.commitPending();
    const QModelIndex index = m_grid.index(row, ColumnNumber);
    if (!index.isValid())
        return;
    m_ui.Flexg->setCurrentIndex(index);
    m_ui.Flexg->scrollTo(index);
}

void ResultWindow::toolbarClick(const QString &toolbar, const QString &key)
{
    Busy busy(*this);
    if (toolbar == u"Toolbar1")
        copyBox(key);
    else if (toolbar == u"Toolbar2")
        browseBook(key);
    else if (toolbar == u"Toolbar3")
        toolbar3Click(key);
    else if (toolbar == u"Toolbar4") {
        if (m_run && key == u"dstop")
            STOP_PRO();
        else if (m_run && key == u"dresume")
            RESUME_PRO();
        else if (m_run && key == u"dpause")
            PAUSE_PRO();
        else if (key == u"dnext")
            NEXT_PRO();
        else if (key == u"dprev")
            PREV_PRO();
    }
}

void ResultWindow::copyBox(const QString &key)
{
    // The viewer carries out the steps of copy_text itself; they are the same.
    if (key == u"in_m")
        shared::copy_text(m_ui.hadith);
    else if (key == u"in_s")
        shared::copy_text(m_ui.com);
}

void ResultWindow::browseBook(const QString &key)
{
    if (m_rsBook.browse(key))
        datashaow();
}

void ResultWindow::toolbar3Click(const QString &key)
{
    if (key == u"ifull") {
        if (m_run && !m_run->stopped && m_run->running == 1) {
            shared::Message m;
            m.text = QStringLiteral("سوف يتم إيقاف البحث مؤقتا ، هل تود المتابعة ؟ ");
            m.title = QStringLiteral("إيقاف مؤقت للبحث ");
            m.icon = shared::Icon::Information;
            m.buttons = shared::Buttons::YesNo;
            m.defaultAnswer = shared::Answer::Yes;
            if (shared::ask(this, m) != shared::Answer::Yes)
                return;
            PAUSE_PRO();
        }
        shared::open_reader(m_sel.sel_id, m_sel.sel_table, m_sel.sel_ref, this);
    } else if (key == u"iclose") {
        closeWindow();
    }
}

void ResultWindow::PauseMe()
{
    if (m_run)
        m_run->PauseMe(shared::defaultYieldHost());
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
        shared::info(this, QStringLiteral("لقد تم إيقاف عملية البحث "), QStringLiteral("إيقاف البحث "),
                     shared::Icon::Information, false);
    });
}

void ResultWindow::syncRunButtons()
{
    if (!m_run)
        return;
    const RunButtons b = m_run->buttons();
    const auto set = [this](const char *key, bool enabled) {
        if (QAction *a = m_ui.button(QString::fromLatin1(key)))
            a->setEnabled(enabled);
    };
    set("dstop", b.dstop);
    set("dresume", b.dresume);
    set("dpause", b.dpause);
}

void ResultWindow::closeWindow()
{
    if (m_closed)
        return;
    m_closed = true;
    if (m_run && m_design.closing != ClosingRule::ReleasesSingleInstance)
        m_run->closeWindow();
    shared::clear_status();
    if (m_design.closing == ClosingRule::SetsRunMembersClearsGForm4)
        shared::module1().gForm4 = nullptr;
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
    m_ui.resizeTo(this);
}

void ResultWindow::closeEvent(QCloseEvent *event)
{
    closeWindow();
    event->accept();
}

bool ResultWindow::event(QEvent *event)
{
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
