/*
 * Tests the reader window Form1 through the ReaderTest fixture. Each test opens a book table with
 * open(), then drives the window the way a user would: triggering its actions, picking combo
 * entries, typing into boxes and pressing Enter. It then checks the shown record id, the pane
 * texts and colour runs, the frame's panels and captions, and the messages gathered by the prompts
 * recorder. The fixture's library, frame, prompts, folder and fakes are shared by every reader a
 * test opens. Messages pile up across steps, so steps that count them call prompts->clear() first.
 * Settings a reader takes at creation, such as the frame font or the comments database, are set
 * before open().
 */
#include "ReaderFixture.h"
#include "support/PaneProbe.h"
#include "support/Tooltips.h"

#include "ui/Picture.h"

#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Recordset.h"
#include "reader/ReaderDesign.h"
#include "ui/DesignLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <set>

using namespace Qt::StringLiterals;
using reader::Form1;

namespace {

// Adds to the fixture a colour-run probe, a record stepper and access to the newest recorded
// message.
class Form1Test : public ReaderTest
{
protected:
    // Colour runs of a pane other than black, as (start, length, rgb).
    static std::vector<std::tuple<int, int, QRgb>> colourRuns(const QTextEdit *pane)
    {
        // Black text is left out, so an uncoloured pane gives an empty vector and a test can
        // compare against {}.
        return paneprobe::colourRuns(pane);
    }

    // Triggers ifirst, then inext ids-1 times, so the reader ends on the ids-th record in moving
    // order. For example, go(r, 4) is first plus three nexts. With ids of 1 or less, only ifirst
    // runs.
    void go(Form1 &r, int ids)
    {
        r.actions().ifirst->trigger();
        for (int i = 1; i < ids; ++i)
            r.actions().inext->trigger();
    }

    // Reads back() of the recorded messages, so call it only after checking that at least one
    // message was recorded.
    const ui::Message &lastMessage() const { return prompts->messages().back(); }
};

// Red and Blue are the colours the stored text markup gives. Mark is the colour the in-text search
// paints on each hit.
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Mark = qRgb(253, 9, 198);

} // namespace

// Checks the button bars against the design tables: every design button must resolve to one of the
// typed actions, and every typed action must be used.
TEST_F(Form1Test, EveryButtonShowsItsCaptionOrPictureAndItsTooltip)
{
    Form1Ptr r = open(u"kutub"_s); // with section lists, so that every bar shows
    // Every button of the design is one of the typed buttons, each a different one.
    const reader::ReaderActions &a = r->actions();
    // A std::set drops duplicates and would keep a single nullptr, so the next two checks prove
    // the 15 actions are distinct and all present.
    std::set<QAction *> typed{a.in_s,   a.in_m,      a.isearch,  a.iprint,     a.ibetaka,
                              a.etakh,  a.ilast,     a.inext,    a.iprev,      a.ifirst,
                              a.iclose, a.goSection, a.goNumber, a.goPartPage, a.had_search};
    EXPECT_EQ(typed.size(), 15u);
    EXPECT_FALSE(typed.contains(nullptr));
    for (const reader::ToolbarDesign &t : reader::readerToolbars()) {
        for (const reader::ButtonDesign &b : t.buttons) {
            SCOPED_TRACE(QString(t.name + u' ' + b.key).toStdString());
            QAction *action =
                r->findChild<QToolBar *>(t.name)->findChild<QAction *>(b.key, Qt::FindDirectChildrenOnly);
            ASSERT_TRUE(action);
            // Struck off as found. The empty check after the loops then shows that every typed
            // action sits on some bar.
            typed.erase(action);
            auto *shown =
                qobject_cast<QToolButton *>(r->findChild<QToolBar *>(t.name)->widgetForAction(action));
            ASSERT_TRUE(shown);
            // On its bar, not in the bar's overflow menu.
            EXPECT_TRUE(shown->isVisibleTo(r.get()));
            // An empty design caption means an icon-only button that must have an icon. Otherwise
            // the button shows its caption as text only.
            if (b.caption.isEmpty()) {
                EXPECT_EQ(shown->toolButtonStyle(), Qt::ToolButtonIconOnly);
                EXPECT_FALSE(shown->icon().isNull());
            } else {
                EXPECT_EQ(shown->toolButtonStyle(), Qt::ToolButtonTextOnly);
                EXPECT_EQ(shown->text(), b.caption);
            }
            // A button without a tooltip shows none, not even its caption.
            EXPECT_EQ(shownTooltip(shown), b.tooltip);
        }
    }
    EXPECT_TRUE(typed.empty());

    // The bands stand in the cool bar in their order, from its right edge.
    int previousLeft = r->ui().CoolBar1->width() + 1;
    for (const QString &band : reader::coolBarBands()) {
        QToolBar *bar = r->findChild<QToolBar *>(band);
        EXPECT_EQ(bar->parentWidget(), r->ui().CoolBar1) << band.toStdString();
        EXPECT_LT(bar->geometry().right(), previousLeft) << band.toStdString();
        previousLeft = bar->geometry().left();
    }

    const Form1::Controls &u = r->ui();
    const std::pair<QWidget *, QString> boxes[] = {
        {u.go2, reader::numberTooltip()},       {u.partee, reader::partTooltip()},
        {u.pagee, reader::pageTooltip()},       {u.Hadith_search, reader::markWordTooltip()},
        {u.ketab_combo, reader::listTooltip()}, {u.bab_combo, reader::listTooltip()},
    };
    // Each input box and list must show the tooltip its design gives it.
    for (const auto &[box, tip] : boxes)
        EXPECT_EQ(shownTooltip(box), tip) << box->objectName().toStdString();
    EXPECT_EQ(u.Tal->text(), reader::talCaption());
    // The holders of the shown record stay out of sight.
    for (QWidget *hidden : std::initializer_list<QWidget *>{u.Frame4, u.id, u.part, u.pag})
        EXPECT_FALSE(hidden->isVisibleTo(r.get())) << hidden->objectName().toStdString();
    EXPECT_EQ(r->layoutDirection(), Qt::RightToLeft);
}

// kutub has three sections, including one with an apostrophe. wahid has a single section and
// faregh has no records. Only the first should get filled, enabled section lists and a visible
// Toolbar7.
TEST_F(Form1Test, SectionListsOnlyForBooksWithSeveralSections)
{
    struct Case
    {
        QString table;
        QStringList sections;
    };
    const Case cases[] = {
        {u"kutub"_s, {u"كتاب الإيمان"_s, u"كتاب العلم"_s, u"كتاب 'الأدب'"_s}},
        {u"wahid"_s, {}},
        {u"faregh"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        Form1Ptr r = open(c.table);
        const Form1::Controls &u = r->ui();
        QStringList listed;
        for (int i = 0; i < u.ketab_combo->count(); ++i)
            listed << u.ketab_combo->itemText(i);
        EXPECT_EQ(listed, c.sections);
        // No section is chosen at opening, even when the list is filled.
        EXPECT_EQ(u.ketab_combo->currentIndex(), -1);
        const bool lists = !c.sections.isEmpty();
        EXPECT_EQ(u.ketab_combo->isEnabled(), lists);
        EXPECT_EQ(u.bab_combo->isEnabled(), lists);
        EXPECT_EQ(r->ui().Toolbar7->isHidden(), !lists);
        if (lists) {
            // Before a section is chosen, the chapter list holds only a prompt entry telling the
            // user to pick from the right-hand list first.
            ASSERT_EQ(u.bab_combo->count(), 1);
            EXPECT_EQ(u.bab_combo->currentText(), u"اختر من القائمة اليمنى أولا"_s);
        } else {
            EXPECT_EQ(u.bab_combo->count(), 0);
        }
        // The disabled lists stay so, whatever is shown later.
        r->actions().ilast->trigger();
        EXPECT_EQ(u.ketab_combo->isEnabled(), lists);
        EXPECT_EQ(r->ui().Toolbar7->isHidden(), !lists);
    }
}

TEST_F(Form1Test, ChoosingASectionListsItsChaptersAndTheGoButtonMoves)
{
    Form1Ptr r = open(u"kutub"_s);
    const Form1::Controls &u = r->ui();
    // setCurrentIndex alone does not emit activated, so the lambda emits it by hand, as a user's
    // pick would.
    auto choose = [](QComboBox *box, int index) {
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    };
    auto chapters = [&] {
        QStringList out;
        for (int i = 0; i < u.bab_combo->count(); ++i)
            out << u.bab_combo->itemText(i);
        return out;
    };
    auto igo = [&] { r->actions().goSection->trigger(); };

    // With no section chosen, the go button leaves record 1 shown.
    igo(); // nothing chosen yet
    EXPECT_EQ(shownId(*r), u"1"_s);
    choose(u.ketab_combo, 1);
    EXPECT_EQ(chapters(), (QStringList{u"باب 'السؤال'"_s, u"باب الكتابة"_s}));
    EXPECT_EQ(u.bab_combo->currentIndex(), -1);
    EXPECT_EQ(shownId(*r), u"1"_s); // choosing does not move
    igo();
    // Section index 1 lists two chapters. Going with no chapter chosen lands on the section's
    // first record, id 3, and chapter index 1 then leads to id 6.
    EXPECT_EQ(shownId(*r), u"3"_s); // the section's first record
    choose(u.bab_combo, 1);
    igo();
    EXPECT_EQ(shownId(*r), u"6"_s);
    // Section names are quoted into lookups, so an apostrophe in the name must still list its one
    // chapter and reach id 5 without any error message.
    choose(u.ketab_combo, 2); // a section with an apostrophe
    EXPECT_EQ(chapters(), QStringList{u"باب السلام"_s});
    igo();
    EXPECT_EQ(shownId(*r), u"5"_s);
    EXPECT_TRUE(prompts->messages().empty());
}

// The nobala book fills its chapter list, and the part and page lists beside it, from its own
// index. Going then needs a chosen chapter, not only a section.
TEST_F(Form1Test, NobalaChaptersComeFromItsIndex)
{
    Form1Ptr r = open(u"nobala"_s);
    const Form1::Controls &u = r->ui();
    u.ketab_combo->setCurrentIndex(0);
    Q_EMIT u.ketab_combo->activated(0);
    ASSERT_EQ(u.bab_combo->count(), 2);
    EXPECT_EQ(u.bab_combo->itemText(1), u"سعد: نسبه"_s);
    EXPECT_EQ(u.nobala_part->count(), 2);
    EXPECT_EQ(u.nobala_pag->itemText(1), u"012"_s);

    r->actions().goSection->trigger(); // a section alone does nothing here
    EXPECT_EQ(shownId(*r), u"1"_s);
    u.bab_combo->setCurrentIndex(1);
    r->actions().goSection->trigger();
    EXPECT_EQ(shownId(*r), u"2"_s); // part 1, page "012" read as 12
}

// An integer 4 and a string "6" both open at that id. A missing id (99), a non-whole value ("1.5")
// and a non-number with a quote ("x'") fall back to the first record, and none of them raises a
// message.
TEST_F(Form1Test, OpeningAtAnIdAndRefusingWhatIsNoBook)
{
    struct Case
    {
        QVariant id;
        const char *shown;
    };
    const Case cases[] = {{4, "4"}, {u"6"_s, "6"}, {99, "1"}, {u"1.5"_s, "1"}, {u"x'"_s, "1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toString().toStdString());
        Form1Ptr r = open(u"kutub"_s, c.id);
        EXPECT_EQ(shownId(*r), QString::fromLatin1(c.shown));
    }
    EXPECT_TRUE(prompts->messages().empty());

    // Covers a table that is no book, a missing table, an empty name and a name carrying quote and
    // comment characters. Each one must be refused by both entry points.
    for (const QString &table : {u"yatim"_s, u"nosuch"_s, u""_s, u"kutub\" --"_s}) {
        SCOPED_TRACE(table.toStdString());
        prompts->clear();
        // Built directly instead of through open(), so the refusal can be seen on a reader that
        // never got a book or a document window.
        Form1 r(*library, *frame);
        EXPECT_FALSE(r.Child_selectbook(table, u"x"_s));
        EXPECT_FALSE(r.After_search(table, u"x"_s, 1));
        // One notABook message from each refused call, hence two after the clear.
        ASSERT_EQ(prompts->messages().size(), 2u);
        EXPECT_EQ(lastMessage().text, reader::notABook().text);
        EXPECT_EQ(lastMessage().icon, ui::Icon::Critical);
        EXPECT_EQ(r.book(), nullptr);
        EXPECT_EQ(documentOf(r), nullptr); // nothing shown in the document area
    }
}

TEST_F(Form1Test, TextPaneShowsLinesAndColoursWhileColouringIsOn)
{
    struct Case
    {
        int record;
        bool colouring;
        QString text;
        std::vector<std::tuple<int, int, QRgb>> runs;
    };
    // In record 2, "أحمر" spans characters 3 to 6, giving the run (3, 4, Red), and "أزرق" spans 10
    // to 13, giving (10, 4, Blue). With colouring off, the same text shows with no runs.
    const Case cases[] = {
        // "#" and "$" each break the line; a "$" line that ends the text stays black.
        {1, true, u"أول\nثان\nثالث"_s, {}},
        {2, true, u"نص أحمر و أزرق"_s, {{3, 4, Red}, {10, 4, Blue}}},
        {2, false, u"نص أحمر و أزرق"_s, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.record);
        setColouring(c.colouring);
        Form1Ptr r = open(u"kutub"_s, c.record);
        EXPECT_EQ(r->ui().hadith->toPlainText(), c.text);
        // shownText() must agree with the pane's plain text, since printing sends it.
        EXPECT_EQ(r->shownText(), c.text);
        EXPECT_EQ(colourRuns(r->ui().hadith), c.runs);
    }
}

TEST_F(Form1Test, ChainPaneByBookAndTheTextPaneHeight)
{
    struct Case
    {
        QString table;
        int record;
        QString com;
        std::vector<std::tuple<int, int, QRgb>> runs;
        bool chain;
    };
    const QString heading = u"سند الحديث"_s;
    // The heading "سند الحديث" is 10 characters long, which gives the red run (0, 10).
    // gamee_sageer keeps its "#" and gets no heading, while adab_m and kutub get the heading on
    // its own line.
    const Case cases[] = {
        {u"gamee_sageer"_s, 1, u"عن أنس#حم ق"_s, {}, true},                 // as stored
        {u"adab_m"_s, 1, heading + u"\nحدثنا آدم"_s, {{0, 10, Red}}, true}, // "#" breaks, heading red
        {u"kutub"_s, 1, heading + u"\nحدثنا مالك"_s, {{0, 10, Red}}, true}, // heading added
        {u"kutub"_s, 3, u""_s, {}, true},                                   // empty: shown, empty
        {u"kutub"_s, 2, u""_s, {}, false},                                  // missing: hidden
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString(c.table + u' ' + QString::number(c.record)).toStdString());
        Form1Ptr r = open(c.table, c.record);
        const Form1::Controls &u = r->ui();
        EXPECT_EQ(u.com->toPlainText(), c.com);
        EXPECT_EQ(colourRuns(u.com), c.runs);
        // A record with an empty chain still shows the chain pane and its picture and keeps the
        // chain copy button on. A record with no chain hides them all.
        EXPECT_EQ(u.com->isHidden(), !c.chain);
        EXPECT_EQ(u.Image11->isHidden(), !c.chain);
        EXPECT_EQ(r->actions().in_s->isEnabled(), c.chain);
        // 3015 or 5415 twips at 15 twips a pixel.
        EXPECT_EQ(u.hadith->height(), c.chain ? 201 : 361);
        // With the chain shown, the text pane ends just above Image11. Without it, the text pane
        // stretches down to where the chain pane's bottom is.
        if (c.chain)
            EXPECT_EQ(u.hadith->geometry().bottom() + 1, u.Image11->geometry().top());
        else
            EXPECT_EQ(u.hadith->geometry().bottom(), u.com->geometry().bottom());
    }
}

// Checks that the text pane's fit to the chain follows the scaled layout rather than fixed pixel
// heights.
TEST_F(Form1Test, TextPaneKeepsClearOfTheChainAtAnyScale)
{
    Form1Ptr r = open(u"kutub"_s);
    ui::DesignLayout *layout = ui::DesignLayout::of(r.get());
    ASSERT_TRUE(layout);
    // As proportional resizing would leave the controls in a taller window.
    for (ui::DesignControl &c : layout->controls()) {
        // Scales only tops and heights by 1.5, as a taller window would. apply(false) then places
        // the controls from these scaled rects.
        c.rect.top *= 1.5;
        c.rect.height *= 1.5;
    }
    layout->apply(false);
    // Record 1 has a chain and record 2 has none, so both branches of the fit are exercised after
    // scaling.
    for (int record : {1, 2}) {
        SCOPED_TRACE(record);
        go(*r, record);
        const Form1::Controls &u = r->ui();
        if (record == 1)
            EXPECT_EQ(u.hadith->geometry().bottom() + 1, u.Image11->geometry().top());
        else
            EXPECT_EQ(u.hadith->geometry().bottom(), u.com->geometry().bottom());
    }
}

TEST_F(Form1Test, PanelsCaptionAndActivation)
{
    Form1Ptr r = open(u"kutub"_s);
    // Panel 2 carries the book name with the shown record's details, panel 3 the hadith number and
    // panel 4 the takhrij. The window title joins the first two.
    EXPECT_EQ(frame->panel(2), u"اسم kutub   1 \\ 5"_s);
    EXPECT_EQ(frame->panel(3), u"حديث رقم : 1"_s);
    EXPECT_EQ(frame->panel(4), u"التخريج : صحيح"_s);
    EXPECT_EQ(r->windowTitle(), u"اسم kutub   1 \\ 5  - حديث رقم : 1 "_s);
    EXPECT_EQ(frame->caption(), ui::programTitle());

    // Record 6 lacks all the details, so panel 2 is the bare name, panel 3 is empty and the title
    // keeps only its padding spaces.
    go(*r, 6); // no number, part, page or takhrij
    EXPECT_EQ(frame->panel(2), u"اسم kutub"_s);
    EXPECT_EQ(frame->panel(3), QString());
    EXPECT_EQ(r->windowTitle(), u"اسم kutub    "_s);

    Form1Ptr other = open(u"quran"_s);
    EXPECT_EQ(other->refText(), u"القرآن الكريم"_s);
    ASSERT_TRUE(documentOf(*r));
    ASSERT_TRUE(documentOf(*other));
    EXPECT_EQ(frame->activeDocument(), other.get());

    // Activated through the document area, as the user clicks a window.
    frame->setPanel(5, u"عدد النتائج =  3"_s);
    frame->setMainCaption(u"x"_s);
    frame->area->setActiveSubWindow(documentOf(*r)); // panels 2 to 5 cleared, this reader's record written
    EXPECT_EQ(frame->panel(2), u"اسم kutub"_s);
    EXPECT_EQ(frame->panel(5), QString());
    EXPECT_EQ(frame->caption(), ui::programTitle());
    frame->area->setActiveSubWindow(documentOf(*other));
    EXPECT_EQ(frame->panel(2), u"القرآن الكريم"_s);
    EXPECT_EQ(frame->panel(3), u"حديث رقم : 1"_s);

    // The close button closes the document window, and the reader with it;
    // the reader left becomes active and shows its record.
    QPointer<QMdiSubWindow> document = documentOf(*other);
    // Ownership leaves the unique pointer so it does not delete the reader a second time. The
    // QPointer then reports when the reader is gone.
    QPointer<Form1> closed = other.release();
    closed->actions().iclose->trigger();
    // Pending deferred deletions are run here so that the deleted window and reader show up as
    // null pointers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(document.isNull());
    EXPECT_TRUE(closed.isNull());
    EXPECT_EQ(frame->area->subWindowList(), QList<QMdiSubWindow *>{documentOf(*r)});
    EXPECT_EQ(frame->panel(2), u"اسم kutub"_s);

    // The last one closed leaves the panels empty and the main caption at rest.
    closed = r.release();
    closed->actions().iclose->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(closed.isNull());
    for (int panel = 2; panel <= 5; ++panel)
        EXPECT_EQ(frame->panel(panel), QString()) << panel;
    EXPECT_EQ(frame->caption(), ui::mainCaption());
}

TEST_F(Form1Test, MovesByRecordClampWithoutMessages)
{
    Form1Ptr r = open(u"kutub"_s);
    using Button = QAction *reader::ReaderActions::*;
    using A = reader::ReaderActions;
    // Pointers to ReaderActions members let one table drive every move. Stepping back from the
    // first record stays on 1, and stepping forward from the last (id 6) stays on 6. Neither
    // raises a message.
    const std::pair<Button, const char *> steps[] = {
        {&A::iprev, "1"}, {&A::inext, "2"}, {&A::ilast, "6"},
        {&A::inext, "6"}, {&A::iprev, "5"}, {&A::ifirst, "1"},
    };
    for (const auto &[button, shown] : steps) {
        (r->actions().*button)->trigger();
        EXPECT_EQ(shownId(*r), QString::fromLatin1(shown))
            << (r->actions().*button)->objectName().toStdString();
    }
    EXPECT_TRUE(prompts->messages().empty());

    // On the empty faregh table, every move must leave both panes blank and raise no message.
    Form1Ptr empty = open(u"faregh"_s);
    for (Button button : {&A::ifirst, &A::inext, &A::iprev, &A::ilast})
        (empty->actions().*button)->trigger();
    EXPECT_EQ(empty->ui().hadith->toPlainText(), QString());
    EXPECT_EQ(empty->ui().com->toPlainText(), QString());
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(Form1Test, BoxesShowTheStartOfALongText)
{
    Form1Ptr r = open(u"kutub"_s);
    // The box is made narrower than any heading, so only a cursor at position 0 keeps the start of
    // the text in view.
    r->ui().bab->setFixedWidth(30); // narrower than any heading
    r->actions().inext->trigger();
    for (QLineEdit *box : {r->ui().ketab, r->ui().bab, r->ui().ref}) {
        SCOPED_TRACE(box->objectName().toStdString());
        ASSERT_FALSE(box->text().isEmpty());
        EXPECT_EQ(box->cursorPosition(), 0);
    }
}

TEST_F(Form1Test, ABookWithoutListsKeepsItsPlaceholders)
{
    // One section: the lists are off, and the window's first focus is not the number box.
    Form1Ptr r = open(u"wahid"_s);
    // Activates the frame and this document, then processes events so the focus changes are
    // delivered. Focus landing on go2 would clear its placeholder.
    frame->window.activateWindow();
    frame->area->setActiveSubWindow(documentOf(*r));
    QApplication::processEvents();
    EXPECT_FALSE(r->ui().ketab_combo->isEnabled());
    EXPECT_EQ(r->ui().go2->text(), reader::numberPlaceholder());
    EXPECT_EQ(r->ui().partee->text(), reader::partPlaceholder());
    EXPECT_EQ(r->ui().pagee->text(), reader::pagePlaceholder());
}

TEST_F(Form1Test, HadithNumberBoxWithItsMessages)
{
    Form1Ptr r = open(u"kutub"_s);
    QLineEdit *go2 = r->ui().go2;
    EXPECT_EQ(go2->text(), u"رقم حديث"_s);
    // Focusing the box clears its placeholder.
    focus(go2);
    EXPECT_EQ(go2->text(), QString());

    struct Step
    {
        QString typed;
        const char *shown;
        std::optional<reader::MessageText> message;
        bool consumed;
    };
    // Typing the shown number again moves to the next record with that number: 2, then 3, then 5,
    // until none is left and noOtherWithNumber appears. "abc" and "3'" are not taken, so nothing
    // moves and nothing is selected. " 3 " is trimmed and reaches id 4. Arabic-Indic and extended
    // Arabic-Indic digits count as the same numbers.
    const Step steps[] = {
        {u"2"_s, "2", std::nullopt, true},
        {u"2"_s, "3", std::nullopt, true}, // the shown number again: the next record with it
        {u"2"_s, "5", std::nullopt, true},
        {u"2"_s, "5", reader::noOtherWithNumber(), true},
        {u"77"_s, "5", reader::noSuchNumber(), true},
        {u"abc"_s, "5", std::nullopt, false},
        {u"3'"_s, "5", std::nullopt, false},
        {u" 3 "_s, "4", std::nullopt, true},
        // Typed on an Arabic keyboard: the same numbers.
        {u"٢"_s, "2", std::nullopt, true},
        {u"۲"_s, "3", std::nullopt, true},
        {u"٧٧"_s, "3", reader::noSuchNumber(), true},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.typed.toStdString());
        prompts->clear();
        go2->setText(s.typed);
        // Clearing any selection first means the check below shows only what Enter left selected.
        // A consumed entry is selected so the next typing replaces it.
        go2->deselect();
        pressEnter(go2);
        EXPECT_EQ(shownId(*r), QString::fromLatin1(s.shown));
        if (s.message) {
            ASSERT_EQ(prompts->messages().size(), 1u);
            EXPECT_EQ(lastMessage().text, s.message->text);
            EXPECT_EQ(lastMessage().title, u"خطأ"_s);
            EXPECT_EQ(lastMessage().icon, ui::Icon::Information);
            EXPECT_EQ(lastMessage().buttons, ui::Buttons::Ok);
            EXPECT_TRUE(lastMessage().rightToLeft);
        } else {
            EXPECT_TRUE(prompts->messages().empty());
        }
        EXPECT_EQ(go2->selectedText(), s.consumed ? s.typed : QString());
    }
    go2->setText(u"1"_s);
    // Triggers goNumber, the same path Enter in the box takes.
    r->actions().goNumber->trigger(); // as Enter in the box
    EXPECT_EQ(shownId(*r), u"1"_s);
    // Focusing a box that already holds a number selects it instead of clearing it.
    focus(go2);
    EXPECT_EQ(go2->selectedText(), u"1"_s);
}

TEST_F(Form1Test, PartAndPageBoxesWithTheirPlaceholders)
{
    Form1Ptr r = open(u"kutub"_s);
    QLineEdit *partee = r->ui().partee;
    QLineEdit *pagee = r->ui().pagee;
    r->actions().inext->trigger();
    // With the placeholders still in the boxes, going must stay on record 2.
    r->actions().goPartPage->trigger(); // the placeholders match nothing
    EXPECT_EQ(shownId(*r), u"2"_s);

    focus(pagee); // empties both placeholders
    EXPECT_EQ(partee->text(), QString());
    EXPECT_EQ(pagee->text(), QString());

    struct Step
    {
        QString part;
        QString page;
        const char *shown;
    };
    // Part 2 alone reaches id 3, page 6 alone reaches id 2, and both together reach id 3. The
    // third row repeats the first in Arabic digits and must give the same records. None of these
    // steps raises a message.
    const Step steps[] = {
        {u"2"_s, u""_s, "3"},  {u""_s, u"6"_s, "2"}, {u"2"_s, u"6"_s, "3"},
        {u"2'"_s, u""_s, "5"}, {u"9"_s, u""_s, "5"}, {u""_s, u""_s, "5"},
        {u"٢"_s, u""_s, "3"},  {u""_s, u"۶"_s, "2"}, {u"٢"_s, u"٦"_s, "3"},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(QString(s.part + u'/' + s.page).toStdString());
        partee->setText(s.part);
        pagee->setText(s.page);
        // Enter is pressed in the part box unless it is empty, so a page-only entry goes through
        // the page box.
        pressEnter(s.part.isEmpty() ? pagee : partee);
        EXPECT_EQ(shownId(*r), QString::fromLatin1(s.shown));
    }
    EXPECT_TRUE(prompts->messages().empty());

    // On a fresh reader, focusing the part box must also empty both placeholders. A second focus
    // with text present selects that text.
    Form1Ptr fresh = open(u"kutub"_s);
    focus(fresh->ui().partee);
    EXPECT_EQ(fresh->ui().partee->text(), QString());
    EXPECT_EQ(fresh->ui().pagee->text(), QString());
    fresh->ui().partee->setText(u"2"_s);
    focus(fresh->ui().partee);
    EXPECT_EQ(fresh->ui().partee->selectedText(), u"2"_s);
}

TEST_F(Form1Test, InTextSearchMarksEachHitTheScanFinds)
{
    Form1Ptr r = open(u"kutub"_s, 3); // "العلم" three times
    QLineEdit *box = r->ui().Hadith_search;
    // The spaces around the word are trimmed. Each of the three hits of "العلم" in record 3 is
    // marked five characters wide, at 0, 11 and 26.
    box->setText(u" العلم "_s);
    pressEnter(box);
    EXPECT_TRUE(prompts->messages().empty());
    EXPECT_EQ(colourRuns(r->ui().hadith),
              (std::vector<std::tuple<int, int, QRgb>>{{0, 5, Mark}, {11, 5, Mark}, {26, 5, Mark}}));
    EXPECT_EQ(box->selectedText(), u" العلم "_s);
    EXPECT_EQ(r->ui().hadith->textCursor().position(), 1);

    // A new search removes the earlier marks before adding new ones. Here "نور" is marked at 6 for
    // 3 characters.
    box->setText(u"نور"_s); // a new word: the earlier marks go
    r->actions().had_search->trigger();
    EXPECT_EQ(colourRuns(r->ui().hadith), (std::vector<std::tuple<int, int, QRgb>>{{6, 3, Mark}}));

    // In "قالقال قال" the hits are at 0, 3 and 7. The one at 3 directly follows the hit at 0 and
    // is skipped, which leaves runs at 0 and 7.
    go(*r, 4); // "قالقال قال": a hit right after a hit is not marked
    box->setText(u"قال"_s);
    pressEnter(box);
    EXPECT_EQ(colourRuns(r->ui().hadith),
              (std::vector<std::tuple<int, int, QRgb>>{{0, 3, Mark}, {7, 3, Mark}}));

    struct Refusal
    {
        bool colouring;
        QString typed;
        reader::MessageText message;
    };
    // With colouring switched off after opening, a search is refused with colouringOff. A word of
    // only spaces is refused with emptyWord. Both messages show no icon.
    const Refusal refusals[] = {
        {false, u"قال"_s, reader::colouringOff()},
        {true, u"   "_s, reader::emptyWord()},
    };
    for (const Refusal &c : refusals) {
        SCOPED_TRACE(c.message.title.toStdString());
        setColouring(c.colouring);
        prompts->clear();
        box->setText(c.typed);
        pressEnter(box);
        ASSERT_EQ(prompts->messages().size(), 1u);
        EXPECT_EQ(lastMessage().text, c.message.text);
        EXPECT_EQ(lastMessage().title, c.message.title);
        EXPECT_EQ(lastMessage().icon, ui::Icon::None);
        EXPECT_TRUE(lastMessage().rightToLeft);
        // The marks shown stay as they were.
        EXPECT_EQ(colourRuns(r->ui().hadith).size(), 2u);
    }
}

TEST_F(Form1Test, CommandsOfOtherWindowsAreRequestedFromTheFrame)
{
    Form1Ptr r = open(u"kutub"_s);
    // These spies record what the reader asks the frame for. The reader only emits the requests
    // and opens no other window itself.
    QSignalSpy search(r.get(), &Form1::searchRequested);
    QSignalSpy card(r.get(), &Form1::bookCardRequested);
    QSignalSpy takhrij(r.get(), &Form1::takhrijRequested);

    r->actions().isearch->trigger();
    EXPECT_EQ(search.count(), 1);

    // Printing asks for the shown record with the book's short name and the text as shown.
    QSignalSpy print(r.get(), &Form1::printRequested);
    // Record 2 is used because its coloured text shows that the print request carries the plain
    // shown text.
    go(*r, 2);
    ASSERT_TRUE(r->actions().iprint->isEnabled());
    r->actions().iprint->trigger();
    ASSERT_EQ(print.count(), 1);
    EXPECT_EQ(print.at(0).at(0).toString(), u"اسم kutub"_s);
    EXPECT_EQ(print.at(0).at(1).toString(), r->ui().hadith->toPlainText());
    EXPECT_EQ(print.at(0).at(1).toString(), u"نص أحمر و أزرق"_s);

    // The card button asks for the card of the reader's book.
    ASSERT_TRUE(r->actions().ibetaka->isEnabled());
    r->actions().ibetaka->trigger();
    ASSERT_EQ(card.count(), 1);
    EXPECT_EQ(card.at(0).at(0).toString(), u"kutub"_s);

    // The Qur'an's card is a fixed note: its button asks for it by table.
    Form1Ptr quran = open(u"quran"_s);
    QSignalSpy quranCard(quran.get(), &Form1::bookCardRequested);
    ASSERT_TRUE(quran->actions().ibetaka->isEnabled());
    quran->actions().ibetaka->trigger();
    ASSERT_EQ(quranCard.count(), 1);
    EXPECT_EQ(quranCard.at(0).at(0).toString(), u"quran"_s);

    // The takhrij button sends the selected text.
    QAction *etakh = r->actions().etakh;
    EXPECT_TRUE(etakh->isEnabled());
    go(*r, 3);
    // Selects characters 6 to 9 of record 3, the "نور" that the search test marked at the same
    // place.
    QTextCursor selection(r->ui().hadith->document());
    selection.setPosition(6);
    selection.setPosition(9, QTextCursor::KeepAnchor);
    r->ui().hadith->setTextCursor(selection);
    etakh->trigger();
    ASSERT_EQ(takhrij.count(), 1);
    EXPECT_EQ(takhrij.at(0).at(0).toString(), u"نور"_s);
}

TEST_F(Form1Test, TheTextPanesRightButtonShowsTheFramesPopup)
{
    Form1Ptr r = open(u"kutub"_s);
    // Gives the frame's popup an entry, so showing it has something to show.
    frame->popup.addAction(u"نسخ"_s);
    Q_EMIT r->ui().hadith->customContextMenuRequested({5, 5});
    EXPECT_TRUE(frame->popup.isVisible());
    // Hidden again so the open popup does not carry into later tests.
    frame->popup.hide();
}

TEST_F(Form1Test, CopyButtonsPutThePanesOnTheClipboard)
{
    Form1Ptr r = open(u"kutub"_s);
    // in_m copies the text pane (record 1's three lines) and in_s copies the chain pane, heading
    // line included.
    r->actions().in_m->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"أول\nثان\nثالث"_s);
    r->actions().in_s->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"سند الحديث\nحدثنا مالك"_s);
}

TEST_F(Form1Test, CommentMarkerFollowsTheShownRecordAndTheActiveReader)
{
    std::shared_ptr<db::Database> comm(db::Database::memory());
    core::books::createCommentsTable(*comm);
    // Comments table "one": kutub has a comment on record 2 only, while wahid has comments on
    // records 1 and 2.
    comm->exec(u"insert into one (idcom, myrefcom, comcom) values (2, 'kutub', 'x'), (1, 'wahid', 'y'), "
               "(2, 'wahid', 'z')"_s);
    library->db_comm = comm;

    Form1Ptr a = open(u"kutub"_s);
    // talColour is 0 on a record without a comment and 255 on one with a comment.
    EXPECT_EQ(a->talColour(), 0);
    a->actions().inext->trigger();
    EXPECT_EQ(a->talColour(), 255);

    Form1Ptr b = open(u"wahid"_s);
    EXPECT_EQ(b->talColour(), 255);
    // The comments recordset holds the active reader's book: 2 rows for wahid. Activating the
    // kutub reader reloads it to 1 row.
    EXPECT_EQ(library->rs_comm->RecordCount(), 2);
    frame->area->setActiveSubWindow(documentOf(*a));
    EXPECT_EQ(library->rs_comm->RecordCount(), 1);
    EXPECT_EQ(a->talColour(), 255);
}

TEST_F(Form1Test, CreationTakesTheFontKeyboardAndHeaderPicture)
{
    // The first font settings give bold panes at 16 points. The second, before the next reader,
    // give non-bold panes at 20 points with an italic chain pane.
    frame->font = {u"Amiri"_s, 16, -1, 0};
    Form1Ptr first = open(u"kutub"_s);
    // No img/qw11.bmp exists yet in the fixture folder, so the header picture stays empty.
    EXPECT_TRUE(first->ui().Image11->pixmap().isNull()); // no picture in the folder: empty header

    ASSERT_TRUE(QDir(folder->path()).mkpath(u"img"_s));
    QImage picture(40, 10, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // Saving a BMP under that name before the next reader is created gives that reader a header
    // picture.
    ASSERT_TRUE(picture.save(folder->file(u"img/qw11.bmp"_s), "BMP"));
    frame->font = {u"Amiri"_s, 20, 0, 1};
    Form1Ptr second = open(u"kutub"_s);
    EXPECT_FALSE(second->ui().Image11->pixmap().isNull());

    for (QTextEdit *pane : {first->ui().hadith, first->ui().com}) {
        EXPECT_EQ(pane->font().family(), u"Amiri"_s);
        EXPECT_EQ(pane->font().pointSize(), 16); // a reader keeps the font it was created with
        EXPECT_TRUE(pane->font().bold());
    }
    EXPECT_EQ(second->ui().hadith->font().pointSize(), 20);
    EXPECT_FALSE(second->ui().hadith->font().bold());
    EXPECT_TRUE(second->ui().com->font().italic());
    // Each reader created activates the same keyboard layout once, hence two identical entries.
    EXPECT_EQ(fakes->keyboard.activated, (std::vector<QString>{u"00000401"_s, u"00000401"_s}));
}
