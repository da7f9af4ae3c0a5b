#pragma once

#include "ui/DesignLayout.h"

#include <QWidget>

class QLabel;

namespace frame {

// The window shown while the program starts: the program's name on a plain
// panel, placed a little above the centre of the screen. It is never fitted.
class Splash final : public QWidget
{
    Q_OBJECT

public:
    explicit Splash(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    ui::DesignLayout m_layout{this};
    QLabel *m_title = nullptr;
    QLabel *m_subtitle = nullptr;
};

} // namespace frame
