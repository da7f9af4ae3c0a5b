#include "search/Form4.h"

#include "frame/shared/DesignLayout.h"
#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/Services.h"
#include "frame/shared/StatusBar.h"
#include "frame/shared/YieldHost.h"

#include <QTableView>

namespace search {

namespace {

void setPanel(int index, const QString &text)
{
    if (shared::StatusBar *sbr = shared::mainFrame().sbr)
        sbr->setText(index, text);
}

} // namespace

Form4::Form4(QWidget *parent) : ResultWindow(resultWindowDesign(ResultVariant::Form4), parent) {}

Form4::~Form4() = default;

void Form4::opening()
{
    showDocument();
    if (!shared::module1().no_rescale)
        shared::fit_screen(this, 0);
    setFonts();
    ui().gridTitles(design());
    ui().Flexg->viewport()->update();
    run()->start();
    run()->closing = false;
    shared::setMainCaption(design().mainCaption);
    if (shared::StatusBar *sbr = shared::mainFrame().sbr) {
        sbr->setPanelVisible(5, true);
        sbr->setFontSize(design().statusFontSize);
    }
}

void Form4::openAndSearch(const shared::AdvancedCriteria &criteria)
{
    Busy busy(*this);
    opening();
    // Known before the first row, so a row chosen during the run is highlighted.
    const ScanCriteria words = ScanCriteria::fromDialog(criteria);
    selection().word1 = words.word1;
    selection().word2 = words.word2;

    AdvancedScan scan(*run(), shared::defaultYieldHost(), *this);
    scan.run(criteria); // a scope that cannot be read ends the run as its count decides
    endOfRun();
}

void Form4::endOfRun()
{
    RunControl &r = *run();
    if (r.closing)
        return;
    if (r.res_count != 1) {
        r.endWithResults();
        setPanel(2, QStringLiteral(" تم الانتهاء من عملية البحث "));
        if (const auto &hide = shared::services().hideAdvanced)
            hide();
        if (const auto &clear = shared::searchHub().clearAdvancedTexts)
            clear();
        return;
    }
    shared::info(this,
                 QStringLiteral(" لا توجد نتائج ، تأكد من استخدامك الطريقة الصحيحة أو أعد البحث بكلمات أخرى"),
                 QStringLiteral("  ليس هناك نتائج "), shared::Icon::Information, false);
    closeWindow();
    // Shown again modally with its criteria as they were; a new search may run from it before this returns.
    if (const auto &show = shared::searchHub().showDialog)
        show(shared::DialogKind::Advanced);
}

void Form4::searchingBook(const QString &shortName)
{
    setPanel(2, QStringLiteral("البحث في : ") + shortName);
}

void Form4::appendRow(const AdvancedRow &row)
{
    grid().appendRow(row.line());
}

void Form4::countShown(qint32 count)
{
    setPanel(5, QStringLiteral("عدد النتائج =  ") + QString::number(count));
}

void registerAdvancedSearch()
{
    shared::searchHub().advancedSearch = [] {
        const auto &read = shared::searchHub().advancedCriteria;
        const shared::AdvancedCriteria criteria = read ? read() : shared::AdvancedCriteria{};
        auto *w = new Form4;
        shared::module1().gForm4 = w;
        w->openAndSearch(criteria);
    };
}

} // namespace search
