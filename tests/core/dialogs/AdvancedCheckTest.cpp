/*
 * Tests the pure checks behind an advanced-search dialog. countFilled counts the non-blank text
 * fields, and checkAdvanced weighs that count against the chosen operator flags to give a verdict.
 * refusalMessage and refusalFocusesFirstText then turn a failing verdict into a right-to-left
 * critical message box and a focus decision. operatorHelp gives the help box for the chosen
 * operator.
 */
#include "core/dialogs/AdvancedCheck.h"

#include <gtest/gtest.h>

using core::dialogs::AdvancedVerdict;

namespace {

// The table pairs each operator with field counts: "either" needs one filled field, "both" needs
// two, and with neither flag set the verdict is NoOperator whatever the count, as the filled=2 row
// shows.
TEST(AdvancedCheck, OperatorAgainstFilledFields)
{
    struct Case
    {
        bool either;
        bool both;
        int filled;
        AdvancedVerdict verdict;
    };
    const std::vector<Case> cases = {
        {.either = true, .both = false, .filled = 0, .verdict = AdvancedVerdict::EitherNone},
        {.either = true, .both = false, .filled = 1, .verdict = AdvancedVerdict::Valid},
        {.either = true, .both = false, .filled = 2, .verdict = AdvancedVerdict::Valid},
        {.either = true, .both = false, .filled = 3, .verdict = AdvancedVerdict::Valid},
        {.either = false, .both = true, .filled = 0, .verdict = AdvancedVerdict::BothNone},
        {.either = false, .both = true, .filled = 1, .verdict = AdvancedVerdict::BothOne},
        {.either = false, .both = true, .filled = 2, .verdict = AdvancedVerdict::Valid},
        {.either = false, .both = true, .filled = 3, .verdict = AdvancedVerdict::Valid},
        {.either = false, .both = false, .filled = 0, .verdict = AdvancedVerdict::NoOperator},
        {.either = false, .both = false, .filled = 2, .verdict = AdvancedVerdict::NoOperator},
    };
    for (const Case &c : cases) {
        // The trace prints the flags as 0/1 followed by the count, e.g. "012", so a failing row
        // can be found in the table.
        SCOPED_TRACE(testing::Message() << c.either << c.both << c.filled);
        EXPECT_EQ(core::dialogs::checkAdvanced(c.either, c.both, c.filled), c.verdict);
    }
}

TEST(AdvancedCheck, BlankFieldsCountAsEmpty)
{
    // Space-only fields count like a null string, so the first call gives 0; in the second, " a "
    // and the non-Latin word count, giving 2.
    EXPECT_EQ(core::dialogs::countFilled(QStringLiteral("   "), QString(), QStringLiteral(" ")), 0);
    EXPECT_EQ(core::dialogs::countFilled(QStringLiteral(" a "), QString(), QStringLiteral("صحيح")), 2);
    EXPECT_EQ(core::dialogs::countFilled(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")), 3);
}

TEST(AdvancedCheck, RefusalMessages)
{
    struct Case
    {
        AdvancedVerdict verdict;
        QString title;
        QString textStart;
        bool focusesFirstText;
    };
    // Each title is compared exactly, including its leading spaces; only NoOperator leaves the
    // focus where it is.
    const std::vector<Case> cases = {
        {AdvancedVerdict::EitherNone, QStringLiteral("      خطأ"),
         QStringLiteral(" أنت تبحث عن طريق المعامل ( أو )"), true},
        {AdvancedVerdict::BothNone, QStringLiteral("   خطـــأ"),
         QStringLiteral(" أنت تبحث عن طريق المعامل ( و ) ، يجب"), true},
        {AdvancedVerdict::BothOne, QStringLiteral("   خطـــأ"),
         QStringLiteral(" أنت تبحث عن طريق المعامل ( و ) ، لقد"), true},
        {AdvancedVerdict::NoOperator, QStringLiteral("حدد معامل البحث "),
         QStringLiteral(" يجب أن تحدد نوع معامل البحث"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        const core::host::Message m = core::dialogs::refusalMessage(c.verdict);
        EXPECT_EQ(m.title, c.title);
        // startsWith pins only the opening words of each message, so the rest of the text can
        // change without failing here.
        EXPECT_TRUE(m.text.startsWith(c.textStart));
        EXPECT_EQ(m.icon, core::host::Icon::Critical);
        EXPECT_EQ(m.buttons, core::host::Buttons::Ok);
        EXPECT_TRUE(m.rightToLeft);
        EXPECT_EQ(core::dialogs::refusalFocusesFirstText(c.verdict), c.focusesFirstText);
    }
    // Valid needs no refusal, so its message has empty text.
    EXPECT_TRUE(core::dialogs::refusalMessage(AdvancedVerdict::Valid).text.isEmpty());
}

TEST(AdvancedCheck, HelpExplainsTheChosenOperator)
{
    EXPECT_EQ(core::dialogs::operatorHelp(true, false).title, QStringLiteral("البحث عن طريق المعامل : أو "));
    EXPECT_EQ(core::dialogs::operatorHelp(false, true).title, QStringLiteral("البحث عن طريق المعامل : مع "));
    EXPECT_EQ(core::dialogs::operatorHelp(true, false).icon, core::host::Icon::Information);
    // With no operator chosen there is nothing to explain, so the help text is empty.
    EXPECT_TRUE(core::dialogs::operatorHelp(false, false).text.isEmpty());
    // The example texts keep their doubled blanks.
    EXPECT_TRUE(core::dialogs::operatorHelp(false, true)
                    .text.contains(QStringLiteral("في مربع  [ بحث في النص ] ثم اختر تخريجا  معينا")));
}

} // namespace
