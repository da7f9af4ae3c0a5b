#include "search/ResultWindowUi.h"

#include "core/search/ResultModel.h"
#include "search/ResultGrid.h"
#include "search/ResultWindowDesign.h"
#include "search/RunIcons.h"
#include "ui/DesignLayout.h"
#include "ui/Picture.h"
#include "ui/RightToLeft.h"
#include "ui/TextPanes.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>

namespace search {

namespace {

// The bands of CoolBar1 from the right edge, as the window reads: width of
// the band and of each of its buttons, twips.
struct Band
{
    const char *toolbar;
    double width;
    double buttonWidth;
};
constexpr Band kBands[] = {
    {"Toolbar5", 2570, 580}, {"Toolbar3", 2740, 830}, {"Toolbar2", 2410, 540},
    {"Toolbar1", 1890, 820}, {"Toolbar4", 1850, 320},
};
constexpr double kBandGap = 60;
constexpr double kCoolBarHeight = 560;
constexpr double kButtonHeight = 480;

// Buttons designed without a tooltip show none (a QAction would show its text).
class NoToolTip final : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *, QEvent *event) override { return event->type() == QEvent::ToolTip; }
};

// Which member of ResultActions holds the button of each key.
struct ActionSlot
{
    QStringView key;
    QAction *ResultActions::*member;
};

constexpr ActionSlot kActionSlots[] = {
    {u"in_s", &ResultActions::in_s},       {u"in_m", &ResultActions::in_m},
    {u"ilast", &ResultActions::ilast},     {u"inext", &ResultActions::inext},
    {u"iprev", &ResultActions::iprev},     {u"ifirst", &ResultActions::ifirst},
    {u"ietakh", &ResultActions::ietakh},   {u"ifull", &ResultActions::ifull},
    {u"iclose", &ResultActions::iclose},   {u"dstop", &ResultActions::dstop},
    {u"dresume", &ResultActions::dresume}, {u"dpause", &ResultActions::dpause},
    {u"dnext", &ResultActions::dnext},     {u"dprev", &ResultActions::dprev},
    {u"isearch", &ResultActions::isearch}, {u"isave", &ResultActions::isave},
    {u"iprint", &ResultActions::iprint},   {u"ibetaka", &ResultActions::ibetaka},
};

QAction *ResultActions::*memberFor(QStringView key)
{
    for (const ActionSlot &s : kActionSlots) {
        if (s.key == key)
            return s.member;
    }
    return nullptr;
}

} // namespace

ResultWindowUi::ResultWindowUi() = default;
ResultWindowUi::~ResultWindowUi() = default;

QToolBar *ResultWindowUi::makeToolbar(QWidget *parent, const ToolbarDesign &t, bool iconsOnly)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(t.name);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setToolButtonStyle(iconsOnly ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
    // Captions stand close together: each button is framed so that they read
    // as separate commands, not as one phrase; framed, they need little room between them.
    if (!iconsOnly)
        bar->setStyleSheet(QStringLiteral(
            "QToolBar { spacing: 1px; } QToolButton { border: 1px solid palette(mid); border-radius: 3px;"
            " margin: 0px; padding: 0px; }"
            " QToolButton:hover { background: palette(light); }"
            " QToolButton:pressed { background: palette(midlight); }"
            " QToolButton:disabled { border-color: palette(midlight); }"));
    for (const ButtonDesign &b : t.buttons) {
        QAction *a = bar->addAction(b.caption);
        a->setObjectName(b.key);
        a->setToolTip(b.tooltip);
        QAction *ResultActions::*member = memberFor(b.key);
        Q_ASSERT(member);
        if (member)
            actions.*member = a;
        if (iconsOnly)
            a->setIcon(runButtonIcon(b.key));
        if (b.tooltip.isEmpty()) {
            if (QWidget *w = bar->widgetForAction(a))
                w->installEventFilter(new NoToolTip(w));
        }
    }
    return bar;
}

void ResultWindowUi::build(QWidget *window, const ResultWindowDesign &design,
                           core::search::ResultModel *model)
{
    layout = std::make_unique<ui::DesignLayout>(window);
    layout->setWindow({0, 0, WidthTwips, HeightTwips});

    Dbback = new QWidget(window);
    Dbback->setObjectName(QStringLiteral("Dbback"));
    Dbback->setAutoFillBackground(true);
    Dbback->lower();
    layout->add(QStringLiteral("Dbback"), Dbback, {0, 0, WidthTwips, HeightTwips});

    CoolBar1 = new QWidget(window);
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    std::vector<QWidget *> bands;
    std::vector<double> widths;
    double right = WidthTwips;
    for (const Band &band : kBands) {
        const ToolbarDesign *t = design.toolbar(QString::fromLatin1(band.toolbar));
        if (!t)
            continue;
        QToolBar *bar = makeToolbar(CoolBar1, *t, t->name == u"Toolbar4");
        if (t->name == u"Toolbar1")
            Toolbar1 = bar;
        else if (t->name == u"Toolbar2")
            Toolbar2 = bar;
        else if (t->name == u"Toolbar3")
            Toolbar3 = bar;
        else if (t->name == u"Toolbar4")
            Toolbar4 = bar;
        else
            Toolbar5 = bar;
        right -= band.width + kBandGap;
        layout->addToolbar(t->name, bar, {right, 40, band.width, kButtonHeight}, band.buttonWidth,
                           kButtonHeight);
        bands.push_back(bar);
        widths.push_back(band.width);
    }
    // The bar of commands keeps its height in a window made too short for
    // all; the grid and the panes give up the room.
    layout
        ->addCoolBar(QStringLiteral("CoolBar1"), CoolBar1, {0, 0, WidthTwips, kCoolBarHeight}, bands, widths)
        .keepsRow = true;

    constexpr double side = SideTwips;
    constexpr double mainLeft = GridLeftTwips;
    constexpr double mainWidth = GridWidthTwips;

    Flexg = new ResultGrid(window);
    Flexg->setObjectName(QStringLiteral("Flexg"));
    Flexg->setHorizontalHeader(ui::titleHeader(Flexg, core::search::SpacerRowTwips));
    Flexg->setModel(model);
    Flexg->setSelectionBehavior(QAbstractItemView::SelectRows);
    Flexg->setSelectionMode(QAbstractItemView::SingleSelection);
    Flexg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Flexg->setWordWrap(false);
    Flexg->verticalHeader()->hide();
    Flexg->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Flexg->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    Flexg->horizontalHeader()->setMinimumSectionSize(1); // column 0 is 100 twips wide
    Flexg->horizontalHeader()->setHighlightSections(false);
    // A grid narrower than its columns slides its wide text column smoothly into sight.
    Flexg->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->add(QStringLiteral("Flexg"), Flexg, {mainLeft, 620, mainWidth, 3000});

    Image2 = new ui::Picture(window);
    Image2->setObjectName(QStringLiteral("Image2"));
    layout->add(QStringLiteral("Image2"), Image2, {60, 620, side, 3000});

    hadith = new QTextEdit(window);
    hadith->setObjectName(QStringLiteral("hadith"));
    hadith->setReadOnly(true);
    hadith->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui::rightToLeftField(hadith);
    layout->add(QStringLiteral("hadith"), hadith, {mainLeft, 3700, mainWidth, 2480});

    com = new ui::LinePane(window);
    com->setObjectName(QStringLiteral("com"));
    com->setReadOnly(true);
    com->setAcceptRichText(false);
    com->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    ui::rightToLeftField(com);
    // The chain shows whole lines; the text above it takes what is left.
    layout->add(QStringLiteral("com"), com, {mainLeft, 6240, mainWidth, 900}).wholeLines = true;

    Tal = new QLabel(commentMarkerCaption(), window);
    Tal->setObjectName(QStringLiteral("Tal"));
    Tal->setStyleSheet(QStringLiteral("color: #0000ff;"));
    Tal->hide();
    layout->add(QStringLiteral("Tal"), Tal, {mainLeft, 7200, mainWidth, 330});

    const auto box = [&](QLineEdit *&edit, const char *name, double top, const QString &hint) {
        edit = new QLineEdit(window);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setReadOnly(true);
        edit->setToolTip(hint); // the boxes have no caption: say what each holds
        layout->add(edit->objectName(), edit, {60, top, side, 360});
    };
    box(ref, "ref", 3700, QStringLiteral("الكتاب"));
    box(id, "id", 4120, QStringLiteral("رقم النص في الكتاب"));
    box(num, "num", 4540, QStringLiteral("رقم الحديث"));

    Image7 = new ui::Picture(window);
    Image7->setObjectName(QStringLiteral("Image7"));
    // The decoration gives its room to the boxes above it when they need it for their lines.
    layout->add(QStringLiteral("Image7"), Image7, {60, 5000, side, 2530}).yieldsRoom = true;

    layout->apply();
}

void ResultWindowUi::gridTitles(const ResultWindowDesign &design) const
{
    // The columns share the grid as designed: a grid made wider by the screen
    // or by the user widens them too, or the larger font would cut their texts.
    std::vector<double> widths;
    for (const core::search::ColumnDesign &column : design.listing.columns)
        widths.push_back(column.widthTwips);
    Flexg->setColumnDesign(std::move(widths), GridWidthTwips);
    Flexg->fitColumns();
    Flexg->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

} // namespace search
