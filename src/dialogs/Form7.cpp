/*
 * The near search dialog: two line edits and three direction buttons, with no history. start takes
 * the scope table, maps the checked button to a NearOption and lets chooseNearKey decide: ignore,
 * refuse with an information box, or search. STA then saves the choices and emits a near request
 * carrying both texts, the key and the mode.
 */
#include "dialogs/Form7.h"

#include "core/dialogs/KeyWord.h"
#include "ui/Prompts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

namespace dialogs {

Form7::Form7(core::books::Library &library, ui::Frame &frame)
    : SearchDialog(core::search::DialogKind::Near, QStringLiteral("Form7"),
                   QStringLiteral("شاشة البحث التقاربي"), QStringLiteral("near"), 4230, library, frame)
{
    const QString textLabel = QStringLiteral("كلمة أو جملة البحث");
    addLabel(QStringLiteral("Label1"), textLabel, 4560, 240, 1800, 330);
    Text1 = new QLineEdit(this);
    place(QStringLiteral("Text1"), Text1, 240, 240, 4200, 330);
    addLabel(QStringLiteral("Label2"), textLabel, 4560, 660, 1800, 330);
    Text2 = new QLineEdit(this);
    place(QStringLiteral("Text2"), Text2, 240, 660, 4200, 330);
    // Watched without the extra flag that the combo-based dialogs pass.
    watchBox(Text1);
    watchBox(Text2);

    auto *directions = new QGroupBox(this);
    place(QStringLiteral("Frame1"), directions, 240, 1140, 6120, 660);
    Option1 = new QRadioButton(QStringLiteral("في أي اتجاه"), directions);
    place(QStringLiteral("Option1"), Option1, 3960, 240, 1920, 300);
    Option2 = new QRadioButton(QStringLiteral("قبـل"), directions);
    place(QStringLiteral("Option2"), Option2, 2160, 240, 1440, 300);
    Option3 = new QRadioButton(QStringLiteral("بعـد"), directions);
    place(QStringLiteral("Option3"), Option3, 360, 240, 1440, 300);
    Option1->setChecked(true);

    buildCommon(1920, QStringLiteral("بحث متقدم"));
}

Form7::~Form7() = default;

QWidget *Form7::firstBox() const
{
    return Text1;
}

void Form7::applyOwnChoices(const core::dialogs::Choices &c)
{
    // An unrecognised stored value leaves the current button checked.
    if (c.noo == u"any")
        Option1->setChecked(true);
    else if (c.noo == u"before")
        Option2->setChecked(true);
    else if (c.noo == u"next")
        Option3->setChecked(true);
}

core::dialogs::Choices Form7::currentChoices() const
{
    core::dialogs::Choices c;
    c.combo1 = Combo1->currentIndex();
    c.combo2 = Combo2->currentIndex();
    c.noo = core::dialogs::nearNooText(Option1->isChecked(), Option2->isChecked(), Option3->isChecked());
    return c;
}

void Form7::start()
{
    const std::optional<QString> scope = scopeForSearch();
    if (!scope)
        return;
    // None arises only when no button is checked, and is left for chooseNearKey to handle.
    const core::dialogs::NearOption option = Option1->isChecked()   ? core::dialogs::NearOption::Any
                                             : Option2->isChecked() ? core::dialogs::NearOption::Before
                                             : Option3->isChecked() ? core::dialogs::NearOption::After
                                                                    : core::dialogs::NearOption::None;
    // chooseNearKey returns the texts it will search, which may differ from the raw box contents.
    const core::dialogs::NearKey nk = chooseNearKey(Text1->text(), Text2->text(), option);
    switch (nk.outcome) {
    case core::dialogs::NearKey::Outcome::Ignore:
        return;
    case core::dialogs::NearKey::Outcome::Refuse:
        // A refusal leaves the texts in place and saves no choices.
        ui::info(
            this,
            QStringLiteral("للحصول على مزيد من السرعة في البحث ، يجب أن تكون إحدى الخانتين محتوية على كلمة "
                           "بها أكثر من ثلاثة أحرف"),
            QStringLiteral("كلمة البحث"), ui::Icon::Information);
        return;
    case core::dialogs::NearKey::Outcome::Search:
        // Runs with the texts, key and mode chosen by chooseNearKey.
        STA(nk.text, *scope, nk.key, nk.text2, nk.mode);
        return;
    }
}

void Form7::STA(const QString &text, const QString &table, const QString &key, const QString &text2,
                core::search::NearMode mode)
{
    // Choices are saved only for a search that actually runs.
    saveChoices();
    Q_EMIT searchRequested({core::search::SearchKind::Near, text, table, key, text2, mode});
}

} // namespace dialogs
