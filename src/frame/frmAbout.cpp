/*
 * Builds the About dialog by creating its background, icon, labels, a two-part separator and two
 * buttons, and registering each with a design layout at fixed design coordinates inside a 6000 by
 * 3660 design window. The constructor builds first, then fits the dialog to the screen, then
 * resizes the background from the fitted window rectangle and applies the layout again. OK accepts
 * the dialog. The system-information button uses the launcher passed in, which is held by
 * reference, so the caller must keep it alive while the dialog exists.
 */
#include "frame/frmAbout.h"

#include "core/host/SystemInfo.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/Prompts.h"
#include "ui/ScreenFitting.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace frame {

namespace {

// Design-unit size of the window. Every rectangle placed in build lies inside it.
constexpr double kWidth = 6000;
constexpr double kHeight = 3660;

QLabel *newLabel(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    // AlignAbsolute keeps AlignRight meaning the right edge even when the layout direction is
    // right-to-left.
    l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    l->setWordWrap(true);
    return l;
}

QWidget *newLine(QWidget *parent, const QColor &colour)
{
    auto *line = new QFrame(parent);
    // A plain frame filled with its palette's window colour. The layout later gives it its
    // geometry from the line's end points, so only the colour shows.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, colour);
    line->setPalette(p);
    return line;
}

} // namespace

QString frmAbout::caption()
{
    return QStringLiteral("حول البرنامج");
}

frmAbout::frmAbout(ui::Frame &frame, core::host::SystemInfoLauncher &launcher, QWidget *parent)
    : QDialog(parent), m_launcher(launcher)
{
    ui::setUpDialog(this, QStringLiteral("frmAbout"), caption());
    build();

    // Fitting runs after build so the layout already holds every control. The window rectangle is
    // then read back, since fitting may have changed it.
    ui::fit_screen(this, core::layout::FitInPlace, frame.no_rescale());
    const ui::DesignRect &w = m_layout.windowRect();
    // The background starts at the origin and is one and a half times the window rectangle. An
    // unchanged 6000 by 3660 window gives 9000 by 5490, and the second apply pushes that size to
    // the widget.
    m_layout.control(QStringLiteral("Dbback"))->rect = {0, 0, w.width * 1.5, w.height * 1.5};
    m_layout.apply();
    // It does not place itself: the platform centres it over the main window.
    setAttribute(Qt::WA_Moved, false);
}

frmAbout::~frmAbout() = default;

void frmAbout::build()
{
    m_layout.setWindow({0, 0, kWidth, kHeight});
    // The object name is set to the layout name so that control() lookups and widget names agree.
    // The returned control pointer lets callers set kind or fontName right after placing.
    const auto place = [this](const QString &name, QWidget *w, const ui::DesignRect &rect,
                              double fontSize = 0) {
        w->setObjectName(name);
        return &m_layout.add(name, w, rect, fontSize);
    };

    Dbback = new QWidget(this);
    Dbback->setAutoFillBackground(true);
    Dbback->setBackgroundRole(QPalette::Window);
    place(QStringLiteral("Dbback"), Dbback, {0, 0, kWidth, kHeight});

    picIcon = new QLabel(this);
    picIcon->setAlignment(Qt::AlignCenter);
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    place(QStringLiteral("picIcon"), picIcon, {5160, 240, 600, 600})->kind = ui::ControlKind::PictureBox;

    // The title in a Kufic face, its letters stretched.
    Label1 = new QLabel(ui::programTitle(), this);
    Label1->setAlignment(Qt::AlignCenter);
    QFont kufi(QStringLiteral("Monotype Koufi"));
    kufi.setStretch(QFont::ExtraExpanded);
    kufi.setBold(true);
    Label1->setFont(kufi);
    // The size and family are also recorded on the layout entry, so each apply sets them again.
    place(QStringLiteral("Label1"), Label1, {1080, 120, 3960, 720}, 22)->fontName =
        QStringLiteral("Monotype Koufi");

    lblVersion = newLabel(this, QStringLiteral("     الإصدار الأول"));
    place(QStringLiteral("lblVersion"), lblVersion, {1080, 900, 3960, 300});
    lblDescription =
        newLabel(this, QStringLiteral("تضم المكتبة نحو سبعين مؤلفا لعالم واحد : كتب الحديث الشريف "
                                      "، وكتبا في الفقه ، ومؤلفات في علوم أخرى ."));
    place(QStringLiteral("lblDescription"), lblDescription, {1080, 1260, 3960, 900});

    Line1_0 = newLine(this, QColor(0x80, 0x80, 0x80));
    // Lines are added through their end points rather than a rectangle, and are named after being
    // added.
    m_layout.addLine(QStringLiteral("Line1_0"), Line1_0, 240, 2280, 5760, 2280);
    Line1_0->setObjectName(QStringLiteral("Line1_0"));
    Line1_1 = newLine(this, Qt::white);
    m_layout.addLine(QStringLiteral("Line1_1"), Line1_1, 240, 2295, 5760, 2295);
    Line1_1->setObjectName(QStringLiteral("Line1_1"));

    Label2 = newLabel(this, QStringLiteral("نرجو أن تبلغنا بكل خطأ تجده في البرنامج أو في نصوص كتبه ، "
                                           "بالكتابة إلى : zumrek@example.org"));
    place(QStringLiteral("Label2"), Label2, {1800, 2460, 3960, 1020});

    cmdOK = new QPushButton(QStringLiteral("موافق"), this);
    // OK is the default button, so Enter accepts. The system-information button is kept from
    // becoming the default when it has focus.
    cmdOK->setDefault(true);
    place(QStringLiteral("cmdOK"), cmdOK, {240, 2460, 1440, 420});
    cmdSysInfo = new QPushButton(QStringLiteral("معلومات النظام"), this);
    cmdSysInfo->setAutoDefault(false);
    place(QStringLiteral("cmdSysInfo"), cmdSysInfo, {240, 3000, 1440, 420});

    m_layout.apply();
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

bool frmAbout::StartSysInfo()
{
    // When starting fails, an English message shows with the trimmed program title as its caption,
    // and the dialog stays open.
    if (core::host::StartSysInfo(m_launcher))
        return true;
    // The application's title is the program's Arabic one, not its file name.
    ui::info(this, QStringLiteral("System Information Is Unavailable At This Time"),
             ui::programTitle().trimmed(), ui::Icon::None, false);
    return false;
}

} // namespace frame
