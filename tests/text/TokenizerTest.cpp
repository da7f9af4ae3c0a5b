/*
 * Pins text::words to cut only at a fixed set of separators: white space, the markup characters,
 * the Arabic comma and question mark, ?, parentheses, brackets and the colon. Empty pieces are
 * dropped, and each word stays exactly as stored, with no normalising of letters, case or
 * diacritics and no merging of repeats. The second test checks the set character by character both
 * ways, so adding or losing a separator fails it.
 */
#include "text/Tokenizer.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct Case
{
    const char *name;
    QString text;
    QStringList words;
};

TEST(Tokenizer, CutsWordsAtTheListedSeparatorsOnly)
{
    const std::vector<Case> cases{
        {"empty", u""_s, {}},
        {"only separators", u" \t\r\n#$،:"_s, {}},
        {"blanks", u"قال رسول الله"_s, {u"قال"_s, u"رسول"_s, u"الله"_s}},
        {"runs of white space", u"  قال\t\tرسول\r\nالله\n"_s, {u"قال"_s, u"رسول"_s, u"الله"_s}},
        {"markup characters",
         u"أ#ب$ج&د+ه^و%ز@ح<ط>ي=ك"_s,
         {u"أ"_s, u"ب"_s, u"ج"_s, u"د"_s, u"ه"_s, u"و"_s, u"ز"_s, u"ح"_s, u"ط"_s, u"ي"_s, u"ك"_s}},
        {"spans of markup", u"$قال:#^الدين النصيحة^"_s, {u"قال"_s, u"الدين"_s, u"النصيحة"_s}},
        {"punctuation the takhrij deletes",
         u"لمن؟قال(لله)[ولكتابه]،ولرسوله?وعامتهم:"_s,
         {u"لمن"_s, u"قال"_s, u"لله"_s, u"ولكتابه"_s, u"ولرسوله"_s, u"وعامتهم"_s}},
        // Only the listed marks separate: anything else stays in its word, as stored.
        {"other punctuation stays",
         u"وسلم. a,b;c!d «قال» f-g \"h\" ـ"_s,
         {u"وسلم."_s, u"a,b;c!d"_s, u"«قال»"_s, u"f-g"_s, u"\"h\""_s, u"ـ"_s}},
        {"no-break space is no blank", u"قال\u00A0رسول"_s, {u"قال\u00A0رسول"_s}},
        {"diacritics stay", u"بِسْمِ اللَّهِ الرَّحْمَٰنِ"_s, {u"بِسْمِ"_s, u"اللَّهِ"_s, u"الرَّحْمَٰنِ"_s}},
        {"nothing normalised",
         u"أحد إحدى آمنوا الصلاة صلاه Ab ab"_s,
         {u"أحد"_s, u"إحدى"_s, u"آمنوا"_s, u"الصلاة"_s, u"صلاه"_s, u"Ab"_s, u"ab"_s}},
        {"repeats kept", u"لا تغضب لا تغضب"_s, {u"لا"_s, u"تغضب"_s, u"لا"_s, u"تغضب"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList got = text::words(c.text);
        EXPECT_EQ(got, c.words);
        // Every word is a literal substring of the text, found in order.
        qsizetype from = 0;
        for (const QString &w : got) {
            const qsizetype at = c.text.indexOf(w, from);
            ASSERT_GE(at, 0) << w.toStdString();
            // Searching on from the end of the previous word makes a repeat match its own later
            // position, so in "لا تغضب لا تغضب" the second "لا" is found after the first "تغضب".
            from = at + w.size();
        }
    }
}

TEST(Tokenizer, SeparatorSetIsExactlyTheListedOne)
{
    const QString separators = u" \t\r\n#$&+^%@<>=،?؟()[]:"_s;
    for (const QChar c : separators) {
        SCOPED_TRACE(QString(c).toStdString());
        EXPECT_TRUE(text::isSeparator(c));
    }
    // These near misses must stay inside words: Latin punctuation, quotes, slashes, the asterisk,
    // the no-break space, the right-to-left mark, an Arabic letter, a diacritic, tatweel, a digit
    // and a Latin letter.
    const QString others = u".,;!«»-\"'_/\\*\u00A0\u200Fاَـ0a"_s;
    for (const QChar c : others) {
        SCOPED_TRACE(QString(c).toStdString());
        EXPECT_FALSE(text::isSeparator(c));
    }
}

} // namespace
