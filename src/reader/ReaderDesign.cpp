/*
 * Holds the reader window's fixed design: the toolbars with each button's name, caption and tool
 * tip, the cool bar's bands, the box placeholders, tool tips and captions, the messages with their
 * titles, and each control's rectangle in design units. Each table is a function-local static,
 * built on the first call and returned by reference, and the lookups search it by name. Form1
 * compares its boxes' text with the placeholder functions, so the text it writes and the text it
 * tests come from one place.
 */
#include "reader/ReaderDesign.h"

#include "core/books/Books.h"

#include <algorithm>

namespace reader {

const std::vector<ToolbarDesign> &readerToolbars()
{
    // Toolbar7, Toolbar8 and Toolbar9 each hold a single button named Igo, so a button name alone
    // does not identify a bar; look bars up by their own name.
    static const std::vector<ToolbarDesign> bars{
        {QStringLiteral("Toolbar1"),
         {
             {QStringLiteral("in_s"), QStringLiteral("نسخ السند"), QStringLiteral("نسخ السند إلى الحافظة")},
             {QStringLiteral("in_m"), QStringLiteral("نسخ النص"), QStringLiteral("نسخ النص إلى الحافظة")},
         }},
        {QStringLiteral("Toolbar5"),
         {
             {QStringLiteral("isearch"), QStringLiteral("بحث"), QStringLiteral("شاشة البحث")},
             {QStringLiteral("iprint"), QStringLiteral("طباعة"), QStringLiteral("طباعة النص")},
             {QStringLiteral("ibetaka"), QStringLiteral("بطاقة"), QStringLiteral("معلومات عن الكتاب")},
         }},
        {QStringLiteral("Toolbar10"),
         {
             {QStringLiteral("etakh"), QStringLiteral("تخريج آلي"),
              QStringLiteral("تخريج آلي للحديث الحالي")},
         }},
        {QStringLiteral("Toolbar2"),
         {
             {QStringLiteral("ilast"), QStringLiteral("الأخير"), QStringLiteral("النص الأخير")},
             {QStringLiteral("inext"), QStringLiteral("التالي"), QStringLiteral("النص التالي")},
             {QStringLiteral("iprev"), QStringLiteral("السابق"), QStringLiteral("النص السابق")},
             {QStringLiteral("ifirst"), QStringLiteral("الأول"), QStringLiteral("النص الأول")},
         }},
        {QStringLiteral("Toolbar3"),
         {
             {QStringLiteral("iclose"), QStringLiteral("إغلاق"), QString()},
         }},
        {QStringLiteral("Toolbar7"),
         {{QStringLiteral("Igo"), QString(), QStringLiteral("اذهب إلى الموضع المحدد")}}},
        {QStringLiteral("Toolbar8"),
         {{QStringLiteral("Igo"), QString(), QStringLiteral("اذهب إلى حديث رقم")}}},
        {QStringLiteral("Toolbar9"),
         {{QStringLiteral("Igo"), QString(), QStringLiteral("اذهب إلى جزء وصفحة محددين")}}},
        {QStringLiteral("Toolbar11"),
         {{QStringLiteral("had_search"), QString(), QStringLiteral("بحث داخل النص الحالي")}}},
    };
    return bars;
}

const ToolbarDesign *readerToolbar(QStringView name)
{
    const auto &bars = readerToolbars();
    // A linear search by bar name; the first match is returned, and nullptr for an unknown name.
    const auto it =
        std::find_if(bars.begin(), bars.end(), [&](const ToolbarDesign &t) { return t.name == name; });
    return it == bars.end() ? nullptr : &*it;
}

const std::vector<QString> &coolBarBands()
{
    // Only these five bars are bands of the cool bar; Toolbar7, 8, 9 and 11 sit beside the boxes
    // in the top rows, where readerGeometry places them.
    static const std::vector<QString> bands{QStringLiteral("Toolbar1"), QStringLiteral("Toolbar5"),
                                            QStringLiteral("Toolbar10"), QStringLiteral("Toolbar2"),
                                            QStringLiteral("Toolbar3")};
    return bands;
}

QString numberPlaceholder()
{
    // Form1 clears the number box on focus only when its text equals this exact string, so it must
    // match what load writes.
    return QStringLiteral("رقم حديث");
}

QString partPlaceholder()
{
    return QStringLiteral("جزء");
}

QString pagePlaceholder()
{
    return QStringLiteral("صفحة");
}

QString chapterPlaceholder()
{
    // The chapter list's only entry until a section is chosen.
    return QStringLiteral("اختر من القائمة اليمنى أولا");
}

QString listTooltip()
{
    return QStringLiteral("الذهاب إلى موضع محدد");
}

QString numberTooltip()
{
    return QStringLiteral("اكتب رقم الحديث ثم  اضغط مفتاح الإدخال");
}

QString partTooltip()
{
    return QStringLiteral("اذهب إلى جزء محدد");
}

QString pageTooltip()
{
    return QStringLiteral("اذهب إلى صفحة محددة");
}

QString markWordTooltip()
{
    return QStringLiteral("بحث داخل النص الحالي");
}

QString frame4Caption()
{
    return QStringLiteral(" العرض الحالي");
}

QString talCaption()
{
    return QStringLiteral("تعليق");
}

MessageText noOtherWithNumber()
{
    // Each message pairs its text with the title of its message box.
    return {QStringLiteral("ليس هناك حديث آخر يحمل نفس الرقم"), QStringLiteral("خطأ")};
}

MessageText noSuchNumber()
{
    return {QStringLiteral("ليس هناك رقم حديث كما طلبت ، الرجاء التأكد من صحة الرقم ، وأنك ضمن كتاب من كتب "
                           "الحديث"),
            QStringLiteral("خطأ")};
}

MessageText colouringOff()
{
    return {QStringLiteral("اختر خدمة إظهار التلوين في النصوص من قائمة خدمات أولا "),
            QStringLiteral("اختر خدمة التلوين")};
}

MessageText emptyWord()
{
    return {QStringLiteral("اكتب الكلمة المراد البحث عنها داخل النص "), QStringLiteral("خطأ")};
}

MessageText notABook()
{
    // The text comes from core::books, so the reader shows the same refusal text as the book
    // module.
    return {core::books::notABookText(), QStringLiteral("خطأ")};
}

const std::vector<ControlGeometry> &readerGeometry()
{
    using namespace design;
    // Each control's design rectangle. Within a row the entries run from the right edge leftwards,
    // so x falls down the list. The panes use the design constants, with hadith at
    // HadithHeightWithChain until Expand_hadith recomputes it. The hidden holders id, part and pag
    // share one rectangle.
    static const std::vector<ControlGeometry> geometry{
        {QStringLiteral("Dbback"), {0, 0, WindowWidth * 1.5, WindowHeight * 1.5}},
        {QStringLiteral("CoolBar1"), {0, 0, WindowWidth, 600}},
        // The bands, from the right edge of the cool bar.
        {QStringLiteral("Toolbar1"), {9300, 75, 2400, 450}},
        {QStringLiteral("Toolbar5"), {6480, 75, 2700, 450}},
        {QStringLiteral("Toolbar10"), {5060, 75, 1300, 450}},
        {QStringLiteral("Toolbar2"), {1340, 75, 3600, 450}},
        {QStringLiteral("Toolbar3"), {220, 75, 1000, 450}},
        // The top row, right to left.
        {QStringLiteral("ketab_combo"), {8700, 660, 3000, 330}},
        {QStringLiteral("bab_combo"), {5640, 660, 3000, 330}},
        {QStringLiteral("Toolbar7"), {5160, 660, 420, 330}},
        {QStringLiteral("go2"), {3960, 660, 1140, 330}},
        {QStringLiteral("Toolbar8"), {3480, 660, 420, 330}},
        {QStringLiteral("partee"), {2520, 660, 900, 330}},
        {QStringLiteral("pagee"), {1560, 660, 900, 330}},
        {QStringLiteral("Toolbar9"), {1080, 660, 420, 330}},
        // The second row.
        {QStringLiteral("ketab"), {7440, 1005, 4260, 285}},
        {QStringLiteral("bab"), {3240, 1005, 4140, 285}},
        {QStringLiteral("Tal"), {2220, 1005, 960, 285}},
        {QStringLiteral("Hadith_search"), {540, 1005, 1620, 285}},
        {QStringLiteral("Toolbar11"), {60, 990, 420, 315}},
        // The panes.
        {QStringLiteral("hadith"), {PaneLeft, HadithTop, PaneWidth, HadithHeightWithChain}},
        {QStringLiteral("Image11"), {PaneLeft, ImageTop, PaneWidth, ComTop - ImageTop}},
        {QStringLiteral("com"), {PaneLeft, ComTop, PaneWidth, ComHeight}},
        // Hidden holders of the shown record.
        {QStringLiteral("Frame4"), {60, 60, 2400, 600}},
        {QStringLiteral("ref"), {60, 240, 1200, 285}},
        {QStringLiteral("num"), {1260, 240, 1080, 285}},
        {QStringLiteral("id"), {60, 60, 600, 285}},
        {QStringLiteral("part"), {60, 60, 600, 285}},
        {QStringLiteral("pag"), {60, 60, 600, 285}},
    };
    return geometry;
}

ui::DesignRect geometryOf(QStringView name)
{
    const auto &all = readerGeometry();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const ControlGeometry &g) { return g.name == name; });
    // An unknown name gets a default DesignRect rather than an error, so callers always receive a
    // rectangle.
    return it == all.end() ? ui::DesignRect{} : it->rect;
}

} // namespace reader
