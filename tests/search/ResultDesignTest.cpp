/*
 * Checks the fixed design that resultWindowDesign returns for each result window variant. The
 * first test walks a table of every field where the Fast, Form4 and Sfile designs differ. The
 * second checks what all three share: the column titles, the first three toolbars, and the
 * captions and tooltips of the common buttons. The helpers keys and widths turn a design's toolbar
 * and column lists into plain values that gtest can compare whole.
 */
#include "search/ResultWindowDesign.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace search;

namespace {

// Returns the button keys of the named toolbar in design order. If the design has no toolbar of
// that name, it returns an empty list, so a missing toolbar compares equal to an expected empty
// list.
QStringList keys(const ResultWindowDesign &d, const char *toolbar)
{
    QStringList out;
    if (const ToolbarDesign *t = d.toolbar(QString::fromLatin1(toolbar))) {
        for (const ButtonDesign &b : t->buttons)
            out << b.key;
    }
    return out;
}

// Returns every column's width in twips, zero widths included, so the vector's length also checks
// the column count: 9 for Fast and Form4, 11 for Sfile.
std::vector<int> widths(const ResultWindowDesign &d)
{
    std::vector<int> out;
    for (const ColumnDesign &c : d.columns)
        out.push_back(c.widthTwips);
    return out;
}

// Every row of the table of differences between the three windows.
TEST(ResultDesignTest, TheThreeVariantsDifferOnlyWhereDesigned)
{
    // One expected row per variant. The toolbar4 and toolbar5 fields hold button keys in order,
    // and runControl also stands for the status font and cool bar fitting flags (see the last two
    // checks below).
    const struct
    {
        ResultVariant variant;
        QString className;
        QString caption;
        QString mainCaption;
        OpeningRule opening;
        std::vector<int> widths;
        bool wordsFromRow;
        BitmapBase bitmaps;
        ClosingRule closing;
        CaretFallback caret;
        QString quranCut;
        CopyMethod copy;
        QStringList toolbar4;
        QStringList toolbar5;
        bool runControl;
    } cases[] = {
        {ResultVariant::Fast,
         QStringLiteral("Fast"),
         QStringLiteral("شاشة البحث السريع"),
         QStringLiteral("مكتبة الزمركي "),
         OpeningRule::HidesDialogsNotShown,
         {100, 500, 3300, 800, 800, 1000, 2400, 0, 0},
         false,
         BitmapBase::ProgramFolder,
         ClosingRule::SetsRunMembers,
         CaretFallback::StaysAtOne,
         QStringLiteral(" - "),
         CopyMethod::SharedCopyText,
         {"dstop", "dresume", "dpause", "dnext", "dprev"},
         {"isearch", "isave", "iprint", "ibetaka"},
         true},
        {ResultVariant::Form4,
         QStringLiteral("Form4"),
         QStringLiteral("شاشة نتائج البحث "),
         QStringLiteral("برنامج مكتبة قولفان - الإصدار الثالث "),
         OpeningRule::ShowsItselfThenRuns,
         {100, 500, 3000, 700, 800, 1000, 2300, 0, 0},
         false,
         BitmapBase::ProgramFolder,
         ClosingRule::SetsRunMembersClearsGForm4,
         CaretFallback::FirstOfWord2,
         QStringLiteral(" - "),
         CopyMethod::SharedCopyText,
         {"dstop", "dresume", "dpause", "dnext", "dprev"},
         {"isearch", "isave", "iprint", "ibetaka"},
         true},
        {ResultVariant::Sfile,
         QStringLiteral("Sfile"),
         QStringLiteral("نتائج بحث محفوظة"),
         QStringLiteral("مكتبة الزمركي "),
         OpeningRule::ViewerOpening,
         {100, 500, 3200, 700, 800, 1000, 2300, 0, 0, 0, 0},
         true,
         BitmapBase::CurrentFolder,
         ClosingRule::ReleasesSingleInstance,
         CaretFallback::FirstOfWord2,
         QStringLiteral(" -"),
         CopyMethod::OwnSteps,
         {"dnext", "dprev"},
         {"isearch", "iprint", "ibetaka"},
         false},
    };
    // resultWindowDesign returns a reference, so each variant's design is read in place.
    // SCOPED_TRACE puts the class name on every failure so the failing variant can be told apart.
    for (const auto &c : cases) {
        const ResultWindowDesign &d = resultWindowDesign(c.variant);
        SCOPED_TRACE(d.className.toStdString());
        EXPECT_EQ(d.variant, c.variant);
        EXPECT_EQ(d.className, c.className);
        EXPECT_EQ(d.caption, c.caption);
        EXPECT_EQ(d.mainCaption, c.mainCaption);
        EXPECT_EQ(d.opening, c.opening);
        EXPECT_EQ(widths(d), c.widths);
        EXPECT_EQ(d.wordsFromRow, c.wordsFromRow);
        EXPECT_EQ(d.bitmaps, c.bitmaps);
        EXPECT_EQ(d.closing, c.closing);
        EXPECT_EQ(d.caret, c.caret);
        EXPECT_EQ(d.quranBabCut, c.quranCut);
        EXPECT_EQ(d.copy, c.copy);
        // For Sfile, Toolbar4 holds only dnext and dprev, and Toolbar5 has no isave.
        EXPECT_EQ(keys(d, "Toolbar4"), c.toolbar4);
        EXPECT_EQ(keys(d, "Toolbar5"), c.toolbar5);
        EXPECT_EQ(d.runControl, c.runControl);
        // The status font and cool bar fitting flags are not listed in the table. They are
        // expected to follow runControl: set for Fast and Form4, clear for Sfile.
        EXPECT_EQ(d.setsStatusFont, c.runControl);
        EXPECT_EQ(d.fitsCoolBar, c.runControl);
    }
}

TEST(ResultDesignTest, SharedColumnsAndToolbars)
{
    // Titles of columns 0 to 6, with column 0 untitled. Any column at index 7 or beyond, including
    // Sfile's two extra ones, is expected to have an empty title.
    const QString titles[] = {{},
                              QStringLiteral("م"),
                              QStringLiteral("الـنـص"),
                              QStringLiteral("الجــزء"),
                              QStringLiteral("الصفحة"),
                              QStringLiteral("التخريج"),
                              QStringLiteral("المــرجــع")};
    // Buttons that every variant must have. An empty caption (dnext, dprev) or an empty tooltip
    // (iclose) is checked as empty, not skipped.
    const struct
    {
        const char *key;
        QString caption;
        QString tooltip;
    } buttons[] = {
        {"in_s", QStringLiteral("نسخ السند"), QStringLiteral("نسخ السند إلى الحافظة")},
        {"in_m", QStringLiteral("نسخ النص"), QStringLiteral("نسخ النص إلى الحافظة")},
        {"ilast", QStringLiteral("الأخير"), QStringLiteral("النص الأخير")},
        {"inext", QStringLiteral("التالي"), QStringLiteral("النص التالي")},
        {"iprev", QStringLiteral("السابق"), QStringLiteral("النص السابق")},
        {"ifirst", QStringLiteral("الأول"), QStringLiteral("النص الأول")},
        {"ietakh", QStringLiteral("تخريج آلي"), QStringLiteral("تخريج الحديث الحالي آليا")},
        {"ifull", QStringLiteral("عرض كامل"), QStringLiteral("عرض النص الحالي في الشاشة الرئيسية")},
        {"iclose", QStringLiteral("إغلاق"), QString()},
        {"dnext", QString(), QStringLiteral("عرض النتيجة التالية")},
        {"dprev", QString(), QStringLiteral(" عرض النتيجة السابقة")},
        {"isearch", QStringLiteral("بحث"), QStringLiteral("شاشة البحث")},
        {"iprint", QStringLiteral("طباعة"), QStringLiteral("طباعة النص")},
        {"ibetaka", QStringLiteral("بطاقة"), QStringLiteral("معلومات عن الكتاب")},
    };
    for (const ResultVariant v : {ResultVariant::Fast, ResultVariant::Form4, ResultVariant::Sfile}) {
        const ResultWindowDesign &d = resultWindowDesign(v);
        SCOPED_TRACE(d.className.toStdString());
        for (int c = 0; c < d.columnCount(); ++c)
            EXPECT_EQ(d.columns[static_cast<size_t>(c)].title, c < 7 ? titles[c] : QString()) << c;
        EXPECT_EQ(keys(d, "Toolbar1"), (QStringList{"in_s", "in_m"}));
        EXPECT_EQ(keys(d, "Toolbar2"), (QStringList{"ilast", "inext", "iprev", "ifirst"}));
        EXPECT_EQ(keys(d, "Toolbar3"), (QStringList{"ietakh", "ifull", "iclose"}));
        for (const auto &b : buttons) {
            const ButtonDesign *found = d.button(QString::fromLatin1(b.key));
            // ASSERT stops the test at the first missing button, before found is dereferenced.
            ASSERT_NE(found, nullptr) << b.key;
            EXPECT_EQ(found->caption, b.caption) << b.key;
            EXPECT_EQ(found->tooltip, b.tooltip) << b.key;
        }
    }
    // Buttons only some variants have: the run controls and isave are checked on Fast. Sfile must
    // return nullptr for isave.
    const ResultWindowDesign &fast = resultWindowDesign(ResultVariant::Fast);
    EXPECT_EQ(fast.button(u"dstop")->tooltip, QStringLiteral("إيقاف البحث تماما"));
    EXPECT_EQ(fast.button(u"dresume")->tooltip, QStringLiteral("متابعة البحث"));
    EXPECT_EQ(fast.button(u"dpause")->tooltip, QStringLiteral("إيقاف مؤقت للبحث"));
    EXPECT_EQ(fast.button(u"isave")->caption, QStringLiteral("حفظ"));
    EXPECT_EQ(fast.button(u"isave")->tooltip, QStringLiteral("حفظ نتائج البحث الحالية"));
    EXPECT_EQ(resultWindowDesign(ResultVariant::Sfile).button(u"isave"), nullptr);
    // The caption keeps its four leading spaces, so it is compared exactly.
    EXPECT_EQ(commentMarkerCaption(),
              QStringLiteral("    لديك تعليق اختر النص في الشاشة الرئيسية من قائمة خدمات النص لتحريره"));
}

} // namespace
