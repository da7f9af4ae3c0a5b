/*
 * Builds the advanced search dialog's three combo boxes and its two radio groups on the shared
 * SearchDialog frame, and supplies that frame's overrides. openOwnLists fills the grade list from
 * the takh table and both text lists from the "search" history; refreshOwnLists reloads only the
 * history. start checks the operator against how many boxes are filled and checks the scope. It
 * then records both texts in the history, saves the choices, hides the dialog and emits
 * searchRequested with criteria() read back from the controls. writeControls takes the fast
 * dialog's hand-over.
 */
#include "dialogs/Form3.h"

#include "core/books/Library.h"
#include "core/dialogs/AdvancedCheck.h"
#include "core/dialogs/KeyWord.h"
#include "core/dialogs/SearchHistory.h"
#include "core/search/Scope.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "text/Blanks.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace dialogs {

Form3::Form3(core::books::Library &library, ui::Frame &frame)
    : SearchDialog(core::search::DialogKind::Advanced, QStringLiteral("form3"),
                   QStringLiteral("شاشة البحث المتقدم"), QStringLiteral("advance"), 4710, library, frame)
{
    const QString textLabel = QStringLiteral("كلمة أو جملة البحث");
    addLabel(QStringLiteral("Label1"), textLabel, 4560, 240, 1800, 330);
    txt1 = new QComboBox(this);
    place(QStringLiteral("txt1"), txt1, 240, 240, 4200, 330);
    addLabel(QStringLiteral("Label2"), textLabel, 4560, 660, 1800, 330);
    txt2 = new QComboBox(this);
    place(QStringLiteral("txt2"), txt2, 240, 660, 4200, 330);
    addLabel(QStringLiteral("Label3"), QStringLiteral("بحث بالتخريج"), 4560, 1080, 1800, 330);
    atakh = new QComboBox(this);
    place(QStringLiteral("atakh"), atakh, 240, 1080, 4200, 330);
    // All three combos are watched with the flag set; Form7 watches its line edits without it.
    for (QComboBox *box : {txt1, txt2, atakh})
        watchBox(box, true);

    auto *operators = new QGroupBox(QStringLiteral("  معامل البحث"), this);
    place(QStringLiteral("Frame1"), operators, 3360, 1560, 3000, 720);
    Option1 = new QRadioButton(QStringLiteral(" أو"), operators);
    place(QStringLiteral("Option1"), Option1, 1560, 300, 1200, 300);
    Option2 = new QRadioButton(QStringLiteral(" مـع"), operators);
    place(QStringLiteral("Option2"), Option2, 240, 300, 1200, 300);

    auto *kinds = new QGroupBox(QStringLiteral("  نوع النص"), this);
    place(QStringLiteral("Frame2"), kinds, 720, 1560, 2520, 720);
    Option3 = new QRadioButton(QStringLiteral("باللواصق"), kinds);
    place(QStringLiteral("Option3"), Option3, 1260, 300, 1140, 300);
    Option4 = new QRadioButton(QStringLiteral("مطابق"), kinds);
    place(QStringLiteral("Option4"), Option4, 120, 300, 1140, 300);

    helpButton = new QToolButton(this);
    helpButton->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    place(QStringLiteral("help"), helpButton, 240, 1740, 420, 420);
    connect(helpButton, &QToolButton::clicked, this, &Form3::help);

    // Defaults before any stored choices are applied: the first operator and the affix text type.
    Option1->setChecked(true);
    Option3->setChecked(true);
    buildCommon(2400, QStringLiteral("بحث سريع"));
}

Form3::~Form3() = default;

QWidget *Form3::firstBox() const
{
    return txt1;
}

void Form3::openOwnLists()
{
    QStringList grades;
    // A database error is only reported. The grade list is then filled with the rows read before
    // the error, or with nothing when db_books is absent.
    try {
        if (auto &books = library().db_books) {
            db::Statement rows(*books, QStringLiteral("select takh from takh"));
            while (rows.step())
                grades << rows.text(0);
        }
    } catch (const db::Error &e) {
        reportError(e);
    }
    fillList(atakh, grades);
    m_history = openHistory(QStringLiteral("search"));
    fillHistoryLists();
}

void Form3::fillHistoryLists()
{
    // Without a history both text lists are filled empty.
    const QStringList entries = m_history ? m_history->entries() : QStringList();
    fillList(txt1, entries);
    fillList(txt2, entries);
}

void Form3::refreshOwnLists()
{
    if (!m_history)
        return;
    try {
        m_history->refresh();
    } catch (const db::Error &) {
        return; // the list stays as it was
    }
    fillHistoryLists();
}

void Form3::applyOwnChoices(const core::dialogs::Choices &c)
{
    // An unknown or empty stored value leaves the buttons of that group as they are.
    if (c.moamel == u"aw")
        Option1->setChecked(true);
    else if (c.moamel == u"wa")
        Option2->setChecked(true);
    if (c.noo == u"la")
        Option3->setChecked(true);
    else if (c.noo == u"mo")
        Option4->setChecked(true);
}

core::dialogs::Choices Form3::currentChoices() const
{
    core::dialogs::Choices c;
    c.combo1 = Combo1->currentIndex();
    c.combo2 = Combo2->currentIndex();
    c.moamel = core::dialogs::moamelText(Option1->isChecked(), Option2->isChecked());
    c.noo = core::dialogs::advancedNooText(Option3->isChecked(), Option4->isChecked());
    return c;
}

void Form3::start()
{
    // Refusal is decided before the scope is checked; the verdict also chooses the message and
    // whether focus goes back to the first text.
    const int filled =
        core::dialogs::countFilled(txt1->currentText(), txt2->currentText(), atakh->currentText());
    const core::dialogs::AdvancedVerdict verdict =
        core::dialogs::checkAdvanced(Option1->isChecked(), Option2->isChecked(), filled);
    if (verdict != core::dialogs::AdvancedVerdict::Valid) {
        ui::ask(this, core::dialogs::refusalMessage(verdict));
        if (core::dialogs::refusalFocusesFirstText(verdict))
            txt1->setFocus();
        return;
    }
    if (!scopeChosen())
        return;

    const QString a = text::trimBlanks(txt1->currentText());
    const QString b = text::trimBlanks(txt2->currentText());
    // added gathers the result of both adds. The call is placed before || so that the second add
    // still runs when the first one succeeded: add(a) true, then add(b) is still called and added
    // stays true.
    bool added = false;
    if (m_history) {
        try {
            if (!a.isEmpty())
                added = m_history->add(a) || added;
            if (!b.isEmpty())
                added = m_history->add(b) || added;
        } catch (const db::Error &e) {
            // A history error skips the rest of the adds but does not stop the search.
            reportHistoryError(e);
        }
    }
    // The edit texts are blanked before refilling, and the trimmed texts are written back
    // afterwards, also when nothing was added, so the boxes always end up holding the trimmed
    // texts.
    if (added) {
        txt1->setEditText(QString());
        txt2->setEditText(QString());
        fillHistoryLists();
    }
    txt1->setEditText(a);
    txt2->setEditText(b);

    saveChoices();
    // Hidden before the emit; criteria() then reads the trimmed texts just written.
    hide();
    Q_EMIT searchRequested(criteria());
}

core::search::AdvancedCriteria Form3::criteria() const
{
    core::search::AdvancedCriteria c;
    c.txt1 = txt1->currentText();
    c.txt2 = txt2->currentText();
    c.atakh = atakh->currentText();
    c.either = Option1->isChecked();
    c.both = Option2->isChecked();
    c.exact = Option4->isChecked();
    c.scopeIndex = Combo1->currentIndex();
    // The single-book scope searches the "temp" table, and other indexes are looked up in List1.
    // An index outside List1 gives an empty name through value(), as does an index outside List2
    // for the book table.
    c.scopeTable =
        c.scopeIndex == core::search::SingleBookScope ? QStringLiteral("temp") : List1.value(c.scopeIndex);
    c.bookIndex = Combo2->currentIndex();
    c.bookTable = List2.value(c.bookIndex);
    return c;
}

void Form3::clearTexts()
{
    txt1->setEditText(QString());
    txt2->setEditText(QString());
    atakh->setEditText(QString());
}

void Form3::writeControls(const core::dialogs::AdvancedControls &c)
{
    txt1->setEditText(c.txt1);
    txt2->setEditText(c.txt2);
    atakh->setEditText(c.atakh);
    if (c.option1Either)
        Option1->setChecked(true);
    else if (c.option2Both)
        Option2->setChecked(true);
    if (c.option3Affixes)
        Option3->setChecked(true);
    else if (c.option4Exact)
        Option4->setChecked(true);
    // Order matters: the scope index is set first, the book list's enabled state is derived from
    // it, and only then is the book index set.
    Combo1->setCurrentIndex(c.combo1); // enables the book list for the single-book scope
    Combo2->setEnabled(Combo1->currentIndex() == core::search::SingleBookScope);
    Combo2->setCurrentIndex(c.combo2);
}

void Form3::help()
{
    const core::host::Message m = core::dialogs::operatorHelp(Option1->isChecked(), Option2->isChecked());
    // An empty help text shows nothing.
    if (!m.text.isEmpty())
        ui::ask(this, m);
}

void Form3::closePanel()
{
    // The base close runs first, then the signal that brings back the main window.
    SearchDialog::closePanel();
    Q_EMIT closedByPanel();
}

} // namespace dialogs
