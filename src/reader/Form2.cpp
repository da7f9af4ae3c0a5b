/*
 * Builds the book card dialog from design constants and fills it from a BookCard read from the
 * library's book database. build lays out a heading, one read-only labelled box per BookCard field
 * placed through kPlaces, two buttons that step the card's row and a status bar whose close panel
 * closes the dialog. The constructor fits and places the dialog before creating the card, which
 * throws db::Error when the book database is not open. goto_book and both buttons move the card
 * and then call view, which copies the card's values into the boxes in field order.
 */
#include "reader/Form2.h"

#include "ui/TextPanes.h"

#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Error.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/ScreenFitting.h"
#include "ui/StatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace reader {

namespace {

// The dialog's design size and row grid, in the units DesignLayout places by.
constexpr double kWidth = 7200;
constexpr double kHeight = 5040;
constexpr double kMargin = 120;
constexpr double kLabelWidth = 1500;
constexpr double kRowTop = 660;
constexpr double kRowStep = 480;
constexpr double kRowHeight = 360;

// The close panel is found by this caption, both for its tool tip and for acting on its click.
const QString kCloseCaption = QStringLiteral("إغلاق");

// Where a field stands: its row under the heading, and the whole row, its
// right half or its left half (the design reads right to left).
enum class Span { Whole, Right, Left };
// kPlaces must hold one entry per BookCard field in the same order, since build indexes it by the
// field's position.
struct Place
{
    int row;
    Span span;
};
// In the order of core::books::BookCard::fields().
constexpr Place kPlaces[] = {
    {0, Span::Whole}, // book_name
    {1, Span::Whole}, // auth_name
    {2, Span::Right}, // auth_birth
    {2, Span::Left},  // auth_died
    {3, Span::Right}, // parts
    {5, Span::Left},  // pub_city
    {4, Span::Whole}, // pub_name
    {3, Span::Left},  // pub_no
    {5, Span::Right}, // pub_year
    {6, Span::Whole}, // rev
};

db::Database &bookDatabase(core::books::Library &library)
{
    // Throws instead of dereferencing a missing database, so the constructor fails rather than
    // build a card without one.
    if (!library.db_books)
        throw db::Error(db::ErrorCode::EngineError, QStringLiteral("The book database is not open."));
    return *library.db_books;
}

} // namespace

Form2::Form2(core::books::Library &library, ui::Frame &frame, QWidget *parent) : QDialog(parent)
{
    ui::setUpDialog(this, QStringLiteral("Form2"),
                    QStringLiteral("   بيــانات كتــب بـرنـامــج مكتبة قولفان"));
    build();

    ui::fit_screen(this, 0, frame.no_rescale());
    m_layout.apply();
    ui::placeModal(this);
    rs_card = std::make_unique<core::books::BookCard>(bookDatabase(library));
    const ui::DesignRect &w = m_layout.windowRect();
    // As in the reader, the backdrop is grown to one and a half times the window after fitting.
    m_layout.control(QStringLiteral("Dbback"))->rect = {0, 0, w.width * 1.5, w.height * 1.5};
    m_layout.apply(false);
}

Form2::~Form2() = default;

void Form2::build()
{
    m_layout.setWindow({0, 0, kWidth, kHeight});

    Dbback = new QWidget(this);
    Dbback->setObjectName(QStringLiteral("Dbback"));
    Dbback->setAutoFillBackground(true);
    Dbback->setBackgroundRole(QPalette::Window);
    m_layout.add(QStringLiteral("Dbback"), Dbback, {0, 0, kWidth, kHeight});

    heading = new QLabel(QStringLiteral("بيانات الكتاب "), this);
    heading->setObjectName(QStringLiteral("heading"));
    heading->setAlignment(Qt::AlignCenter);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    m_layout.add(QStringLiteral("heading"), heading, {kMargin, 120, kWidth - 2 * kMargin, 420});

    // A whole row: the label at the right edge, the box filling the rest.
    // A half row: label and box in the right or the left half.
    const double half = (kWidth - 2 * kMargin) / 2;
    const QStringList &fields = core::books::BookCard::fields();
    const QStringList &labels = core::books::BookCard::labels();
    for (int i = 0; i < fields.size(); ++i) {
        const Place p = kPlaces[i];
        const double top = kRowTop + p.row * kRowStep;
        double right = kWidth - kMargin;
        double width = kWidth - 2 * kMargin;
        // With kWidth 7200 and kMargin 120, half is 3480. A whole row has right edge 7080, its
        // label at 5580 and its box from 120, 5400 wide; a left half has right 3600, label at 2100
        // and box from 180, 1860 wide. Row 2 starts at 660 + 2 × 480 = 1620.
        if (p.span == Span::Left)
            right -= half;
        if (p.span != Span::Whole)
            width = half - 60;
        const double labelLeft = right - kLabelWidth;

        auto *label = new QLabel(labels[i], this);
        label->setObjectName(QStringLiteral("label_") + fields[i]);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_layout.add(label->objectName(), label, {labelLeft, top, kLabelWidth, kRowHeight});

        auto *box = new QLineEdit(this);
        box->setObjectName(fields[i]);
        box->setReadOnly(true); // nothing typed here is saved
        box->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter); // numbers too
        m_layout.add(fields[i], box, {right - width, top, width - kLabelWidth - 60, kRowHeight});
        boxes.push_back(box);
    }

    // The buttons sit one gap below row 7: 660 + 7 × 480 + 120 = 4140.
    const double buttonsTop = kRowTop + 7 * kRowStep + 120;
    const auto button = [this, buttonsTop](const QString &name, const QString &caption, double left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        m_layout.add(name, b, {left, buttonsTop, 2200, 450});
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("الكتاب السابق"), kWidth - kMargin - 2200);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("الكتاب التالي"), kMargin);
    // Command1 steps the card with nextRow and Command2 with previousRow; each then redraws the
    // boxes.
    connect(Command1, &QPushButton::clicked, this, [this] {
        rs_card->nextRow();
        view();
    });
    connect(Command2, &QPushButton::clicked, this, [this] {
        rs_card->previousRow();
        view();
    });

    sbr = new ui::StatusBar({{QStringLiteral("iexit"), kCloseCaption, true, 1, 0}}, this);
    sbr->setObjectName(QStringLiteral("sbr"));
    // The panel that shows the close caption also gets it as a tool tip.
    for (QLabel *panel : sbr->findChildren<QLabel *>()) {
        if (panel->text() == kCloseCaption)
            panel->setToolTip(kCloseCaption);
    }
    m_layout.add(QStringLiteral("sbr"), sbr, {0, kHeight - 330, kWidth, 330});
    // Only the panel whose text is the close caption closes the dialog; clicks on any other panel
    // do nothing.
    connect(sbr, &ui::StatusBar::panelClicked, this, [this](int index) {
        if (sbr->text(index) == kCloseCaption)
            close();
    });
}

void Form2::goto_book(const QString &name)
{
    // Moves the card to the book with this table name and redraws the boxes.
    rs_card->goto_book(name);
    view();
}

void Form2::view()
{
    const QStringList values = rs_card->view();
    // A list shorter than the boxes leaves the extra boxes empty, since QStringList::value returns
    // an empty QString past the end.
    for (std::size_t i = 0; i < boxes.size(); ++i)
        ui::showText(boxes[i], values.value(static_cast<qsizetype>(i)));
}

} // namespace reader
