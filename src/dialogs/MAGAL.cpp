/*
 * The scope editor: the user gathers books from the library list into a working list, saves them
 * as a named scope, and adds books to an existing scope, removes one book from it, or deletes it.
 * openEditor lays out the window, opens the scope store (loading the scope database when no search
 * dialog has), and fills the library list; REFRESH_LIST3 then loads the scopes, and choosing one
 * fills its books. Every database step runs through attempt, which turns an exception into a
 * file-failure message and returns false. Each change ends with REFRESH_LIST3 so the lists mirror
 * the store.
 */
#include "dialogs/MAGAL.h"

#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Fold.h"
#include "platform/ProgramFolder.h"
#include "ui/DesignLayout.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/Prompts.h"
#include "ui/ScreenFitting.h"
#include "ui/TextPanes.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <exception>
#include <optional>

namespace dialogs {

namespace {

// Geometry in design units; the window is kWidth by kHeight, and m_layout scales it at apply().
constexpr double kWidth = 9000;
constexpr double kHeight = 7230;
constexpr double kListWidth = 3480;
// 9000 − 240 − 3480 = 5280, so the right lists span 5280 to 8760, with the same 240 margin as the
// left ones.
constexpr double kRightList = kWidth - 240 - kListWidth; // List1 and List3, on the right
constexpr double kLeftList = 240;                        // List2 and List4, on the left
constexpr double kButtonLeft = 4140;
constexpr double kButtonWidth = 720;
constexpr double kButtonHeight = 420;
constexpr double kToolbarWidth = 1200;
constexpr double kToolbarHeight = 450;

// Item data: the book's table name, and, for List4 items, the stored row id used to remove that
// entry.
constexpr int TableRole = Qt::UserRole;
constexpr int RowRole = Qt::UserRole + 1;

// Object names of the two toolbar actions; the click handlers compare the action's name with
// these.
const QString kSave = QStringLiteral("isave");
const QString kDelete = QStringLiteral("idel");

QString noScopeText()
{
    return QStringLiteral("لم يتم اختيار مجال ، الرجاء تحديد مجال ");
}

QString errorTitle()
{
    return QStringLiteral("خطأ");
}

// What failed, as each handler tells it.
QString openFailed()
{
    return QStringLiteral("تعذر فتح ملف المجالات");
}
QString readFailed()
{
    return QStringLiteral("تعذرت قراءة المجالات");
}
QString saveFailed()
{
    return QStringLiteral("لم يحفظ المجال");
}
QString addFailed()
{
    return QStringLiteral("لم تضف الكتب إلى المجال");
}
QString removeFailed()
{
    return QStringLiteral("لم يحذف الكتاب من المجال");
}
QString deleteFailed()
{
    return QStringLiteral("لم يحذف المجال");
}

// A button whose caption reads right to left, as the design's buttons read
// theirs: ">" shows as "<", pointing from the library on the right to the
// scope on the left. Qt mirrors such a caption of neutral characters only
// while the whole application runs right to left (its Arabic translation
// loaded), so the mirrored form is painted, held left to right (LRO ... PDF),
// and shows the same everywhere; the caption itself stays as designed.
class RtlCaptionButton final : public QPushButton
{
public:
    using QPushButton::QPushButton;

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The characters are reversed and each is mirrored, then the text is wrapped in LRO and
        // PDF so bidi reordering cannot flip it back: ">" paints as "<", and ">>" as "<<".
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        QString shown;
        for (auto it = option.text.crbegin(); it != option.text.crend(); ++it)
            shown += it->mirroredChar();
        option.text = QChar(0x202D) + shown + QChar(0x202C);
        painter.drawControl(QStyle::CE_PushButton, option);
    }
};

QListWidgetItem *bookItem(const QString &name, const QString &table)
{
    // The item is created unowned; addItem on a list takes ownership of it.
    auto *item = new QListWidgetItem(name);
    item->setData(TableRole, table);
    return item;
}

} // namespace

MAGAL::MAGAL(core::books::Library &library, ui::Frame &frame)
    : QDialog(nullptr), m_library(library), m_frame(frame), m_layout(std::make_unique<ui::DesignLayout>(this))
{
    ui::setUpDialog(this, QStringLiteral("MAGAL"), QStringLiteral("بناء وحذف مجال للبحث"));
    m_layout->setWindow({0, 0, kWidth, kHeight});

    // Every widget gets its object name and a design rectangle in m_layout, which positions it
    // when apply() runs in openEditor.
    auto place = [this](const QString &name, QWidget *w, double left, double top, double width,
                        double height) {
        w->setObjectName(name);
        m_layout->add(name, w, {left, top, width, height});
    };
    auto label = [&](const QString &name, const QString &text, double left, double top) {
        auto *l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
        place(name, l, left, top, kListWidth, 300);
        return l;
    };
    auto list = [&](const QString &name, double left, double top, double height, bool several) {
        auto *l = new QListWidget(this);
        // The library and working lists allow several chosen items; the scope lists allow one, so
        // a removal from List4 acts on a single entry.
        l->setSelectionMode(several ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
        ui::roomyRows(l);
        place(name, l, left, top, kListWidth, height);
        return l;
    };
    auto button = [&](const QString &name, const QString &caption, const QString &tip, double top,
                      bool arrow = false) {
        // Only the arrow buttons paint mirrored captions; + and − are plain push buttons.
        auto *b = arrow ? new RtlCaptionButton(caption, this) : new QPushButton(caption, this);
        // Without auto-default, Enter does not press whichever button has focus.
        b->setAutoDefault(false);
        b->setToolTip(tip);
        place(name, b, kButtonLeft, top, kButtonWidth, kButtonHeight);
        return b;
    };
    auto toolbar = [&](const QString &name, const QString &key, const QString &caption, const QString &tip,
                       QStyle::StandardPixmap icon, double left, double top) {
        auto *bar = new QToolBar(this);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        QAction *a = bar->addAction(style()->standardIcon(icon), caption);
        a->setObjectName(key);
        a->setToolTip(tip);
        if (tip.isEmpty()) {
            // A button of the design without a tooltip shows none (Qt would show its caption).
            if (QWidget *w = bar->widgetForAction(a))
                w->installEventFilter(this);
        }
        m_layout->addToolbar(name, bar, {left, top, kToolbarWidth, kToolbarHeight}, kToolbarWidth,
                             kToolbarHeight);
        return std::pair{bar, a};
    };

    // The library's books and the scope being built.
    Label1 = label(QStringLiteral("Label1"), QStringLiteral("قائمة كتب البرنامج"), kRightList, 120);
    Label2 = label(QStringLiteral("Label2"), QStringLiteral("مجال البحث المحدد"), kLeftList, 120);
    List1 = list(QStringLiteral("List1"), kRightList, 450, 2700, true);
    A_one = button(QStringLiteral("A_one"), QStringLiteral(">"), QStringLiteral("إضافة الكتب المحددة"), 900,
                   true);
    A_ALL =
        button(QStringLiteral("A_ALL"), QStringLiteral(">>"), QStringLiteral("إضافة جميع الكتب"), 1440, true);
    M_one =
        button(QStringLiteral("M_one"), QStringLiteral("<"), QStringLiteral("حذف الكتب المحددة"), 1980, true);
    M_ALL =
        button(QStringLiteral("M_ALL"), QStringLiteral("<<"), QStringLiteral("حذف جميع الكتب"), 2520, true);
    List2 = list(QStringLiteral("List2"), kLeftList, 450, 2700, true);
    auto [save, saveAction] =
        toolbar(QStringLiteral("Toolbar5"), kSave, QStringLiteral("حفظ"), QString(),
                QStyle::SP_DialogSaveButton, kLeftList + kListWidth - kToolbarWidth, 3210);
    Toolbar5 = save;

    // The user's scopes and the books of the chosen one.
    Label3 = label(QStringLiteral("Label3"), QStringLiteral("مجالات البحث المتوفرة حاليا"), kRightList, 3780);
    Label4 =
        label(QStringLiteral("Label4"), QStringLiteral("المجال المختار يحوي الكتب التالية"), kLeftList, 3780);
    List3 = list(QStringLiteral("List3"), kRightList, 4110, 2400, false);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("+"),
                      QStringLiteral("إضافة كتب للمجال الحالي"), 4680);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("-"),
                      QStringLiteral("حذف كتب من المجال الحالي"), 5220);
    List4 = list(QStringLiteral("List4"), kLeftList, 4110, 2400, false);
    auto [remove, removeAction] = toolbar(QStringLiteral("Toolbar1"), kDelete, QStringLiteral("حذف"),
                                          QStringLiteral("حذف المجال المحدد"), QStyle::SP_TrashIcon,
                                          kRightList + kListWidth - kToolbarWidth, 6570);
    Toolbar1 = remove;

    Command1 = new QPushButton(this);
    Command1->setAutoDefault(false);
    Command1->setFlat(true);
    place(QStringLiteral("Command1"), Command1, 60, kHeight - 200, 135, 135);

    // The arrows move items only between the library list and the working list; nothing reaches
    // the store until a save or an add.
    connect(A_one, &QPushButton::clicked, this, [this] { moveChosen(List1, List2); });
    connect(A_ALL, &QPushButton::clicked, this, [this] { moveAll(List1, List2); });
    connect(M_one, &QPushButton::clicked, this, [this] { moveChosen(List2, List1); });
    connect(M_ALL, &QPushButton::clicked, this, [this] { moveAll(List2, List1); });
    // Each scope change runs inside attempt, so an exception escaping the handler becomes a
    // message rather than leaving the slot.
    connect(Command3, &QPushButton::clicked, this,
            [this] { attempt(addFailed(), [this] { addToScope(); }); });
    connect(Command2, &QPushButton::clicked, this,
            [this] { attempt(removeFailed(), [this] { removeFromScope(); }); });
    connect(Command1, &QPushButton::clicked, this, &QDialog::reject);
    // The handlers receive the action's object name, which matches kSave or kDelete.
    connect(saveAction, &QAction::triggered, this,
            [this, a = saveAction] { Toolbar5_ButtonClick(a->objectName()); });
    connect(removeAction, &QAction::triggered, this,
            [this, a = removeAction] { Toolbar1_ButtonClick(a->objectName()); });
    // The user's change of the chosen scope, by mouse or keyboard.
    connect(List3, &QListWidget::itemSelectionChanged, this, [this] { showChosenScope(); });
}

MAGAL::~MAGAL() = default;

bool MAGAL::openEditor()
{
    // Sizing and layout are redone at each open, before the store is read.
    ui::fit_screen(this, 0, m_frame.no_rescale());
    m_layout->apply();
    ui::placeModal(this);
    // false marks an open failure as a read, not a write.
    const bool opened = attempt(
        openFailed(),
        [this] {
            // The search dialogs opened the scope database; open it when none did.
            if (!m_library.db_magal)
                m_library.load_magal();
            m_store = std::make_unique<core::dialogs::ScopeStore>(m_library.db_magal);
            for (const core::dialogs::ScopeBook &b : m_store->books())
                List1->addItem(bookItem(b.name, b.table));
        },
        false);
    // A store left half-built by a failed open is dropped, so the handlers that test m_store do
    // nothing.
    if (!opened) {
        m_store.reset();
        return false;
    }
    REFRESH_LIST3();
    return true;
}

void MAGAL::REFRESH_LIST3()
{
    {
        // Cleared under a blocker so that emptying List3 does not run showChosenScope. m_scopes is
        // emptied with it, so chosenScope cannot index rows that are stale.
        const QSignalBlocker block(List3);
        List3->clear();
        List4->clear();
        m_scopes.clear();
    }
    if (!m_store)
        return;
    // On a read failure the lists stay empty.
    if (!attempt(
            readFailed(), [this] { m_scopes = m_store->scopes(); }, false))
        return;
    // Refilled while blocked, with no current row set, so List4 stays empty until the user picks a
    // scope.
    const QSignalBlocker block(List3);
    for (const core::dialogs::UserScope &s : m_scopes)
        List3->addItem(s.name);
    List3->setCurrentRow(-1);
}

void MAGAL::Toolbar5_ButtonClick(const QString &key)
{
    if (key == kSave)
        attempt(saveFailed(), [this] { saveScope(); });
}

void MAGAL::Toolbar1_ButtonClick(const QString &key)
{
    if (key == kDelete)
        attempt(deleteFailed(), [this] { deleteScope(); });
}

void MAGAL::moveChosen(QListWidget *from, QListWidget *to)
{
    // Every chosen item moves, in list order, to the end of the other list.
    for (int i = 0; i < from->count(); ++i) {
        if (!from->item(i)->isSelected())
            continue;
        // Stepping i back after takeItem keeps the index on the item that slid into the freed row.
        // With rows 0 and 1 chosen: row 0 is taken, i goes to −1 and then 0, and the former row 1
        // is taken next.
        QListWidgetItem *item = from->takeItem(i--);
        item->setSelected(false);
        to->addItem(item);
    }
}

void MAGAL::moveAll(QListWidget *from, QListWidget *to)
{
    while (from->count() > 0) {
        QListWidgetItem *item = from->takeItem(0);
        // Selection is cleared so a moved item does not arrive already chosen in the other list.
        item->setSelected(false);
        to->addItem(item);
    }
}

QStringList MAGAL::bookTables(const QListWidget *list)
{
    QStringList out;
    // Tables in list order; an item without a table gives an empty string.
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->data(TableRole).toString();
    return out;
}

const core::dialogs::UserScope *MAGAL::chosenScope() const
{
    const QList<QListWidgetItem *> chosen = List3->selectedItems();
    if (chosen.isEmpty())
        return nullptr;
    const int row = List3->row(chosen.first());
    // The row must fall inside m_scopes, which REFRESH_LIST3 fills in List3's order; otherwise
    // there is no scope.
    if (row < 0 || row >= static_cast<int>(m_scopes.size()))
        return nullptr;
    return &m_scopes[static_cast<std::size_t>(row)];
}

void MAGAL::showChosenScope()
{
    // Cleared first, so with no scope, no store, or a failed read, List4 ends up empty.
    List4->clear();
    const core::dialogs::UserScope *scope = chosenScope();
    if (!scope || !m_store)
        return;
    const bool read = attempt(
        readFailed(),
        [&] {
            for (const core::dialogs::ScopeEntry &e : m_store->entries(*scope)) {
                QListWidgetItem *item = bookItem(e.name, e.table);
                item->setData(RowRole, e.rowid);
                List4->addItem(item);
            }
        },
        false);
    if (!read)
        List4->clear();
}

void MAGAL::saveScope()
{
    // An empty working list is refused before any name is asked for.
    if (List2->count() == 0) {
        refuse(QStringLiteral("ليس هناك مجال من الكتب"), errorTitle(), true);
        return;
    }
    if (!m_store)
        return;
    const std::optional<QString> name =
        ui::inputBox(this, QStringLiteral("أدخل اسم المجال الجديد"), QStringLiteral("إدخال مجال"));
    // Cancelling and an empty name both end without a message.
    if (!name || name->isEmpty())
        return;
    const QString failure =
        QStringLiteral("هناك خطأ في اسم المجال ، أو استعمال خاطيء للبرنامج ، لا يمكن الاستمرار");
    try {
        // checkNewName can throw too, and its error is handled below like a failing create.
        switch (m_store->checkNewName(*name)) {
        case core::dialogs::NewScopeName::Valid:
            break;
        case core::dialogs::NewScopeName::Taken:
            refuse(QStringLiteral("هناك مجال موجود سابقا بهذا الاسم ، لا يمكن تسجيل مجالين بنفس الاسم"),
                   errorTitle(), true);
            return;
        case core::dialogs::NewScopeName::Invalid:
            refuse(failure, errorTitle(), true);
            return;
        }
        m_store->create(*name, bookTables(List2));
    } catch (const db::Error &e) {
        // The name was taken as valid: a file that is damaged or cannot be
        // written is named, not blamed on the name.
        if (core::host::isFileFault(e.number()))
            reportError(saveFailed(), e, true);
        else
            refuse(failure, errorTitle(), true);
        return;
    }
    // List2 keeps its books, so that another scope can be saved from them.
    REFRESH_LIST3();
    // The success message goes through refuse as an information box.
    refuse(QStringLiteral("تم الحفظ بنجاح"), QStringLiteral("نجاح"));
}

void MAGAL::addToScope()
{
    const core::dialogs::UserScope *chosen = chosenScope();
    if (!chosen) {
        refuse(noScopeText(), QStringLiteral("حدد مجالا"));
        return;
    }
    if (List2->count() == 0) {
        refuse(QStringLiteral("ليس هناك كتب مختارة لإضافتها ، الرجاء اختيار كتب من قائمة كتب البرنامج ، ثم "
                              "إضافتها في مجال بحث محدد"),
               QStringLiteral("حدد كتبا"));
        return;
    }
    const QStringList adding = bookTables(List2);
    const QStringList present = bookTables(List4);
    // Any working-list table already in the scope, compared with Latin letters case-blind, refuses
    // the whole add: "Book1" against a stored "book1" counts as present.
    const bool duplicates = std::any_of(adding.begin(), adding.end(), [&](const QString &book) {
        return std::any_of(present.begin(), present.end(),
                           [&](const QString &p) { return db::equalsLatinCaseBlind(p, book); });
    });
    if (duplicates) {
        refuse(
            QStringLiteral("بعض الكتب المختارة موجودة فعلا ضمن المجال المحدد ، الرجاء تحديد كتب غير موجودة "
                           "في المجال"),
            QStringLiteral("حدد كتبا غير موجودة"));
        return;
    }
    // Copied so the store call does not depend on m_scopes, which REFRESH_LIST3 replaces.
    const core::dialogs::UserScope scope = *chosen;
    if (attempt(addFailed(), [&] { m_store->addBooks(scope, adding); }))
        moveAll(List2, List1);
    REFRESH_LIST3();
}

void MAGAL::removeFromScope()
{
    const core::dialogs::UserScope *chosen = chosenScope();
    if (!chosen) {
        refuse(noScopeText(), QStringLiteral("حدد مجالا"));
        return;
    }
    const QList<QListWidgetItem *> books = List4->selectedItems();
    if (books.isEmpty()) {
        refuse(QStringLiteral("الرجاء اختيار كتاب من المجال لحذفه"), QStringLiteral("حدد كتابا"));
        return;
    }
    // A scope's last book cannot be removed; deleting the whole scope is the way to empty it.
    if (List4->count() == 1) {
        refuse(QStringLiteral("لا يمكن أن يكون المجال غير محتو على أي كتاب ، يمكنك حذف كل المجال عن طريق "
                              "استخدام زر : حذف بالأسفل"),
               errorTitle(), true);
        return;
    }
    const core::dialogs::UserScope scope = *chosen;
    // Only the first chosen entry is removed, by the row id stored on its item.
    const qint64 row = books.first()->data(RowRole).toLongLong();
    attempt(removeFailed(), [&] { m_store->removeEntry(scope, row); });
    REFRESH_LIST3();
}

void MAGAL::deleteScope()
{
    const core::dialogs::UserScope *chosen = chosenScope();
    if (!chosen) {
        refuse(noScopeText(), QStringLiteral("حدد مجالا"));
        return;
    }
    const core::dialogs::UserScope scope = *chosen;
    // Declining still refreshes the lists, which leaves no scope chosen.
    if (ui::askYesNo(this, QStringLiteral("هل أنت متأكد من حذف المجال ؟"), QStringLiteral("تأكيد الحذف"),
                     ui::Icon::Question))
        attempt(deleteFailed(), [&] { m_store->remove(scope); });
    REFRESH_LIST3();
}

void MAGAL::refuse(const QString &text, const QString &title, bool critical)
{
    // Used for refusals and for the success message alike; critical only chooses the icon.
    ui::info(this, text, title, critical ? ui::Icon::Critical : ui::Icon::Information);
}

bool MAGAL::attempt(const QString &what, const std::function<void()> &work, bool writes)
{
    // Every std::exception from work is reported with what and writes and gives false; exceptions
    // of other types pass through.
    try {
        work();
        return true;
    } catch (const std::exception &e) {
        reportError(what, e, writes);
        return false;
    }
}

void MAGAL::reportError(const QString &what, const std::exception &e, bool writes)
{
    // Without an open scope database, the message names magal.mdb in the program folder.
    const QString file =
        m_library.db_magal ? m_library.db_magal->path() : platform::programFile(QStringLiteral("magal.mdb"));
    ui::showFileFailure(this, what, file, e, writes);
}

bool MAGAL::eventFilter(QObject *watched, QEvent *e)
{
    // Tooltips are swallowed only for tool buttons this filter was installed on, which are those
    // whose design has no tip; all other events go on as usual.
    if (e->type() == QEvent::ToolTip && qobject_cast<QToolButton *>(watched))
        return true;
    return QDialog::eventFilter(watched, e);
}

} // namespace dialogs
