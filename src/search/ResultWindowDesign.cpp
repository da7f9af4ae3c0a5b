/*
 * Builds the three result-window designs (the engine window, Form4 and Sfile) from shared toolbar
 * builders and hands each out by variant. withListing makes the engine window's design; Form4
 * changes only its names, captions and opening rule, while Sfile also drops the run-control
 * buttons and the save button. Each design is built once, on first lookup, and lives until the
 * program ends. Callers find a toolbar by name or a button by key with the two lookups, which read
 * a design's toolbars in order.
 */
#include "search/ResultWindowDesign.h"

namespace search {

namespace {

using core::search::ResultVariant;

ToolbarDesign toolbar1()
{
    // Each button is given as its key followed by two texts; the keys match the action names that
    // ResultWindow connects.
    return {QStringLiteral("Toolbar1"),
            {{QStringLiteral("in_s"), QStringLiteral("نسخ السند"), QStringLiteral("نسخ السند إلى الحافظة")},
             {QStringLiteral("in_m"), QStringLiteral("نسخ النص"), QStringLiteral("نسخ النص إلى الحافظة")}}};
}

ToolbarDesign toolbar2()
{
    // The buttons stay in the order listed, last to first, since nothing here sorts them.
    return {QStringLiteral("Toolbar2"),
            {{QStringLiteral("ilast"), QStringLiteral("الأخير"), QStringLiteral("النص الأخير")},
             {QStringLiteral("inext"), QStringLiteral("التالي"), QStringLiteral("النص التالي")},
             {QStringLiteral("iprev"), QStringLiteral("السابق"), QStringLiteral("النص السابق")},
             {QStringLiteral("ifirst"), QStringLiteral("الأول"), QStringLiteral("النص الأول")}}};
}

ToolbarDesign toolbar3()
{
    return {
        QStringLiteral("Toolbar3"),
        {{QStringLiteral("ietakh"), QStringLiteral("تخريج آلي"), QStringLiteral("تخريج الحديث الحالي آليا")},
         {QStringLiteral("ifull"), QStringLiteral("عرض كامل"),
          QStringLiteral("عرض النص الحالي في الشاشة الرئيسية")},
         {QStringLiteral("iclose"), QStringLiteral("إغلاق"), QString()}}};
}

ButtonDesign nextButton()
{
    // The next and previous buttons have only the second text, so they show no label.
    return {QStringLiteral("dnext"), QString(), QStringLiteral("عرض النتيجة التالية")};
}

ButtonDesign prevButton()
{
    return {QStringLiteral("dprev"), QString(), QStringLiteral(" عرض النتيجة السابقة")};
}

ToolbarDesign toolbar4(bool runControl)
{
    ToolbarDesign t{QStringLiteral("Toolbar4"), {}};
    // Without run control (Sfile) Toolbar4 holds only dnext and dprev; ResultWindow skips
    // connecting actions that are absent.
    if (runControl) {
        t.buttons.push_back({QStringLiteral("dstop"), QString(), QStringLiteral("إيقاف البحث تماما")});
        t.buttons.push_back({QStringLiteral("dresume"), QString(), QStringLiteral("متابعة البحث")});
        t.buttons.push_back({QStringLiteral("dpause"), QString(), QStringLiteral("إيقاف مؤقت للبحث")});
    }
    t.buttons.push_back(nextButton());
    t.buttons.push_back(prevButton());
    return t;
}

ToolbarDesign toolbar5(bool withSave)
{
    ToolbarDesign t{QStringLiteral("Toolbar5"), {}};
    t.buttons.push_back({QStringLiteral("isearch"), QStringLiteral("بحث"), QStringLiteral("شاشة البحث")});
    // Without save the isave action is absent, and saveResults checks for that before enabling or
    // disabling it.
    if (withSave)
        t.buttons.push_back(
            {QStringLiteral("isave"), QStringLiteral("حفظ"), QStringLiteral("حفظ نتائج البحث الحالية")});
    t.buttons.push_back({QStringLiteral("iprint"), QStringLiteral("طباعة"), QStringLiteral("طباعة النص")});
    t.buttons.push_back(
        {QStringLiteral("ibetaka"), QStringLiteral("بطاقة"), QStringLiteral("معلومات عن الكتاب")});
    return t;
}

// The engine window's design, which the other two vary, over `variant`'s listing.
ResultWindowDesign withListing(ResultVariant variant)
{
    // Fields not set here, such as fitsCoolBar and setsStatusFont, keep the values the
    // ResultWindowDesign constructor gives them.
    ResultWindowDesign d(core::search::resultListing(variant));
    d.className = QStringLiteral("Fast");
    d.caption = QStringLiteral("شاشة البحث السريع");
    d.mainCaption = QStringLiteral("مكتبة الزمركي ");
    d.opening = OpeningRule::HidesDialogsNotShown;
    d.bitmaps = BitmapBase::ProgramFolder;
    d.closing = ClosingRule::SetsRunMembers;
    d.copy = CopyMethod::SharedCopyText;
    d.toolbars = {toolbar1(), toolbar2(), toolbar3(), toolbar4(true), toolbar5(true)};
    d.runControl = true;
    return d;
}

ResultWindowDesign makeFast()
{
    return withListing(ResultVariant::Fast);
}

ResultWindowDesign makeForm4()
{
    // Keeps the run control, the cool-bar and status-font settings and all five toolbars, save
    // included.
    ResultWindowDesign d = withListing(ResultVariant::Form4);
    d.className = QStringLiteral("Form4");
    d.caption = QStringLiteral("شاشة نتائج البحث ");
    d.mainCaption = QStringLiteral("برنامج مكتبة قولفان - الإصدار الثالث ");
    d.opening = OpeningRule::ShowsItselfThenRuns;
    return d;
}

ResultWindowDesign makeSfile()
{
    ResultWindowDesign d = withListing(ResultVariant::Sfile);
    d.className = QStringLiteral("Sfile");
    d.caption = QStringLiteral("نتائج بحث محفوظة");
    d.mainCaption = QStringLiteral("مكتبة الزمركي ");
    d.opening = OpeningRule::ViewerOpening;
    d.bitmaps = BitmapBase::ProgramFolder;
    // closeWindow does not call the run's closeWindow for this rule; with runControl false no
    // RunControl is created in any case.
    d.closing = ClosingRule::ReleasesSingleInstance;
    d.copy = CopyMethod::OwnSteps;
    d.toolbars = {toolbar1(), toolbar2(), toolbar3(), toolbar4(false), toolbar5(false)};
    d.runControl = false;
    d.fitsCoolBar = false;
    d.setsStatusFont = false;
    return d;
}

} // namespace

const ToolbarDesign *ResultWindowDesign::toolbar(QStringView name) const
{
    // Returns the first toolbar with that name, or nullptr when none matches.
    for (const ToolbarDesign &t : toolbars) {
        if (t.name == name)
            return &t;
    }
    return nullptr;
}

const ButtonDesign *ResultWindowDesign::button(QStringView key) const
{
    // Every key is unique across each design's toolbars, so the first match found is the only one.
    for (const ToolbarDesign &t : toolbars) {
        for (const ButtonDesign &b : t.buttons) {
            if (b.key == key)
                return &b;
        }
    }
    return nullptr;
}

const ResultWindowDesign &resultWindowDesign(ResultVariant variant)
{
    // Function-local statics are built once, on the first call, and C++ makes that initialisation
    // thread-safe; the references returned stay valid, as ResultWindow keeps one in m_design.
    static const ResultWindowDesign fast = makeFast();
    static const ResultWindowDesign form4 = makeForm4();
    static const ResultWindowDesign sfile = makeSfile();
    switch (variant) {
    case ResultVariant::Fast:
        return fast;
    case ResultVariant::Form4:
        return form4;
    case ResultVariant::Sfile:
        return sfile;
    }
    // Reached only for a value outside the three enumerators.
    return fast;
}

QString commentMarkerCaption()
{
    return QStringLiteral("    لديك تعليق اختر النص في الشاشة الرئيسية من قائمة خدمات النص لتحريره");
}

} // namespace search
