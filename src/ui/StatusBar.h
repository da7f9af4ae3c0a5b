#pragma once

#include <QElapsedTimer>
#include <QLabel>
#include <QStatusBar>
#include <QString>

#include <vector>

namespace ui {

// The main window's status bar `sbr`: a fixed row of text panels, numbered
// from 1 as the windows address them, each with a key and a visible flag.
// A click on a panel is reported with its number.
class StatusBar final : public QStatusBar
{
    Q_OBJECT

public:
    struct PanelDesign
    {
        QString key;
        QString text;
        bool visible = true;
        int stretch = 0;      // 0: as wide as its text
        int minimumWidth = 0; // pixels
    };

    explicit StatusBar(const std::vector<PanelDesign> &panels, QWidget *parent = nullptr);

    int count() const { return static_cast<int>(m_panels.size()); }
    // 1-based; 0 when no panel has the key.
    int indexOf(const QString &key) const;
    QString key(int index) const;

    // Out-of-range numbers are ignored (read as empty / invisible).
    QString text(int index) const;
    void setText(int index, const QString &text);
    bool isPanelVisible(int index) const;
    void setPanelVisible(int index, bool visible);

    // The point size of every panel's text. The bar is always tall enough
    // for its font; it grows for a larger one and never shrinks back.
    double fontSize() const;
    void setFontSize(double points);
    // Keeps the bar tall enough for a font of this size from now on, so that
    // setting it later leaves the windows above the bar where they are.
    void reserveFontSize(double points);

    // Sends the click a user makes on panel `index` (tests, and the mouse).
    void clickPanel(int index);

Q_SIGNALS:
    void panelClicked(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    struct Panel
    {
        QString key;
        bool visible = true;
        QLabel *label = nullptr;
        QString text; // the latest text; the label shows it at the latest kBurstMs later
    };
    const Panel *panel(int index) const;
    Panel *panel(int index);
    void showTexts();
    void fitHeight();

    // A long run names each book it searches: every new text lays out and
    // redraws the bar, so texts set in quick succession are shown together.
    static constexpr int kBurstMs = 50;

    std::vector<Panel> m_panels;
    QElapsedTimer m_lastShown;
    bool m_showPosted = false;
    double m_reservedSize = 0;
};

} // namespace ui
