/*
 * Validates the advanced search dialog's criteria before a search and builds the messages the
 * dialog shows. countFilled gives the number of non-blank criteria, and checkAdvanced turns the
 * operator choice and that number into a verdict. refusalMessage and refusalFocusesFirstText then
 * tell the dialog what to show and where the focus goes. operatorHelp builds the help button's
 * explanation without regard to any verdict.
 */
#include "core/dialogs/AdvancedCheck.h"

#include "core/dialogs/KeyWord.h"

namespace core::dialogs {

int countFilled(const QString &txt1, const QString &txt2, const QString &atakh)
{
    int n = 0;
    // Each of the three criteria counts once, so the result is 0 to 3.
    for (const QString *t : {&txt1, &txt2, &atakh}) {
        if (!trimBlanks(*t).isEmpty())
            ++n;
    }
    return n;
}

AdvancedVerdict checkAdvanced(bool either, bool both, int filled)
{
    // "Or" is tested first, so when both flags are set the "or" rules win.
    if (either)
        return filled == 0 ? AdvancedVerdict::EitherNone : AdvancedVerdict::Valid;
    // "And" needs two criteria: filled 1 gives BothOne, and 2 or 3 gives Valid.
    if (both) {
        if (filled == 0)
            return AdvancedVerdict::BothNone;
        if (filled == 1)
            return AdvancedVerdict::BothOne;
        return AdvancedVerdict::Valid;
    }
    // With neither flag set, the count is not looked at.
    return AdvancedVerdict::NoOperator;
}

core::host::Message refusalMessage(AdvancedVerdict verdict)
{
    core::host::Message m;
    m.icon = core::host::Icon::Critical;
    m.buttons = core::host::Buttons::Ok;
    m.rightToLeft = true;
    switch (verdict) {
    // Valid leaves the text and title empty, but the icon and buttons are still set.
    case AdvancedVerdict::Valid:
        break;
    case AdvancedVerdict::EitherNone:
        m.text = QStringLiteral(
            " أنت تبحث عن طريق المعامل ( أو ) ، يجب أن تملأ حقلا واحد على الأقل حتى تتمكن من البحث ");
        m.title = QStringLiteral("      خطأ");
        break;
    case AdvancedVerdict::BothNone:
        m.text = QStringLiteral(" أنت تبحث عن طريق المعامل ( و ) ، يجب أن تملأ حقلين حتى تتمكن من البحث");
        m.title = QStringLiteral("   خطـــأ");
        break;
    case AdvancedVerdict::BothOne:
        m.text = QStringLiteral(
            " أنت تبحث عن طريق المعامل ( و ) ، لقد ملأت حقلا واحد ، يجب أن تملأ حقلين على الأقل ");
        m.title = QStringLiteral("   خطـــأ");
        break;
    case AdvancedVerdict::NoOperator:
        m.text = QStringLiteral(" يجب أن تحدد نوع معامل البحث ، لديك خيارين ( أو ) ، ( و ) ");
        m.title = QStringLiteral("حدد معامل البحث ");
        break;
    }
    return m;
}

bool refusalFocusesFirstText(AdvancedVerdict verdict)
{
    // Every refusal about the number of criteria moves the focus; NoOperator, a refusal about the
    // operator, does not.
    return verdict == AdvancedVerdict::EitherNone || verdict == AdvancedVerdict::BothNone ||
           verdict == AdvancedVerdict::BothOne;
}

core::host::Message operatorHelp(bool either, bool both)
{
    core::host::Message m;
    m.icon = core::host::Icon::Information;
    m.buttons = core::host::Buttons::Ok;
    m.rightToLeft = true;
    // As in checkAdvanced, "or" takes precedence; with neither set, the text and title stay empty.
    if (either) {
        m.text = QStringLiteral(
            " البحث عن طريق ( أو ) يعتمد على اختيار عنصر واحد فأكثر ، مثال : أدخل كلمة أو جملة من النص الذي "
            "تبحث عنه "
            "في [ بحث في النص ] لتخرج لك النتائج ، مثال آخر : لو اخترت تخريج ( صحيح ) ثم كتبت نصا ، فسوف "
            "يعرض لك كل "
            "الأحاديث الصحيحة في البرنامج بالإضافة إلى جميع المواضع التي تحتوي على النص المختار ");
        m.title = QStringLiteral("البحث عن طريق المعامل : أو ");
    } else if (both) {
        m.text = QStringLiteral("البحث عن طريق ( مع ) يعتمد على اختيار عنصرين على الأقل من عناصر البحث ، "
                                "مثال : اكتب كلمة أو جملة في مربع  "
                                "[ بحث في النص ] ثم اختر تخريجا  معينا ، وليكن ( صحيح ) ، ستخرج لك النتائج "
                                "عبارة عن جميع الأحاديث الصحيحة "
                                "التي يوجد فيها النص المدخل ، ومثال آخر ، ادخل كلمة في النص الأول ، وكلمة "
                                "أخرى في النص الثاني ، ستخرج لك "
                                "جميع المواضع التي ذكرت فيها الكلمتين ");
        m.title = QStringLiteral("البحث عن طريق المعامل : مع ");
    }
    return m;
}

} // namespace core::dialogs
