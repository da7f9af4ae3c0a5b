/*
 * A status bar built from a list of panel designs, one sunken plain-text QLabel per panel, with
 * panels addressed by index from 1. Each Panel keeps its own text and visibility apart from its
 * label. setText stores the text at once but refreshes the labels at most once per kBurstMs, and a
 * single-shot timer shows the texts set inside a burst. The bar filters its own labels' mouse
 * releases, turning a left click into panelClicked with that panel's index.
 */
#include "frame/shared/StatusBar.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>

#include <utility>

namespace shared {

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
        // m_panels follows the order of the designs, which is also the labels' order in the bar,
        // so index i is design i-1.
        m_panels.push_back(Panel{design.key, design.visible, label, design.text});
    }
}

const StatusBar::Panel *StatusBar::panel(int index) const
{
    // Valid indexes run from 1 to count(); 0 or anything past the end gives nullptr.
    if (index < 1 || index > count())
        return nullptr;
    return &m_panels[static_cast<std::size_t>(index - 1)];
}

StatusBar::Panel *StatusBar::panel(int index)
{
    // Reuses the const overload's bounds check; *this is non-const here, so the const can be cast
    // away.
    return const_cast<Panel *>(std::as_const(*this).panel(index));
}

int StatusBar::indexOf(const QString &key) const
{
    for (int i = 1; i <= count(); ++i) {
        if (panel(i)->key == key)
            return i;
    }
    // 0 means no panel has that key; with duplicate keys the lowest index wins.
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
    // A refresh is already scheduled, and because showTexts reads each p->text when it runs, it
    // will show this text.
    if (m_showPosted)
        return;
    // Shown at once on the first call or once kBurstMs have passed since the last refresh;
    // otherwise the timer waits out the rest, so a call 30 ms after a refresh waits kBurstMs minus
    // 30 ms.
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
    // The burst interval restarts at each refresh, not at each setText.
    m_lastShown.start();
    for (const Panel &p : m_panels) {
        // Only labels whose text differs from the stored one are set.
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
    // A size of zero or less is ignored.
    if (points <= 0)
        return;
    // The bar keeps its height, as the windows around it are laid out for it:
    // a bar that grew would shrink the document area under a window that filled it.
    if (minimumHeight() != maximumHeight())
        setFixedHeight(sizeHint().height());
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f); // the panels inherit it
}

void StatusBar::clickPanel(int index)
{
    // An index outside the panels emits nothing.
    if (panel(index))
        Q_EMIT panelClicked(index);
}

bool StatusBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton) {
            for (int i = 1; i <= count(); ++i) {
                // The release is consumed only for one of this bar's own labels; other buttons,
                // events and objects go on to QStatusBar.
                if (panel(i)->label == watched) {
                    clickPanel(i);
                    return true;
                }
            }
        }
    }
    return QStatusBar::eventFilter(watched, event);
}

} // namespace shared
