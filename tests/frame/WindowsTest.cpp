/*
 * Tests how frame::Windows opens readers, book cards, automatic takhrij runs and search-result
 * windows, and which messages it shows through the PromptHook. Each test calls Windows directly or
 * triggers actions on the windows it opened. It then checks the MDI area's sub-window count, the
 * status-bar panels, the window titles and the recorded prompts. Modal cards are checked through
 * whileModal, which runs an action and hands any modal widget that appears to an inspector.
 * TakhrijWiringTest supplies the takhrij level and records the level items' switches through
 * MenuOptions, and a scripted yield host lets a test act in the middle of a run.
 */
#include "WindowsFixture.h"

using namespace Qt::StringLiterals;
using core::search::DialogKind;
using reader::Form1;
using namespace windowstest;

namespace {

// The message open_reader shows whenever it refuses to open a reader.
const QString kNoText = u"لا يوجد هناك نص معروض ، اضغط مرتين على أحد نتائج البحث "_s;
// The note show_book_card shows for the "quran" table in place of a card.
const QString kQuranNote = u"القرآن الكريم كتاب الله تعالى ، الذي أنزله على نبيه صلى الله عليه وسلم"_s;

} // namespace

TEST_F(WindowsTest, OpenReaderRefusesWithoutARecord)
{
    // One attempt at open_reader; an empty shownId means the attempt must be refused.
    struct Case
    {
        QVariant id;
        QString table;
        QString shownId; // empty: refused
    };
    const QString t = u"kutub"_s;
    // A null variant, an empty string, 0, "0" and "x" are refused, and so is an empty table. Both
    // 4 and "004" show id 4, and 12, which is not a record, opens at the book's first record. That
    // makes three readers in all.
    const Case cases[] = {
        {QVariant(), t, {}}, {QString(), t, {}},    {0, t, {}},
        {u"0"_s, t, {}},     {u"x"_s, t, {}},       {4, QString(), {}},
        {4, t, u"4"_s},      {u"004"_s, t, u"4"_s}, {12, t, u"1"_s}, // no such record: the book's first
    };
    // Tracks the last reader opened, so a refusal can be checked to leave windows.reader() where
    // it was.
    QPointer<Form1> previous;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toString().toStdString() + " / " + c.table.toStdString());
        prompts.clear();
        const bool opened = windows.open_reader(c.id, c.table, u"الكتب"_s, nullptr);
        EXPECT_EQ(opened, !c.shownId.isEmpty());
        if (!opened) {
            ASSERT_EQ(prompts.messages().size(), 1u);
            EXPECT_EQ(prompts.messages()[0].text, kNoText);
            EXPECT_EQ(prompts.messages()[0].title, u"لا يوجد نص معروض"_s);
            EXPECT_EQ(windows.reader(), previous); // no new reader
            continue;
        }
        EXPECT_TRUE(prompts.messages().empty());
        ASSERT_TRUE(windows.reader());
        EXPECT_NE(windows.reader(), previous);
        EXPECT_EQ(windows.reader()->book_table, t);
        EXPECT_EQ(windows.reader()->ui().id->text(), c.shownId);
        previous = windows.reader();
    }
    // Only the three accepted cases add sub-windows; the refusals add none.
    EXPECT_EQ(frame.area->subWindowList().size(), 3);
}

TEST_F(WindowsTest, StartTakhRefusesBlanks)
{
    // A selection across a line break and nothing else is as blank as blanks.
    for (const QString &blank : {QString(), u"   "_s, u" \u2029 \n"_s})
        EXPECT_FALSE(windows.start_takh(blank, nullptr));
    // Each of the three blanks gets its own message, all with the same text.
    ASSERT_EQ(prompts.messages().size(), 3u);
    const ui::Message &m = prompts.messages()[0];
    EXPECT_EQ(m.title, u"لا يمكن الاستمرار"_s);
    EXPECT_EQ(m.icon, ui::Icon::Information);
    EXPECT_TRUE(m.rightToLeft);
    EXPECT_EQ(m.text, u"الرجاء تحديد الحديث المراد البحث عن تخريجه آليا ، وذلك بواسطة الفأرة ، ثم "
                      u"اضغط زر تخريج آلي"_s);
    EXPECT_EQ(prompts.messages()[2].text, m.text);

    // A selected text passes the check; with no level chosen the run cannot start, and no window opens.
    prompts.clear();
    // This fixture passes no MenuOptions, so no level is chosen and the run is refused after the
    // selection check.
    EXPECT_FALSE(windows.start_takh(u"  إنما الأعمال بالنيات "_s, nullptr));
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, u"اختر نسبة التخريج الآلي من قائمة خدمات البرنامج أولا"_s);
    EXPECT_EQ(prompts.messages()[0].title, u"لا يمكن الاستمرار"_s);
    EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Information);
    EXPECT_TRUE(prompts.messages()[0].rightToLeft);
    EXPECT_FALSE(windows.fast());
    EXPECT_TRUE(frame.area->subWindowList().isEmpty());
}

TEST_F(WindowsTest, BookCardForQuranEmptyAndABook)
{
    windows.show_book_card(u"quran"_s, nullptr);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"القرآن الكريم"_s);
    EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::None);
    EXPECT_EQ(prompts.messages()[0].text, kQuranNote);
    // An empty table name gives neither a message nor a modal card.
    EXPECT_FALSE(whileModal([this] { windows.show_book_card(QString(), nullptr); }, [](QWidget *) {}));
    EXPECT_EQ(prompts.messages().size(), 1u);

    // Any other name gets the card, modally, created for each opening.
    for (const QString &table : {u"kutub"_s, u"Quran"_s}) { // the comparison with "quran" is exact
        SCOPED_TRACE(table.toStdString());
        QPointer<QWidget> card;
        bool wasCard = false;
        EXPECT_TRUE(whileModal([&] { windows.show_book_card(table, nullptr); },
                               [&](QWidget *shown) {
                                   card = shown;
                                   wasCard = qobject_cast<reader::Form2 *>(shown) != nullptr;
                               }));
        EXPECT_TRUE(wasCard);
        // The QPointer is null once the card closes, so a new card is created for each opening.
        EXPECT_FALSE(card); // released when it closed
    }
    EXPECT_EQ(prompts.messages().size(), 1u);

    // The readers' card buttons ask for the same.
    prompts.clear();
    // The reader's card action takes the same route, so the "quran" reader gets the note rather
    // than a card.
    Form1 *quran = windows.selectbook(u"quran"_s, u"المصحف الشريف"_s);
    ASSERT_TRUE(quran);
    QAction *card = quran->actions().ibetaka;
    ASSERT_TRUE(card && card->isEnabled());
    card->trigger();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, kQuranNote);
    Form1 *kutub = windows.selectbook(u"kutub"_s, u"الكتب"_s);
    ASSERT_TRUE(kutub);
    QAction *kutubCard = kutub->actions().ibetaka;
    ASSERT_TRUE(kutubCard->isEnabled());
    EXPECT_TRUE(whileModal([kutubCard] { kutubCard->trigger(); },
                           [](QWidget *shown) { EXPECT_TRUE(qobject_cast<reader::Form2 *>(shown)); }));
}

TEST_F(WindowsTest, SelectbookAndOpenReaderOpenNewReaders)
{
    Form1 *first = windows.selectbook(u"kutub"_s, u"الكتب"_s);
    ASSERT_TRUE(first);
    EXPECT_EQ(windows.reader(), first);
    EXPECT_EQ(first->book_table, u"kutub"_s);
    EXPECT_EQ(first->refText(), u"الكتب"_s);
    EXPECT_EQ(first->ui().id->text(), u"1"_s);
    EXPECT_EQ(frame.activeDocument(), first);

    EXPECT_TRUE(windows.open_reader(u"4"_s, u"kutub"_s, u"الكتب"_s, nullptr));
    Form1 *second = windows.reader();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->ui().id->text(), u"4"_s);
    EXPECT_EQ(frame.area->subWindowList().size(), 2);
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(WindowsTest, AStaleTableGetsAMessageAndNoReader)
{
    // Pass 0 asks selectbook for an unknown table, and pass 1 asks open_reader for one. Both must
    // show the notABook message and leave no reader behind.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        prompts.clear();
        if (i == 0)
            EXPECT_EQ(windows.selectbook(u"yatim"_s, u"x"_s), nullptr);
        else
            EXPECT_FALSE(windows.open_reader(3, u"gone"_s, u"x"_s, nullptr));
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages().front().text, reader::notABook().text);
        // Any reader that was begun and then dropped is deleted with deferred deletion, so flush
        // before checking that none remains.
        flushDeletes();
        EXPECT_EQ(windows.reader(), nullptr);
        EXPECT_TRUE(frame.area->subWindowList().isEmpty());
    }
}

TEST_F(WindowsTest, ReadersInTheFrameActivateAndClose)
{
    QPointer<Form1> a = windows.selectbook(u"kutub"_s, u"الكتب"_s);
    QPointer<Form1> b = windows.selectbook(u"wahid"_s, u"الواحد"_s);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(frame.area->subWindowList().size(), 2);
    // Panel 2 holds the active reader's name, followed by its position over the record count.
    EXPECT_EQ(frame.panel(2), u"الواحد   1 \\ 1"_s);
    EXPECT_EQ(a->windowTitle(), u"الكتب   1 \\ 5  - حديث رقم : 1 "_s);

    // Overwrites panel 2 first, so the check below shows that activating a reader rewrites the
    // panel.
    frame.sbr().setText(2, u"x"_s);
    frame.area->setActiveSubWindow(subOf(a));
    EXPECT_EQ(frame.panel(2), u"الكتب   1 \\ 5"_s);
    // Activating a reader does not change the frame caption from the program title.
    EXPECT_EQ(frame.caption(), ui::programTitle());

    // Closing through the reader's own action defers the deletion, hence the flush before the null
    // check.
    a->actions().iclose->trigger();
    flushDeletes();
    EXPECT_TRUE(a.isNull());
    EXPECT_EQ(frame.area->subWindowList().size(), 1);
    EXPECT_EQ(windows.reader(), b);
}

namespace {

// The automatic takhrij wired by Windows over the sample library, with a
// level that the test chooses and the level items' switches recorded.
class TakhrijWiringTest : public WiringTest
{
protected:
    // The first callback reports the level the test set, and the second records each switch of the
    // level items.
    TakhrijWiringTest()
        : WiringTest(
              frame::MenuOptions{[this] { return level; }, [this](bool on) { levels.push_back(on); }, {}})
    {
    }

    // "table:id" of every row of an engine window.
    static QStringList hitsOf(search::FastWindow &w)
    {
        QStringList out;
        // Rows are read in grid order, so comparing the lists checks the order of the hits as well
        // as which hits there are.
        for (int r = 0; r < w.grid().results(); ++r)
            out << w.grid().text(r, core::search::ColumnTable) + u':' +
                       w.grid().text(r, core::search::ColumnId);
        return out;
    }
    // Selects the whole hadith box, so the takhrij works on the full text of the hadith.
    static void selectAll(QTextEdit *box)
    {
        QTextCursor c(box->document());
        c.select(QTextCursor::Document);
        box->setTextCursor(c);
    }

    // Empty until a test sets it, which counts as no level chosen.
    std::optional<qint16> level;
    std::vector<bool> levels; // each switch of the level items
};

} // namespace

// The reader's takhrij button on the first hadith of the Bukhari summary: its
// other places in the hadith books, titled by their short names.
TEST_F(TakhrijWiringTest, TheReadersButtonListsTheHadithsOtherPlaces)
{
    const QString bukhari = u"bukhari_s:1"_s;
    const QString muslim = u"muslim_s:130"_s;
    const QString gamee = u"gamee_sageer:1"_s; // "بالنِّيات": key words 1 and 2 only
    const QString arbaeen = u"arbaeen:1"_s;
    // Level 2 also finds the gamee_sageer hadith, while levels 3 and 5 leave it out. Row 1 is
    // always the Muslim summary.
    const struct
    {
        qint16 level;
        QStringList hits;
    } cases[] = {
        {2, {bukhari, muslim, gamee, arbaeen}},
        {3, {bukhari, muslim, arbaeen}},
        {5, {bukhari, muslim, arbaeen}},
    };
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    QAction *etakh = r->actions().etakh;
    ASSERT_TRUE(etakh && etakh->isEnabled());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.level);
        level = c.level;
        levels.clear();
        selectAll(r->ui().hadith);
        // Kept to check that each trigger opens a new engine window rather than reusing the old
        // one.
        QPointer<search::FastWindow> previous = windows.fast();
        etakh->trigger();
        QPointer<search::FastWindow> w = windows.fast();
        ASSERT_TRUE(w);
        EXPECT_NE(w, previous);
        EXPECT_EQ(hitsOf(*w), c.hits);
        EXPECT_EQ(w->windowTitle(), u"شاشة التخريج الآلي"_s);
        EXPECT_EQ(w->grid().text(1, core::search::ColumnTitle), u"مختصر مسلم"_s);
        // The level items are switched off when the run starts and back on when it ends.
        EXPECT_EQ(levels, (std::vector<bool>{false, true}));
        EXPECT_EQ(frame.panel(2), u" تم الانتهاء من التخريج الآلي "_s);
        EXPECT_TRUE(prompts.messages().empty());
    }
}

// A takhrij started from the result window of a running takhrij runs to its
// end with the level of its own start and enables the level items; the first
// goes on with its own level.
TEST_F(TakhrijWiringTest, ANestedTakhrijEnablesTheLevelsWhileTheOuterGoesOn)
{
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    selectAll(r->ui().hadith);
    level = 3;
    // With the scripted host set, the running takhrij calls onYield as it goes.
    frame.host = &scripted;
    QPointer<search::FastWindow> outer;
    QPointer<search::FastWindow> inner;
    std::vector<bool> levelsAfterInner;
    // Acts only once: at the first yield where the engine window already has results, it starts a
    // second takhrij at level 2 from that window's first row.
    scripted.onYield = [&](int) {
        if (outer || !windows.fast() || windows.fast()->grid().results() == 0)
            return;
        outer = windows.fast();
        outer->chooseRow(core::search::FirstResultRow);
        selectAll(outer->ui().hadith);
        level = 2;
        // Answers the pause prompt that the nested start raises; that prompt is the one message
        // checked at the end.
        prompts.queueAnswer(ui::Answer::Yes); // pause the outer run first
        outer->ui().actions.ietakh->trigger();
        inner = windows.fast();
        levelsAfterInner = levels;
        // Resumes the outer run, which then finishes at its own level.
        outer->ui().actions.dresume->trigger();
    };
    r->actions().etakh->trigger();

    ASSERT_TRUE(outer && inner);
    EXPECT_NE(outer, inner);
    // The outer start and the inner start each switch the items off, and the inner end switches
    // them back on. The outer end adds the final true seen below.
    EXPECT_EQ(levelsAfterInner, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(levels, (std::vector<bool>{false, false, true, true}));
    // The hit counts match the first test: three hits at level 3 and four at level 2.
    EXPECT_EQ(hitsOf(*outer).size(), 3); // level 3
    EXPECT_EQ(hitsOf(*inner).size(), 4); // level 2
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].title, u"إيقاف مؤقت للبحث "_s);
}

// A takhrij that fails on the way with an exception that is not the data
// layer's is told with its number, and the level items come back.
TEST_F(TakhrijWiringTest, AFailureOfTheRunIsToldNotSwallowed)
{
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    selectAll(r->ui().hadith);
    level = 3;
    frame.host = &scripted;
    // Every yield throws, so the run fails at its first yield.
    scripted.onYield = [](int) { throw std::runtime_error("injected"); };
    r->actions().etakh->trigger();
    ASSERT_EQ(prompts.messages().size(), 1u);
    const ui::Message &m = prompts.messages()[0];
    // The message carries the error number on its own line, followed by the exception's what()
    // text.
    EXPECT_EQ(m.text, u"تعذر إتمام العملية بسبب خطأ غير متوقع\nرقم الخطأ : 51\ninjected"_s);
    EXPECT_EQ(m.title, u"خطأ"_s);
    EXPECT_EQ(m.icon, ui::Icon::Critical);
    // Even after the failure, the level items are switched off at the start and back on.
    EXPECT_EQ(levels, (std::vector<bool>{false, true}));
}

TEST_F(DialogWiringTest, TheCardOfAResultsBookAndOfAReadersBook)
{
    // An exact search over the first entry of the Fast dialog's List1, opening the engine window
    // the card action lives on.
    windows.runSearch({core::search::SearchKind::Exact,
                       u"الصلاة"_s,
                       windows.searchDialogs().dialog(DialogKind::Fast)->List1.at(0),
                       QString(),
                       {},
                       core::search::NearMode::Any});
    QPointer<search::FastWindow> engine = windows.fast();
    ASSERT_TRUE(engine);
    QAction *card = engine->ui().actions.ibetaka;
    ASSERT_TRUE(card && card->isEnabled());
    // No result shown yet: nothing.
    EXPECT_FALSE(whileModal([card] { card->trigger(); }, [](QWidget *) {}));

    // Showing row 2 gives the engine a selection, and its sel_table decides which book the card
    // shows.
    engine->chooseRow(2);
    const QString table = engine->selection().sel_table;
    const auto bookName = [](QWidget *shown) {
        auto *f = qobject_cast<reader::Form2 *>(shown);
        return f ? f->boxes.at(0)->text() : QString();
    };
    QString shownName;
    EXPECT_TRUE(
        whileModal([card] { card->trigger(); }, [&](QWidget *shown) { shownName = bookName(shown); }));
    // The expected name is read from the allbooks row whose secret column equals the selected
    // table.
    auto rows = db::Recordset::table(*library.db_books, u"allbooks"_s, u"secret = ?"_s, {table});
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(shownName, rows->text(u"book_name"_s));

    // The reader's card: its book, and the buttons walk the list in table order.
    Form1 *r = windows.selectbook(u"bukhari_s"_s, u"مختصر البخاري"_s);
    ASSERT_TRUE(r);
    QStringList seen;
    EXPECT_TRUE(whileModal([r] { r->actions().ibetaka->trigger(); },
                           [&](QWidget *shown) {
                               auto *f = qobject_cast<reader::Form2 *>(shown);
                               ASSERT_TRUE(f);
                               seen << f->boxes.at(0)->text();
                               // Command1 moves the card to the next book in table order, and
                               // clicking status-bar panel 1 hides the card, which ends the modal
                               // wait.
                               f->Command1->click();
                               seen << f->boxes.at(0)->text();
                               f->sbr->clickPanel(1);
                               EXPECT_TRUE(f->isHidden());
                           }));
    EXPECT_EQ(seen, (QStringList{u"مختصر صحيح الإمام البخاري"_s, u"مختصر صحيح الإمام مسلم"_s}));
    EXPECT_TRUE(prompts.messages().empty());
}

// As a new user would: a comment added from a reader survives a restart,
