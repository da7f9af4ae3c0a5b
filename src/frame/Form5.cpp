/*
 * Dialog for the reader font: family, size, bold and italic, with a sample label that previews
 * each change. The constructor builds the widgets in design units through m_layout, then Load
 * fills the family and size lists and shows the choice read from m_file. The handlers change only
 * the preview and the_font. sample_bold and sample_italic hold the check boxes' state, so picking
 * a family keeps the style. Nothing is written until OK, which checks the values, writes the file
 * and reads it back into the reader font.
 */
#include "frame/Form5.h"

#include "core/layout/FontChoice.h"
#include "db/Convert.h"
#include "text/Blanks.h"
#include "text/Digits.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/Prompts.h"
#include "ui/ScreenFitting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace frame {

namespace {

// A Latin font name reads left to right, still standing on the right of the
// list: laid out right to left, its brackets would turn round.
class FontNameDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Text that does not read right to left is laid out left to right, yet kept against the
        // right edge like the Arabic names.
        if (!option->text.isRightToLeft()) {
            option->direction = Qt::LeftToRight;
            option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        }
    }
};

constexpr double kWidth = 7200;
constexpr double kHeight = 5280;
// Sizes 1 to 25 are listed; the box is editable, so any other size can be typed.
constexpr int kLargestListedSize = 25;

Qt::CheckState checkState(int value)
{
    // Any non-zero value from the file counts as checked.
    return value != 0 ? Qt::Checked : Qt::Unchecked;
}

int checkValue(const QCheckBox *box)
{
    return box->checkState() == Qt::Checked ? 1 : 0;
}

// The size box shows a text; one of its list's sizes is also the list's choice.
void showSize(QComboBox *box, const QString &text)
{
    const int i = box->findText(text);
    if (i >= 0)
        box->setCurrentIndex(i);
    // The text is set even without a match, so a size outside the list, say 40, still shows in the
    // box.
    box->setEditText(text);
}

} // namespace

QString Form5::caption()
{
    return QStringLiteral("تعديل خطوط النص");
}

Form5::Form5(ui::Frame &frame, core::layout::ReaderFont &font, QString file, QWidget *parent)
    : QDialog(parent), m_frame(frame), m_font(font), m_file(std::move(file))
{
    ui::setUpDialog(this, QStringLiteral("Form5"), caption());
    // build must come first: Load fills and reads the widgets it creates.
    build();
    Load();
}

Form5::~Form5() = default;

void Form5::place(const QString &name, QWidget *w, const ui::DesignRect &rect)
{
    w->setObjectName(name);
    // The name is also the layout's key, by which Load finds the sample's entry again.
    m_layout.add(name, w, rect);
}

void Form5::build()
{
    m_layout.setWindow({0, 0, kWidth, kHeight});
    const auto label = [this](const QString &name, const QString &text, const ui::DesignRect &rect) {
        auto *l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        place(name, l, rect);
        return l;
    };
    // The family on the right, where the reading starts; size and style beside it.
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("الخط المختار"), {3840, 120, 3120, 300});
    the_font = new QLineEdit(this);
    place(QStringLiteral("the_font"), the_font, {3840, 420, 3120, 330});
    font_list = new QListWidget(this);
    font_list->setItemDelegate(new FontNameDelegate(font_list));
    place(QStringLiteral("font_list"), font_list, {3840, 840, 3120, 2460});

    Label2 = label(QStringLiteral("Label2"), QStringLiteral("حجم الخط"), {240, 120, 3360, 300});
    F_size = new QComboBox(this);
    F_size->setEditable(true);
    // A typed size stays in the edit text and is not added to the list.
    F_size->setInsertPolicy(QComboBox::NoInsert);
    place(QStringLiteral("F_size"), F_size, {1920, 420, 1680, 330});
    isbold = new QCheckBox(QStringLiteral("عريض"), this);
    place(QStringLiteral("isbold"), isbold, {240, 900, 3360, 330});
    isitalic = new QCheckBox(QStringLiteral("مائل"), this);
    place(QStringLiteral("isitalic"), isitalic, {240, 1320, 3360, 330});

    lblsample = new QLabel(QStringLiteral("Aa Bb Cc -  برنامج مكتبة الزمركي"), this);
    lblsample->setAlignment(Qt::AlignCenter);
    lblsample->setWordWrap(true);
    lblsample->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    place(QStringLiteral("lblsample"), lblsample, {240, 3420, 6720, 1080});

    const auto button = [this](const QString &name, const QString &text, double left) {
        auto *b = new QPushButton(text, this);
        b->setAutoDefault(false);
        place(name, b, {left, 4680, 1440, 420});
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("موافق"), 5520);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("إلغاء"), 3960);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("افتراضي"), 240);
    m_layout.apply();

    // The user's choice is a selection: moving into the list with Tab makes its
    // first font current without choosing it.
    connect(font_list, &QListWidget::itemSelectionChanged, this, &Form5::font_list_Click);
    // A click on the font chosen in the list already takes it again (after a
    // typed name or the defaults).
    connect(font_list, &QListWidget::itemClicked, this, &Form5::font_list_Click);
    // activated fires on a pick from the list, not on typing.
    connect(F_size, &QComboBox::activated, this, &Form5::F_size_Click);
    // stateChanged also fires on setCheckState from code, so Load and the defaults keep
    // sample_bold and sample_italic in step with the boxes.
    connect(isbold, &QCheckBox::stateChanged, this, &Form5::isbold_Click);
    connect(isitalic, &QCheckBox::stateChanged, this, &Form5::isitalic_Click);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &Form5::Command3_Click);
}

void Form5::Load()
{
    ui::fit_screen(this, core::layout::FitInPlace, m_frame.no_rescale());
    // The preview shows the reader font's true size, not a fitted one.
    m_layout.control(QStringLiteral("lblsample"))->fontSize = 0;
    ui::placeModal(this);

    // The scope guard puts the cursor back even when reading the file throws.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto pointer = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    isbold->setCheckState(Qt::Unchecked);
    isitalic->setCheckState(Qt::Unchecked);
    font_list->addItems(QFontDatabase::families());
    for (int size = 1; size <= kLargestListedSize; ++size)
        F_size->addItem(QString::number(size));

    const core::layout::FontChoice c = core::layout::readFontChoice(m_file);
    // showFont blocks the list's signals, so the preview's family is set below from the_font's
    // text instead.
    showFont(c.name);
    showSize(F_size, c.size);
    isbold->setCheckState(checkState(c.bold));
    isitalic->setCheckState(checkState(c.italic));

    QFont preview = lblsample->font();
    preview.setFamily(the_font->text());
    // A size the file does not hold as a number leaves the preview's.
    if (const auto size = db::toNumber(text::westernDigits(F_size->currentText())); size && *size > 0)
        preview.setPointSizeF(*size);
    preview.setBold(isbold->checkState() != Qt::Unchecked);
    preview.setItalic(isitalic->checkState() != Qt::Unchecked);
    lblsample->setFont(preview);
}

void Form5::font_list_Click()
{
    const QList<QListWidgetItem *> chosen = font_list->selectedItems();
    // Exactly one selected item is needed; a cleared selection also sends itemSelectionChanged and
    // changes nothing.
    if (chosen.size() != 1)
        return;
    const QString family = chosen.first()->text();
    QFont preview = lblsample->font();
    preview.setFamily(family);
    preview.setItalic(sample_italic);
    preview.setBold(sample_bold);
    lblsample->setFont(preview);
    the_font->setText(family);
}

void Form5::F_size_Click()
{
    // Example: a size typed in Arabic-Indic digits becomes 12 through westernDigits; text that is
    // not a number, or is zero or less, leaves the preview unchanged.
    if (const auto size = db::toNumber(text::westernDigits(F_size->currentText())); size && *size > 0) {
        QFont preview = lblsample->font();
        preview.setPointSizeF(*size);
        lblsample->setFont(preview);
    }
}

void Form5::isbold_Click()
{
    sample_bold = isbold->checkState() == Qt::Checked;
    QFont preview = lblsample->font();
    preview.setBold(sample_bold);
    lblsample->setFont(preview);
}

void Form5::isitalic_Click()
{
    sample_italic = isitalic->checkState() == Qt::Checked;
    QFont preview = lblsample->font();
    preview.setItalic(sample_italic);
    lblsample->setFont(preview);
}

void Form5::showFont(const QString &name)
{
    the_font->setText(name);
    // The list stands at that font, or at none, so that the keys move from
    // there; standing there chooses nothing.
    const QSignalBlocker quiet(font_list);
    // Blanks around the name are trimmed for the lookup only; the_font keeps the text as given.
    const QList<QListWidgetItem *> found = font_list->findItems(text::trimBlanks(name), Qt::MatchExactly);
    if (found.isEmpty()) {
        font_list->clearSelection();
        font_list->setCurrentItem(nullptr);
        return;
    }
    font_list->setCurrentItem(found.first());
    font_list->scrollToItem(found.first(), QAbstractItemView::PositionAtCenter);
}

void Form5::Command3_Click()
{
    const core::layout::FontChoice d = core::layout::defaultFontChoice();
    // Only the_font and the list follow the defaults here. The sample's family changes on a later
    // pick or click in the list, while the check boxes update its style through their signals.
    showFont(d.name);
    showSize(F_size, d.size);
    isbold->setCheckState(checkState(d.bold));
    isitalic->setCheckState(checkState(d.italic));
}

bool Form5::Command1_Click()
{
    // The size is stored with Western digits, and each box as 1 or 0.
    const core::layout::FontChoice choice{the_font->text(), text::westernDigits(F_size->currentText()),
                                          checkValue(isbold), checkValue(isitalic)};
    // Every value is checked before the file is touched: a size the start-up
    // could not read back would stop every later start.
    switch (core::layout::checkFontChoice(choice)) {
    case core::layout::FontChoiceCheck::Ok:
        break;
    case core::layout::FontChoiceCheck::BadSize:
        // Focus goes to the field at fault so it can be corrected at once; returning false keeps
        // the dialog open.
        ui::info(this, QStringLiteral("حجم الخط غير صحيح ، اكتب رقما من 1 إلى 32767"), QStringLiteral("خطأ"),
                 ui::Icon::Critical);
        F_size->setFocus();
        return false;
    case core::layout::FontChoiceCheck::BadName:
        ui::info(this, QStringLiteral("اسم الخط غير صحيح ، اكتبه في سطر واحد"), QStringLiteral("خطأ"),
                 ui::Icon::Critical);
        the_font->setFocus();
        return false;
    }
    QString error;
    // On a failed write, the message carries the writer's error text and the dialog stays open
    // with the values as typed.
    if (!core::layout::writeFontChoice(choice, m_file, &error)) {
        ui::showFailure(this, core::host::settingsWriteFailure(m_file, error));
        return false;
    }
    ui::info(this, QStringLiteral("سيتم اعتماد الاختيارات الحالية عند فتح إطار جديد "),
             QStringLiteral("تمت العملية بنجاح"), ui::Icon::Information, true);
    // Read back from the file, so the reader font holds what was stored, not the dialog's values.
    core::layout::readBackFont(m_file, m_font);
    accept();
    return true;
}

} // namespace frame
