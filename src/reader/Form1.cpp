#include "reader/Form1.h"

#include "db/Error.h"
#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/SearchHub.h"
#include "frame/shared/StatusBar.h"
#include "frame/shared/TextPanes.h"
#include "platform/ProgramFolder.h"
#include "platform/Services.h"
#include "reader/BookCursor.h"
#include "reader/ReaderDesign.h"
#include "reader/RecordDisplay.h"
#include "reader/SectionIndex.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace reader {

namespace {

constexpr int EnterKey = 13;

bool isEnter(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

void say(QWidget *parent, const MessageText &m, shared::Icon icon)
{
    shared::info(parent, m.text, m.title, icon, true);
}

} // namespace

template<typename F>
void Form1::guarded(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        fail(e);
    }
}

Form1::Hooks &Form1::hooks()
{
    static Hooks h;
    return h;
}

Form1::Form1(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Form1"));
    setLayoutDirection(Qt::RightToLeft);
    build();
}

Form1::~Form1() = default;

QSize Form1::sizeHint() const
{
    const shared::DesignRect &r = m_layout.windowRect();
    return {shared::DesignLayout::toPixelsX(r.width), shared::DesignLayout::toPixelsY(r.height)};
}

void Form1::build()
{
    m_ui.build(this, m_layout, this, [this](const QString &bar, const QString &key) { toolbarClicked(bar, key); });
    const Controls &u = m_ui;
    connect(u.ketab_combo, &QComboBox::activated, this, [this] { guarded([this] { ketab_combo_Click(); }); });
    connect(u.Tal, &QPushButton::clicked, this, [this] {
        if (const auto &editor = hooks().commentEditor)
            editor(*this);
    });
    u.hadith->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(u.hadith, &QWidget::customContextMenuRequested, this, [] {
        if (QMenu *ika = shared::mainFrame().ika)
            ika->popup(QCursor::pos());
    });
    m_layout.apply();
    refreshCommands();
}

QToolBar *Form1::toolbar(QStringView name) const
{
    return m_ui.toolbar(name);
}

QAction *Form1::button(QStringView toolbarName, QStringView key) const
{
    return m_ui.button(toolbarName, key);
}

void Form1::refreshCommands()
{
    const shared::Services &s = shared::services();
    button(u"Toolbar5", keys::Search)->setEnabled(static_cast<bool>(shared::searchHub().showDialog));
    button(u"Toolbar5", keys::Print)->setEnabled(static_cast<bool>(hooks().print));
    button(u"Toolbar5", keys::BookCard)->setEnabled(s.showBookCard || book_table == u"quran");
    button(u"Toolbar10", keys::Takhrij)->setEnabled(s.newFast && s.electronicTakh);
    m_ui.Tal->setEnabled(static_cast<bool>(hooks().commentEditor));
}

void Form1::fail(const std::exception &e)
{
    QString text = QString::fromUtf8(e.what());
    if (const auto *dbError = dynamic_cast<const db::Error *>(&e))
        text = QString::number(dbError->number()) + QStringLiteral(" : ") + dbError->description();
    shared::info(this, text, QStringLiteral("خطأ"), shared::Icon::Critical);
}

bool Form1::SetKbLayout(const QString &layoutId)
{
    return platform::activateKeyboardLayout(layoutId);
}

bool Form1::open(const QString &table, const QString &ref)
{
    bool opened = false;
    guarded([&] {
        const auto &books = shared::module1().db_books;
        if (m_book || !books || !isLibraryBook(*books, table)) {
            say(this, notABook(), shared::Icon::Critical);
            return;
        }
        book_table = table;
        m_book = std::make_unique<BookCursor>(*books, table);
        opened = true; // from here on the window shows, whatever the lists make of the book
        m_ui.ref->setText(bookTitle(table, ref));
        load();
        shared::setMainCaption(shared::programTitle());
        m_ui.ketab_combo->clear();
        m_ui.bab_combo->clear();
        const QStringList sections = bookSections(*books, table);
        if (hasSectionLists(sections)) {
            m_ui.ketab_combo->addItems(sections);
            m_ui.ketab_combo->setCurrentIndex(-1);
            if (m_ui.bab_combo->count() == 0) {
                m_ui.bab_combo->addItem(chapterPlaceholder());
                m_ui.bab_combo->setCurrentIndex(0);
            }
        }
    });
    return opened;
}

bool Form1::Child_selectbook(const QString &table, const QString &ref)
{
    if (!open(table, ref))
        return false;
    guarded([this] { view_data(); });
    return true;
}

bool Form1::After_search(const QString &table, const QString &ref, const QVariant &id)
{
    if (!open(table, ref))
        return false;
    guarded([&] {
        m_book->goToId(id);
        view_data();
    });
    return true;
}

void Form1::load()
{
    if (m_loaded)
        return;
    m_loaded = true;
    shared::fit_screen(this, 0);
    const shared::DesignRect &w = m_layout.windowRect();
    m_layout.control(QStringLiteral("Dbback"))->rect = {0, 0, w.width * 1.5, w.height * 1.5};
    m_layout.apply();

    const QPixmap header(platform::programFile(QStringLiteral("img/qw11.bmp")));
    if (!header.isNull())
        m_ui.Image11->setPixmap(header);

    const shared::Module1 &m = shared::module1();
    for (const QString &name : {QStringLiteral("hadith"), QStringLiteral("com")}) {
        shared::DesignControl *c = m_layout.control(name);
        shared::applyReaderFont(c->widget);
        c->fontName = m.font_name;
        c->fontSize = m.font_size > 0 ? m.font_size : 0;
    }

    SetKbLayout(QStringLiteral("00000401"));
    if (m.db_comm)
        guarded([this] { shared::check_comment(book_table, QString()); });

    m_ui.pagee->setText(pagePlaceholder());
    m_ui.partee->setText(partPlaceholder());
    m_ui.go2->setText(numberPlaceholder());

    m_sub = shared::addDocumentWindow(this);
    if (m_sub) {
        connect(m_sub, &QMdiSubWindow::windowStateChanged, this,
                [this](Qt::WindowStates before, Qt::WindowStates now) {
                    if (now.testFlag(Qt::WindowActive) && !before.testFlag(Qt::WindowActive))
                        activate();
                });
        if (shared::activeDocumentWindow() == this)
            activate();
    }
}

void Form1::activate()
{
    guarded([this] {
        shared::clear_status();
        Panels_caption();
        shared::setMainCaption(shared::programTitle());
        Check_comm();
        refreshCommands();
    });
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Expand_hadith();
}

void Form1::closeEvent(QCloseEvent *event)
{
    shared::clear_status();
    QWidget::closeEvent(event);
}

void Form1::closeReader()
{
    if (m_sub)
        m_sub->close();
    else
        close();
}

void Form1::Check_comm()
{
    bool found = false;
    if (shared::module1().db_comm && !book_table.isEmpty())
        found = shared::check_comment(book_table, m_ui.id->text());
    m_talColour = found ? 255 : 0;
    m_ui.Tal->setStyleSheet(found ? QStringLiteral("color: rgb(255, 0, 0);") : QStringLiteral("color: black;"));
}

void Form1::Panels_caption()
{
    if (!m_book)
        return;
    const PanelsCaption p = panelsCaption(m_ui.ref->text(), m_book->current());
    if (shared::StatusBar *sbr = shared::mainFrame().sbr) {
        sbr->setText(2, p.panel2);
        sbr->setText(3, p.panel3);
        sbr->setText(4, p.panel4);
    }
    setWindowTitle(p.caption);
}

void Form1::view_data()
{
    if (!m_book)
        return;
    Panels_caption();
    const BookRecord r = m_book->current();
    m_ui.id->setText(r.id);
    m_ui.num->setText(r.num);
    m_ui.ketab->setText(r.ketab);
    m_ui.bab->setText(r.bab);
    m_ui.pag->setText(r.pag);
    m_ui.part->setText(r.part);
    Check_comm();

    // Built out of sight, so the passes are not drawn one by one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ui.hadith->setUpdatesEnabled(false);
    m_ui.com->setUpdatesEnabled(false);
    m_shown = text::renderRecord(r.hadith, shared::showColours());
    showRichText(m_ui.hadith, m_shown);
    showRichText(m_ui.com, text::renderChain(book_table, r.com, shared::showColours()).text);
    QApplication::restoreOverrideCursor();
    m_ui.hadith->setUpdatesEnabled(true);
    m_ui.com->setUpdatesEnabled(true);
    Expand_hadith();

    if (m_ui.ketab_combo->count() == 0 || m_listsOff) {
        m_listsOff = true;
        m_ui.ketab_combo->setEnabled(false);
        m_ui.bab_combo->setEnabled(false);
        toolbar(u"Toolbar7")->setVisible(false);
    }
}

void Form1::Expand_hadith()
{
    if (!m_book)
        return;
    const bool chain = m_book->current().com.has_value();
    m_ui.com->setVisible(chain);
    m_ui.Image11->setVisible(chain);
    shared::DesignControl *h = m_layout.control(QStringLiteral("hadith"));
    h->rect.height = textPaneHeight(chain, h->rect, m_layout.control(QStringLiteral("Image11"))->rect,
                                    m_layout.control(QStringLiteral("com"))->rect);
    m_layout.applyControl(*h);
    button(u"Toolbar1", keys::CopyChain)->setEnabled(chain);
}

void Form1::ketab_combo_Click()
{
    QComboBox *chapters = m_ui.bab_combo;
    chapters->clear();
    const auto &books = shared::module1().db_books;
    if (!books)
        return;
    const QString section = m_ui.ketab_combo->currentText();
    if (!isNobala(book_table)) {
        chapters->addItems(sectionChapters(*books, book_table, section));
    } else {
        m_ui.nobala_pag->clear();
        m_ui.nobala_part->clear();
        for (const NobalaEntry &e : nobalaIndex(*books, section)) {
            chapters->addItem(e.name);
            m_ui.nobala_part->addItem(e.part);
            m_ui.nobala_pag->addItem(e.pag);
        }
    }
    chapters->setCurrentIndex(-1);
}

void Form1::goToSection()
{
    if (!m_book)
        return;
    const QString section = m_ui.ketab_combo->currentText();
    const QString chapter = m_ui.bab_combo->currentText();
    if (!isNobala(book_table)) {
        if (m_book->goToSection(section, chapter))
            view_data();
        return;
    }
    const int i = m_ui.bab_combo->currentIndex();
    if (chapter.isEmpty() || i < 0 || i >= m_ui.nobala_part->count() || i >= m_ui.nobala_pag->count())
        return;
    m_book->goToIndexEntry(m_ui.nobala_part->itemText(i), m_ui.nobala_pag->itemText(i));
    view_data();
}

bool Form1::go2_KeyPress(int key)
{
    if (key != EnterKey || !m_book)
        return false;
    switch (m_book->goToNumber(m_ui.go2->text(), m_ui.num->text())) {
    case NumberMove::Ignored:
        return false;
    case NumberMove::Found:
        view_data();
        break;
    case NumberMove::NoOtherWithNumber:
        say(this, noOtherWithNumber(), shared::Icon::Information);
        break;
    case NumberMove::NoSuchNumber:
        say(this, noSuchNumber(), shared::Icon::Information);
        break;
    }
    m_ui.go2->selectAll();
    return true;
}

bool Form1::Hadith_search_KeyPress(int key)
{
    if (key != EnterKey || !m_book)
        return false;
    const QString typed = m_ui.Hadith_search->text();
    switch (markRefusal(typed, shared::showColours())) {
    case MarkRefusal::ColouringOff:
        say(this, colouringOff(), shared::Icon::None);
        return false;
    case MarkRefusal::EmptyWord:
        say(this, emptyWord(), shared::Icon::None);
        return false;
    case MarkRefusal::None:
        break;
    }
    view_data();
    m_ui.hadith->setUpdatesEnabled(false);
    text::markInText(m_shown, typed, shared::showColours());
    showRichText(m_ui.hadith, m_shown);
    m_ui.hadith->setUpdatesEnabled(true);
    QTextCursor caret(m_ui.hadith->document());
    caret.setPosition(std::min(1, m_ui.hadith->document()->characterCount() - 1));
    m_ui.hadith->setTextCursor(caret);
    m_ui.Hadith_search->selectAll();
    return true;
}

void Form1::GO_PART_PAGE()
{
    if (m_book && m_book->goToPartPage(m_ui.partee->text(), m_ui.pagee->text()))
        view_data();
}

void Form1::go2_GotFocus()
{
    if (m_ui.go2->text() == numberPlaceholder())
        m_ui.go2->clear();
    else
        m_ui.go2->selectAll();
}

void Form1::pagee_GotFocus()
{
    if (m_ui.partee->text() == partPlaceholder())
        m_ui.partee->clear();
    if (m_ui.pagee->text() == pagePlaceholder())
        m_ui.pagee->clear();
    else
        m_ui.pagee->selectAll();
}

void Form1::partee_GotFocus()
{
    if (m_ui.partee->text() == partPlaceholder())
        m_ui.partee->clear();
    else
        m_ui.partee->selectAll();
    if (m_ui.pagee->text() == pagePlaceholder())
        m_ui.pagee->clear();
}

void Form1::toolbarClicked(const QString &bar, const QString &key)
{
    guarded([&] {
        if (bar == u"Toolbar1") {
            if (key == keys::CopyChain)
                shared::copy_text(m_ui.com);
            else if (key == keys::CopyText)
                shared::copy_text(m_ui.hadith);
        } else if (bar == u"Toolbar5") {
            if (key == keys::Search) {
                shared::DialogKind kind = shared::dialogKindFromName(shared::module1().search_form);
                // With no dialog ever chosen the button opens the advanced one.
                if (kind == shared::DialogKind::None)
                    kind = shared::DialogKind::Advanced;
                if (const auto &show = shared::searchHub().showDialog)
                    show(kind);
            } else if (key == keys::Print) {
                if (const auto &print = hooks().print)
                    print(*this);
            } else if (key == keys::BookCard) {
                shared::show_book_card(book_table, this);
            }
        } else if (bar == u"Toolbar10") {
            if (key == keys::Takhrij)
                shared::start_takh(selectedText(), this);
        } else if (bar == u"Toolbar2" && m_book) {
            if (key == keys::Last)
                m_book->last();
            else if (key == keys::Next)
                m_book->next();
            else if (key == keys::Previous)
                m_book->previous();
            else if (key == keys::First)
                m_book->first();
            else
                return;
            view_data();
        } else if (bar == u"Toolbar3") {
            if (key == keys::Close)
                closeReader();
        } else if (key == keys::Go) {
            if (bar == u"Toolbar7")
                goToSection();
            else if (bar == u"Toolbar8")
                go2_KeyPress(EnterKey);
            else if (bar == u"Toolbar9")
                GO_PART_PAGE();
        } else if (bar == u"Toolbar11" && key == keys::MarkWord) {
            Hadith_search_KeyPress(EnterKey);
        }
    });
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ToolTip && watched->property("noToolTip").toBool())
        return true;
    const Controls &u = m_ui;
    if (event->type() == QEvent::KeyPress && isEnter(event)) {
        bool consumed = false;
        guarded([&] {
            if (watched == u.go2)
                consumed = go2_KeyPress(EnterKey);
            else if (watched == u.Hadith_search)
                consumed = Hadith_search_KeyPress(EnterKey);
            else if (watched == u.partee || watched == u.pagee)
                GO_PART_PAGE();
        });
        return consumed;
    }
    if (event->type() == QEvent::FocusIn) {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box == u.go2)
            go2_GotFocus();
        else if (box == u.partee)
            partee_GotFocus();
        else if (box == u.pagee)
            pagee_GotFocus();
        // A click that gave the focus would undo the selection as it lands.
        if (box && box != u.Hadith_search && static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason
            && !box->text().isEmpty())
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
    }
    return QWidget::eventFilter(watched, event);
}

QString Form1::shownText() const
{
    return m_ui.hadith->toPlainText();
}

QString Form1::selectedText() const
{
    return m_ui.hadith->textCursor().selection().toPlainText();
}

QString Form1::refText() const
{
    return m_ui.ref->text();
}

QString Form1::partCaption() const
{
    return m_ui.part->text();
}

QString Form1::pagCaption() const
{
    return m_ui.pag->text();
}

} // namespace reader
