/*
 * The fast search dialog: one combo backed by the "search2" history, and a choice between exact
 * and affix matching. start asks scopeForSearch for the table, then lets chooseFastKey decide to
 * ignore the text, to ask before handing a short text to the advanced dialog, or to search. For a
 * search it first records the text through ADDING_WORD, then emits a request carrying the key
 * chooseFastKey found.
 */
#include "dialogs/Form6.h"

#include "core/dialogs/KeyWord.h"
#include "core/dialogs/SearchHistory.h"
#include "db/Error.h"
#include "text/Blanks.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

namespace dialogs {

Form6::Form6(core::books::Library &library, ui::Frame &frame)
    : SearchDialog(core::search::DialogKind::Fast, QStringLiteral("Form6"),
                   QStringLiteral("شاشة البحث السريع"), QStringLiteral("fast"), 3870, library, frame)
{
    addLabel(QStringLiteral("Label1"), QStringLiteral("كلمة أو جملة البحث"), 4560, 240, 1800, 330);
    Text1 = new QComboBox(this);
    place(QStringLiteral("Text1"), Text1, 240, 240, 4200, 330);
    watchBox(Text1, true);

    auto *kinds = new QGroupBox(QStringLiteral("  نوع النص"), this);
    place(QStringLiteral("Frame1"), kinds, 240, 720, 6120, 720);
    Option1 = new QRadioButton(QStringLiteral("مطابق"), kinds);
    place(QStringLiteral("Option1"), Option1, 3360, 300, 2400, 300);
    Option2 = new QRadioButton(QStringLiteral("باللواصق"), kinds);
    place(QStringLiteral("Option2"), Option2, 600, 300, 2400, 300);
    // Exact matching is the default until stored choices say otherwise.
    Option1->setChecked(true);

    buildCommon(1560, QStringLiteral("بحث تقاربي"));
}

Form6::~Form6() = default;

QWidget *Form6::firstBox() const
{
    return Text1;
}

void Form6::openOwnLists()
{
    m_history = openHistory(QStringLiteral("search2"));
    fillList(Text1, m_history ? m_history->entries() : QStringList());
}

void Form6::refreshOwnLists()
{
    if (!m_history)
        return;
    try {
        m_history->refresh();
    } catch (const db::Error &) {
        return; // the list stays as it was
    }
    fillList(Text1, m_history->entries());
}

void Form6::applyOwnChoices(const core::dialogs::Choices &c)
{
    // "la" checks Option2 and "mo" checks Option1, the opposite order to Form3's buttons for the
    // same values; other values change nothing.
    if (c.noo == u"la")
        Option2->setChecked(true);
    else if (c.noo == u"mo")
        Option1->setChecked(true);
}

core::dialogs::Choices Form6::currentChoices() const
{
    core::dialogs::Choices c;
    c.combo1 = Combo1->currentIndex();
    c.combo2 = Combo2->currentIndex();
    c.noo = core::dialogs::fastNooText(Option1->isChecked(), Option2->isChecked());
    return c;
}

void Form6::ADDING_WORD()
{
    // The choices are saved even when there is no history or the add fails.
    saveChoices();
    const QString t = text::trimBlanks(Text1->currentText());
    if (!m_history)
        return;
    try {
        // add returns false for an entry already stored, and then nothing is refilled or
        // rewritten.
        if (!m_history->add(t))
            return; // already stored: the list and the text stay as they are
    } catch (const db::Error &e) {
        reportHistoryError(e);
        return;
    }
    // Blanked before refilling, and the trimmed text is written back afterwards.
    Text1->setEditText(QString());
    fillList(Text1, m_history->entries());
    Text1->setEditText(t);
}

void Form6::start()
{
    // No table means the start ends here, before the text is looked at.
    const std::optional<QString> scope = scopeForSearch();
    if (!scope)
        return;
    const core::dialogs::FastKey fk = core::dialogs::chooseFastKey(Text1->currentText());
    switch (fk.outcome) {
    case core::dialogs::FastKey::Outcome::Ignore:
        return;
    case core::dialogs::FastKey::Outcome::AskWord:
    case core::dialogs::FastKey::Outcome::AskPhrase: {
        const QString question =
            fk.outcome == core::dialogs::FastKey::Outcome::AskWord
                ? QStringLiteral(
                      "لتسريع عملية البحث يفضل اختيار كلمة تتكون من أكثر من حرفين ، هل تود المتابعة "
                      "بالنص الحالي على أية حال ؟")
                : QStringLiteral(
                      "لتسريع عملية البحث يفضل اختيار جملة بها على الأقل كلمة تتكون من أكثر من حرفين "
                      "، هل تود المتابعة بالنص الحالي على أية حال ؟");
        // Declining ends the start with neither a search nor a hand-over. Accepting passes fk.text
        // rather than the raw box text.
        if (ui::askYesNo(this, question, QStringLiteral("تسريع البحث"), ui::Icon::Information))
            handOver(fk.text);
        return;
    }
    case core::dialogs::FastKey::Outcome::Search:
        break;
    }

    // The text is recorded before the request is built, and is read back trimmed afterwards.
    ADDING_WORD();
    const QString text = text::trimBlanks(Text1->currentText());
    // When neither button is checked no request is emitted, although the text has already been
    // recorded.
    if (Option1->isChecked())
        Q_EMIT searchRequested(
            {core::search::SearchKind::Exact, text, *scope, fk.key, {}, core::search::NearMode::Any});
    else if (Option2->isChecked())
        Q_EMIT searchRequested(
            {core::search::SearchKind::Affixes, text, *scope, fk.key, {}, core::search::NearMode::Any});
}

void Form6::handOver(const QString &text)
{
    // The hand-over carries the text type and both scope indexes, so the advanced dialog can
    // search with the same scope.
    Q_EMIT handOverRequested(core::dialogs::handOverControls(text, Option1->isChecked(), Option2->isChecked(),
                                                             Combo1->currentIndex(), Combo2->currentIndex()));
}

} // namespace dialogs
