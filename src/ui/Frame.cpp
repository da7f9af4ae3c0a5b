/*
 * Frame's panel helpers write through sbr(). PanelProgress keeps panel 2's text from when it was
 * made, and puts it back when destroyed only if the panel still shows the last text passed to
 * show().
 */
#include "ui/Frame.h"

#include "ui/StatusBar.h"

namespace ui {

QString mainCaption()
{
    return QStringLiteral("مكتبة الزمركي - الشاشة الرئيسية");
}

QString programTitle()
{
    return QStringLiteral("مكتبة الزمركي ");
}

void Frame::clear_status()
{
    // Panel 1 is left as it is.
    for (int i = 2; i <= 5; ++i)
        sbr().setText(i, QString());
    setMainCaption(mainCaption());
}

void Frame::setPanel(int index, const QString &text)
{
    sbr().setText(index, text);
}

PanelProgress::PanelProgress(Frame &frame) : m_frame(frame), m_before(frame.sbr().text(2)) {}

PanelProgress::~PanelProgress()
{
    if (!m_shown.isNull() && m_frame.sbr().text(2) == m_shown)
        m_frame.setPanel(2, m_before);
}

void PanelProgress::show(const QString &text)
{
    m_shown = text;
    m_frame.setPanel(2, text);
}

} // namespace ui
