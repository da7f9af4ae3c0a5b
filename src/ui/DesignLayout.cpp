#include "ui/DesignLayout.h"

#include "core/layout/LayoutStore.h"
#include "desktop/Screen.h"
#include "ui/TextPanes.h"
#include "ui/ToolbarFit.h"

#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ui {

namespace {

// The room a cool bar leaves at its edge and between two bands.
constexpr double BandGapTwips = 60;

QHash<const QWidget *, DesignLayout *> &registry()
{
    static QHash<const QWidget *, DesignLayout *> layouts;
    return layouts;
}

// The room a grid row leaves above and below its line, pixels.
constexpr int GridRowPadding = 4;
// The room a grid cell leaves at each side of its text, pixels.
constexpr int GridTextMargin = 4;

// A grid's rows are as tall as a line of its font.
void fitGridRows(QWidget *w)
{
    auto *grid = qobject_cast<QTableView *>(w);
    if (!grid)
        return;
    const int height = arabicLineHeight(grid->font()) + GridRowPadding;
    QHeaderView *rows = grid->verticalHeader();
    rows->setMinimumSectionSize(std::min(rows->minimumSectionSize(), height));
    if (rows->defaultSectionSize() != height)
        rows->setDefaultSectionSize(height);
}

void applyFont(QWidget *w, const DesignControl &c)
{
    if (c.fontSize <= 0 && c.fontName.isEmpty())
        return;
    QFont f = w->font();
    if (!c.fontName.isEmpty())
        f.setFamily(c.fontName);
    // However small a window is made, its text keeps a size the platform can draw.
    if (c.fontSize > 0)
        f.setPointSizeF(std::max(1.0, c.fontSize));
    if (f != w->font() || !w->testAttribute(Qt::WA_SetFont))
        w->setFont(f);
    fitGridRows(w);
}

// The window manager's frame around a top-level window.
QMargins frameMargins(const QWidget *window)
{
    return desktop::frameMargins(window ? window->windowHandle() : nullptr);
}

// Places a frame-sized window again when the window manager's frame
// around it changes (it becomes known only after the window is shown).
class FrameWatcher final : public QObject
{
public:
    FrameWatcher(QWidget *window, const DesignLayout *layout, QMargins *applied)
        : QObject(window), m_window(window), m_layout(layout), m_applied(applied)
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Show:
        case QEvent::Move:
        case QEvent::Resize:
            // A maximised or minimised window is the window manager's to place.
            if (watched == m_window && m_window->windowState() == Qt::WindowNoState &&
                frameMargins(m_window) != *m_applied)
                m_layout->applyWindow();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    const DesignLayout *m_layout;
    QMargins *m_applied;
};

// The font a control is drawn in at its current design size.
QFont designFont(const DesignControl &c)
{
    QFont f = c.widget ? c.widget->font() : QFont();
    if (c.fontSize > 0)
        f.setPointSizeF(std::max(1.0, c.fontSize));
    return f;
}

// The height a text pane takes beyond its lines: its frame and the
// document's margins above and below.
int paneChrome(const QTextEdit *pane)
{
    const auto *lines = dynamic_cast<const LinePane *>(pane);
    return 2 * pane->frameWidth() + 2 * static_cast<int>(std::ceil(pane->document()->documentMargin())) +
           (lines ? 2 * lines->textMargin() : 0);
}

// The least height, pixels, at which a text pane, a grid or a box still
// shows one line of its text (0: no such least).
int leastTextHeight(const DesignControl &c)
{
    QWidget *w = c.widget;
    if (!w || c.keepsRow)
        return 0;
    const QFont f = designFont(c);
    if (auto *pane = qobject_cast<QTextEdit *>(w))
        return arabicLineHeight(f) + paneChrome(pane);
    if (auto *grid = qobject_cast<QTableView *>(w))
        return grid->horizontalHeader()->sizeHint().height() + arabicLineHeight(f) + GridRowPadding +
               2 * grid->frameWidth();
    // The box's own frame and margins around an Arabic line, whose letters
    // come from a taller fallback font than its first font's metrics say.
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->minimumSizeHint().height() - box->fontMetrics().height() + arabicLineHeight(f);
    return 0;
}

// Whether a control shows when its window does (a box in a hidden frame does not).
bool shows(const DesignControl &c)
{
    return c.widget && c.widget->isVisibleTo(c.widget->window());
}

} // namespace

LinePane::LinePane(QWidget *parent) : QTextEdit(parent)
{
    const int margin = static_cast<int>(std::ceil(document()->documentMargin()));
    document()->setDocumentMargin(0); // kept when the text is replaced
    setViewportMargins(margin, margin, margin, margin);
    // The margins are the pane's own background, not its window's.
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

int arabicLineHeight(const QFont &font)
{
    static QHash<QString, int> heights;
    const QString key = font.key();
    const auto known = heights.constFind(key);
    if (known != heights.constEnd())
        return *known;
    // Letters that reach high and low: hamza above, descending yeh and meem.
    QTextLayout layout(QStringLiteral("\u0623\u0644\u062c\u064a \u0645\u0646 \u062e\u0631\u0648\u062c"),
                       font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    const int height = std::max(QFontMetrics(font).height(), static_cast<int>(std::ceil(line.height())));
    heights.insert(key, height);
    return height;
}

namespace {

// A grid's column widths, pixels, from the design in proportion to how much
// wider or narrower the grid is than designed, each at least as wide as its
// title and as `least` asks; hidden columns 0. `room`: the designed total
// at the grid's scale.
std::vector<int> scaledColumns(QTableView *grid, const std::vector<double> &widthsTwips,
                               double designedWidthTwips, const std::vector<int> &least,
                               std::vector<int> &titles, int &room)
{
    QHeaderView *h = grid->horizontalHeader();
    const int designed = DesignLayout::toPixelsX(designedWidthTwips);
    const double scale = grid->width() > 0 && designed > 0 ? double(grid->width()) / designed : 1.0;
    const QAbstractItemModel *model = grid->model();
    const QFontMetrics titleFont(h->font());
    const int padding = 2 * (h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h) + 2);
    const auto n = widthsTwips.size();
    std::vector<int> widths(n, 0);
    titles.assign(n, 0);
    for (std::size_t c = 0; c < n; ++c) {
        const double twips = widthsTwips[c];
        grid->setColumnHidden(static_cast<int>(c), twips == 0);
        if (twips <= 0)
            continue;
        const QString title =
            model ? model->headerData(static_cast<int>(c), Qt::Horizontal, Qt::DisplayRole).toString()
                  : QString();
        const int scaled = std::max(1, int(std::lround(DesignLayout::toPixelsX(twips) * scale)));
        titles[c] = title.isEmpty() ? 1 : titleFont.horizontalAdvance(title) + padding;
        const int asked = c < least.size() ? least[c] : 0;
        widths[c] = std::max({scaled, titles[c], asked});
    }
    room = std::max(0, int(std::lround(designed * scale)));
    return widths;
}

void setColumnWidths(QTableView *grid, const std::vector<int> &widths)
{
    QHeaderView *h = grid->horizontalHeader();
    for (std::size_t c = 0; c < widths.size(); ++c) {
        if (widths[c] > 0 && h->sectionSize(static_cast<int>(c)) != widths[c])
            h->resizeSection(static_cast<int>(c), widths[c]);
    }
}

} // namespace

void fitGridColumns(QTableView *grid, const std::vector<double> &widthsTwips, double designedWidthTwips,
                    int giving)
{
    std::vector<int> titles;
    int room = 0;
    std::vector<int> widths = scaledColumns(grid, widthsTwips, designedWidthTwips, {}, titles, room);
    const int total = std::accumulate(widths.begin(), widths.end(), 0);
    // What the titles added beyond the grid comes out of the text column, down to its own title.
    const auto g = static_cast<std::size_t>(giving);
    if (giving >= 0 && g < widths.size() && total > room)
        widths[g] = std::max(titles[g], widths[g] - (total - room));
    setColumnWidths(grid, widths);
}

void fillGridColumns(QTableView *grid, const std::vector<double> &widthsTwips, double designedWidthTwips,
                     int giving, const std::vector<int> &least)
{
    std::vector<int> titles;
    int room = 0;
    std::vector<int> widths = scaledColumns(grid, widthsTwips, designedWidthTwips, least, titles, room);
    const auto g = static_cast<std::size_t>(giving);
    if (giving >= 0 && g < widths.size() && widths[g] > 0) {
        const int others = std::accumulate(widths.begin(), widths.end(), 0) - widths[g];
        const int readable = std::max(titles[g], readableTextWidth(grid->font()));
        const int view = grid->viewport()->width();
        widths[g] = std::max(readable, view - others);
        // A grid that scrolls shows the text whole beside the columns before it, the others out of sight.
        if (widths[g] == readable && view - others < readable) {
            const int before = std::accumulate(widths.begin(), widths.begin() + giving, 0);
            widths[g] = std::max(readable, view - before);
        }
    }
    setColumnWidths(grid, widths);
}

int readableTextWidth(const QFont &font)
{
    // The opening words of a chain: what a user needs to tell one result from the next.
    return QFontMetrics(font).horizontalAdvance(QStringLiteral("حدثنا عبد الله بن")) + 2 * GridTextMargin;
}

DesignLayout::DesignLayout(QWidget *window) : m_window(window)
{
    registry().insert(window, this);
}

DesignLayout::~DesignLayout()
{
    delete m_frameWatcher;
    // The window may already be gone; the key is only an address.
    auto &layouts = registry();
    for (auto it = layouts.begin(); it != layouts.end();) {
        if (it.value() == this)
            it = layouts.erase(it);
        else
            ++it;
    }
}

void DesignLayout::setWindow(const DesignRect &rect, const QString &tag)
{
    m_windowRect = rect;
    m_windowTag = tag;
    m_hasWindowRect = true;
}

DesignControl &DesignLayout::add(const QString &name, QWidget *widget, const DesignRect &rect,
                                 double fontSize)
{
    DesignControl c;
    c.name = name;
    c.widget = widget;
    c.rect = rect;
    c.fontSize = fontSize;
    m_controls.push_back(std::move(c));
    return m_controls.back();
}

DesignControl &DesignLayout::addLine(const QString &name, QWidget *widget, double x1, double y1, double x2,
                                     double y2)
{
    DesignControl &c = add(name, widget, {});
    c.kind = ControlKind::Line;
    c.x1 = x1;
    c.y1 = y1;
    c.x2 = x2;
    c.y2 = y2;
    return c;
}

DesignControl &DesignLayout::addToolbar(const QString &name, QWidget *widget, const DesignRect &rect,
                                        double buttonWidth, double buttonHeight)
{
    DesignControl &c = add(name, widget, rect);
    c.kind = ControlKind::Toolbar;
    c.buttonWidth = buttonWidth;
    c.buttonHeight = buttonHeight;
    return c;
}

DesignControl &DesignLayout::addCoolBar(const QString &name, QWidget *widget, const DesignRect &rect,
                                        const std::vector<QWidget *> &bands,
                                        const std::vector<double> &bandWidths)
{
    DesignControl &c = add(name, widget, rect);
    c.kind = ControlKind::CoolBar;
    c.bandWidths = bandWidths;
    for (QWidget *band : bands)
        c.bands.emplace_back(band);
    return c;
}

DesignControl *DesignLayout::control(const QString &name)
{
    auto it = std::find_if(m_controls.begin(), m_controls.end(),
                           [&](const DesignControl &c) { return c.name == name; });
    return it == m_controls.end() ? nullptr : &*it;
}

const DesignControl *DesignLayout::controlOf(const QWidget *widget) const
{
    auto it = std::find_if(m_controls.begin(), m_controls.end(),
                           [&](const DesignControl &c) { return c.widget == widget; });
    return it == m_controls.end() ? nullptr : &*it;
}

int DesignLayout::toPixelsX(double twips)
{
    return static_cast<int>(std::lround(twips / desktop::currentScreen().twipsPerPixelX));
}

int DesignLayout::toPixelsY(double twips)
{
    return static_cast<int>(std::lround(twips / desktop::currentScreen().twipsPerPixelY));
}

void DesignLayout::applyWindow() const
{
    if (!m_window || !m_hasWindowRect)
        return;
    const DesignRect &r = m_windowRect;
    const QSize size(std::max(1, toPixelsX(r.width)), std::max(1, toPixelsY(r.height)));
    if (m_frameSized && m_window->isWindow()) {
        m_appliedMargins = frameMargins(m_window);
        const core::layout::FramePlacement p =
            core::layout::placeFrame(QRect(QPoint(toPixelsX(r.left), toPixelsY(r.top)), size),
                                     m_appliedMargins, desktop::currentScreen().availablePx());
        m_window->resize(p.client);
        m_window->move(p.framePos); // a top-level window moves by its frame
        return;
    }
    m_window->resize(size);
    if (m_window->isWindow())
        m_window->move(toPixelsX(r.left), toPixelsY(r.top));
}

void DesignLayout::setFrameSized()
{
    m_frameSized = true;
    if (m_window && !m_frameWatcher)
        m_frameWatcher = new FrameWatcher(m_window, this, &m_appliedMargins);
}

namespace {

// A control of the window's own area that a row or column counts: shown,
// placed by the design, neither a line nor a cool bar.
bool placedBox(const DesignControl &c)
{
    return shows(c) && !c.fontOnly && c.kind != ControlKind::Line && c.kind != ControlKind::CoolBar;
}

// Whether two spans of pixels share more than half the shorter one.
bool shareHalf(int top1, int height1, int top2, int height2)
{
    const int overlap = std::min(top1 + height1, top2 + height2) - std::max(top1, top2);
    return overlap > 0 && 2 * overlap > std::min(height1, height2);
}

bool overlapX(const QRect &a, const QRect &b)
{
    return a.left() <= b.right() && b.left() <= a.right();
}

// The least width of a box in a row that must give up room: two digits.
int leastBoxWidth(const DesignControl &c)
{
    auto *box = qobject_cast<QLineEdit *>(c.widget.data());
    if (!box)
        return 0;
    const QFontMetrics digits(designFont(c));
    return digits.horizontalAdvance(QStringLiteral("00")) + box->minimumSizeHint().width() -
           box->fontMetrics().maxWidth();
}

} // namespace

QRect DesignLayout::designPixels(const DesignControl &c)
{
    return {toPixelsX(c.rect.left), toPixelsY(c.rect.top), std::max(0, toPixelsX(c.rect.width)),
            std::max(0, toPixelsY(c.rect.height))};
}

// A bar of icons beside boxes keeps room for icons a user can see and hit.
// Where its row is too narrow, the boxes and lists of the row give up that
// room, each in proportion to what it has beyond its least (a box keeps two
// digits), so that the bar never stands over them; the row keeps its ends.
void DesignLayout::fitIconBarRows(std::vector<QRect> &rects) const
{
    const std::size_t n = m_controls.size();
    std::vector<bool> done(n, false);
    for (std::size_t i = 0; i < n; ++i) {
        const DesignControl &bar = m_controls[i];
        if (done[i] || bar.kind != ControlKind::Toolbar || !placedBox(bar))
            continue;
        const int least = iconBarWidth(bar.widget);
        if (least == 0 || rects[i].width() >= least)
            continue;
        // The row: the controls beside the bar, level with it.
        std::vector<std::size_t> row;
        for (std::size_t j = 0; j < n; ++j) {
            const DesignControl &c = m_controls[j];
            if (j == i || (placedBox(c) && c.widget->parentWidget() == bar.widget->parentWidget() &&
                           !overlapX(rects[j], rects[i]) &&
                           shareHalf(rects[j].top(), rects[j].height(), rects[i].top(), rects[i].height())))
                row.push_back(j);
        }
        if (row.size() < 2) {
            // Alone: it stands over its surroundings' edges where it must.
            QRect &r = rects[i];
            r.adjust(-(least - r.width()) / 2, 0, 0, 0);
            r.setWidth(least);
            if (const QWidget *parent = bar.widget->parentWidget())
                r.moveLeft(std::clamp(r.left(), 0, std::max(0, parent->width() - least)));
            bar.widget->raise();
            continue;
        }
        std::sort(row.begin(), row.end(),
                  [&](std::size_t a, std::size_t b) { return rects[a].x() < rects[b].x(); });
        std::vector<long long> wanted, needed;
        std::vector<int> gaps;
        int gapTotal = 0;
        for (std::size_t k = 0; k < row.size(); ++k) {
            const DesignControl &c = m_controls[row[k]];
            const int width = rects[row[k]].width();
            const int need = c.kind == ControlKind::Toolbar ? iconBarWidth(c.widget) : leastBoxWidth(c);
            needed.push_back(need);
            wanted.push_back(std::max(width, need));
            const int gap =
                k + 1 < row.size() ? std::max(0, rects[row[k + 1]].x() - (rects[row[k]].x() + width)) : 0;
            gaps.push_back(gap);
            gapTotal += gap;
        }
        const int from = rects[row.front()].x();
        const int to = rects[row.back()].x() + rects[row.back()].width();
        const int room = std::max(1, to - from - gapTotal);
        std::vector<int> widths = shareRoom(wanted, needed, room);
        // What the sharing rounded away goes to the widest, so that the row keeps its ends.
        const int shared = std::accumulate(widths.begin(), widths.end(), 0);
        if (shared < room)
            *std::max_element(widths.begin(), widths.end()) += room - shared;
        int x = from;
        for (std::size_t k = 0; k < row.size(); ++k) {
            rects[row[k]].setX(x);
            rects[row[k]].setWidth(widths[k]);
            x += widths[k] + gaps[k];
            done[row[k]] = true;
        }
    }
}

// A pane of whole lines rounds its height to the nearest whole number of
// lines (one at least), keeping its bottom edge; the control standing
// above it in its column takes or gives the difference, but never below a
// line of its own.
void DesignLayout::roundToWholeLines(std::vector<QRect> &rects) const
{
    const std::size_t n = m_controls.size();
    for (std::size_t i = 0; i < n; ++i) {
        const DesignControl &c = m_controls[i];
        auto *pane = qobject_cast<QTextEdit *>(c.widget.data());
        if (!c.wholeLines || !pane || !placedBox(c))
            continue;
        QRect &r = rects[i];
        const int line = arabicLineHeight(designFont(c));
        const int chrome = paneChrome(pane);
        if (line <= 0)
            continue;
        // The control above: the nearest whose bottom is over this top, in the same column.
        std::optional<std::size_t> above;
        for (std::size_t j = 0; j < n; ++j) {
            const DesignControl &a = m_controls[j];
            if (j == i || !placedBox(a) || a.widget->parentWidget() != c.widget->parentWidget() ||
                !overlapX(rects[j], r) || rects[j].bottom() >= r.top())
                continue;
            if (!above || rects[j].bottom() > rects[*above].bottom())
                above = j;
        }
        const int gap = above ? r.y() - (rects[*above].y() + rects[*above].height()) : 0;
        const int spare =
            above ? std::max(0, rects[*above].height() - std::max(1, leastTextHeight(m_controls[*above])))
                  : 0;
        long lines = std::max(1L, std::lround(double(r.height() - chrome) / line));
        // Growing takes only what the control above can spare: without one, the pane never grows.
        while (lines > 1 && int(lines) * line + chrome - r.height() > spare)
            --lines;
        const int height = int(lines) * line + chrome;
        if (height - r.height() > spare)
            continue; // nothing above can give it the room for a line: it stays as it is
        const int bottom = r.y() + r.height();
        r.setRect(r.x(), bottom - height, r.width(), height);
        if (above)
            rects[*above].setHeight(std::max(0, r.y() - gap - rects[*above].y()));
    }
}

std::vector<QRect> DesignLayout::placeControls() const
{
    std::vector<QRect> rects;
    rects.reserve(m_controls.size());
    for (const DesignControl &c : m_controls)
        rects.push_back(designPixels(c));
    fitIconBarRows(rects);
    roundToWholeLines(rects);
    return rects;
}

void DesignLayout::applyControl(const DesignControl &c) const
{
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (&m_controls[i] == &c) {
            applyControlAt(c, placeControls()[i]);
            return;
        }
    }
    applyControlAt(c, designPixels(c));
}

void DesignLayout::applyControlAt(const DesignControl &c, const QRect &r) const
{
    QWidget *w = c.widget;
    if (!w)
        return;
    applyFont(w, c);
    if (c.fontOnly)
        return;
    if (c.kind == ControlKind::Line) {
        // A line is drawn in the box its two ends span, at least one pixel thick.
        const int x1 = toPixelsX(c.x1), x2 = toPixelsX(c.x2);
        const int y1 = toPixelsY(c.y1), y2 = toPixelsY(c.y2);
        w->setGeometry(std::min(x1, x2), std::min(y1, y2), std::max(1, std::abs(x2 - x1)),
                       std::max(1, std::abs(y2 - y1)));
        return;
    }
    if (c.kind == ControlKind::CoolBar) {
        applyCoolBar(c);
        return;
    }
    w->setGeometry(r);
    if (c.kind == ControlKind::Toolbar)
        sizeButtons(w, c, r.width(), r.height());
}

void DesignLayout::applyCoolBar(const DesignControl &c) const
{
    QWidget *bar = c.widget;
    const QWidget *container = bar->parentWidget();
    const int width = container ? container->width() : std::max(0, toPixelsX(c.rect.width));
    bar->setGeometry(0, toPixelsY(c.rect.top), width, std::max(0, toPixelsY(c.rect.height)));

    const std::size_t n = std::min(c.bands.size(), c.bandWidths.size());
    if (n == 0)
        return;
    const int gap = toPixelsX(BandGapTwips);
    // Each band wants its designed width, or its toolbar's at full size, and
    // needs at least its toolbar's captions whole.
    std::vector<long long> wanted(n), needed(n), overflowing(n);
    long long totalNeeded = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const DesignControl *entry = c.bands[i] ? controlOf(c.bands[i]) : nullptr;
        const bool toolbar = entry && entry->kind == ControlKind::Toolbar;
        needed[i] = toolbar ? toolbarWidth(c.bands[i], *entry, true) : 0;
        overflowing[i] = toolbar ? std::min<long long>(needed[i], overflowingWidth(c.bands[i], *entry)) : 0;
        const long long full = toolbar ? toolbarWidth(c.bands[i], *entry, false) : 0;
        wanted[i] = std::max<long long>({needed[i], full, toPixelsX(c.bandWidths[i])});
        totalNeeded += needed[i];
    }
    const long long room =
        std::max<long long>(static_cast<long long>(n), width - gap * (static_cast<int>(n) + 1));
    // Too narrow for every caption: each band needs only its first button
    // and its overflow button, and the room beyond goes where most is missing.
    if (totalNeeded > room) {
        wanted = needed;
        needed = overflowing;
    }
    const std::vector<int> widths = shareRoom(wanted, needed, room);
    int right = width - gap;
    for (std::size_t i = 0; i < n; ++i) {
        QWidget *band = c.bands[i];
        if (!band)
            continue;
        const DesignControl *entry = controlOf(band);
        const int top = entry ? toPixelsY(entry->rect.top) : band->y();
        const int height = entry ? std::max(0, toPixelsY(entry->rect.height)) : band->height();
        // In the bar's coordinates; a band beside the bar stands over it.
        QPoint at(right - widths[i], top);
        if (band->parentWidget() != bar && band->parentWidget() == bar->parentWidget())
            at += bar->pos();
        band->setMinimumWidth(0);
        band->setMaximumWidth(QWIDGETSIZE_MAX);
        band->setGeometry(at.x(), at.y(), widths[i], height);
        if (entry && entry->kind == ControlKind::Toolbar) {
            sizeButtons(band, *entry, widths[i], height);
            showAsMenu(band, widths[i] < overflowing[i] && !toolButtons(band).isEmpty());
        }
        right -= widths[i] + gap;
    }
}

void DesignLayout::apply(bool withWindow) const
{
    if (withWindow)
        applyWindow();
    const std::vector<QRect> placed = placeControls();
    // The cool bars last: they place the toolbars that are their bands.
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].kind != ControlKind::CoolBar)
            applyControlAt(m_controls[i], placed[i]);
    }
    for (std::size_t i = 0; i < m_controls.size(); ++i) {
        if (m_controls[i].kind == ControlKind::CoolBar)
            applyControlAt(m_controls[i], placed[i]);
    }
}

void DesignLayout::takeReaderFont(const QString &name, const core::layout::ReaderFont &font)
{
    DesignControl *c = control(name);
    if (!c || !c->widget)
        return;
    applyReaderFont(c->widget, font);
    if (!font.font_name.isEmpty())
        c->fontName = font.font_name;
    if (font.font_size > 0)
        c->fontSize = font.font_size;
    else if (c->fontSize <= 0)
        c->fontSize = c->widget->font().pointSizeF();
    const auto i = static_cast<std::size_t>(c - m_controls.data());
    if (m_sized && i < m_fontBase.size())
        m_fontBase[i] = core::layout::wholeTwips(c->fontSize);
    // Its lines are of another height now: it and its neighbour are placed again.
    if (c->wholeLines) {
        const std::vector<QRect> placed = placeControls();
        for (std::size_t j = 0; j < m_controls.size(); ++j) {
            const DesignControl &other = m_controls[j];
            if (other.widget && !other.fontOnly && other.kind != ControlKind::Line &&
                other.kind != ControlKind::CoolBar && other.kind != ControlKind::Toolbar &&
                other.widget->geometry() != placed[j])
                other.widget->setGeometry(placed[j]);
        }
    }
}

void DesignLayout::resolveFonts()
{
    for (DesignControl &c : m_controls) {
        // Lines show no text; toolbars and cool bars draw their captions in the system's font.
        if (c.fontSize > 0 || !c.widget || c.kind == ControlKind::Line || c.kind == ControlKind::Toolbar ||
            c.kind == ControlKind::CoolBar)
            continue;
        const double size = c.widget->font().pointSizeF();
        if (size > 0)
            c.fontSize = size;
    }
}

DesignLayout *DesignLayout::of(const QWidget *window)
{
    return registry().value(window, nullptr);
}

// In a window too short for its panes, each pane keeps one line of its
// text and pushes what stands below it down, past the window's bottom if
// need be: the window shows what it can, and the panes scroll. A box pushes
// only what stands below it in its own column, and a decoration there
// gives up its room rather than move.
void DesignLayout::keepALine(double twipsPerPixelY)
{
    std::vector<DesignControl> &controls = m_controls;
    for (DesignControl &c : controls) {
        if (c.kind == ControlKind::Line || !shows(c))
            continue;
        const double least = leastTextHeight(c) * twipsPerPixelY;
        if (c.rect.height >= least)
            continue;
        const double bottom = c.rect.top + c.rect.height;
        const double more = least - c.rect.height;
        const bool box = qobject_cast<QLineEdit *>(c.widget) != nullptr;
        c.rect.height = least;
        for (DesignControl &below : controls) {
            if (&below == &c || below.kind == ControlKind::Line || below.rect.top < bottom - 1)
                continue;
            if (box && (below.rect.left >= c.rect.left + c.rect.width ||
                        below.rect.left + below.rect.width <= c.rect.left))
                continue;
            below.rect.top += more;
            if (below.yieldsRoom)
                below.rect.height = std::max(0.0, below.rect.height - more);
        }
    }
}

} // namespace ui
