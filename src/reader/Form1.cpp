/*
 * Shows one book of the library record by record in a right-to-left reader window. open binds a
 * BookCursor to a book table once, fills the section list and runs load, which fits the window and
 * registers it with the frame. Child_selectbook and After_search then show the first record or the
 * record with an id. Every move, whether a toolbar step, the section lists or the number, part and
 * page boxes, goes through the BookCursor and then view_data, which fills the hidden holders, the
 * status panels, the comment marker and both text panes. Handlers run inside ui::reported, and
 * Enter and focus events of the boxes arrive through eventFilter.
 */
#include "reader/Form1.h"

#include "core/books/BookCursor.h"
#include "core/books/Books.h"
#include "core/books/Library.h"
#include "core/books/PanelTexts.h"
#include "core/books/SectionIndex.h"
#include "db/Convert.h"
#include "desktop/Services.h"
#include "platform/ProgramFolder.h"
#include "reader/ReaderDesign.h"
#include "reader/RecordDisplay.h"
#include "text/Digits.h"
#include "ui/Picture.h"
#include "ui/Prompts.h"
#include "ui/ScreenFitting.h"
#include "ui/TextPanes.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

namespace reader {

namespace {

// The key value both KeyPress handlers accept; the toolbar actions pass it so that a click acts
// like Enter in the box.
constexpr int EnterKey = 13;
// Long enough for the first record to be drawn first, short beside reading it.
constexpr int kPrepareFindsMs = 150;

// Accepts either the main Return key or the keypad Enter; the caller has already checked that the
// event is a key press, so the cast holds.
bool isEnter(const QEvent *event)
{
    const auto *key = static_cast<const QKeyEvent *>(event);
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// Shows a MessageText with its own title, so each message keeps its caption.
void say(QWidget *parent, const MessageText &m, ui::Icon icon)
{
    ui::info(parent, m.text, m.title, icon, true);
}

} // namespace

// The reader font is read from the frame once, here, so later font changes in the frame do not
// reach this window's panes.
Form1::Form1(core::books::Library &library, ui::Frame &frame, QWidget *parent)
    : QWidget(parent), m_library(library), m_frame(frame), m_font(frame.readerFont())
{
    setObjectName(QStringLiteral("Form1"));
    setLayoutDirection(Qt::RightToLeft);
    build();
}

Form1::~Form1() = default;

// The design size of the window, converted to pixels on each axis.
QSize Form1::sizeHint() const
{
    const ui::DesignRect &r = m_layout.windowRect();
    return {ui::DesignLayout::toPixelsX(r.width), ui::DesignLayout::toPixelsY(r.height)};
}

void Form1::build()
{
    // Creates the controls and places them through m_layout; everything wired below expects them
    // to exist.
    m_ui.build(this, m_layout, this);
    const Controls &u = m_ui;
    connect(u.ketab_combo, &QComboBox::activated, this,
            [this] { ui::reported(this, [this] { ketab_combo_Click(); }); });
    // The text pane's context menu is the frame's reader popup; when the frame returns none, a
    // right click shows nothing.
    u.hadith->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(u.hadith, &QWidget::customContextMenuRequested, this, [this] {
        if (QMenu *ika = m_frame.readerPopup())
            ika->popup(QCursor::pos());
    });
    connectCommands();
    // The layout is applied only after every control is wired, so the first placement covers all
    // of them.
    m_layout.apply();
}

void Form1::connectCommands()
{
    const ReaderActions &a = m_ui.actions;
    // Each handler is copied into its slot and run through ui::reported, like the other handlers
    // here.
    const auto command = [this](QAction *action, auto &&f) {
        connect(action, &QAction::triggered, this, [this, f] { ui::reported(this, f); });
    };
    command(a.in_s, [this] { ui::copy_text(m_ui.com); });
    command(a.in_m, [this] { ui::copy_text(m_ui.hadith); });
    command(a.isearch, [this] { Q_EMIT searchRequested(); });
    command(a.iprint, [this] { Q_EMIT printRequested(refText(), shownText()); });
    command(a.ibetaka, [this] { Q_EMIT bookCardRequested(book_table); });
    command(a.etakh, [this] { Q_EMIT takhrijRequested(selectedText()); });
    command(a.ilast, [this] { browse(&core::books::BookCursor::last); });
    command(a.inext, [this] { browse(&core::books::BookCursor::next); });
    command(a.iprev, [this] { browse(&core::books::BookCursor::previous); });
    command(a.ifirst, [this] { browse(&core::books::BookCursor::first); });
    command(a.iclose, [this] { closeReader(); });
    command(a.goSection, [this] { goToSection(); });
    // The go and search buttons reuse the Enter handlers, so a toolbar click and Enter in the box
    // behave the same.
    command(a.goNumber, [this] { go2_KeyPress(EnterKey); });
    command(a.goPartPage, [this] { GO_PART_PAGE(); });
    command(a.had_search, [this] { Hadith_search_KeyPress(EnterKey); });
    connect(m_ui.Tal, &QPushButton::clicked, this, [this] { ui::reported(this, [this] { Tal_Click(); }); });
    // A library without its comments database has no comment to show or write.
    m_ui.Tal->setEnabled(m_library.db_comm != nullptr);
}

// Applies one BookCursor step, such as next or last, and redraws; with no book bound it does
// nothing.
void Form1::browse(void (core::books::BookCursor::*step)())
{
    if (!m_book)
        return;
    ((*m_book).*step)();
    view_data();
}

bool Form1::SetKbLayout(const QString &layoutId)
{
    return desktop::activateKeyboardLayout(layoutId);
}

// Binds the window to `table` once. A window that already has a book, a library without a book
// database or a table that is not a library book gets a message and false. Once the cursor exists
// the result is true even if a later step fails, since the window then has a book to show.
bool Form1::open(const QString &table, const QString &ref)
{
    bool opened = false;
    ui::reported(this, [&] {
        const auto &books = m_library.db_books;
        if (m_book || !books || !core::books::isLibraryBook(*books, table)) {
            say(this, notABook(), ui::Icon::Critical);
            return;
        }
        book_table = table;
        m_book = std::make_unique<core::books::BookCursor>(*books, table);
        opened = true; // from here on the window shows, whatever the lists make of the book
        // While the user reads the first record, the columns the finds test
        // are read, so that the first number, page or section typed answers at once.
        QTimer::singleShot(kPrepareFindsMs, this, [this] {
            if (m_book)
                m_book->prepareFinds();
        });
        ui::showText(m_ui.ref, core::books::bookTitle(table, ref));
        load();
        m_frame.setMainCaption(ui::programTitle());
        // Both lists are emptied first and only a book with section lists refills them; a book
        // left with an empty list has the lists turned off by view_data.
        m_ui.ketab_combo->clear();
        m_ui.bab_combo->clear();
        const core::books::BookSections sections = core::books::bookSections(*books, table);
        if (core::books::hasSectionLists(sections)) {
            m_ui.ketab_combo->addItems(sections.listed);
            // No section starts selected, and the chapter list holds only a prompt at index 0
            // until a section is chosen.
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
    // Shows the cursor's starting record.
    ui::reported(this, [this] { view_data(); });
    return true;
}

bool Form1::After_search(const QString &table, const QString &ref, const QVariant &id)
{
    if (!open(table, ref))
        return false;
    ui::reported(this, [&] {
        // The cursor is moved to the found record before the first drawing, so the window opens on
        // it.
        m_book->goToId(id);
        view_data();
    });
    return true;
}

void Form1::load()
{
    // Runs once per window; the guard keeps a repeat call from fitting and registering the window
    // twice.
    if (m_loaded)
        return;
    m_loaded = true;
    ui::fit_screen(this, core::layout::FitInPlace, m_frame.no_rescale());
    ui::fit_coolbar(this, m_frame.no_rescale());
    const ui::DesignRect &w = m_layout.windowRect();
    // The backdrop is set to one and a half times the window in each direction, as Form2 does
    // after fitting.
    m_layout.control(QStringLiteral("Dbback"))->rect = {0, 0, w.width * 1.5, w.height * 1.5};
    m_layout.apply();

    // The header picture is used only when it loads; otherwise Image11 keeps what build gave it.
    const QPixmap header = ui::programPicture(platform::programFile(QStringLiteral("img/qw11.bmp")));
    if (!header.isNull())
        m_ui.Image11->setPixmap(header);

    // Only the two text panes take the reader font; boxes and lists keep their own.
    for (const QString &name : {QStringLiteral("hadith"), QStringLiteral("com")})
        m_layout.takeReaderFont(name, m_font);

    // Switches the keyboard to the layout with this identifier; the result is not checked, so a
    // failure leaves the current layout.
    SetKbLayout(QStringLiteral("00000401"));
    // Its answer is not used here; the marker itself is set later by Check_comm.
    ui::reported(this, [this] { m_library.check_comment(book_table, QString()); });

    // The boxes start with their placeholders, which the focus handlers recognise by comparing
    // with the same functions.
    m_ui.pagee->setText(pagePlaceholder());
    m_ui.partee->setText(partPlaceholder());
    m_ui.go2->setText(numberPlaceholder());

    // The main window reports its activation from here on.
    m_sub = m_frame.addDocument(this);
}

// Runs when the window becomes the active document: refreshes the status panels, the main caption
// and the comment marker for the record shown.
void Form1::activate()
{
    ui::reported(this, [this] {
        m_frame.clear_status();
        Panels_caption();
        m_frame.setMainCaption(ui::programTitle());
        Check_comm();
    });
}

void Form1::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Expand_hadith runs after the resize handling so the text pane's height is recomputed for the
    // new size.
    ui::on_form_resize(this, true, m_frame.layoutStore());
    Expand_hadith();
}

void Form1::closeEvent(QCloseEvent *event)
{
    // The status panels describe this window's record, so they are cleared when it closes.
    m_frame.clear_status();
    QWidget::closeEvent(event);
}

void Form1::closeReader()
{
    // Inside the frame the sub-window is closed; m_sub is a QPointer, so it is null once the
    // sub-window is gone, and then the widget closes itself.
    if (m_sub)
        m_sub->close();
    else
        close();
}

void Form1::Check_comm()
{
    // Reads the shown record's id from the hidden id holder, so view_data must fill that holder
    // first; with no book table the marker is off.
    const bool found = !book_table.isEmpty() && m_library.check_comment(book_table, m_ui.id->text());
    // Keeps 255 or 0 for talColour() and for the `marked` flag sent by Tal_Click.
    m_talColour = found ? 255 : 0;
    // Through the palette, so that a disabled marker still looks disabled.
    QPalette palette = m_ui.Tal->palette();
    // Only the Active and Inactive groups are set; the Disabled group keeps its colour.
    palette.setColor(QPalette::Active, QPalette::ButtonText, found ? QColor(255, 0, 0) : QColor(Qt::black));
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, found ? QColor(255, 0, 0) : QColor(Qt::black));
    m_ui.Tal->setPalette(palette);
}

void Form1::Tal_Click()
{
    const QString id = m_ui.id->text();
    if (!m_book || id.isEmpty())
        return; // an empty book shows no record to comment on
    const qint32 n = db::toInt32(id);
    // A receiver of commentRequested may destroy this window; the QPointer is null then, and the
    // marker is not refreshed.
    const QPointer<Form1> self(this);
    Q_EMIT commentRequested(n, book_table, m_talColour == 255);
    if (self)
        Check_comm();
}

void Form1::Panels_caption()
{
    if (!m_book)
        return;
    // Fills status panels 2 to 4 and the window title from the book's short name and the current
    // record.
    const core::books::PanelTexts p = core::books::panelTexts(m_ui.ref->text(), m_book->current());
    m_frame.setPanel(2, p.panel2);
    m_frame.setPanel(3, p.panel3);
    m_frame.setPanel(4, p.panel4);
    setWindowTitle(p.caption);
}

void Form1::view_data()
{
    if (!m_book)
        return;
    // Redraws everything for the cursor's current record; the hidden holders are filled before
    // Check_comm, which reads the id holder.
    Panels_caption();
    const core::books::BookRecord r = m_book->current();
    ui::showText(m_ui.id, r.id);
    ui::showText(m_ui.num, r.num);
    ui::showText(m_ui.ketab, r.ketab);
    ui::showText(m_ui.bab, r.bab);
    m_ui.pag->setText(r.pag);
    m_ui.part->setText(r.part);
    Check_comm();

    // Built out of sight, so the passes are not drawn one by one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_ui.hadith->setUpdatesEnabled(false);
    m_ui.com->setUpdatesEnabled(false);
    // m_shown keeps the built text; Hadith_search_KeyPress marks it right after calling view_data,
    // so marks from an earlier search never remain.
    m_shown = text::renderRecord(r.hadith, m_frame.showColours());
    showRichText(m_ui.hadith, m_shown);
    showRichText(m_ui.com, text::renderChain(book_table, r.com, m_frame.showColours()).text);
    QApplication::restoreOverrideCursor();
    m_ui.hadith->setUpdatesEnabled(true);
    m_ui.com->setUpdatesEnabled(true);
    Expand_hadith();

    // A book whose section list came back empty loses the lists and their go button; m_listsOff
    // keeps them off on every later record, and the focus moves only the first time.
    if (m_ui.ketab_combo->count() == 0 || m_listsOff) {
        // Without lists the first focus would fall on the number box and take
        // its placeholder away before the user touched it: the text has it.
        if (!m_listsOff)
            m_ui.hadith->setFocus(Qt::OtherFocusReason);
        m_listsOff = true;
        m_ui.ketab_combo->setEnabled(false);
        m_ui.bab_combo->setEnabled(false);
        m_ui.Toolbar7->setVisible(false);
    }
}

void Form1::Expand_hadith()
{
    if (!m_book)
        return;
    // The chain pane and the picture above it show only when the record's `com` holds a value; the
    // text pane's height is recomputed from the design rectangles of all three, and the copy-chain
    // action follows the same test.
    const bool chain = m_book->current().com.has_value();
    m_ui.com->setVisible(chain);
    m_ui.Image11->setVisible(chain);
    ui::DesignControl *h = m_layout.control(QStringLiteral("hadith"));
    h->rect.height = textPaneHeight(chain, h->rect, m_layout.control(QStringLiteral("Image11"))->rect,
                                    m_layout.control(QStringLiteral("com"))->rect);
    m_layout.applyControl(*h);
    m_ui.actions.in_s->setEnabled(chain);
}

// Refills the chapter list for the section chosen in the first list. For the nobala table each
// entry also stores a part and a page in the hidden lists nobala_part and nobala_pag at the same
// index, which goToSection reads back.
void Form1::ketab_combo_Click()
{
    QComboBox *chapters = m_ui.bab_combo;
    chapters->clear();
    const auto &books = m_library.db_books;
    if (!books)
        return;
    const QString section = m_ui.ketab_combo->currentText();
    if (!core::books::isNobala(book_table)) {
        chapters->addItems(core::books::sectionChapters(*books, book_table, section));
    } else {
        m_ui.nobala_pag->clear();
        m_ui.nobala_part->clear();
        for (const core::books::NobalaEntry &e : core::books::nobalaIndex(*books, section)) {
            chapters->addItem(e.name);
            m_ui.nobala_part->addItem(e.part);
            m_ui.nobala_pag->addItem(e.pag);
        }
    }
    // No chapter starts selected, so goToSection waits for a choice.
    chapters->setCurrentIndex(-1);
}

// Other books move by section and chapter name and redraw only when the cursor found them. The
// nobala table moves by the chapter's index into the parallel part and page lists, and an empty
// chapter or an index outside either list does nothing.
void Form1::goToSection()
{
    if (!m_book)
        return;
    const QString section = m_ui.ketab_combo->currentText();
    const QString chapter = m_ui.bab_combo->currentText();
    if (!core::books::isNobala(book_table)) {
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

// Returns true when the key was handled, so eventFilter can consume it. Typed digits become
// Western digits and are sent with the shown record's number; every outcome except Ignored ends
// with the box text selected for retyping.
bool Form1::go2_KeyPress(int key)
{
    if (key != EnterKey || !m_book)
        return false;
    switch (m_book->goToNumber(text::westernDigits(m_ui.go2->text()), m_ui.num->text())) {
    case core::books::NumberMove::Ignored:
        // Returns without selecting, so the Enter key passes on and the box keeps what was typed.
        return false;
    case core::books::NumberMove::Found:
        view_data();
        break;
    case core::books::NumberMove::NoOtherWithNumber:
        say(this, noOtherWithNumber(), ui::Icon::Information);
        break;
    case core::books::NumberMove::NoSuchNumber:
        say(this, noSuchNumber(), ui::Icon::Information);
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
    // markRefusal turns the search away with a message when colouring is off or the word is empty;
    // otherwise the record is redrawn first, so only this search's marks appear.
    switch (markRefusal(typed, m_frame.showColours())) {
    case MarkRefusal::ColouringOff:
        say(this, colouringOff(), ui::Icon::None);
        return false;
    case MarkRefusal::EmptyWord:
        say(this, emptyWord(), ui::Icon::None);
        return false;
    case MarkRefusal::None:
        break;
    }
    view_data();
    m_ui.hadith->setUpdatesEnabled(false);
    text::markInText(m_shown, typed, m_frame.showColours());
    showRichText(m_ui.hadith, m_shown);
    m_ui.hadith->setUpdatesEnabled(true);
    QTextCursor caret(m_ui.hadith->document());
    // characterCount includes the final paragraph separator, so an empty pane gives min(1, 0) = 0
    // and any text gives position 1.
    caret.setPosition(std::min(1, m_ui.hadith->document()->characterCount() - 1));
    m_ui.hadith->setTextCursor(caret);
    m_ui.Hadith_search->selectAll();
    return true;
}

void Form1::GO_PART_PAGE()
{
    // Digits are made Western, and the window redraws only when the cursor found the part and
    // page.
    if (m_book && m_book->goToPartPage(text::westernDigits(m_ui.partee->text()),
                                       text::westernDigits(m_ui.pagee->text())))
        view_data();
}

void Form1::go2_GotFocus()
{
    // Focus clears the number box's placeholder or selects its own text for retyping.
    if (m_ui.go2->text() == numberPlaceholder())
        m_ui.go2->clear();
    else
        m_ui.go2->selectAll();
}

void Form1::pagee_GotFocus()
{
    // Part and page form one pair: focusing either one clears the other's placeholder too, so both
    // are ready for typing.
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

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    // A widget with the property noToolTip set gets no tool tip.
    if (event->type() == QEvent::ToolTip && watched->property("noToolTip").toBool())
        return true;
    const Controls &u = m_ui;
    if (event->type() == QEvent::KeyPress && isEnter(event)) {
        // Enter in the number or search box is consumed only when its handler took it; Enter in
        // part or page moves the cursor but still passes on.
        bool consumed = false;
        ui::reported(this, [&] {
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
        if (box && box != u.Hadith_search &&
            static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason && !box->text().isEmpty())
            QTimer::singleShot(0, box, [box] {
                if (box->hasFocus())
                    box->selectAll();
            });
    }
    return QWidget::eventFilter(watched, event);
}

QString Form1::shownText() const
{
    // The pane's plain text, sent with the print request.
    return m_ui.hadith->toPlainText();
}

QString Form1::selectedText() const
{
    // The pane's selection as plain text, empty when nothing is selected.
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
