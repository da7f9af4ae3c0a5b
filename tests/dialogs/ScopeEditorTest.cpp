/*
 * Drives the scope editor MAGAL against the sample library of a temporary program folder. List1
 * holds the library's books and List2 the scope being built; List3 holds the user's saved scopes
 * and List4 the books of the chosen one. Buttons move books and add or remove them, and the
 * toolbar actions isave and idel save or delete a scope. Every dialog goes through ui::PromptHook,
 * which records messages and hands out queued names and answers. The stored() snapshot, taken
 * before and after an action, proves that a refusal or failure wrote nothing to the scope
 * database. SetUp opens the database once, and each open() builds a fresh editor over it.
 */
#include "core/books/Library.h"
#include "core/dialogs/ScopeStore.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "db/Workspace.h"
#include "dialogs/MAGAL.h"
#include "support/FakeFrame.h"
#include "support/TempProgramFolder.h"
#include "support/Tooltips.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;
using dialogs::MAGAL;
using ui::Icon;

namespace {

// Message texts are compared verbatim, trailing blanks included, so any change to the editor's
// wording must be copied here.
const QString kNoScope = u"لم يتم اختيار مجال ، الرجاء تحديد مجال "_s;
const QString kFailure = u"هناك خطأ في اسم المجال ، أو استعمال خاطيء للبرنامج ، لا يمكن الاستمرار"_s;
const QString kTaken = u"هناك مجال موجود سابقا بهذا الاسم ، لا يمكن تسجيل مجالين بنفس الاسم"_s;
const QString kLastBook =
    u"لا يمكن أن يكون المجال غير محتو على أي كتاب ، يمكنك حذف كل المجال عن طريق استخدام زر : حذف بالأسفل"_s;

QStringList items(const QListWidget *list)
{
    // Row texts in display order, so tests check order as well as content.
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Chooses these rows as a user's clicks would (nothing else stays chosen).
void choose(QListWidget *list, const std::vector<int> &rows)
{
    // Clearing first keeps a selection left by an earlier step from being moved as well.
    list->clearSelection();
    for (int r : rows)
        list->item(r)->setSelected(true);
}

void press(QWidget *w, int key)
{
    // Press and release are delivered synchronously to the widget itself, so no event loop has to
    // run.
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

// The editor on the sample library of a fresh program folder, with the
// scope database opened as a search dialog opens it.
class ScopeEditorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The database must be open before load_magal. books is read once here, before any editor
        // exists, and serves as the expected content of List1.
        library.open_database();
        books = library.load_magal().books;
    }

    MAGAL &open()
    {
        // Each call replaces the previous editor, so every loop case starts from a freshly loaded
        // one. A failed openEditor is recorded, but the editor is still returned.
        editor = std::make_unique<MAGAL>(library, frame);
        EXPECT_TRUE(editor->openEditor());
        return *editor;
    }
    // A scope written straight into the file, as an earlier session left it.
    void addScope(const QString &name, const QStringList &tables)
    {
        // Goes through ScopeStore rather than the editor, so the scope exists before open() lists
        // it.
        core::dialogs::ScopeStore(library.db_magal).create(name, tables);
    }
    void trigger(const QString &key)
    {
        // Actions are found by object name. A failed ASSERT here leaves only this helper; the
        // calling test carries on.
        auto *a = editor->findChild<QAction *>(key);
        ASSERT_TRUE(a) << key.toStdString();
        a->trigger();
    }
    // The rows of a table of magal.mdb, and the user's rows of main.
    QStringList rows(const QString &table) const
    {
        QStringList out;
        // Scope table names are user-chosen and may hold Arabic letters and underscores, hence the
        // quoting. Ordering by rowid gives the tests a stable row order to compare.
        db::Statement st(*library.db_magal,
                         u"SELECT name FROM "_s + db::quoteIdentifier(table) + u" ORDER BY rowid"_s);
        while (st.step())
            out << st.text(0);
        return out;
    }
    QStringList userRows() const
    {
        QStringList out;
        // Ids of 9 and below belong to the built-in scopes and are left out.
        db::Statement st(*library.db_magal, u"SELECT main, tablee FROM main WHERE id > 9 ORDER BY id"_s);
        while (st.step())
            out << st.text(0) + u'|' + st.text(1);
        return out;
    }
    QString stored() const
    {
        // Snapshot of all a change can touch: the list of tables, the user's rows of main, and the
        // names in every other table except sub and temp. Two equal snapshots mean nothing was
        // written.
        QStringList out = library.db_magal->tables() + userRows();
        for (const QString &t : library.db_magal->tables()) {
            if (t != u"main" && t != u"sub" && t != u"temp")
                out << t + u':' + rows(t).join(u',');
        }
        return out.join(u'\n');
    }
    void expectMessage(const QString &text, const QString &title, Icon icon)
    {
        // Exactly one prompt must have been shown; a second one would be an unexpected extra
        // message.
        ASSERT_EQ(prompts.messages().size(), 1u);
        const ui::Message &m = prompts.messages().front();
        EXPECT_EQ(m.text, text);
        EXPECT_EQ(m.title, title);
        EXPECT_EQ(m.icon, icon);
        EXPECT_TRUE(m.rightToLeft);
    }

    TempProgramFolder folder;
    // Records each message and answers input and question prompts from its queues instead of
    // showing dialogs.
    ui::PromptHook prompts;
    core::books::Library library;
    FakeFrame frame;
    QStringList books; // the display names of sub, in order
    // Kept in the fixture so helpers such as trigger() can search it; open() replaces it.
    std::unique_ptr<MAGAL> editor;
};

} // namespace

TEST_F(ScopeEditorTest, OpensWithTheBooksAndOnlyTheUsersScopes)
{
    addScope(u"كتب مختارة"_s, {u"adab_m"_s});
    MAGAL &e = open();
    EXPECT_EQ(e.objectName(), u"MAGAL"_s);
    EXPECT_EQ(e.windowTitle(), u"بناء وحذف مجال للبحث"_s);
    EXPECT_EQ(items(e.List1), books);
    // At least seven books, so the other tests can index rows of the library list.
    EXPECT_GE(books.size(), 7);
    EXPECT_TRUE(items(e.List2).isEmpty());
    EXPECT_EQ(items(e.List3), QStringList{u"كتب مختارة"_s}); // not the nine built-in scopes
    EXPECT_TRUE(items(e.List4).isEmpty());
    EXPECT_TRUE(e.List3->selectedItems().isEmpty());
    EXPECT_EQ(e.Label2->text(), u"مجال البحث المحدد"_s);
    EXPECT_EQ(e.Label4->text(), u"المجال المختار يحوي الكتب التالية"_s);
    EXPECT_TRUE(prompts.messages().empty());

    e.show();
    struct Tip
    {
        QPushButton *button;
        QString caption;
        QString tooltip;
    };
    const std::vector<Tip> tips = {
        {e.A_one, u">"_s, u"إضافة الكتب المحددة"_s},
        {e.A_ALL, u">>"_s, u"إضافة جميع الكتب"_s},
        {e.M_one, u"<"_s, u"حذف الكتب المحددة"_s},
        {e.M_ALL, u"<<"_s, u"حذف جميع الكتب"_s},
        {e.Command3, u"+"_s, u"إضافة كتب للمجال الحالي"_s},
        {e.Command2, u"-"_s, u"حذف كتب من المجال الحالي"_s},
    };
    for (const Tip &t : tips) {
        SCOPED_TRACE(t.caption.toStdString());
        EXPECT_EQ(t.button->text(), t.caption);
        EXPECT_EQ(shownTooltip(t.button), t.tooltip);
    }
    // Toolbar actions are looked up by key and mapped to the button the toolbar made for them,
    // because caption and tooltip are read from that widget.
    const auto toolButton = [&](QToolBar *bar, const QString &key) -> QWidget * {
        auto *a = bar->findChild<QAction *>(key);
        EXPECT_TRUE(a) << key.toStdString();
        return a ? bar->widgetForAction(a) : nullptr;
    };
    QWidget *save = toolButton(e.Toolbar5, u"isave"_s);
    QWidget *remove = toolButton(e.Toolbar1, u"idel"_s);
    ASSERT_TRUE(save && remove);
    EXPECT_EQ(qobject_cast<QToolButton *>(save)->text(), u"حفظ"_s);
    EXPECT_EQ(qobject_cast<QToolButton *>(remove)->text(), u"حذف"_s);
    EXPECT_EQ(shownTooltip(save), QString());
    EXPECT_EQ(shownTooltip(remove), u"حذف المجال المحدد"_s);
    // The library on the right, the scope being built on the left.
    EXPECT_GT(e.List1->x(), e.List2->x());
    EXPECT_GT(e.List3->x(), e.List4->x());
}

// The lists' rows are as tall as their Arabic text; the titles stand on the right.
TEST_F(ScopeEditorTest, ListsAndTheirTitlesReadFromTheRight)
{
    MAGAL &e = open();
    e.show();
    for (QListWidget *list : {e.List1, e.List2, e.List3, e.List4}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->addItem(u"أإآ الأولى"_s);
        // The expected minimum height is one laid-out line of the same text in the list's font,
        // plus 4.
        QTextLayout natural(u"أإآ الأولى"_s, list->font());
        natural.beginLayout();
        const qreal textHeight = natural.createLine().height();
        natural.endLayout();
        EXPECT_GE(list->visualItemRect(list->item(list->count() - 1)).height(), textHeight + 4);
    }
    for (QLabel *label : {e.Label1, e.Label2, e.Label3, e.Label4}) {
        SCOPED_TRACE(label->text().toStdString());
        // visualAlignment resolves leading and trailing against the label's direction, so
        // AlignRight is the side the text really shows on.
        EXPECT_TRUE(QStyle::visualAlignment(label->layoutDirection(), label->alignment()) & Qt::AlignRight);
    }
}

TEST_F(ScopeEditorTest, BooksMoveBetweenTheLibraryAndTheScopeBeingBuilt)
{
    MAGAL &e = open();
    ASSERT_GE(books.size(), 6);
    const QStringList &b = books;
    struct Step
    {
        const char *what;
        // Pointers to members let one table name which list and which button of the editor each
        // step uses.
        QListWidget *MAGAL::*list;
        std::vector<int> chosen;
        QPushButton *MAGAL::*button;
        QStringList list1;
        QStringList list2;
    };
    const QStringList rest = b.mid(4);
    // Worked trace: after the first step List1 is b[2], b[3], b[4] and so on. Its rows 0 and 2 are
    // then b[2] and b[4], which are appended after b[0] and b[1]. A book moved back, or a whole
    // list moved, is appended at the end of the other list, never sorted in.
    const std::vector<Step> steps = {
        {"the first and second", &MAGAL::List1, {0, 1}, &MAGAL::A_one, b.mid(2), {b[0], b[1]}},
        {"two apart, appended in list order",
         &MAGAL::List1,
         {0, 2},
         &MAGAL::A_one,
         QStringList{b[3]} + b.mid(5),
         {b[0], b[1], b[2], b[4]}},
        {"nothing chosen",
         &MAGAL::List1,
         {},
         &MAGAL::A_one,
         QStringList{b[3]} + b.mid(5),
         {b[0], b[1], b[2], b[4]}},
        {"one back, to the end, not sorted in",
         &MAGAL::List2,
         {0},
         &MAGAL::M_one,
         QStringList{b[3]} + b.mid(5) + QStringList{b[0]},
         {b[1], b[2], b[4]}},
        {"all to the scope",
         &MAGAL::List1,
         {},
         &MAGAL::A_ALL,
         {},
         QStringList{b[1], b[2], b[4], b[3]} + b.mid(5) + QStringList{b[0]}},
        {"all back",
         &MAGAL::List2,
         {},
         &MAGAL::M_ALL,
         QStringList{b[1], b[2], b[4], b[3]} + b.mid(5) + QStringList{b[0]},
         {}},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        // e.*s.list reaches this editor's member named by the step.
        choose(e.*s.list, s.chosen);
        (e.*s.button)->click();
        EXPECT_EQ(items(e.List1), s.list1);
        EXPECT_EQ(items(e.List2), s.list2);
        // Every move leaves no selection in either list, so the next step starts clean.
        EXPECT_TRUE(e.List1->selectedItems().isEmpty());
        EXPECT_TRUE(e.List2->selectedItems().isEmpty());
    }
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(ScopeEditorTest, RefusalsChangeNothing)
{
    addScope(u"مجال واحد"_s, {u"bukhari_s"_s});
    struct Case
    {
        const char *what;
        std::function<void(MAGAL &)> act;
        QString text; // empty: no message at all
        QString title;
        Icon icon;
    };
    const auto toScope = [](MAGAL &e, int book) {
        choose(e.List1, {book});
        e.A_one->click();
    };
    // The library row of the book whose table the stored scope already holds.
    const auto bukhari = [this] { return static_cast<int>(books.indexOf(u"مختصر البخاري"_s)); };
    const auto chooseScope = [](MAGAL &e) { choose(e.List3, {0}); };
    // Puts the first book into List2, queues the answer to the name prompt (nullopt stands for a
    // cancel), then triggers save.
    const auto save = [this, toScope](MAGAL &e, std::optional<QString> name) {
        toScope(e, 0);
        prompts.queueInput(std::move(name));
        trigger(u"isave"_s);
    };
    // A name equal to an existing scope or to a built-in table gets the taken-name message. A name
    // that differs from a built-in table only in case gets the failure message instead.
    const std::vector<Case> cases = {
        {"save: no book", [&](MAGAL &) { trigger(u"isave"_s); }, u"ليس هناك مجال من الكتب"_s, u"خطأ"_s,
         Icon::Critical},
        {"save: cancelled", [&](MAGAL &e) { save(e, std::nullopt); }, {}, {}, Icon::None},
        {"save: empty name", [&](MAGAL &e) { save(e, QString()); }, {}, {}, Icon::None},
        {"save: a scope's name", [&](MAGAL &e) { save(e, u"مجال واحد"_s); }, kTaken, u"خطأ"_s,
         Icon::Critical},
        {"save: a built-in table", [&](MAGAL &e) { save(e, u"sahihain"_s); }, kTaken, u"خطأ"_s,
         Icon::Critical},
        {"save: case only", [&](MAGAL &e) { save(e, u"Sahihain"_s); }, kFailure, u"خطأ"_s, Icon::Critical},
        {"save: a quote", [&](MAGAL &e) { save(e, u"مجال'ي"_s); }, kFailure, u"خطأ"_s, Icon::Critical},
        {"save: blanks only", [&](MAGAL &e) { save(e, u"  "_s); }, kFailure, u"خطأ"_s, Icon::Critical},
        {"add: no scope",
         [&](MAGAL &e) {
             toScope(e, 0);
             e.Command3->click();
         },
         kNoScope, u"حدد مجالا"_s, Icon::Information},
        {"add: no book",
         [&](MAGAL &e) {
             chooseScope(e);
             e.Command3->click();
         },
         u"ليس هناك كتب مختارة لإضافتها ، الرجاء اختيار كتب من قائمة كتب البرنامج ، ثم إضافتها في مجال بحث محدد"_s,
         u"حدد كتبا"_s, Icon::Information},
        {"add: a book in the scope",
         [&](MAGAL &e) {
             // The book already in the stored scope is put in List2 and the scope is chosen, so
             // "+" finds a duplicate.
             toScope(e, bukhari()), chooseScope(e);
             e.Command3->click();
         },
         u"بعض الكتب المختارة موجودة فعلا ضمن المجال المحدد ، الرجاء تحديد كتب غير موجودة في المجال"_s,
         u"حدد كتبا غير موجودة"_s, Icon::Information},
        {"remove: no scope", [&](MAGAL &e) { e.Command2->click(); }, kNoScope, u"حدد مجالا"_s,
         Icon::Information},
        {"remove: a current book that is not chosen",
         [&](MAGAL &e) {
             chooseScope(e);
             // NoUpdate makes row 0 current without selecting it. The editor goes by selection, so
             // the remove is refused.
             e.List4->setCurrentRow(0, QItemSelectionModel::NoUpdate);
             e.Command2->click();
         },
         u"الرجاء اختيار كتاب من المجال لحذفه"_s, u"حدد كتابا"_s, Icon::Information},
        {"remove: the last book",
         [&](MAGAL &e) {
             // The stored scope holds only one book, so removing it is refused with kLastBook.
             chooseScope(e);
             choose(e.List4, {0});
             e.Command2->click();
         },
         kLastBook, u"خطأ"_s, Icon::Critical},
        {"delete: no scope", [&](MAGAL &) { trigger(u"idel"_s); }, kNoScope, u"حدد مجالا"_s,
         Icon::Information},
        {"save: the database fails at its last step",
         [&](MAGAL &e) {
             // The trigger aborts the insert into main, the save's last step. The unchanged
             // snapshot then shows that nothing written earlier in the save remained. The trigger
             // is dropped afterwards so the database is left as it was.
             library.db_magal->exec(
                 u"CREATE TRIGGER fail BEFORE INSERT ON main BEGIN SELECT RAISE(ABORT, 'injected'); END"_s);
             save(e, u"جديد"_s);
             library.db_magal->exec(u"DROP TRIGGER fail"_s);
         },
         kFailure, u"خطأ"_s, Icon::Critical},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        prompts.clear();
        // Prompts are cleared and the editor rebuilt for each case, but the database is shared, so
        // the snapshot around act() isolates the case's own effect.
        MAGAL &e = open();
        const QString before = stored();
        c.act(e);
        EXPECT_EQ(stored(), before);
        // A name is asked before it is refused; a cancelled or empty answer ends without a message.
        std::vector<ui::Message> shown = prompts.messages();
        if (!shown.empty() && shown.front().kind == ui::PromptKind::Input) {
            EXPECT_EQ(shown.front().text, u"أدخل اسم المجال الجديد"_s);
            EXPECT_EQ(shown.front().title, u"إدخال مجال"_s);
            shown.erase(shown.begin());
        }
        // An empty expected text means the action must end without any message.
        if (c.text.isEmpty()) {
            EXPECT_TRUE(shown.empty());
            continue;
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.front().text, c.text);
        EXPECT_EQ(shown.front().title, c.title);
        EXPECT_EQ(shown.front().icon, c.icon);
        EXPECT_TRUE(shown.front().rightToLeft);
    }
}

TEST_F(ScopeEditorTest, DeleteAnsweredNoRebuildsTheListOnly)
{
    addScope(u"باق"_s, {u"adab_m"_s, u"quran"_s});
    MAGAL &e = open();
    choose(e.List3, {0});
    EXPECT_EQ(items(e.List4).size(), 2);
    const QString before = stored();
    // Answering No leaves the stored data alone, yet List3 is still reloaded: its selection is
    // lost and List4 empties.
    prompts.queueAnswer(ui::Answer::No);
    trigger(u"idel"_s);
    expectMessage(u"هل أنت متأكد من حذف المجال ؟"_s, u"تأكيد الحذف"_s, Icon::Question);
    EXPECT_EQ(prompts.messages().front().buttons, ui::Buttons::YesNo);
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(items(e.List3), QStringList{u"باق"_s});
    EXPECT_TRUE(e.List3->selectedItems().isEmpty());
    EXPECT_TRUE(items(e.List4).isEmpty());
}

TEST_F(ScopeEditorTest, Lifecycle)
{
    MAGAL &e = open();
    const QString bukhari = u"مختصر البخاري"_s;
    const QString muslim = u"مختصر مسلم"_s;
    const QString adab = u"الأدب المفرد"_s;
    // Muslim is selected before Bukhari, but books move in List1 order, which is why the stored
    // rows read bukhari_s then muslim_s.
    choose(e.List1, {static_cast<int>(books.indexOf(muslim)), static_cast<int>(books.indexOf(bukhari))});
    e.A_one->click();
    const QStringList two = items(e.List2);

    // Saved under a name with blanks: the table takes underscores, the list the name.
    prompts.queueInput(u"الصحيحان معا"_s);
    trigger(u"isave"_s);
    // Two prompts in order: the name input, then the success message.
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[1].text, u"تم الحفظ بنجاح"_s);
    EXPECT_EQ(prompts.messages()[1].title, u"نجاح"_s);
    EXPECT_EQ(prompts.messages()[1].icon, Icon::Information);
    EXPECT_EQ(userRows(), QStringList{u"الصحيحان معا|الصحيحان_معا"_s});
    EXPECT_EQ(rows(u"الصحيحان_معا"_s), (QStringList{u"bukhari_s"_s, u"muslim_s"_s}));
    EXPECT_EQ(items(e.List3), QStringList{u"الصحيحان معا"_s});
    EXPECT_EQ(items(e.List2), two); // kept for another scope
    // A second scope from the same books.
    prompts.clear();
    prompts.queueInput(u"نسخة"_s);
    trigger(u"isave"_s);
    EXPECT_EQ(items(e.List3), (QStringList{u"الصحيحان معا"_s, u"نسخة"_s}));
    // Same rows as the first scope, because List2 was kept after that save.
    EXPECT_EQ(rows(u"نسخة"_s), rows(u"الصحيحان_معا"_s));

    // Chosen from the keyboard: its books show.
    e.List3->setFocus();
    press(e.List3, Qt::Key_Down);
    if (e.List3->selectedItems().isEmpty()) // the first key may only make the first row current
        press(e.List3, Qt::Key_Up);
    // Exactly one scope selected, and List4 shows its two books.
    ASSERT_EQ(e.List3->selectedItems().size(), 1);
    EXPECT_EQ(items(e.List4), two);

    // "+": a book of the scope is refused; a new one is added and List2 empties into List1.
    prompts.clear();
    // Choosing row 0 shows the first scope. Its books are still in List2, so "+" is refused with a
    // single message.
    e.List3->setCurrentRow(0);
    e.Command3->click();
    EXPECT_EQ(prompts.messages().size(), 1u);
    // M_ALL returns both books to List1, so that only adab is in List2 for the next add.
    e.M_ALL->click();
    choose(e.List1, {static_cast<int>(items(e.List1).indexOf(adab))});
    e.A_one->click();
    prompts.clear();
    e.List3->setCurrentRow(0);
    e.Command3->click();
    // A successful add shows no message, clears the selection and empties List4, so each later
    // step chooses row 0 again before reading List4.
    EXPECT_TRUE(prompts.messages().empty());
    EXPECT_EQ(rows(u"الصحيحان_معا"_s), (QStringList{u"bukhari_s"_s, u"muslim_s"_s, u"adab_m"_s}));
    EXPECT_TRUE(items(e.List2).isEmpty());
    EXPECT_EQ(items(e.List1).size(), books.size());
    EXPECT_EQ(items(e.List1).last(), adab); // appended, not sorted in
    EXPECT_TRUE(e.List3->selectedItems().isEmpty());
    EXPECT_TRUE(items(e.List4).isEmpty());

    // "-": the chosen book goes, down to the last one.
    e.List3->setCurrentRow(0);
    EXPECT_EQ(items(e.List4), (QStringList{bukhari, muslim, adab}));
    choose(e.List4, {1});
    e.Command2->click();
    EXPECT_EQ(rows(u"الصحيحان_معا"_s), (QStringList{u"bukhari_s"_s, u"adab_m"_s}));
    EXPECT_TRUE(items(e.List4).isEmpty());
    // Bukhari is removed next, leaving adab alone. Removing it is refused, and it stays stored.
    e.List3->setCurrentRow(0);
    choose(e.List4, {0});
    e.Command2->click();
    e.List3->setCurrentRow(0);
    EXPECT_EQ(items(e.List4), QStringList{adab});
    choose(e.List4, {0});
    e.Command2->click();
    EXPECT_EQ(prompts.messages().back().text, kLastBook);
    EXPECT_EQ(rows(u"الصحيحان_معا"_s), QStringList{u"adab_m"_s});

    // Delete: the row and the table go; the other scope stays.
    prompts.clear();
    e.List3->setCurrentRow(0);
    // Yes confirms the delete: the scope's table is dropped and only its own row of main goes.
    prompts.queueAnswer(ui::Answer::Yes);
    trigger(u"idel"_s);
    EXPECT_FALSE(library.db_magal->tableExists(u"الصحيحان_معا"_s));
    EXPECT_EQ(userRows(), QStringList{u"نسخة|نسخة"_s});
    EXPECT_EQ(items(e.List3), QStringList{u"نسخة"_s});
    EXPECT_TRUE(items(e.List4).isEmpty());
}

TEST_F(ScopeEditorTest, EscapeCloses)
{
    MAGAL &e = open();
    e.show();
    ASSERT_TRUE(e.isVisible());
    press(&e, Qt::Key_Escape);
    // Escape hides the dialog; isHidden is checked, not destruction.
    EXPECT_TRUE(e.isHidden());
}

// A scope file that cannot be written: every change is refused with one
// message that names the file, says it could not be written and gives the
// error's number; nothing changes.
TEST_F(ScopeEditorTest, AReadOnlyScopeFileIsNamedOnEveryChange)
{
    addScope(u"مجال واحد"_s, {u"bukhari_s"_s, u"adab_m"_s});
    const QString path = library.db_magal->path();
    // The same file is reopened with the third argument true. Every write the cases attempt is
    // expected to fail.
    library.db_magal = db::Database::open(path, core::books::secret(u"magal"_s), true);
    // The expected part after each case's own text: the bare file name, error number 3027 and a
    // newline. Only the start of the message is compared, so further detail may follow.
    const QString cannotWrite = u" ، تعذرت الكتابة في الملف : magal.mdb\nرقم الخطأ : 3027\n"_s;
    const struct
    {
        const char *why;
        std::function<void(MAGAL &)> act;
        QString what;
    } cases[] = {
        {"save",
         [&](MAGAL &e) {
             choose(e.List1, {0});
             e.A_one->click();
             prompts.queueInput(u"جديد"_s);
             trigger(u"isave"_s);
         },
         u"لم يحفظ المجال"_s},
        {"+",
         [&](MAGAL &e) {
             // A book the scope lacks is added, so "+" passes its own checks and fails only at the
             // write.
             choose(e.List1, {static_cast<int>(items(e.List1).indexOf(u"مختصر مسلم"_s))});
             e.A_one->click();
             choose(e.List3, {0});
             e.Command3->click();
         },
         u"لم تضف الكتب إلى المجال"_s},
        {"-",
         [&](MAGAL &e) {
             // The scope holds two books, so removing one passes the last-book check and reaches
             // the write.
             choose(e.List3, {0});
             choose(e.List4, {0});
             e.Command2->click();
         },
         u"لم يحذف الكتاب من المجال"_s},
        {"delete",
         [&](MAGAL &e) {
             choose(e.List3, {0});
             prompts.queueAnswer(ui::Answer::Yes);
             trigger(u"idel"_s);
         },
         u"لم يحذف المجال"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompts.clear();
        MAGAL &e = open();
        const QString before = stored();
        c.act(e);
        EXPECT_EQ(stored(), before);
        ASSERT_FALSE(prompts.messages().empty());
        const ui::Message &m = prompts.messages().back();
        EXPECT_TRUE(m.text.startsWith(c.what + cannotWrite)) << m.text.toStdString();
        // The message gives the file's bare name, never its full path.
        EXPECT_FALSE(m.text.contains(QDir::toNativeSeparators(path)));
        EXPECT_EQ(m.title, u"خطأ"_s);
        EXPECT_EQ(m.icon, Icon::Critical);
        EXPECT_TRUE(m.rightToLeft);
        EXPECT_EQ(items(e.List3), QStringList{u"مجال واحد"_s}); // listed as before
    }
}

// A damaged scope file is named when the editor opens, which then does not show.
TEST_F(ScopeEditorTest, ADamagedScopeFileIsNamed)
{
    const QString path = library.db_magal->path();
    const struct
    {
        const char *why;
        std::function<void()> damage;
        QString detail;
    } cases[] = {
        {"an empty file",
         [&] {
             QFile f(path);
             // Truncating to zero bytes gives the empty-file case.
             ASSERT_TRUE(f.resize(0));
         },
         u"The file 'magal.mdb' is damaged: it is empty."_s},
        {"no table sub", [&] { library.db_magal->exec(u"DROP TABLE sub"_s); },
         u"The file 'magal.mdb' is damaged: it has no table 'sub'."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        prompts.clear();
        c.damage();
        library.db_magal.reset(); // as no search dialog opened it
        editor = std::make_unique<MAGAL>(library, frame);
        EXPECT_FALSE(editor->openEditor());
        // Error number 3049 and the case's detail follow the bare file name.
        expectMessage(u"تعذر فتح ملف المجالات : magal.mdb\nرقم الخطأ : 3049\n"_s + c.detail, u"خطأ"_s,
                      Icon::Critical);
        // A failed open leaves db_magal unset.
        EXPECT_FALSE(library.db_magal);
        // The shipped file again, for the next case.
        db::Connections::close(path);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(TempProgramFolder::stagedLibrary() + u"/magal.mdb"_s, path));
        QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        library.load_magal();
    }
}

// An exception that is not the data layer's, inside a handler, is told with
// its number; the editor goes on.
TEST_F(ScopeEditorTest, AnUnexpectedFailureIsTold)
{
    addScope(u"مجال واحد"_s, {u"bukhari_s"_s});
    MAGAL &e = open();
    choose(e.List3, {0});
    bool thrown = false;
    // std::exchange makes only the first message throw. The error report that follows is recorded
    // normally.
    prompts.onMessage = [&](const ui::Message &) {
        if (!std::exchange(thrown, true))
            throw std::runtime_error("injected");
    };
    trigger(u"idel"_s);
    // The prompt that threw is still recorded, followed by the report about the failed delete.
    ASSERT_EQ(prompts.messages().size(), 2u);
    const ui::Message &m = prompts.messages()[1];
    // The report gives the file name, error number 51 and the exception's own text.
    EXPECT_EQ(m.text, u"لم يحذف المجال : magal.mdb\nرقم الخطأ : 51\ninjected"_s);
    EXPECT_EQ(m.icon, Icon::Critical);
    // The scope is still listed after the failure.
    EXPECT_EQ(items(e.List3), QStringList{u"مجال واحد"_s});
}
