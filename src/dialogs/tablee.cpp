#include "dialogs/tablee.h"

#include "core/search/ResultSetStore.h"
#include "db/Error.h"
#include "ui/DesignLayout.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/Prompts.h"
#include "ui/ScreenFitting.h"
#include "ui/TextPanes.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopeGuard>

#include <cmath>
#include <exception>
#include <optional>

namespace dialogs {

namespace {

constexpr double kWidth = 4800;
constexpr double kHeight = 5160;
constexpr double kButtonWidth = 1320;
constexpr double kButtonHeight = 420;
constexpr double kButtonsTop = 4380;

void noChoice(QWidget *parent)
{
    ui::info(parent, QStringLiteral("لم يتم اختيار ملف ، الرجاء تحديد ملف "), QStringLiteral("حدد ملفا"),
             ui::Icon::Information);
}

// A file at fault (damaged, read-only, missing) is named with the error's
// number; any other failure gets the message of a wrong name.
void tellFailure(QWidget *parent, const QString &what, const QString &path, const std::exception &e,
                 bool writes = false)
{
    const auto *error = dynamic_cast<const db::Error *>(&e);
    if (error && !core::host::isFileFault(error->number())) {
        ui::ask(parent, core::search::resultSetFailure());
        return;
    }
    ui::showFileFailure(parent, what, path, e, writes);
}

QString readFailed()
{
    return QStringLiteral("تعذرت قراءة النتائج المحفوظة");
}

} // namespace

tablee::tablee(ui::Frame &frame, QString path, QString password, QWidget *parent)
    : QDialog(parent), m_frame(frame), m_path(std::move(path)), m_password(std::move(password)),
      m_layout(std::make_unique<ui::DesignLayout>(this))
{
    setObjectName(QStringLiteral("tablee"));
    setWindowTitle(QStringLiteral("نتائج بحث سابقة"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_layout->setWindow({0, 0, kWidth, kHeight});

    const auto place = [this](const QString &name, QWidget *w, double left, double top, double width,
                              double height) {
        w->setObjectName(name);
        m_layout->add(name, w, {left, top, width, height});
    };

    Dbback = new QWidget(this);
    Dbback->setAutoFillBackground(true);
    Dbback->setBackgroundRole(QPalette::Window);
    place(QStringLiteral("Dbback"), Dbback, 0, 0, kWidth * 1.5, kHeight * 1.5);

    lbl = new QLabel(QStringLiteral("اضغط على الملف مرتين ، أو اضغط زر تحميل"), this);
    // Absolute: a right alignment in a right-to-left window would be mirrored to the left.
    lbl->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    place(QStringLiteral("lbl"), lbl, 180, 120, kWidth - 360, 360);

    tabl = new QListWidget(this);
    tabl->setSelectionMode(QAbstractItemView::SingleSelection);
    ui::roomyRows(tabl);
    place(QStringLiteral("tabl"), tabl, 180, 540, kWidth - 360, 3660);

    const auto button = [&](const QString &name, const QString &caption, double left) {
        auto *b = new QPushButton(caption, this);
        b->setAutoDefault(false);
        place(name, b, left, kButtonsTop, kButtonWidth, kButtonHeight);
        return b;
    };
    // From the right, where the window starts.
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("تحميل"), kWidth - 180 - kButtonWidth);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("حذف"), (kWidth - kButtonWidth) / 2);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("إلغاء"), 180);
    // Enter loads the chosen set, as a double-click does.
    Command1->setDefault(true);

    connect(Command1, &QPushButton::clicked, this, &tablee::loadSet);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, &tablee::deleteSet);
    connect(tabl, &QListWidget::itemDoubleClicked, this, [this] { loadSet(); });
}

tablee::~tablee() = default;

bool tablee::Load()
{
    ui::fit_screen(this, 0, m_frame.no_rescale());
    m_layout->apply();
    ui::placeModal(this);
    try {
        m_store = std::make_unique<core::search::ResultSetStore>(m_path, m_password);
        fillList();
    } catch (const std::exception &e) {
        // A damaged file is told and left as it is.
        m_store.reset();
        tellFailure(this, QStringLiteral("تعذر فتح ملف النتائج المحفوظة"), m_path, e);
        return false;
    }
    // Checked before the window shows: without a set only the message does.
    if (tabl->count() == 0) {
        ui::info(this, QStringLiteral("ليس هناك ملفات محفوظة سابقا"), QStringLiteral("لا توجد ملفات"),
                 ui::Icon::Information);
        return false;
    }
    return true;
}

void tablee::fillList()
{
    tabl->clear();
    tabl->addItems(m_store->names());
    if (tabl->count() > 0)
        tabl->setCurrentRow(0);
}

bool tablee::chosenName(QString &name)
{
    const QList<QListWidgetItem *> chosen = tabl->selectedItems();
    if (chosen.isEmpty() || !m_store) {
        noChoice(this);
        return false;
    }
    name = chosen.first()->text();
    return true;
}

void tablee::loadSet()
{
    // The buttons are off while a set loads; a second load is not started.
    if (m_loading)
        return;
    QString name;
    if (!chosenName(name))
        return;
    std::optional<std::vector<core::search::ResultRow>> rows;
    {
        // A long set is read in parts, the host yielding between them and
        // panel 2 telling how far the reading is; closing the chooser
        // meanwhile ends the load and nothing is shown.
        m_loading = true;
        m_cancelled = false;
        setCommandsEnabled(false);
        const auto done = qScopeGuard([this] {
            m_loading = false;
            setCommandsEnabled(true);
        });
        ui::PanelProgress progress(m_frame);
        const core::search::RowPace pace(
            m_frame.yieldHost(),
            [&progress](qsizetype read) {
                progress.show(QStringLiteral("جاري تحميل النتائج ... ") + QString::number(read));
            },
            [this] { return !m_cancelled; });
        try {
            // Read whole first: a failure leaves the viewer and the chooser as they are.
            rows = m_store->load(name, pace);
        } catch (const std::exception &e) {
            tellFailure(this, readFailed(), m_path, e);
            return;
        }
    }
    if (!rows)
        return;
    if (rows->empty()) {
        ui::info(this, QStringLiteral("لا يحتوي الملف المحدد على بيانات"), QStringLiteral("ليس هناك بيانات"),
                 ui::Icon::Critical);
        return;
    }
    hide();
    Q_EMIT setLoaded(*rows);
    close();
}

void tablee::reject()
{
    m_cancelled = m_loading;
    QDialog::reject();
}

void tablee::setCommandsEnabled(bool enabled)
{
    for (QWidget *w :
         {static_cast<QWidget *>(tabl), static_cast<QWidget *>(Command1), static_cast<QWidget *>(Command3)})
        w->setEnabled(enabled);
}

void tablee::deleteSet()
{
    if (m_loading)
        return;
    QString name;
    if (!chosenName(name))
        return;
    const bool yes = ui::askYesNo(this, QStringLiteral("هل أنت متأكد من حذف الملف ؟"),
                                  QStringLiteral("تأكيد الحذف"), ui::Icon::Question);
    try {
        if (yes)
            m_store->remove(name);
    } catch (const std::exception &e) {
        tellFailure(this, QStringLiteral("لم تحذف النتائج المحفوظة"), m_path, e, true);
    }
    // Read again either way; after the last set the list stays empty and the chooser open.
    try {
        fillList();
    } catch (const std::exception &e) {
        tabl->clear();
        tellFailure(this, readFailed(), m_path, e);
    }
}

void tablee::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    ui::on_form_resize(this, true, m_frame.layoutStore());
}

} // namespace dialogs
