#include "ui/ToolbarFit.h"

#include "core/layout/LayoutStore.h"
#include "ui/DesignLayout.h"

#include <QAction>
#include <QHash>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {

// The least room around a caption that a framed button keeps, pixels.
constexpr int MinCaptionPadding = 6;

// Measuring a caption shapes its text; every new window lays out the same
// captions in the same fonts several times, so the widths are remembered.
int captionWidth(const QToolButton *b, const QString &text)
{
    static QHash<QString, int> widths;
    const QString key =
        b->font().key() + QChar(u'\n') + QString::number(b->logicalDpiX()) + QChar(u'\n') + text;
    const auto known = widths.constFind(key);
    if (known != widths.constEnd())
        return *known;
    if (widths.size() > 4096)
        widths.clear();
    const int width = b->fontMetrics().size(Qt::TextShowMnemonic, text).width();
    widths.insert(key, width);
    return width;
}

// What a tool button adds around its caption, as its style draws it.
int captionPadding(const QToolButton *b)
{
    return std::max(MinCaptionPadding, b->sizeHint().width() - captionWidth(b, b->text()));
}

bool showsCaption(const QToolButton *b)
{
    const QAction *a = b->defaultAction();
    return a && !a->iconText().isEmpty() && b->toolButtonStyle() != Qt::ToolButtonIconOnly;
}

// A button's width at full size: the toolbar's button width, or its whole caption's as its style pads it.
int naturalWidth(const QToolButton *b, int designWidth)
{
    if (!showsCaption(b))
        return designWidth;
    return std::max(designWidth, captionWidth(b, b->defaultAction()->iconText()) + captionPadding(b));
}

// The least width that still shows the whole caption.
int leastWidth(const QToolButton *b, int designWidth)
{
    if (!showsCaption(b))
        return designWidth;
    return captionWidth(b, b->defaultAction()->iconText()) + MinCaptionPadding;
}

// The room a toolbar's frame leaves on each side of its buttons.
int toolbarMargin(const QWidget *bar)
{
    const QStyle *style = bar->style();
    return style->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, bar) +
           style->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, bar);
}

// The room a toolbar's frame and the gaps between its n buttons take.
int toolbarFrame(const QWidget *bar, int n)
{
    const QStyle *style = bar->style();
    const int margin = toolbarMargin(bar);
    const int spacing = style->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, bar);
    return 2 * margin + std::max(0, n - 1) * spacing;
}

// The width of a toolbar's overflow button.
int overflowWidth(const QWidget *bar)
{
    return bar->style()->pixelMetric(QStyle::PM_ToolBarExtensionExtent, nullptr, bar);
}

// The least icon a user can still see and hit, pixels.
constexpr int LeastIcon = 16;

} // namespace

QList<QToolButton *> toolButtons(QWidget *bar)
{
    QList<QToolButton *> buttons;
    for (QToolButton *b : bar->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        if (b->objectName() != u"qt_toolbar_ext_button")
            buttons << b;
    }
    return buttons;
}

std::vector<int> shareRoom(const std::vector<long long> &wanted, const std::vector<long long> &needed,
                           long long room)
{
    long long totalWanted = 0, totalNeeded = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        totalWanted += wanted[i];
        totalNeeded += needed[i];
    }
    std::vector<int> widths(wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        long long w = wanted[i];
        if (totalWanted > room && totalNeeded <= room)
            w = needed[i] + (wanted[i] - needed[i]) * (room - totalNeeded) / (totalWanted - totalNeeded);
        else if (totalNeeded > room)
            w = needed[i] * room / totalNeeded;
        widths[i] = std::max(1, static_cast<int>(w));
    }
    return widths;
}

int toolbarWidth(QWidget *bar, const DesignControl &c, bool least)
{
    const QList<QToolButton *> buttons = toolButtons(bar);
    if (buttons.isEmpty() || c.buttonWidth <= 0)
        return 0;
    const int design = DesignLayout::toPixelsX(c.buttonWidth);
    int total = toolbarFrame(bar, static_cast<int>(buttons.size()));
    for (const QToolButton *b : buttons)
        total += least ? leastWidth(b, design) : naturalWidth(b, design);
    return total;
}

int overflowingWidth(QWidget *bar, const DesignControl &c)
{
    const QList<QToolButton *> buttons = toolButtons(bar);
    if (buttons.size() < 2 || c.buttonWidth <= 0)
        return toolbarWidth(bar, c, true);
    return toolbarFrame(bar, 2) + leastWidth(buttons.front(), DesignLayout::toPixelsX(c.buttonWidth)) +
           overflowWidth(bar);
}

void sizeButtons(QWidget *bar, const DesignControl &c, int barWidth, int barHeight)
{
    if (c.buttonWidth <= 0 || c.buttonHeight <= 0)
        return;
    const QList<QToolButton *> buttons = toolButtons(bar);
    if (buttons.isEmpty())
        return;
    const QSize design(DesignLayout::toPixelsX(c.buttonWidth), DesignLayout::toPixelsY(c.buttonHeight));
    // Inside the toolbar's frame, so that no caption is cut at its bottom; a
    // bar of icons alone keeps its design height, or its icons would shrink
    // to dots in the small bars beside the boxes.
    const bool captions = std::any_of(buttons.begin(), buttons.end(), showsCaption);
    const int leastIcon = captions ? 0 : std::min(LeastIcon, std::max(1, barHeight));
    const int height =
        std::max({1, leastIcon, std::min(design.height(), barHeight - 2 * toolbarMargin(bar))});
    if (auto *toolbar = qobject_cast<QToolBar *>(bar)) {
        const QSize icon = (QSize(std::min(design.width(), barWidth), height) - QSize(8, 8))
                               .expandedTo(QSize(leastIcon, leastIcon));
        toolbar->setIconSize(icon);
    }
    // A caption taller than its button shrinks with it rather than be cut,
    // but never below a size that can be read.
    for (QToolButton *b : buttons) {
        if (!showsCaption(b))
            continue;
        const QFont base = bar->font();
        const int lineHeight = QFontMetrics(base).height() + 2;
        if (lineHeight <= height || base.pointSizeF() <= 0) {
            b->setFont(QFont()); // the toolbar's own
            continue;
        }
        QFont smaller = base;
        smaller.setPointSizeF(std::max(core::layout::readableFontSize(base.pointSizeF(), 0),
                                       base.pointSizeF() * height / lineHeight));
        b->setFont(smaller);
    }
    std::vector<long long> wanted, needed;
    for (const QToolButton *b : buttons) {
        wanted.push_back(naturalWidth(b, design.width()));
        needed.push_back(showsCaption(b) ? std::min<long long>(wanted.back(), leastWidth(b, design.width()))
                                         : std::min<long long>(wanted.back(), leastIcon + 4));
    }
    const long long room = std::max(1, barWidth - toolbarFrame(bar, static_cast<int>(buttons.size())));
    long long totalNeeded = 0;
    for (long long n : needed)
        totalNeeded += n;
    // Too narrow for all: each keeps what it needs, and the bar's overflow
    // takes the rest. The bar always shows its first button: in a bar too
    // narrow even for that one beside the overflow button, it gives way.
    std::vector<int> widths =
        totalNeeded > room ? std::vector<int>(needed.begin(), needed.end()) : shareRoom(wanted, needed, room);
    if (totalNeeded > room && buttons.size() > 1) {
        const int first = barWidth - toolbarFrame(bar, 2) - overflowWidth(bar);
        widths.front() = std::max(1, std::min(widths.front(), first));
    }
    for (std::size_t i = 0; i < widths.size(); ++i) {
        QToolButton *b = buttons[static_cast<qsizetype>(i)];
        b->setFixedSize(widths[i], height);
        if (showsCaption(b)) {
            const QString caption = b->defaultAction()->iconText();
            b->setText(b->fontMetrics().elidedText(caption, Qt::ElideRight,
                                                   widths[i] - std::min(MinCaptionPadding, widths[i] / 2)));
        }
    }
}

int iconBarWidth(QWidget *bar)
{
    const QList<QToolButton *> buttons = toolButtons(bar);
    if (buttons.isEmpty() || std::any_of(buttons.begin(), buttons.end(), showsCaption))
        return 0;
    const auto n = static_cast<int>(buttons.size());
    return toolbarFrame(bar, n) + n * (LeastIcon + 4);
}

void showAsMenu(QWidget *band, bool narrow)
{
    const QString name = band->objectName() + QStringLiteral("_menu");
    auto *button = band->parentWidget()->findChild<QToolButton *>(name, Qt::FindDirectChildrenOnly);
    if (!narrow) {
        if (button && button->isVisibleTo(band->parentWidget())) {
            button->hide();
            band->show();
        }
        return;
    }
    if (!button) {
        button = new QToolButton(band->parentWidget());
        button->setObjectName(name);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setIcon(band->style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton));
        QStringList captions;
        for (const QAction *a : band->actions())
            captions << a->iconText();
        button->setToolTip(captions.join(QStringLiteral(" ، ")));
        auto *menu = new QMenu(button);
        menu->addActions(band->actions());
        button->setMenu(menu);
    }
    button->setGeometry(band->geometry());
    band->hide();
    button->show();
    button->raise();
}

} // namespace ui
