/*
 * Pins down the text conversions in db/Convert. toInt32, toInt16 and toBool are strict and throw
 * db::Error codes. val leniently reads whatever number leads the text. wholeNumber and toNumber
 * return an empty optional instead of throwing. errorOf turns a thrown error into its number, or 0
 * when nothing is thrown.
 */
#include "db/Convert.h"
#include "DbTestUtil.h"

#include <gtest/gtest.h>

using namespace db;
using dbtest::errorOf;
using namespace Qt::StringLiterals;

TEST(Convert, Int32AndInt16)
{
    // Surrounding blanks, including tab and newline, are ignored, and an exponent is accepted.
    // Halves round to even: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and -3.5 gives -4, while 2.51
    // gives 3.
    const std::vector<std::pair<QString, qint32>> values = {
        {u"0"_s, 0},
        {u" 12 "_s, 12},
        {u"012"_s, 12},
        {u"-7"_s, -7},
        {u"+7"_s, 7},
        {u"2.5"_s, 2},
        {u"3.5"_s, 4},
        {u"-2.5"_s, -2},
        {u"-3.5"_s, -4},
        {u"2.51"_s, 3},
        {u"2.49"_s, 2},
        {u".5"_s, 0},
        {u"1.5"_s, 2},
        {u"5."_s, 5},
        {u"1e3"_s, 1000},
        {u"\t9\n"_s, 9},
        {u"2147483647"_s, 2147483647},
    };
    for (const auto &[text, expected] : values) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(toInt32(text), expected);
        // toInt16 is only checked for values that fit 16 bits; larger ones would overflow.
        if (expected >= -32768 && expected <= 32767) {
            EXPECT_EQ(toInt16(text), expected);
        }
    }
    // Text that is not a number, including Arabic-Indic digits, inner blanks and a bare sign or
    // point, gives TypeMismatch. A number beyond the 32-bit range, including 1e300, gives Overflow
    // instead.
    const std::vector<std::pair<QString, int>> errors = {
        {u""_s, ErrorCode::TypeMismatch},        {u"  "_s, ErrorCode::TypeMismatch},
        {u"x"_s, ErrorCode::TypeMismatch},       {u"3a"_s, ErrorCode::TypeMismatch},
        {u"."_s, ErrorCode::TypeMismatch},       {u"-"_s, ErrorCode::TypeMismatch},
        {u"1 2"_s, ErrorCode::TypeMismatch},     {u"1e"_s, ErrorCode::TypeMismatch},
        {u"١٢"_s, ErrorCode::TypeMismatch},      {u"2147483648"_s, ErrorCode::Overflow},
        {u"-2147483649"_s, ErrorCode::Overflow}, {u"1e300"_s, ErrorCode::Overflow},
    };
    for (const auto &[text, number] : errors) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(errorOf([&] { toInt32(text); }), number);
    }
    // Rounding happens before the range test, as the old conversion did.
    EXPECT_EQ(toInt16(u"32767"_s), 32767);
    // -32768.5 rounds to even, which is -32768 and in range. 32767.5 rounds up to 32768, which is
    // out of range, so the next line overflows.
    EXPECT_EQ(toInt16(u"-32768.5"_s), -32768);
    EXPECT_EQ(errorOf([] { toInt16(u"32767.5"_s); }), ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { toInt16(u"32768"_s); }), ErrorCode::Overflow);
    EXPECT_EQ(errorOf([] { toInt16(u"-32769"_s); }), ErrorCode::Overflow);
}

TEST(Convert, Bool)
{
    // Accepts True and False in any case with blanks trimmed, and any number. Every nonzero
    // number, including -1 and 0.5, is true.
    const std::vector<std::pair<QString, bool>> values = {
        {u"True"_s, true}, {u"TRUE"_s, true}, {u" false "_s, false}, {u"False"_s, false},
        {u"1"_s, true},    {u"-1"_s, true},   {u"0"_s, false},       {u"0.5"_s, true},
    };
    for (const auto &[text, expected] : values) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(toBool(text), expected);
    }
    for (const QString &bad : {u""_s, u"yes"_s, u"Truex"_s}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_EQ(errorOf([&] { toBool(bad); }), ErrorCode::TypeMismatch);
    }
    // boolText writes the capitalised words that toBool reads back.
    EXPECT_EQ(boolText(true), u"True"_s);
    EXPECT_EQ(boolText(false), u"False"_s);
}

TEST(Convert, Val)
{
    // val reads the longest leading number and gives 0 when there is none. "3a" gives 3, "1.2.3"
    // gives 1.2, and "2e" gives 2. Blanks inside are skipped, so "1 2" gives 12.
    const std::vector<std::pair<QString, double>> values = {
        {u"012"_s, 12},     {u" 12"_s, 12},    {u"x"_s, 0},    {u"3a"_s, 3},   {u""_s, 0},
        {u"-4.5z"_s, -4.5}, {u"1.2.3"_s, 1.2}, {u"1 2"_s, 12}, {u".5"_s, 0.5}, {u"2e3"_s, 2000},
        {u"2e"_s, 2},       {u"-"_s, 0},       {u"007"_s, 7},  {u"١٢"_s, 0},
    };
    for (const auto &[text, expected] : values) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_DOUBLE_EQ(val(text), expected);
    }
}

TEST(Convert, WholeNumberAndToNumber)
{
    // wholeNumber takes only integers that fit qint64. Fractions, empty text, a bare sign, inner
    // blanks and a 20-digit value all give nullopt.
    const std::vector<std::pair<QString, std::optional<qint64>>> values = {
        {u"012"_s, 12},
        {u" 7 "_s, 7},
        {u"-3"_s, -3},
        {u"x"_s, std::nullopt},
        {u"1.5"_s, std::nullopt},
        {u""_s, std::nullopt},
        {u"-"_s, std::nullopt},
        {u"1 2"_s, std::nullopt},
        {u"99999999999999999999"_s, std::nullopt},
    };
    for (const auto &[text, expected] : values) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(wholeNumber(text), expected);
    }
    // toNumber accepts a trimmed decimal but refuses inf, nan and hexadecimal text.
    EXPECT_EQ(toNumber(u" 1.5 "_s), 1.5);
    EXPECT_EQ(toNumber(u"inf"_s), std::nullopt);
    EXPECT_EQ(toNumber(u"nan"_s), std::nullopt);
    EXPECT_EQ(toNumber(u"0x10"_s), std::nullopt);
}
