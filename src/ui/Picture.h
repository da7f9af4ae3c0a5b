#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

namespace ui {

// A decoration bitmap stretched over the whole control, as an image box with
// stretching draws it. The stretched copy is made once per size and shared
// by every window showing the same bitmap at that size: a new result window
// would otherwise scale its pictures again at every paint.
class Picture final : public QWidget
{
public:
    explicit Picture(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const { return m_pixmap; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_pixmap;
};

// The bitmap of a file, decoded once while the file keeps its size and time
// of change; a missing or unreadable file gives an empty pixmap.
QPixmap programPicture(const QString &path);

} // namespace ui
