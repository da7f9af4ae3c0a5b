/*
 * Checks how the advanced, fast and near search dialogs are created, shown, switched and released
 * through windows.searchDialogs(), and how they hand work to the result windows. Many tests drive
 * nested modal loops with single-shot zero-delay timers. A timer started before a blocking show
 * fires inside that dialog's event loop, reads QApplication::activeModalWidget(), then hides or
 * clicks so the loop can return. Tests that must act partway through a search point frame.host at
 * the scripted host and use its onYield callback, which gets a yield count; they act at count 1.
 * prompts records each message shown and feeds queued answers and inputs.
 */
#include "WindowsFixture.h"

#include "support/FullDisk.h"

#include <optional>

using namespace Qt::StringLiterals;
using namespace programfiles;
using core::search::DialogKind;
using dialogs::Form3;
using dialogs::Form6;
using reader::Form1;
using namespace windowstest;

TEST_F(DialogWiringTest, OneInstanceOfEachDialogOpenedAtFirstUse)
{
    // Each kind starts absent: existingDialog returns null until the first dialog() call. That
    // call creates the dialog hidden, with Combo1 already holding nine entries. Later calls return
    // the same pointer.
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near}) {
        SCOPED_TRACE(core::search::dialogName(kind).toStdString());
        EXPECT_EQ(windows.searchDialogs().existingDialog(kind), nullptr);
        dialogs::SearchDialog *d = windows.searchDialogs().dialog(kind);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->kind(), kind);
        EXPECT_EQ(d->Combo1->count(), 9); // opened: its lists are filled
        EXPECT_TRUE(d->isHidden());
        EXPECT_EQ(windows.searchDialogs().dialog(kind), d);
        EXPECT_EQ(windows.searchDialogs().existingDialog(kind), d);
    }
    // None has no dialog, so dialog() returns null for it instead of creating one.
    EXPECT_EQ(windows.searchDialogs().dialog(DialogKind::None), nullptr);
    // Opening the three dialogs must not show any message.
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(DialogWiringTest, SwitchShowsTheNextDialog)
{
    // The switch cycles Advanced to Fast to Near and back to Advanced.
    const std::vector<std::pair<DialogKind, DialogKind>> cases = {
        {DialogKind::Advanced, DialogKind::Fast},
        {DialogKind::Fast, DialogKind::Near},
        {DialogKind::Near, DialogKind::Advanced},
    };
    for (const auto &[kind, next] : cases) {
        SCOPED_TRACE(core::search::dialogName(kind).toStdString());
        std::vector<QWidget *> shown;
        // inner fires inside the modal loop of the dialog the switch opens. It records that dialog
        // and hides it so that loop returns.
        QTimer inner;
        inner.setSingleShot(true);
        QObject::connect(&inner, &QTimer::timeout, [&shown] {
            shown.push_back(QApplication::activeModalWidget());
            if (shown.back())
                shown.back()->hide();
        });
        // outer fires first, inside the modal loop of showDialog(kind). It records that dialog,
        // arms inner, then clicks fas, which is expected to show the next dialog modally.
        QTimer outer;
        outer.setSingleShot(true);
        QObject::connect(&outer, &QTimer::timeout, [&] {
            shown.push_back(QApplication::activeModalWidget());
            // inner is armed before the click because the click blocks inside the next dialog's
            // loop. Armed after it, inner could fire only once that loop had already ended.
            inner.start(0);
            windows.searchDialogs().existingDialog(kind)->fas->click();
        });
        outer.start(0);
        // Returns only after both timers have run and both dialogs are hidden.
        windows.searchDialogs().showDialog(kind);
        // There must be exactly two records: the first dialog, then the next one. A null in either
        // slot means no modal widget was active when that timer fired.
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_EQ(shown[0], windows.searchDialogs().existingDialog(kind));
        EXPECT_EQ(shown[1], windows.searchDialogs().existingDialog(next));
        EXPECT_TRUE(windows.searchDialogs().existingDialog(kind)->isHidden());
        EXPECT_TRUE(windows.searchDialogs().existingDialog(next)->isHidden());
    }
}

TEST_F(DialogWiringTest, SearchButtonsShowTheChosenDialog)
{
    // An empty stored form falls back to the advanced dialog. form6, form7 and form3 map to fast,
    // near and advanced.
    const std::vector<std::pair<QString, DialogKind>> cases = {
        {QString(), DialogKind::Advanced}, // none chosen yet
        {u"form6"_s, DialogKind::Fast},
        {u"form7"_s, DialogKind::Near},
        {u"form3"_s, DialogKind::Advanced},
    };
    for (const auto &[form, kind] : cases) {
        SCOPED_TRACE(form.toStdString());
        windows.searchDialogs().setSearchForm(form);
        // catchModal gives back the widget seen modal while the callable runs. showSearchForm must
        // open the dialog matching the stored form.
        QWidget *shown = catchModal([this] { windows.searchDialogs().showSearchForm(); });
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown, windows.searchDialogs().existingDialog(kind));
    }

    // The reader's search button is such a button.
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    // The reader's search action is looked up by its object name, the text of
    // reader::keys::Search.
    QAction *search = r->findChild<QAction *>(reader::keys::Search.toString());
    ASSERT_TRUE(search);
    // The reader's button follows the same stored choice, so form7 leads to the near dialog.
    windows.searchDialogs().setSearchForm(u"form7"_s);
    EXPECT_EQ(catchModal([search] { search->trigger(); }),
              windows.searchDialogs().existingDialog(DialogKind::Near));
}

TEST_F(DialogWiringTest, HandOverWritesTheAdvancedControlsAndStartsTheSearch)
{
    // The advanced dialog's own remembered choices are applied first, then overwritten.
    ASSERT_TRUE(setIni(u"advance"_s, u"combo1"_s, u"1"_s));
    ASSERT_TRUE(setIni(u"advance"_s, u"moamel"_s, u"wa"_s));
    ASSERT_TRUE(setIni(u"advance"_s, u"noo"_s, u"la"_s));
    // These fast-dialog values are what the hand-over must copy: Combo1 index 3, Combo2 index 2,
    // Option1, and a word with spaces around it.
    auto *f6 = dialog<Form6>(DialogKind::Fast);
    ASSERT_TRUE(f6);
    f6->Combo1->setCurrentIndex(3);
    f6->Combo2->setCurrentIndex(2);
    f6->Option1->setChecked(true);
    f6->Text1->setEditText(u" عن "_s);
    f6->show();
    // The settings snapshot is compared at the end to show that the hand-over wrote nothing.
    const QByteArray before = settingsBytes();
    // This answers Yes to the single question the hand-over asks; its title is checked below.
    prompts.queueAnswer(ui::Answer::Yes);

    // Seen at the search's first yield, then the search window is closed.
    struct During
    {
        bool searching = false;
        bool advancedShown = true;
        bool fastShown = true;
        QString word1;
    } during;
    // With the scripted host, the search calls onYield instead of running an event loop, so the
    // checks run synchronously inside startSearch.
    frame.host = &scripted;
    scripted.onYield = [&](int n) {
        // Only the first yield is inspected, and only once form4 exists. Closing form4 there lets
        // startSearch return.
        if (n != 1 || !windows.form4())
            return;
        during.searching = true;
        during.advancedShown = windows.searchDialogs().existingDialog(DialogKind::Advanced)->isVisible();
        during.fastShown = f6->isVisible();
        during.word1 = windows.form4()->selection().word1;
        windows.form4()->closeWindow();
    };
    f6->startSearch();

    // Exactly one message is shown, the question answered by the queued Yes.
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"تسريع البحث"_s);
    EXPECT_TRUE(during.searching);
    EXPECT_FALSE(during.advancedShown);
    EXPECT_FALSE(during.fastShown);
    EXPECT_EQ(during.word1, u" عن "_s); // the exact word
    EXPECT_FALSE(windows.form4());      // closed, forgotten

    auto *f3 = qobject_cast<Form3 *>(windows.searchDialogs().existingDialog(DialogKind::Advanced));
    ASSERT_TRUE(f3);
    // The advanced field shows the word trimmed. The search itself ran on the untrimmed word
    // captured in during.word1.
    EXPECT_EQ(f3->txt1->currentText(), u"عن"_s);
    EXPECT_TRUE(f3->txt2->currentText().isEmpty());
    EXPECT_TRUE(f3->Option1->isChecked());
    EXPECT_TRUE(f3->Option4->isChecked());
    // Combo1 and Combo2 take the fast dialog's indices, and Combo2 is left enabled.
    EXPECT_EQ(f3->Combo1->currentIndex(), 3);
    EXPECT_TRUE(f3->Combo2->isEnabled());
    EXPECT_EQ(f3->Combo2->currentIndex(), 2);
    // The book table is the fast dialog's List2 entry at the copied index 2. The scope table is
    // temp.
    EXPECT_EQ(f3->criteria().bookTable, f6->List2.at(2));
    EXPECT_EQ(f3->criteria().scopeTable, u"temp"_s);
    // Nothing stored, nothing saved.
    EXPECT_EQ(settingsBytes(), before);
    // Neither search history gains an entry, and no fast engine window is opened by this path.
    EXPECT_TRUE(history(u"search"_s).isEmpty());
    EXPECT_TRUE(history(u"search2"_s).isEmpty());
    EXPECT_FALSE(windows.fast());
}

TEST_F(DialogWiringTest, ReleasedWhileOnTheStack)
{
    // A QPointer lets the test see the dialog's deletion without holding a dangling pointer.
    QPointer<Form3> f3 = dialog<Form3>(DialogKind::Advanced);
    ASSERT_TRUE(f3);
    f3->Combo1->setCurrentIndex(0);
    f3->txt1->setEditText(u"الصلاة"_s);
    bool aliveInside = false;
    frame.host = &scripted;
    // At the first yield, all dialogs are released while f3->startSearch is still on the stack.
    scripted.onYield = [&](int n) {
        if (n != 1)
            return;
        // The scope editor's release, reached while the dialog's start is running.
        windows.searchDialogs().releaseDialogs();
        // Pending deletions are processed right away. f3 must survive them because its own method
        // is running, yet the manager must already have forgotten it.
        flushDeletes();
        // aliveInside holds only when the object still exists and existingDialog no longer returns
        // it.
        aliveInside = !f3.isNull() && windows.searchDialogs().existingDialog(DialogKind::Advanced) == nullptr;
        if (windows.form4())
            windows.form4()->closeWindow();
    };
    f3->startSearch();
    EXPECT_TRUE(aliveInside);
    // Once startSearch has returned, the deferred deletion goes through and the QPointer becomes
    // null.
    flushDeletes();
    EXPECT_TRUE(f3.isNull());
    // The next use creates a new instance with its lists rebuilt.
    Form3 *again = dialog<Form3>(DialogKind::Advanced);
    ASSERT_NE(again, nullptr);
    // Nine entries again, the same count a first open gives.
    EXPECT_EQ(again->Combo1->count(), 9);
}

TEST_F(DialogWiringTest, ShownAgainFromInsideItsOwnStart)
{
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    ASSERT_TRUE(f3);
    f3->Combo1->setCurrentIndex(0);
    f3->txt1->setEditText(u"ققققق"_s); // found nowhere
    // Whatever happens, no loop outlives the test.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
    });
    // The guard is ten seconds. It is checked still active at the end, which shows no loop had to
    // be broken by it.
    guard.start(10000);

    // The no-result message comes just before the window brings the dialog back modally.
    bool shownInside = false;
    // again fires in the modal loop the window opens after the no-result message. It records
    // whether f3 is the modal widget, then hides it.
    QTimer again;
    again.setSingleShot(true);
    QObject::connect(&again, &QTimer::timeout, [&] {
        shownInside = f3->isVisible() && QApplication::activeModalWidget() == f3;
        f3->hide();
    });
    // Each message arms again, so it fires only after the message returns and the next loop is
    // running.
    prompts.onMessage = [&](const ui::Message &) { again.start(0); };
    QTimer start;
    start.setSingleShot(true);
    // start fires inside showDialog's modal loop, so startSearch runs while f3 itself is shown
    // modally.
    QObject::connect(&start, &QTimer::timeout, [f3] { f3->startSearch(); });
    start.start(0);
    // Returns once f3 is hidden; the re-show from inside startSearch nests within this call.
    windows.searchDialogs().showDialog(DialogKind::Advanced);
    // The hook is cleared so later messages do not start a timer that no longer exists once this
    // scope ends.
    prompts.onMessage = nullptr;

    EXPECT_TRUE(guard.isActive());
    EXPECT_TRUE(shownInside);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"  ليس هناك نتائج "_s);
    EXPECT_TRUE(f3->isHidden());
    EXPECT_EQ(f3->txt1->currentText(), u"ققققق"_s); // its criteria as they were
    EXPECT_FALSE(windows.form4());
}

TEST_F(DialogWiringTest, EngineWindowHidesTheFastAndNearDialogsAndOpensTheReader)
{
    dialogs::SearchDialog *fast = windows.searchDialogs().dialog(DialogKind::Fast);
    fast->show();
    // A direct exact search for one word over the fast dialog's first scope, with no second word
    // and NearMode::Any.
    windows.runSearch({core::search::SearchKind::Exact,
                       u"الصلاة"_s,
                       fast->List1.at(0),
                       QString(),
                       {},
                       core::search::NearMode::Any});
    // Running the engine hides the fast dialog and leaves the near dialog created but hidden. The
    // advanced dialog is never created.
    EXPECT_TRUE(fast->isHidden());
    ASSERT_TRUE(windows.searchDialogs().existingDialog(DialogKind::Near));
    EXPECT_TRUE(windows.searchDialogs().existingDialog(DialogKind::Near)->isHidden());
    EXPECT_EQ(windows.searchDialogs().existingDialog(DialogKind::Advanced), nullptr);
    EXPECT_TRUE(prompts.messages().empty());

    // "عرض كامل" on a chosen row opens a new reader at its record.
    QPointer<search::FastWindow> engine = windows.fast();
    ASSERT_TRUE(engine);
    EXPECT_EQ(frame.activeDocument(), engine);
    // Choosing row 2 fills selection() with that row's table and id, which the reader must then
    // show.
    engine->chooseRow(2);
    const QString id = engine->selection().sel_id;
    const QString table = engine->selection().sel_table;
    ASSERT_FALSE(id.isEmpty());
    engine->ui().actions.ifull->trigger();
    ASSERT_TRUE(windows.reader());
    EXPECT_EQ(windows.reader()->book_table, table);
    EXPECT_EQ(windows.reader()->ui().id->text(), id);
    EXPECT_EQ(windows.fast(), engine); // still the last engine window
}

// The start button of the fast and of the near dialog opens an engine window
// holding what the search finds: the rows the same search lists when the
// windows run it themselves.
TEST_F(DialogWiringTest, TheFastAndNearDialogsStartButtonsListTheResultsInAWindow)
{
    using core::search::NearMode;
    using core::search::SearchKind;
    // Each case fills one dialog, and names the direct request that should list the same rows plus
    // the expected engine window title.
    struct Case
    {
        DialogKind kind;
        std::function<void(dialogs::SearchDialog &)> type;
        SearchKind search;
        QString text;
        QString text2;
        QString title;
    };
    const Case cases[] = {
        {DialogKind::Fast,
         [](dialogs::SearchDialog &d) {
             // The static_cast relies on dialog(kind) returning the concrete class for that kind;
             // the near case casts to Form7 the same way.
             auto &f6 = static_cast<Form6 &>(d);
             f6.Option1->setChecked(true);
             f6.Text1->setEditText(u"الصلاة"_s);
         },
         SearchKind::Exact, u"الصلاة"_s, QString(), u"شاشة البحث السريع"_s},
        {DialogKind::Near,
         [](dialogs::SearchDialog &d) {
             auto &f7 = static_cast<dialogs::Form7 &>(d);
             f7.Option1->setChecked(true);
             f7.Text1->setText(u"رسول"_s);
             f7.Text2->setText(u"الله"_s);
         },
         SearchKind::Near, u"رسول"_s, u"الله"_s, u"شاشة البحث التقاربي"_s},
    };
    // Rows are reduced to "table:id" strings, so two windows listing the same records in the same
    // order compare equal.
    const auto rowsOf = [](search::FastWindow &w) {
        QStringList rows;
        for (int r = 0; r < w.grid().results(); ++r)
            rows << w.grid().text(r, core::search::ColumnTable) + u':' +
                        w.grid().text(r, core::search::ColumnId);
        return rows;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(core::search::dialogName(c.kind).toStdString());
        dialogs::SearchDialog *d = windows.searchDialogs().dialog(c.kind);
        ASSERT_TRUE(d);
        // Combo1 index 0 selects the first scope, the same List1.at(0) the direct run uses below.
        d->Combo1->setCurrentIndex(0);
        c.type(*d);
        d->show();
        // before and started differ only if clicking Command1 opened a new engine window.
        QPointer<search::FastWindow> before = windows.fast();
        d->Command1->click();
        QPointer<search::FastWindow> started = windows.fast();
        ASSERT_TRUE(started);
        ASSERT_NE(started, before);
        EXPECT_TRUE(d->isHidden());
        EXPECT_EQ(started->windowTitle(), c.title);
        EXPECT_EQ(started->selection().word1, c.text);
        EXPECT_TRUE(prompts.messages().empty());

        // The same search run directly opens a further window. Both must be non-empty and list
        // identical rows.
        windows.runSearch({c.search, c.text, d->List1.at(0), QString(), c.text2, NearMode::Any});
        QPointer<search::FastWindow> direct = windows.fast();
        ASSERT_TRUE(direct);
        ASSERT_NE(direct, started);
        EXPECT_GT(started->grid().results(), 0);
        EXPECT_EQ(rowsOf(*started), rowsOf(*direct));
        // Both windows are closed and deletions flushed, so the next case starts without them.
        direct->closeWindow();
        started->closeWindow();
        flushDeletes();
    }
}

TEST_F(DialogWiringTest, ARunThatListsNothingShowsItsDialogAgain)
{
    struct Case
    {
        core::search::SearchRequest request;
        DialogKind dialog;
    };
    // Both runs use the fast dialog's first scope.
    const QString scope = windows.searchDialogs().dialog(DialogKind::Fast)->List1.at(0);
    // The words are found nowhere, so each run lists nothing.
    const Case cases[] = {
        {{core::search::SearchKind::Exact, u"ققققق"_s, scope, QString(), {}, core::search::NearMode::Any},
         DialogKind::Fast},
        {{core::search::SearchKind::Near, u"ققققق"_s, scope, QString(), u"ووووو"_s,
          core::search::NearMode::Any},
         DialogKind::Near},
    };
    // Runs that yield to no event loop, so the dialog is caught only once it waits.
    frame.host = &scripted;
    for (const Case &c : cases) {
        SCOPED_TRACE(core::search::dialogName(c.dialog).toStdString());
        prompts.clear();
        // The empty run closes its window and shows modally the dialog of its own kind, which
        // catchModal reports.
        QWidget *shown = catchModal([&] { windows.runSearch(c.request); });
        EXPECT_EQ(shown, windows.searchDialogs().existingDialog(c.dialog));
        EXPECT_EQ(prompts.messages().size(), 1u);
        flushDeletes();
        // After deletions are flushed, no engine window is remembered.
        EXPECT_FALSE(windows.fast()); // the window closed itself
    }
}

TEST_F(DialogWiringTest, HideAdvancedCreatesItHiddenWhenMissing)
{
    // When missing, hideAdvanced creates the advanced dialog hidden, and creates no other dialog.
    windows.searchDialogs().hideAdvanced();
    dialogs::SearchDialog *advanced = windows.searchDialogs().existingDialog(DialogKind::Advanced);
    ASSERT_TRUE(advanced);
    EXPECT_TRUE(advanced->isHidden());
    EXPECT_EQ(windows.searchDialogs().existingDialog(DialogKind::Fast), nullptr);
    advanced->show();
    // A second call hides the shown dialog and keeps the same instance.
    windows.searchDialogs().hideAdvanced();
    EXPECT_TRUE(advanced->isHidden());
    EXPECT_EQ(windows.searchDialogs().existingDialog(DialogKind::Advanced), advanced);

    // hideFastAndNear leaves both dialogs existing and hidden; the lines below read them with no
    // null check.
    windows.searchDialogs().hideFastAndNear();
    EXPECT_TRUE(windows.searchDialogs().existingDialog(DialogKind::Fast)->isHidden());
    EXPECT_TRUE(windows.searchDialogs().existingDialog(DialogKind::Near)->isHidden());
}

TEST_F(DialogWiringTest, ASearchWithResultsEmptiesTheAdvancedTexts)
{
    auto *f3 = dialog<Form3>(DialogKind::Advanced);
    ASSERT_TRUE(f3);
    f3->Combo1->setCurrentIndex(0);
    f3->Option2->setChecked(true);
    f3->txt1->setEditText(u"الصلاة"_s);
    f3->txt2->setEditText(u"الزكاة"_s);
    f3->show();
    // A search with hits opens form4 as the active document and hides the dialog.
    f3->startSearch();

    QPointer<search::Form4> results = windows.form4();
    ASSERT_TRUE(results);
    EXPECT_EQ(frame.activeDocument(), results);
    EXPECT_TRUE(f3->isHidden());
    EXPECT_TRUE(f3->txt1->currentText().isEmpty());
    EXPECT_TRUE(f3->txt2->currentText().isEmpty());
    // All three text fields are emptied, including atakh.
    EXPECT_TRUE(f3->atakh->currentText().isEmpty());
    EXPECT_TRUE(f3->Option2->isChecked()); // the options stay
    EXPECT_EQ(f3->txt1->count(), 2);       // the texts are in the history
    EXPECT_TRUE(prompts.messages().empty());

    // Closing it forgets it.
    results->closeWindow();
    EXPECT_FALSE(windows.form4());
}

TEST_F(DialogWiringTest, TheScopeEditorReplacesTheDialogsAndItsScopeReachesEverySearch)
{
    // All three dialogs are created first, so their release can be checked.
    windows.searchDialogs().dialog(DialogKind::Advanced);
    windows.searchDialogs().dialog(DialogKind::Near);
    QPointer<dialogs::SearchDialog> fast = windows.searchDialogs().dialog(DialogKind::Fast);
    ASSERT_TRUE(fast);
    // The scope name contains a space; its table name in List1 has an underscore in its place, as
    // checked below.
    const QString name = u"آداب وأربعون"_s;

    // A new user in the editor: two books, saved under a name, then Esc.
    struct Seen
    {
        QPointer<dialogs::MAGAL> editor;
        bool dialogsHidden = false;
    } seen;
    // inEditor fires in the scope editor's modal loop. It selects two books, adds them with A_one,
    // saves under name, and closes the editor with Escape.
    QTimer inEditor;
    inEditor.setSingleShot(true);
    QObject::connect(&inEditor, &QTimer::timeout, [&] {
        auto *e = qobject_cast<dialogs::MAGAL *>(QApplication::activeModalWidget());
        seen.editor = e;
        // Whether the fast dialog was already hidden while the editor is up.
        seen.dialogsHidden = fast && fast->isHidden();
        // If the modal widget is not the editor, every top-level widget is hidden so no loop is
        // left waiting.
        if (!e) {
            for (QWidget *w : QApplication::topLevelWidgets())
                w->hide();
            return;
        }
        for (const QString &book : {u"الأدب المفرد"_s, u"الأربعون النووية"_s}) {
            const QList<QListWidgetItem *> found = e->List1->findItems(book, Qt::MatchExactly);
            if (!found.isEmpty())
                found.first()->setSelected(true);
        }
        e->A_one->click();
        // The queued input supplies the name the save asks for.
        prompts.queueInput(name);
        e->Toolbar5_ButtonClick(u"isave"_s);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(e, &esc);
    });
    // inDialog fires in the fast dialog's loop. Command3 opens the editor there, so inEditor is
    // armed before the click.
    QTimer inDialog;
    inDialog.setSingleShot(true);
    QObject::connect(&inDialog, &QTimer::timeout, [&] {
        inEditor.start(0);
        fast->Command3->click();
    });
    inDialog.start(0);
    windows.searchDialogs().showDialog(DialogKind::Fast);

    ASSERT_TRUE(seen.editor);
    EXPECT_TRUE(seen.dialogsHidden);
    EXPECT_TRUE(seen.editor->isHidden());
    // Two messages are shown; the second is the save confirmation.
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[1].text, u"تم الحفظ بنجاح"_s);
    // No dialog comes back; all three and the editor are released.
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near})
        EXPECT_EQ(windows.searchDialogs().existingDialog(kind), nullptr);
    // No dialog may be left visible once the editor closes.
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->isVisible() && qobject_cast<QDialog *>(w)) << w->objectName().toStdString();
    flushDeletes();
    EXPECT_FALSE(seen.editor);
    EXPECT_FALSE(fast);

    // Every dialog created again offers the new scope.
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near}) {
        SCOPED_TRACE(core::search::dialogName(kind).toStdString());
        dialogs::SearchDialog *d = windows.searchDialogs().dialog(kind);
        // Combo1 grows from nine entries to ten, with the new scope last at index 9.
        ASSERT_EQ(d->Combo1->count(), 10);
        EXPECT_EQ(d->Combo1->itemText(9), name);
        EXPECT_EQ(d->List1.at(9), u"آداب_وأربعون"_s);
    }

    // A fast search in it lists hits of those two books only.
    windows.runSearch({core::search::SearchKind::Exact,
                       u"الصلاة"_s,
                       windows.searchDialogs().dialog(DialogKind::Fast)->List1.at(9),
                       QString(),
                       {},
                       core::search::NearMode::Any});
    ASSERT_TRUE(windows.fast());
    QStringList tables;
    for (int r = 0; r < windows.fast()->grid().results(); ++r)
        tables << windows.fast()->grid().text(r, core::search::ColumnTable);
    // Hits must come from both chosen books' tables, and from no other table.
    EXPECT_FALSE(tables.isEmpty());
    EXPECT_TRUE(tables.contains(u"adab_m"_s));
    EXPECT_TRUE(tables.contains(u"arbaeen"_s));
    tables.removeAll(u"adab_m"_s);
    tables.removeAll(u"arbaeen"_s);
    EXPECT_TRUE(tables.isEmpty()) << tables.join(u' ').toStdString();
}

// On a full disk (or a quota reached) each dialog still opens from its
// history without a word, and saving its choices tells the failure in the
// settings' one message and leaves the file byte for byte as it was.
TEST_F(DialogWiringTest, OnAFullDiskTheDialogsOpenAndTheirChoicesAreToldUnsaved)
{
    // The history file exists, as after any earlier search.
    ASSERT_TRUE(windows.searchDialogs().dialog(DialogKind::Fast));
    // The instances are destroyed so that each dialog() call below creates a fresh one while the
    // disk is full.
    windows.searchDialogs().destroyDialogs();
    flushDeletes();
    const QByteArray before = settingsBytes();
    for (const DialogKind kind : {DialogKind::Advanced, DialogKind::Fast, DialogKind::Near}) {
        SCOPED_TRACE(core::search::dialogName(kind).toStdString());
        prompts.clear();
        // in_place builds the FullDisk inside the optional, so reset() can end it midway through
        // the loop body, after closePanel.
        std::optional<FullDisk> full(std::in_place);
        ASSERT_TRUE(full->active());
        dialogs::SearchDialog *d = windows.searchDialogs().dialog(kind);
        ASSERT_TRUE(d);
        // Opening reads the dialog's history and shows no message even on a full disk.
        EXPECT_TRUE(prompts.messages().empty());
        d->Combo1->setCurrentIndex(2);
        // Closing the panel saves the changed Combo1 index, and that save fails.
        d->closePanel();
        full.reset();
        ASSERT_EQ(prompts.messages().size(), 1u);
        // The message names setting.ini and error number 75.
        EXPECT_TRUE(prompts.messages()[0].text.startsWith(
            u"تعذر حفظ الإعداد في ملف الإعدادات : setting.ini\nرقم الخطأ : 75\n"_s));
        EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
        // The failed save leaves the settings file byte for byte unchanged.
        EXPECT_EQ(settingsBytes(), before);
    }
}
