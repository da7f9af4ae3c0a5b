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
    for (int i = 2; i <= 5; ++i)
        sbr().setText(i, QString());
    setMainCaption(mainCaption());
}

void Frame::setPanel(int index, const QString &text)
{
    sbr().setText(index, text);
}

} // namespace ui
