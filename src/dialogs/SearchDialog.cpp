/*
 * Shared base of the search dialogs. The constructor declares the window, buildCommon lays out the
 * scope group, the command buttons and the close panel in twips, and openDialog fits the window,
 * loads the scope and book lists from the library and restores the remembered choices. Keys in the
 * watched boxes pass through eventFilter, so Enter starts a search and typing drives completion.
 * Buttons that leave the dialog hide it and emit a request signal for the owner to act on. Busy
 * guards count the running handlers, so a dialog released during one is deleted only after the
 * last guard unwinds.
 */
#include "dialogs/SearchDialog.h"

#include "core/books/Library.h"
#include "core/dialogs/SearchHistory.h"
#include "core/search/Scope.h"
#include "db/Database.h"
#include "db/Error.h"
#include "platform/ProgramFolder.h"
#include "ui/DesignLayout.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/Prompts.h"
#include "ui/RightToLeft.h"
#include "ui/ScreenFitting.h"
#include "ui/StatusBar.h"
#include "ui/TextPanes.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace dialogs {

namespace {

// Dialog width in twips; the common controls are sized from it, e.g. Frame4 is 6600 - 480 = 6120
// wide.
constexpr double kWidth = 6600;

// Cycles Advanced, Fast, Near and back to Advanced; None gives None.
core::search::DialogKind nextKind(core::search::DialogKind kind)
{
    switch (kind) {
    case core::search::DialogKind::Advanced:
        return core::search::DialogKind::Fast;
    case core::search::DialogKind::Fast:
        return core::search::DialogKind::Near;
    case core::search::DialogKind::Near:
        return core::search::DialogKind::Advanced;
    case core::search::DialogKind::None:
        break;
    }
    return core::search::DialogKind::None;
}

QString closeCaption()
{
    return QStringLiteral("إغلاق");
}

QString historyFile()
{
    // The search history file in the program folder; failures to open it or write to it name this
    // file.
    return platform::programFile(QStringLiteral("search.mdb"));
}

// What could not be done with the search history, in the failures' one shape.
core::host::Failure historyFailure(const QString &what, const std::exception &e)
{
    return core::host::failureOf(what, historyFile(), e);
}

} // namespace

// The window gets no parent; its height comes from the subclass, and controls declared later
// through place are positioned against this window when openDialog applies the layout.
SearchDialog::SearchDialog(core::search::DialogKind kind, const QString &objectName, const QString &caption,
                           const QString &section, double heightTwips, core::books::Library &library,
                           ui::Frame &frame)
    : QDialog(nullptr), m_library(library), m_frame(frame), m_kind(kind), m_caption(caption),
      m_choices(section, core::books::settingsFile()), m_layout(std::make_unique<ui::DesignLayout>(this))
{
    ui::setUpDialog(this, objectName, caption);
    m_layout->setWindow({0, 0, kWidth, heightTwips});
}

SearchDialog::~SearchDialog() = default;

void SearchDialog::place(const QString &name, QWidget *w, double left, double top, double width,
                         double height)
{
    w->setObjectName(name);
    m_layout->add(name, w, {left, top, width, height});
}

QLabel *SearchDialog::addLabel(const QString &name, const QString &text, double left, double top,
                               double width, double height, QWidget *parent)
{
    // Without a parent, the label belongs to the dialog itself.
    auto *label = new QLabel(text, parent ? parent : this);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(name, label, left, top, width, height);
    return label;
}

void SearchDialog::buildCommon(double frameTop, const QString &switchCaption)
{
    Frame4 = new QGroupBox(QStringLiteral("  مجال البحث"), this);
    // Frame4 is inset 240 twips on each side; its combos sit another 240 twips in, and their width
    // leaves 480 more.
    place(QStringLiteral("Frame4"), Frame4, 240, frameTop, kWidth - 480, 1200);
    Combo1 = new QComboBox(Frame4);
    place(QStringLiteral("Combo1"), Combo1, 240, 300, kWidth - 960, 330);
    Combo2 = new QComboBox(Frame4);
    place(QStringLiteral("Combo2"), Combo2, 240, 720, kWidth - 960, 330);
    ui::roomyRows(Combo1);
    ui::roomyRows(Combo2);
    connect(Combo1, &QComboBox::currentIndexChanged, this, &SearchDialog::scopeChanged);

    // The button row starts 180 twips below Frame4, whose height is 1200.
    const double buttonsTop = frameTop + 1380;
    // A top of -1 puts the button on the shared row. No button is default, so Enter in a box never
    // presses one; eventFilter handles Enter instead.
    auto button = [&](const QString &name, const QString &caption, double left, double top = -1,
                      double width = 1440, double height = 420) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        b->setDefault(false);
        place(name, b, left, top < 0 ? buttonsTop : top, width, height);
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("بــدء البحــــث"), 4920);
    fas = button(QStringLiteral("fas"), switchCaption, 3360);
    tabl = button(QStringLiteral("tabl"), QStringLiteral("نتائج محفوظة"), 1800);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("بناء مجال"), 240);
    // A 135 by 135 flat button at the right edge, below the row; it rejects the dialog.
    Cancel = button(QStringLiteral("Cancel"), QString(), kWidth - 200, buttonsTop + 480, 135, 135);
    Cancel->setFlat(true);

    sbr = new ui::StatusBar({{QStringLiteral("iexit"), closeCaption(), true, 1, 0}}, this);
    sbr->setSizeGripEnabled(false);
    place(QStringLiteral("sbr"), sbr, 0, buttonsTop + 600, kWidth, 330);

    connect(Command1, &QPushButton::clicked, this, [this] { startSearch(); });
    connect(Cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(fas, &QPushButton::clicked, this, &SearchDialog::switchDialog);
    connect(tabl, &QPushButton::clicked, this, &SearchDialog::savedResults);
    connect(Command3, &QPushButton::clicked, this, &SearchDialog::scopeEditor);
    // Only a click on the panel whose text is the close caption closes the dialog.
    connect(sbr, &ui::StatusBar::panelClicked, this, [this](int index) {
        if (sbr->text(index) == closeCaption())
            closePanel();
    });
}

void SearchDialog::startSearch()
{
    // The guard keeps the dialog alive while start runs, even if it is released meanwhile.
    Busy busy(this);
    try {
        // Any std::exception from the subclass's start is shown rather than let out of the slot.
        start();
    } catch (const std::exception &e) {
        reportError(e);
    }
}

void SearchDialog::openDialog()
{
    Busy busy(this);
    // Order: fit to the screen, apply the design layout, then place the window, before any list is
    // filled.
    ui::fit_screen(this, 0, m_frame.no_rescale());
    m_layout->apply();
    ui::placeModal(this);
    openOwnLists();
    try {
        const core::books::MagalLists lists = m_library.load_magal();
        fillList(Combo1, lists.scopes);
        List1 = lists.scopeTables;
        fillList(Combo2, lists.books);
        List2 = lists.bookTables;
    } catch (const db::Error &e) {
        ui::showFailure(this,
                        core::host::failureOf(QStringLiteral("تعذر فتح ملف المجالات"),
                                              platform::programFile(QStringLiteral("magal.mdb")), e),
                        m_caption);
    }
    // Disabled first; scopeChanged below enables it only for the single-book scope.
    Combo2->setEnabled(false);
    // The remembered indices are restored against the current entry counts of both combos.
    const core::dialogs::Choices c = m_choices.restore(Combo1->count(), Combo2->count());
    Combo1->setCurrentIndex(c.combo1);
    scopeChanged(Combo1->currentIndex()); // the effect of a click, also when the index did not change
    Combo2->setCurrentIndex(c.combo2);
    applyOwnChoices(c);
}

void SearchDialog::scopeChanged(int index)
{
    // Combo2 is usable only while the single-book scope is chosen.
    Combo2->setEnabled(index == core::search::SingleBookScope);
}

void SearchDialog::fillList(QComboBox *box, const QStringList &entries)
{
    // Blocking signals keeps clear and addItems from reaching scopeChanged.
    const QSignalBlocker block(box);
    // An editable box's text is read before clear, which would wipe it.
    const QString text = box->isEditable() ? box->currentText() : QString();
    box->clear();
    box->addItems(entries);
    // A list starts with nothing chosen and an editable box keeps its text.
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(text);
}

void SearchDialog::watchBox(QComboBox *box, bool completes)
{
    box->setEditable(true);
    ui::roomyRows(box);
    // Typed text is never added as an item, and Qt's own completer is off; completion comes from
    // m_completion only.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCompleter(nullptr);
    QLineEdit *edit = box->lineEdit();
    ui::rightToLeftField(edit);
    // Keys reach the box, which hands them to its line edit directly; watch both.
    for (QWidget *w : {static_cast<QWidget *>(box), static_cast<QWidget *>(edit)}) {
        // eventFilter reads this property back to decide whether a key feeds the completion state.
        w->setProperty("completes", completes);
        w->installEventFilter(this);
    }
    if (!completes)
        return;
    // textEdited reports the user's typing only, never a text the program writes.
    connect(edit, &QLineEdit::textEdited, this, [this, box, edit](const QString &text) {
        // The entries are read anew on each edit, so items refilled since are used.
        QStringList entries;
        for (int i = 0; i < box->count(); ++i)
            entries << box->itemText(i);
        const core::dialogs::Completed c = m_completion.edited(entries, text, edit->cursorPosition());
        if (!c.changed)
            return;
        // The completed text replaces the typing, and the selection that m_completion gives is set
        // on it.
        edit->setText(c.text);
        edit->setSelection(c.selectionStart, c.selectionLength);
    });
}

void SearchDialog::watchBox(QLineEdit *box)
{
    ui::rightToLeftField(box);
    box->installEventFilter(this);
}

bool SearchDialog::eventFilter(QObject *watched, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        QLineEdit *edit = qobject_cast<QLineEdit *>(watched);
        // For a combo the key is judged by its line edit; a non-editable combo has none, so its
        // keys pass unhandled.
        if (auto *combo = qobject_cast<QComboBox *>(watched))
            edit = combo->lineEdit();
        const auto *key = static_cast<QKeyEvent *>(e);
        // Return and Enter start the search and are consumed, so they never reach the box.
        if (edit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            startSearch();
            return true;
        }
        // The completion state learns whether the key deletes and whether the text is empty,
        // before the edit sees the key.
        if (edit && watched->property("completes").toBool())
            m_completion.keyDown(key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete,
                                 edit->text().isEmpty());
    }
    return QDialog::eventFilter(watched, e);
}

bool SearchDialog::event(QEvent *e)
{
    // The base handles the event first; on activation, focus then goes to the subclass's first
    // box.
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate) {
        if (QWidget *box = firstBox()) {
            box->setFocus(Qt::ActiveWindowFocusReason);
            // Its text is selected unless the subclass turns that off.
            if (selectsFirstBoxText()) {
                if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
                    combo->lineEdit()->selectAll();
                else if (auto *edit = qobject_cast<QLineEdit *>(box))
                    edit->selectAll();
            }
        }
    }
    return handled;
}

void SearchDialog::showEvent(QShowEvent *e)
{
    // The subclass's lists are refreshed before the base class shows the dialog.
    refreshOwnLists();
    QDialog::showEvent(e);
}

void SearchDialog::reportError(const std::exception &e)
{
    ui::showError(this, e, m_caption);
}

void SearchDialog::reportHistoryError(const std::exception &e)
{
    ui::showFailure(this, historyFailure(QStringLiteral("تعذر حفظ نص البحث في سجل البحث"), e), m_caption);
}

std::unique_ptr<core::dialogs::SearchHistory> SearchDialog::openHistory(const QString &table)
{
    // Only db::Error is caught here; any other exception reaches the caller.
    try {
        return std::make_unique<core::dialogs::SearchHistory>(table, historyFile());
    } catch (const db::Error &e) {
        // The file is left as it is; the dialog searches without a history.
        ui::showFailure(this, historyFailure(QStringLiteral("تعذر فتح سجل البحث"), e), m_caption);
        return nullptr;
    }
}

void SearchDialog::saveChoices()
{
    QString error;
    // A failed write is reported with the settings file's name and the error text.
    if (!m_choices.save(currentChoices(), &error))
        ui::showFailure(this, core::host::settingsWriteFailure(core::books::settingsFile(), error));
}

bool SearchDialog::scopeChosen()
{
    const int scope = Combo1->currentIndex();
    QString refusal;
    // The index must fall inside List1, which runs parallel to Combo1; if the load failed, List1
    // is empty and every index is refused.
    if (scope < 0 || scope >= List1.size())
        refusal = QStringLiteral("اختر مجال البحث");
    else if (scope == core::search::SingleBookScope &&
             (Combo2->currentIndex() < 0 || Combo2->currentIndex() >= List2.size()))
        refusal = QStringLiteral("اختر الكتاب");
    if (refusal.isEmpty())
        return true;
    ui::info(this, refusal, m_caption, ui::Icon::Critical);
    return false;
}

std::optional<QString> SearchDialog::scopeForSearch()
{
    if (!scopeChosen())
        return std::nullopt;
    const int scope = Combo1->currentIndex();
    // Every scope except the single-book one maps directly to its table in List1.
    if (scope != core::search::SingleBookScope)
        return List1.at(scope);
    // For a single book, the book's table is written into table temp of the scope database; this
    // throws when that database is not open.
    auto &magal = m_library.db_magal;
    if (!magal)
        throw db::Error(db::ErrorCode::EngineError, QStringLiteral("The scope database is not open."));
    core::search::rewriteTemp(*magal, List2.at(Combo2->currentIndex()));
    return QStringLiteral("temp");
}

void SearchDialog::closePanel()
{
    Busy busy(this);
    // The choices are saved before the dialog hides.
    saveChoices();
    hide();
}

void SearchDialog::switchDialog()
{
    Busy busy(this);
    // Hidden before the signal, so the next dialog opens while this one is out of sight.
    hide();
    Q_EMIT dialogRequested(nextKind(m_kind));
}

void SearchDialog::savedResults()
{
    Busy busy(this);
    // Hidden before the request, so the chooser opens while this dialog is out of sight.
    hide();
    // The chooser closes itself while opening when nothing is saved; then nothing more happens.
    Q_EMIT savedResultsRequested();
}

void SearchDialog::scopeEditor()
{
    Busy busy(this);
    // The dialog stays shown; whoever handles the request releases the dialogs.
    Q_EMIT scopeEditorRequested();
}

void SearchDialog::markReleased()
{
    // With no handler running, deletion is scheduled now; otherwise the last Busy guard schedules
    // it.
    m_released = true;
    if (m_busy == 0)
        deleteLater();
}

// m_dialog is a QPointer, so it reads null if the dialog was destroyed before the guard ends.
SearchDialog::Busy::Busy(SearchDialog *d) : m_dialog(d)
{
    if (d)
        ++d->m_busy;
}

SearchDialog::Busy::~Busy()
{
    if (!m_dialog)
        return;
    // E.g. a handler holds m_busy at 1 and the dialog is released meanwhile; this drops it to 0
    // and schedules the deletion.
    if (--m_dialog->m_busy == 0 && m_dialog->m_released)
        m_dialog->deleteLater();
}

} // namespace dialogs
