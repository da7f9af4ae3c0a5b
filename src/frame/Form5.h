#pragma once

#include "core/layout/ReaderFont.h"
#include "ui/DesignLayout.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class Frame;
}

namespace frame {

// The font dialog "تعديل خطوط النص": the reader font's family, size, bold
// and italic, with a preview. It opens from the settings file's section
// Font (not from the program's font) and, on OK, writes the four keys and
// reads them back into the program's reader font: windows opened from then
// on take it, open ones keep theirs. Created for each opening, fitted to the
// screen and placed as the modal windows are.
class Form5 final : public QDialog
{
    Q_OBJECT

public:
    // font: the program's reader font, changed by OK only; file: the settings file.
    Form5(ui::Frame &frame, core::layout::ReaderFont &font, QString file, QWidget *parent = nullptr);
    ~Form5() override;

    static QString caption(); // "تعديل خطوط النص"

    QListWidget *font_list = nullptr;
    QLabel *Label1 = nullptr; // "الخط المختار"
    QLineEdit *the_font = nullptr;
    QLabel *Label2 = nullptr; // "حجم الخط"
    QComboBox *F_size = nullptr;
    QCheckBox *isbold = nullptr;
    QCheckBox *isitalic = nullptr;
    QLabel *lblsample = nullptr;
    QPushButton *Command1 = nullptr; // "موافق"
    QPushButton *Command2 = nullptr; // "إلغاء"
    QPushButton *Command3 = nullptr; // "افتراضي"

    // The bold and italic the check boxes last gave the preview.
    bool sample_bold = false;
    bool sample_italic = false;

    // OK: refuses a size that is not a number or rounds below 1 and a value
    // the file cannot hold, writes the four keys at once, tells the user,
    // reads them back and closes. Returns whether the choice was stored.
    bool Command1_Click();
    // The defaults: "Traditional Arabic", 16, bold; nothing is saved.
    void Command3_Click();

private:
    void build();
    void Load();
    void place(const QString &name, QWidget *w, const ui::DesignRect &rect);
    void font_list_Click();
    void showFont(const QString &name); // into the_font, the list standing at it
    void F_size_Click();
    void isbold_Click();
    void isitalic_Click();

    ui::Frame &m_frame;
    core::layout::ReaderFont &m_font;
    QString m_file;
    ui::DesignLayout m_layout{this};
};

} // namespace frame
