/*
 * A dialog that lists the user's comments on book records in a grid and lets the user view, edit,
 * save or delete one. The constructor opens a comment store only when the library has a comments
 * database; Load must then run before the dialog is shown, refusing when there are no comments and
 * otherwise fitting the window and filling the grid. Choosing a row, by selection or by click,
 * copies its table, id, comment and reference into the sel_ fields, shows the commented record and
 * puts the comment into the editable pane. Show full, Delete and Save all act on those sel_
 * fields. After a write the grid is rebuilt from the store.
 */
#include "reader/Taleek.h"

#include "core/books/Books.h"
#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Error.h"
#include "desktop/Services.h"
#include "platform/ProgramFolder.h"
#include "reader/RecordDisplay.h"
#include "text/Blanks.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/Prompts.h"
#include "ui/RightToLeft.h"
#include "ui/ScreenFitting.h"
#include "ui/TextPanes.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace reader {

namespace {

// Design size of the dialog in twips; the grid is 240 twips narrower than the dialog, 6960.
constexpr double kWidth = 7200;
constexpr double kHeight = 7440;
constexpr double kSpacerTwips = 10;
constexpr double kGridWidth = kWidth - 240;

// Columns of the grid: widths in twips (0 hidden) and titles.
constexpr double kColumnWidths[] = {120, 700, 3000, 2500, 0, 0};
constexpr int kColumns = 6;
// Columns 4 and 5 have width 0: they carry the record's table and id for lookups but are never
// seen.
constexpr int kTableColumn = 4;
constexpr int kIdColumn = 5;

// Columns 0, 4 and 5 have no title.
QString columnTitle(int column)
{
    switch (column) {
    case 1:
        return QStringLiteral("م");
    case 2:
        return QStringLiteral("التعليق");
    case 3:
        return QStringLiteral("المــرجــع");
    default:
        return {};
    }
}

const QString kNoCommentChosen = QStringLiteral("لا يوجد هناك نص معروض ، اضغط مرتين على إحدى التعليقات ");

} // namespace

// The grid's rows: one per comment, numbered from 1.
class CommentsGrid final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    // A model reset, so views drop their selection and current index.
    void setRows(std::vector<core::comments::ListedComment> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void clear() { setRows({}); }
    int comments() const { return static_cast<int>(m_rows.size()); }

    // The text of a comment's column as stored.
    QString text(int row, int column) const
    {
        // Out-of-range rows give empty text; chooseRow treats an empty table column as "no comment
        // here".
        if (row < 0 || row >= comments())
            return {};
        const core::comments::ListedComment &c = m_rows[static_cast<std::size_t>(row)];
        switch (column) {
        case 1:
            // The shown number follows the row's place in the list, not the comment's id.
            return QString::number(row + 1);
        case 2:
            return c.comment.comcom;
        case 3:
            return c.reference;
        case kTableColumn:
            return c.comment.myrefcom;
        case kIdColumn:
            return QString::number(c.comment.idcom);
        default:
            return {};
        }
    }

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : comments(); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kColumns; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            // Display collapses the text to one line; text() keeps it as stored, which chooseRow
            // uses.
            return text::oneLine(text(index.row(), index.column()));
        case Qt::TextAlignmentRole:
            // The comment column aligns to the reading start; all others are centred.
            return QVariant::fromValue(index.column() == 2
                                           ? Qt::Alignment(Qt::AlignLeading | Qt::AlignVCenter)
                                           : Qt::Alignment(Qt::AlignCenter));
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return {};
        if (role == Qt::DisplayRole)
            return columnTitle(section);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
        return {};
    }

private:
    std::vector<core::comments::ListedComment> m_rows;
};

// Without a comments database m_store stays empty: store() then throws and Load refuses.
Taleek::Taleek(core::books::Library &library, ui::Frame &frame, QWidget *parent)
    : QDialog(parent), m_library(library), m_frame(frame)
{
    ui::setUpDialog(this, QStringLiteral("Taleek"), QStringLiteral("تعليقات المستخدم في البرنامج"));
    if (m_library.db_comm)
        m_store.emplace(*m_library.db_comm);
    build();
}

Taleek::~Taleek() = default;

void Taleek::build()
{
    m_layout.setWindow({0, 0, kWidth, kHeight});

    Dbback = new QWidget(this);
    Dbback->setObjectName(QStringLiteral("Dbback"));
    Dbback->setAutoFillBackground(true);
    Dbback->setBackgroundRole(QPalette::Window);
    // The background rectangle is half again as wide and tall as the dialog.
    m_layout.add(QStringLiteral("Dbback"), Dbback, {0, 0, kWidth * 1.5, kHeight * 1.5});

    m_grid = new CommentsGrid(this);
    Flexg = new QTableView(this);
    Flexg->setObjectName(QStringLiteral("Flexg"));
    Flexg->setHorizontalHeader(ui::titleHeader(Flexg, kSpacerTwips));
    Flexg->setModel(m_grid);
    Flexg->setToolTip(QStringLiteral("انقر للعرض"));
    Flexg->setSelectionBehavior(QAbstractItemView::SelectRows);
    Flexg->setSelectionMode(QAbstractItemView::SingleSelection);
    Flexg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Flexg->setWordWrap(false);
    Flexg->verticalHeader()->hide();
    Flexg->horizontalHeader()->setMinimumSectionSize(1); // column 0 is 120 twips wide
    Flexg->horizontalHeader()->setHighlightSections(false);
    Flexg->horizontalHeader()->setSectionsClickable(false);
    // Presses on the titles and on the rows are watched in eventFilter.
    Flexg->horizontalHeader()->viewport()->installEventFilter(this);
    m_layout.add(QStringLiteral("Flexg"), Flexg, {120, 120, kGridWidth, 2640});
    Flexg->viewport()->installEventFilter(this);
    // A row chosen by the mouse or the arrow keys is shown.
    connect(Flexg->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Skips selections made by code—model resets and markRow—so only the user's choice shows a
        // row.
        if (m_filling)
            return;
        const QModelIndexList rows = Flexg->selectionModel()->selectedRows();
        if (rows.size() == 1) {
            // Records that this press already showed the row, so the click that follows does not
            // show it twice.
            m_shownByPress = true;
            chooseRow(rows.first().row() + FirstCommentRow);
        }
    });
    // A click that chose no other row (the row already chosen, after the
    // titles or an edit) shows its comment again all the same.
    connect(Flexg, &QAbstractItemView::clicked, this, [this](const QModelIndex &index) {
        if (!m_shownByPress && index.isValid())
            chooseRow(index.row() + FirstCommentRow);
    });

    const auto pane = [this](const QString &name, double top, double height) {
        auto *p = new QTextEdit(this);
        p->setObjectName(name);
        p->setAcceptRichText(false);
        ui::rightToLeftField(p);
        m_layout.add(name, p, {120, top, kWidth - 240, height});
        return p;
    };
    // The record pane, read-only but selectable.
    hadith1 = pane(QStringLiteral("hadith1"), 2880, 1980);
    hadith1->setReadOnly(true);
    hadith1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A one-line heading strip that takes no focus and has no scroll bars.
    hadith3 = pane(QStringLiteral("hadith3"), 4920, 400);
    hadith3->setReadOnly(true);
    hadith3->setTextInteractionFlags(Qt::NoTextInteraction);
    hadith3->setFocusPolicy(Qt::NoFocus);
    hadith3->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hadith3->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The comment being edited.
    hadith2 = pane(QStringLiteral("hadith2"), 5320, 1300);
    hadith2->setTabChangesFocus(true);
    hadith2->setReadOnly(true); // until a comment is chosen: nothing typed is ever lost
    // Any change turns Save on, including setPlainText and clear from code; chooseRow and
    // deleteComment turn it off again after making them.
    connect(hadith2, &QTextEdit::textChanged, this, [this] { Command3->setEnabled(true); });

    const auto button = [this](const QString &name, const QString &caption, double left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        // All four buttons share one row at the dialog's foot, spaced 1800 twips apart.
        m_layout.add(name, b, {left, 6780, 1560, 450});
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("عرض كامل"), 5520);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("حذف"), 3720);
    Command3 = button(QStringLiteral("Command3"), QStringLiteral("حفظ"), 1920);
    Command4 = button(QStringLiteral("Command4"), QStringLiteral("خروج"), 120);
    connect(Command1, &QPushButton::clicked, this, &Taleek::showFull);
    connect(Command2, &QPushButton::clicked, this, &Taleek::deleteComment);
    connect(Command3, &QPushButton::clicked, this, &Taleek::saveComment);
    connect(Command4, &QPushButton::clicked, this, &QDialog::close);
}

// Throws db::Error when the comments database is not open; every caller that writes or reads
// catches it.
core::comments::CommentStore &Taleek::store()
{
    if (!m_store)
        throw db::Error(db::ErrorCode::EngineError, QStringLiteral("The comments database is not open."));
    return *m_store;
}

// Returns false, after telling the user and closing, when there is no store or it holds no
// comments. Neither Save nor Delete is on until a row is chosen.
bool Taleek::Load()
{
    if (!m_store || m_store->all().empty()) {
        NO_COMM();
        return false;
    }
    ui::fit_screen(this, 0, m_frame.no_rescale());
    m_layout.apply();
    ui::placeModal(this);
    desktop::activateKeyboardLayout(QStringLiteral("00000401"));
    setflex();
    FIll_flex();
    Command3->setEnabled(false);
    Command2->setEnabled(false);
    return true;
}

void Taleek::NO_COMM()
{
    ui::info(this, QStringLiteral("لا توجد تعليقات في أي موضع في كتب البرنامج"),
             QStringLiteral("لا توجد تعليقات"), ui::Icon::Information);
    close();
}

void Taleek::setflex()
{
    QHeaderView *h = Flexg->horizontalHeader();
    // On a larger screen the grid and its font grow: its columns grow with it.
    ui::fitGridColumns(Flexg, std::vector<double>(std::begin(kColumnWidths), std::end(kColumnWidths)),
                       kGridWidth, 2);
    h->setDefaultAlignment(Qt::AlignCenter);
}

void Taleek::FIll_flex()
{
    // Without a books database the titles are empty and listComments gets no book titles.
    const core::books::BookTitles titles =
        m_library.db_books ? core::books::BookTitles::read(*m_library.db_books) : core::books::BookTitles();
    std::vector<core::comments::ListedComment> rows = core::comments::listComments(store(), titles);
    // The reset below must not reach the selection handler as a user choice.
    m_filling = true;
    m_grid->setRows(std::move(rows));
    m_filling = false;
    // Columns are fitted again for the new rows.
    setflex();
}

int Taleek::rows() const
{
    // Counts the title rows with the comments.
    return m_grid->comments() + FirstCommentRow;
}

QString Taleek::cell(int gridRow, int column) const
{
    // Row 0 is the title row; other rows are offset by FirstCommentRow into the model.
    if (gridRow == 0)
        return columnTitle(column);
    return m_grid->text(gridRow - FirstCommentRow, column);
}

bool Taleek::eventFilter(QObject *watched, QEvent *event)
{
    // A click on the titles leaves the title row current.
    if (event->type() == QEvent::MouseButtonPress && watched == Flexg->horizontalHeader()->viewport())
        chooseRow(0);
    // Whether this press chose another row is known when its click comes.
    if (event->type() == QEvent::MouseButtonPress && watched == Flexg->viewport())
        m_shownByPress = false;
    // Never consumes the event: presses go on to the header and the view.
    return QDialog::eventFilter(watched, event);
}

void Taleek::chooseRow(int gridRow)
{
    // An empty table means the row holds no comment (the titles or past the end): Delete is turned
    // off and nothing else changes.
    const QString table = cell(gridRow, kTableColumn);
    if (table.isEmpty()) {
        Command2->setEnabled(false);
        return;
    }
    sel_table = table;
    sel_comment = cell(gridRow, 2);
    sel_idcom = cell(gridRow, kIdColumn).toLongLong();
    sel_ref = cell(gridRow, 3);
    // Marks the row only when it is not already selected, so a choice from a selection change does
    // not reset it.
    if (!Flexg->selectionModel()->isRowSelected(gridRow - FirstCommentRow, {}))
        markRow(gridRow - FirstCommentRow);

    hadith1->hide();
    try {
        const core::comments::CommentedRecord r =
            core::comments::readCommentedRecord(m_library.db_books.get(), sel_table, sel_idcom);
        showRichText(hadith1, core::comments::commentedRecordPane(r));
    } catch (const db::Error &e) {
        // On a read failure the pane is emptied and the failure shown, but the comment still loads
        // below.
        hadith1->clear();
        ui::showFailure(this, core::host::failureOf(QStringLiteral("تعذرت قراءة النص"),
                                                    platform::programFile(QStringLiteral("zumrek.dll")), e));
    }
    hadith1->show();

    hadith2->hide();
    text::RichText heading(QStringLiteral("نص التعليق"));
    heading.setColour(0, heading.size(), text::colours::Blue);
    showRichText(hadith3, heading);
    QTextCursor all(hadith3->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignCenter);
    // showRichText aligns paragraphs to the right; the heading is centred afterwards, overriding
    // that.
    all.mergeBlockFormat(centred);
    // The comment pane becomes editable only once a comment is chosen.
    hadith2->setReadOnly(false);
    hadith2->setPlainText(sel_comment);
    hadith2->moveCursor(QTextCursor::Start);
    hadith2->show();

    // Save goes off after setPlainText turned it on: nothing has been typed yet.
    Command3->setEnabled(false);
    Command2->setEnabled(true);
}

void Taleek::showFull()
{
    if (sel_table.isEmpty()) {
        ui::info(this, kNoCommentChosen, QStringLiteral("لا يوجد نص معروض"), ui::Icon::Information);
        return;
    }
    // Only the signal is sent; whoever is connected opens the reader on the chosen record.
    Q_EMIT readerRequested(sel_table, sel_ref, sel_idcom);
}

void Taleek::reportWriteError(const QString &what, const db::Error &e)
{
    ui::showFailure(this, core::host::failureOf(what, platform::programFile(QStringLiteral("comm.mdb")), e));
}

void Taleek::deleteComment()
{
    // A comment no longer in the store ends the delete silently, before any question is asked.
    if (sel_table.isEmpty())
        return;
    try {
        if (!store().find(sel_table, sel_idcom))
            return;
    } catch (const db::Error &e) {
        reportWriteError(QStringLiteral("لم يحذف التعليق"), e);
        return;
    }
    if (!ui::askYesNo(this, QStringLiteral("هل أنت متأكد من حذف التعليق الحالي ؟"),
                      QStringLiteral("حذف تعليق"), ui::Icon::Question))
        return;
    try {
        store().remove(sel_table, sel_idcom);
    } catch (const db::Error &e) {
        reportWriteError(QStringLiteral("لم يحذف التعليق"), e);
        return;
    }
    hadith1->clear();
    hadith3->clear();
    hadith2->clear();
    hadith2->setReadOnly(true); // no comment to type into until another is chosen
    try {
        // The grid is rebuilt after a delete, with no row marked; a failure to read it is reported
        // but the panes stay cleared.
        FIll_flex();
    } catch (const db::Error &e) {
        reportWriteError(QStringLiteral("تعذرت قراءة التعليقات"), e);
    }
    Command2->setEnabled(false);
    Command3->setEnabled(false);
}

void Taleek::saveComment()
{
    if (sel_table.isEmpty())
        return;
    const QString typed = hadith2->toPlainText();
    // A blank text is refused with a message and nothing is written; the code still goes on below
    // to turn Save off, rebuild the grid and mark the chosen row again.
    if (text::trimBlanks(typed).isEmpty()) {
        ui::info(this, QStringLiteral("لا يمكن أن يكون التعليق خاليا ، يمكنك حذف التعليق بالكلية"),
                 QStringLiteral("تعليق خال"), ui::Icon::Critical);
    } else {
        try {
            store().change(sel_table, sel_idcom, typed);
        } catch (const db::Error &e) {
            // The typed text stays in its pane, and Save stays on for another try.
            reportWriteError(QStringLiteral("لم يحفظ التعليق"), e);
            return;
        }
    }
    Command3->setEnabled(false);
    try {
        FIll_flex();
    } catch (const db::Error &e) {
        reportWriteError(QStringLiteral("تعذرت قراءة التعليقات"), e);
        return;
    }
    // The rebuild lost the selection; the row is found again by table and id, not by position.
    selectComment(sel_table, sel_idcom);
}

void Taleek::markRow(int row)
{
    // Through the selection model: the view's selectRow finds no column to
    // select where the columns do not fill a right-to-left grid.
    const QModelIndex index = m_grid->index(row, 1);
    // The flag keeps the selection handler from calling chooseRow again, which itself calls
    // markRow.
    m_filling = true;
    Flexg->selectionModel()->setCurrentIndex(index,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_filling = false;
    Flexg->scrollTo(index);
}

void Taleek::selectComment(const QString &table, qint64 id)
{
    // The chosen comment keeps its row marked after the grid is rebuilt.
    for (int row = 0; row < m_grid->comments(); ++row) {
        // Matches the id exactly and the table name case-insensitively; the first matching row is
        // marked, and none if the comment is gone.
        if (m_grid->text(row, kIdColumn) == QString::number(id) &&
            m_grid->text(row, kTableColumn).compare(table, Qt::CaseInsensitive) == 0) {
            markRow(row);
            return;
        }
    }
}

} // namespace reader
