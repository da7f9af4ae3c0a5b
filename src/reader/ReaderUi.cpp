/*
 * Builds the reader window's controls from the fixed design. Each control gets its design name as
 * object name and is registered with the design layout at its design rectangle, so the layout can
 * place and resize it. Toolbars are made from their designs, and each button's action is stored in
 * the matching ReaderActions member through a table of member pointers. `build` runs in one order:
 * background, cool-bar bands, lists, go bars, input boxes, title boxes, panes, then the hidden
 * holders. The shared `filter` passed by the caller sees the input boxes' events and those of
 * buttons without a tooltip.
 */
#include "reader/ReaderUi.h"

#include "reader/ReaderDesign.h"
#include "ui/Picture.h"
#include "ui/TextPanes.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QToolBar>

namespace reader {

namespace {

// The pictures of the buttons without a caption, decoded once for the
// program: decoding them anew was a fifth of a reader's opening. Never
// released, so that no picture outlives the application's end.
const QIcon &buttonIcon(const QStyle *style, bool markWord)
{
    // Both pictures come from the style given on the first call, since static locals are set only
    // once; a later call with another style still gets them.
    static const QIcon *const mark = new QIcon(style->standardIcon(QStyle::SP_FileDialogContentsView));
    static const QIcon *const go = new QIcon(style->standardIcon(QStyle::SP_ArrowLeft));
    return markWord ? *mark : *go;
}

// Which member of ReaderActions holds each button of each toolbar.
struct ActionSlot
{
    // The toolbar's design name; the key alone is not enough, since four bars share the go key.
    QStringView toolbar;
    QStringView key;
    // Pointer to the ReaderActions field that receives the button's action.
    QAction *ReaderActions::*member;
};

// The pair of toolbar and key picks one slot: keys::Go appears under Toolbar7, 8, 9 and 10's
// neighbours, each bound to a different go action.
constexpr ActionSlot kActionSlots[] = {
    {u"Toolbar1", keys::CopyChain, &ReaderActions::in_s},
    {u"Toolbar1", keys::CopyText, &ReaderActions::in_m},
    {u"Toolbar5", keys::Search, &ReaderActions::isearch},
    {u"Toolbar5", keys::Print, &ReaderActions::iprint},
    {u"Toolbar5", keys::BookCard, &ReaderActions::ibetaka},
    {u"Toolbar10", keys::Takhrij, &ReaderActions::etakh},
    {u"Toolbar2", keys::Last, &ReaderActions::ilast},
    {u"Toolbar2", keys::Next, &ReaderActions::inext},
    {u"Toolbar2", keys::Previous, &ReaderActions::iprev},
    {u"Toolbar2", keys::First, &ReaderActions::ifirst},
    {u"Toolbar3", keys::Close, &ReaderActions::iclose},
    {u"Toolbar7", keys::Go, &ReaderActions::goSection},
    {u"Toolbar8", keys::Go, &ReaderActions::goNumber},
    {u"Toolbar9", keys::Go, &ReaderActions::goPartPage},
    {u"Toolbar11", keys::MarkWord, &ReaderActions::had_search},
};

// Linear search through the table; returns the first match, or nullptr for a pair the table lacks.
QAction *ReaderActions::*memberFor(QStringView toolbar, QStringView key)
{
    for (const ActionSlot &s : kActionSlots) {
        if (s.toolbar == toolbar && s.key == key)
            return s.member;
    }
    return nullptr;
}

// Adds one action per designed button, in the design's order, and files each into `actions`. The
// bar is parented to `parent` and owned through it.
QToolBar *makeToolbar(QWidget *parent, const ToolbarDesign &design, QObject *filter, ReaderActions &actions)
{
    auto *bar = new QToolBar(parent);
    bar->setObjectName(design.name);
    bar->setMovable(false);
    bar->setFloatable(false);
    // Text only by default; the first captionless button turns the whole bar to icons only.
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (const ButtonDesign &b : design.buttons) {
        QAction *a = bar->addAction(b.caption);
        a->setObjectName(b.key);
        a->setToolTip(b.tooltip);
        QAction *ReaderActions::*member = memberFor(design.name, b.key);
        // A designed button with no slot stops debug builds here; in release builds its action
        // exists on the bar but is stored nowhere.
        Q_ASSERT(member);
        if (member)
            actions.*member = a;
        if (b.caption.isEmpty()) {
            // A button without a caption shows a picture of what it does.
            bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
            // The small bars beside the boxes give their room to the icon.
            bar->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
            // The mark-word button gets the contents-view picture; every other captionless button
            // gets the left arrow.
            a->setIcon(buttonIcon(bar->style(), b.key == keys::MarkWord));
        }
        if (b.tooltip.isEmpty()) {
            // The filter must sit on the button's widget, not on the action, to see its tooltip
            // events; a bar may have no widget for an action yet, and then none is installed.
            if (QWidget *w = bar->widgetForAction(a)) {
                w->setProperty("noToolTip", true);
                w->installEventFilter(filter);
            }
        }
    }
    return bar;
}

// A box narrower than its text shows the text's start, where a right-to-left
// word begins, rather than the last letters the caret left in sight.
class StartInSight final : public QObject
{
public:
    using QObject::QObject;

    // Acts only on boxes without focus, so a caret the user is moving is left alone.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (box && !box->hasFocus() &&
            (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
             event->type() == QEvent::FocusOut))
            box->setCursorPosition(0);
        // Never consumes the event: the box still resizes, shows and loses focus as usual.
        return false;
    }
};

} // namespace

// The window rectangle is set first, so every rectangle added after it is read in the design's
// twips.
void ReaderUi::build(QWidget *window, ui::DesignLayout &layout, QObject *filter)
{
    layout.setWindow({0, 0, design::WindowWidth, design::WindowHeight});
    // Returns the layout's entry for the control, so callers can set flags such as keepsRow on it;
    // a font size of 0 is passed for the background and the panes.
    auto add = [&](const QString &name, QWidget *w, double fontSize = design::ControlFontSize) {
        w->setObjectName(name);
        return &layout.add(name, w, geometryOf(name), fontSize);
    };
    auto lineEdit = [&](const QString &name, QWidget *parent) {
        auto *e = new QLineEdit(parent);
        e->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); // numbers too, as Arabic boxes align
        add(name, e);
        return e;
    };
    // A buttonWidth of 0 gives each button the bar's width less 30 twips; the bar is also appended
    // to `toolbars`, so their order is the order of these calls.
    auto toolbarIn = [&](QWidget *parent, const QString &name, double buttonWidth) {
        QToolBar *bar = makeToolbar(parent, *readerToolbar(name), filter, actions);
        toolbars.push_back(bar);
        const ui::DesignRect r = geometryOf(name);
        layout.addToolbar(name, bar, r, buttonWidth > 0 ? buttonWidth : r.width - 30, r.height);
        return bar;
    };

    Dbback = new QWidget(window);
    Dbback->setAutoFillBackground(true);
    Dbback->setBackgroundRole(QPalette::Window);
    // The background is added before every other control.
    add(QStringLiteral("Dbback"), Dbback, 0);

    CoolBar1 = new QWidget(window);
    std::vector<QWidget *> bands;
    std::vector<double> widths;
    for (const QString &band : coolBarBands()) {
        const double width = geometryOf(band).width;
        const auto buttons = static_cast<double>(readerToolbar(band)->buttons.size());
        // Room for the bar's margins and spacing, so that no button falls into its overflow menu.
        bands.push_back(toolbarIn(CoolBar1, band, (width - 150) / buttons - 60));
        widths.push_back(width);
    }
    CoolBar1->setObjectName(QStringLiteral("CoolBar1"));
    // The cool bar also keeps its row when the window is too short.
    layout.addCoolBar(QStringLiteral("CoolBar1"), CoolBar1, geometryOf(u"CoolBar1"), bands, widths).keepsRow =
        true;

    ketab_combo = new QComboBox(window);
    add(QStringLiteral("ketab_combo"), ketab_combo);
    bab_combo = new QComboBox(window);
    add(QStringLiteral("bab_combo"), bab_combo);
    for (QComboBox *c : {ketab_combo, bab_combo}) {
        c->setToolTip(listTooltip());
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Both lists size to a minimum content length rather than their longest entry, so long
        // titles do not widen them.
        ui::roomyRows(c);
    }
    // These two lists are never added to the layout: they have no design rectangle and stay
    // hidden.
    nobala_part = new QComboBox(window);
    nobala_part->setObjectName(QStringLiteral("nobala_part"));
    nobala_part->hide();
    nobala_pag = new QComboBox(window);
    nobala_pag->setObjectName(QStringLiteral("nobala_pag"));
    nobala_pag->hide();

    Toolbar7 = toolbarIn(window, QStringLiteral("Toolbar7"), 0);
    Toolbar8 = toolbarIn(window, QStringLiteral("Toolbar8"), 0);
    Toolbar9 = toolbarIn(window, QStringLiteral("Toolbar9"), 0);
    Toolbar11 = toolbarIn(window, QStringLiteral("Toolbar11"), 0);

    go2 = lineEdit(QStringLiteral("go2"), window);
    go2->setToolTip(numberTooltip());
    partee = lineEdit(QStringLiteral("partee"), window);
    partee->setToolTip(partTooltip());
    pagee = lineEdit(QStringLiteral("pagee"), window);
    pagee->setToolTip(pageTooltip());
    Hadith_search = lineEdit(QStringLiteral("Hadith_search"), window);
    Hadith_search->setToolTip(markWordTooltip());
    // One instance, parented to the window so it lives as long as the window, serves all four
    // boxes.
    auto *startInSight = new StartInSight(window);
    for (QLineEdit *box : {go2, partee, pagee, Hadith_search}) {
        box->installEventFilter(filter);
        // Qt calls the most recently installed filter first, so StartInSight sees each event
        // before `filter`, and, returning false, passes it on.
        box->installEventFilter(startInSight);
    }

    // The rows of boxes above the panes keep the height their text needs
    // in a window made too short for all: the panes give up the room.
    for (const QString &name :
         {QStringLiteral("ketab_combo"), QStringLiteral("bab_combo"), QStringLiteral("Toolbar7"),
          QStringLiteral("go2"), QStringLiteral("Toolbar8"), QStringLiteral("partee"),
          QStringLiteral("pagee"), QStringLiteral("Toolbar9")})
        layout.control(name)->keepsRow = true;

    ketab = lineEdit(QStringLiteral("ketab"), window);
    ketab->setReadOnly(true);
    bab = lineEdit(QStringLiteral("bab"), window);
    bab->setReadOnly(true);
    Tal = new QPushButton(talCaption(), window);
    add(QStringLiteral("Tal"), Tal);
    for (const QString &name : {QStringLiteral("ketab"), QStringLiteral("bab"), QStringLiteral("Tal"),
                                QStringLiteral("Hadith_search"), QStringLiteral("Toolbar11")})
        layout.control(name)->keepsRow = true;

    auto pane = [&](const QString &name) {
        auto *p = new QTextEdit(window);
        p->setReadOnly(true);
        p->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        p->setAcceptRichText(false);
        p->setLayoutDirection(Qt::RightToLeft);
        add(name, p, 0);
        return p;
    };
    hadith = pane(QStringLiteral("hadith"));
    Image11 = new ui::Picture(window);
    add(QStringLiteral("Image11"), Image11, 0);
    com = pane(QStringLiteral("com"));

    // ref and num are created inside Frame4, so hiding the frame hides both while they still hold
    // their values.
    Frame4 = new QGroupBox(frame4Caption(), window);
    add(QStringLiteral("Frame4"), Frame4);
    ref = lineEdit(QStringLiteral("ref"), Frame4);
    num = lineEdit(QStringLiteral("num"), Frame4);
    Frame4->hide();
    // Parented to the window directly and hidden, so it is laid out but never seen.
    id = lineEdit(QStringLiteral("id"), window);
    id->hide();
    part = new QLabel(window);
    add(QStringLiteral("part"), part);
    part->hide();
    pag = new QLabel(window);
    add(QStringLiteral("pag"), pag);
    pag->hide();
}

} // namespace reader
