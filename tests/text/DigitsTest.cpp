/*
 * Table test: each typed string goes through text::westernDigits and must give the expected text,
 * which db::toNumber must then read as the expected number or as none.
 */
#include "text/Digits.h"
#include "db/Convert.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(WesternDigits, ArabicKeyboardNumbersReadAsTheSameNumbers)
{
    const struct
    {
        const char *name;
        QString typed;
        QString read;
        // nullopt where the converted text must not read as a number: empty, or still holding a
        // letter, the Arabic comma or the Arabic percent sign.
        std::optional<double> number;
    } cases[] = {
        {"Arabic-Indic eight", u"٨"_s, u"8"_s, 8},
        {"Arabic-Indic two with blanks", u" ٢ "_s, u" 2 "_s, 2},
        {"all ten Arabic-Indic", u"٠١٢٣٤٥٦٧٨٩"_s, u"0123456789"_s, 123456789},
        {"all ten Extended Arabic-Indic", u"۰۱۲۳۴۵۶۷۸۹"_s, u"0123456789"_s, 123456789},
        {"Extended eight", u"۸"_s, u"8"_s, 8},
        {"mixed with Western", u"1٢3"_s, u"123"_s, 123},
        {"Arabic decimal separator", u"١٢٫٥"_s, u"12.5"_s, 12.5},
        {"sign kept", u"-٣"_s, u"-3"_s, -3},
        {"Western unchanged", u"42"_s, u"42"_s, 42},
        {"empty", QString(), QString(), std::nullopt},
        // Only digits change: letters, the Arabic comma and placeholders stay,
        // so what is no number stays no number.
        {"letters stay", u"رقم حديث"_s, u"رقم حديث"_s, std::nullopt},
        {"Arabic comma stays", u"١،٢"_s, u"1،2"_s, std::nullopt},
        {"Arabic percent sign stays", u"٥٪"_s, u"5٪"_s, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString read = text::westernDigits(c.typed);
        EXPECT_EQ(read, c.read);
        // Reading the converted text shows that Arabic-keyboard input reaches the same numbers as
        // Western input, so ١٢٫٥ reads as 12.5.
        EXPECT_EQ(db::toNumber(read), c.number);
    }
}

} // namespace
