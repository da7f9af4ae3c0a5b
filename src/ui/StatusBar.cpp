#include "ui/StatusBar.h"

#include "ui/DesignLayout.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace ui {

namespace {
// The room a status bar keeps above and below its panels, pixels.
constexpr int BarMargin = 6;
} // namespace

StatusBar::StatusBar(const std::vector<PanelDesign> &panels, QWidget *parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (const PanelDesign &design : panels) {
        auto *label = new QLabel(design.text, this);
        label->setTextFormat(Qt::PlainText); // panels show book names and search texts
        label->setFrameShape(QFrame::StyledPanel);
        label->setFrameShadow(QFrame::Sunken);
        label->setMinimumWidth(design.minimumWidth);
        label->setAlignment(Qt::AlignVCenter | Qt::AlignLeading);
        label->setIndent(4); // the text clear of the panel's frame
        label->installEventFilter(this);
        addWidget(label, design.stretch);
        label->setVisible(design.visible);
        m_panels.push_back(Panel{design.key, design.visible, label, design.text});
    }
    fitHeight();
}

const StatusBar::Panel *StatusBar::panel(int index) const
{
    if (index < 1 || index > count())
        return nullptr;
    return &m_panels[static_cast<std::size_t>(index - 1)];
}

StatusBar::Panel *StatusBar::panel(int index)
{
    return const_cast<Panel *>(std::as_const(*this).panel(index));
}

int StatusBar::indexOf(const QString &key) const
{
    for (int i = 1; i <= count(); ++i) {
        if (panel(i)->key == key)
            return i;
    }
    return 0;
}

QString StatusBar::key(int index) const
{
    const Panel *p = panel(index);
    return p ? p->key : QString();
}

QString StatusBar::text(int index) const
{
    const Panel *p = panel(index);
    return p ? p->text : QString();
}

void StatusBar::setText(int index, const QString &text)
{
    Panel *p = panel(index);
    if (!p)
        return;
    p->text = text;
    if (m_showPosted)
        return;
    if (!m_lastShown.isValid() || m_lastShown.elapsed() >= kBurstMs) {
        showTexts();
        return;
    }
    m_showPosted = true;
    QTimer::singleShot(static_cast<int>(kBurstMs - m_lastShown.elapsed()), this, &StatusBar::showTexts);
}

void StatusBar::showTexts()
{
    m_showPosted = false;
    m_lastShown.start();
    for (const Panel &p : m_panels) {
        if (p.label->text() != p.text)
            p.label->setText(p.text);
    }
}

bool StatusBar::isPanelVisible(int index) const
{
    const Panel *p = panel(index);
    return p && p->visible;
}

void StatusBar::setPanelVisible(int index, bool visible)
{
    if (index < 1 || index > count())
        return;
    Panel &p = m_panels[static_cast<std::size_t>(index - 1)];
    // Kept apart from the label's own visibility, which depends on the window being shown.
    p.visible = visible;
    p.label->setVisible(visible);
}

double StatusBar::fontSize() const
{
    return font().pointSizeF();
}

void StatusBar::setFontSize(double points)
{
    if (points <= 0)
        return;
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f); // the panels inherit it; changeEvent fits the height
}

void StatusBar::reserveFontSize(double points)
{
    m_reservedSize = std::max(m_reservedSize, points);
    fitHeight();
}

void StatusBar::fitHeight()
{
    // The Arabic letters come from a fallback font whose descenders reach
    // lower than the first font's: the panels are measured on Arabic text.
    QFont tallest = font();
    if (m_reservedSize > tallest.pointSizeF())
        tallest.setPointSizeF(m_reservedSize);
    int panel = 0;
    for (const Panel &p : m_panels) {
        // A little room over the line, so that the label's own measure never exceeds it.
        const int height = arabicLineHeight(tallest) + 2 * p.label->frameWidth() + 4;
        p.label->setMinimumHeight(height);
        panel = std::max(panel, height);
    }
    // The bar keeps its height once grown: a bar that shrank and grew again
    // would move the document windows that fill the area above it.
    // The bar's own measure lags behind its panels' new heights: it is
    // counted here, with the room the bar keeps above and below its panels.
    const int wanted = std::max(panel + BarMargin, minimumHeight());
    if (wanted != minimumHeight() || minimumHeight() != maximumHeight())
        setFixedHeight(wanted);
}

void StatusBar::changeEvent(QEvent *event)
{
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitHeight();
}

void StatusBar::clickPanel(int index)
{
    if (panel(index))
        Q_EMIT panelClicked(index);
}

bool StatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            for (int i = 1; i <= count(); ++i) {
                if (panel(i)->label == watched) {
                    clickPanel(i);
                    return true;
                }
            }
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

} // namespace ui
