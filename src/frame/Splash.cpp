/*
 * Builds the start-up splash: a frameless, right-to-left widget holding two centred labels in a
 * light text colour. ui::DesignLayout positions the labels in its own design coordinates. The
 * widget is painted with a vertical gradient and an inset border, deletes itself when closed, and
 * is placed by ui::placeSplash each time it is shown.
 */
#include "frame/Splash.h"

#include "ui/ModalShow.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace frame {

Splash::Splash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("Splash"));
    setLayoutDirection(Qt::RightToLeft);
    setAttribute(Qt::WA_DeleteOnClose);

    m_title = new QLabel(QStringLiteral("مكتبة الزمركي"), this);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_title->setAlignment(Qt::AlignCenter);
    m_subtitle = new QLabel(QStringLiteral("جاري التحميل ..."), this);
    m_subtitle->setObjectName(QStringLiteral("lblLoading"));
    m_subtitle->setAlignment(Qt::AlignCenter);
    for (QLabel *label : {m_title, m_subtitle}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, QColor(0xF5, 0xEC, 0xD0));
        label->setPalette(p);
    }

    m_layout.setWindow({0, 0, 6750, 3600});
    m_layout.add(QStringLiteral("lblTitle"), m_title, {300, 700, 6150, 1300}, 28);
    m_layout.add(QStringLiteral("lblLoading"), m_subtitle, {300, 2300, 6150, 600}, 12);
    m_layout.apply();
}

void Splash::showEvent(QShowEvent *event)
{
    // The base handler runs first; placeSplash then moves the window on every show, not only the
    // first.
    QWidget::showEvent(event);
    ui::placeSplash(this);
}

void Splash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, QColor(0x1E, 0x4D, 0x45));
    g.setColorAt(1, QColor(0x0E, 0x2A, 0x26));
    painter.fillRect(rect(), g);
    painter.setPen(QPen(QColor(0xC8, 0xA8, 0x5A), 3));
    // The rectangle is pulled in from each edge so that the 3-wide pen is drawn inside the widget.
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
}

} // namespace frame
