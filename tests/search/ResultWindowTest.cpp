#include "WindowFixture.h"
#include "support/Reachable.h"
#include "support/Tooltips.h"

#include "core/layout/LayoutStore.h"
#include "core/search/SearchTypes.h"
#include "desktop/Services.h"
#include "search/FastWindow.h"
#include "search/Form4.h"
#include "ui/DesignLayout.h"
#include "ui/Picture.h"
#include "ui/ScreenFitting.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

using namespace Qt::StringLiterals;
using namespace search;
using namespace core::search;
using namespace searchtest;

namespace {

// The two result windows that run searches, with the captions they show.
struct Variant
{
    const char *name;
    ResultVariant variant;
    QString caption;     // the window's
    QString mainCaption; // the main window's while it is active
};

const Variant kVariants[] = {
    {"Fast", ResultVariant::Fast, u"شاشة البحث السريع"_s, u"مكتبة الزمركي "_s},
    {"Form4", ResultVariant::Form4, u"شاشة نتائج البحث "_s, u"برنامج مكتبة قولفان - الإصدار الثالث "_s},
};

void PrintTo(const Variant &v, std::ostream *os)
{
    *os << v.name;
}

// Each window runs its own search for "الصلاة" over scope `one`: three hits.
class ResultWindowTest : public WindowTest, public testing::WithParamInterface<Variant>
{
protected:
    // A window of the variant, its search run to its end (or as the host's script says).
    ResultWindow *open()
    {
        ResultWindow *w = nullptr;
        if (GetParam().variant == ResultVariant::Fast) {
            auto *fast = new FastWindow(library, frame);
            record(fast);
            running = fast;
            fast->Fast_mot(kSalat, u"one"_s, {});
            w = fast;
        } else {
            auto *form4 = new Form4(library, frame);
            record(form4);
            running = form4;
            core::search::AdvancedCriteria criteria;
            criteria.txt1 = kSalat;
            criteria.either = true;
            criteria.scopeIndex = 0;
            criteria.scopeTable = u"one"_s;
            form4->openAndSearch(criteria);
            w = form4;
        }
        return w;
    }
    // The grid row of the result that lists record `id`.
    static int rowOf(ResultWindow &w, const QString &id)
    {
        for (int r = 0; r < w.grid().results(); ++r) {
            if (w.grid().text(r, ColumnId) == id)
                return gridRowOf(r);
        }
        return -1;
    }

    QPointer<ResultWindow> running;   // the window open() made, while its search runs
    std::vector<QStringList> readers; // id, table, ref of each reader asked for
    QStringList takhrijTexts;         // the text of each takhrij asked for
    int closedSignals = 0;

private:
    void record(ResultWindow *w)
    {
        QObject::connect(w, &ResultWindow::readerRequested, w,
                         [this](const QVariant &id, const QString &table, const QString &ref) {
                             readers.push_back({id.toString(), table, ref});
                         });
        QObject::connect(w, &ResultWindow::takhrijRequested, w,
                         [this](const QString &text) { takhrijTexts << text; });
        QObject::connect(w, &ResultWindow::closed, w, [this] { ++closedSignals; });
    }
};

TEST_P(ResultWindowTest, EveryButtonShowsItsCaptionOrPictureAndItsTooltip)
{
    ResultWindow *w = open();
    // Every button of the design is one of the typed buttons, each a different one.
    const ResultActions &a = w->ui().actions;
    std::set<QAction *> typed{a.in_s,   a.in_m,  a.ilast,   a.inext, a.iprev,   a.ifirst,
                              a.ietakh, a.ifull, a.iclose,  a.dstop, a.dresume, a.dpause,
                              a.dnext,  a.dprev, a.isearch, a.isave, a.iprint,  a.ibetaka};
    typed.erase(nullptr); // buttons the design leaves out
    for (const ToolbarDesign &t : w->design().toolbars) {
        auto *bar = w->findChild<QToolBar *>(t.name);
        ASSERT_NE(bar, nullptr) << t.name.toStdString();
        for (const ButtonDesign &b : t.buttons) {
            SCOPED_TRACE(QString(t.name + u' ' + b.key).toStdString());
            QAction *action = bar->findChild<QAction *>(b.key, Qt::FindDirectChildrenOnly);
            ASSERT_NE(action, nullptr);
            EXPECT_EQ(typed.erase(action), 1u);
            auto *shown = qobject_cast<QToolButton *>(bar->widgetForAction(action));
            ASSERT_NE(shown, nullptr);
            EXPECT_TRUE(shown->isVisibleTo(w)); // on its bar, not in the bar's overflow menu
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
}

TEST_P(ResultWindowTest, TheGridShowsItsColumnsUnderTheirTitles)
{
    ResultWindow *w = open();
    QTableView *view = w->ui().Flexg;
    QHeaderView *header = view->horizontalHeader();
    const ResultListing &d = w->design().listing;
    ASSERT_EQ(view->model()->columnCount(), d.columnCount());
    for (int c = 0; c < d.columnCount(); ++c) {
        SCOPED_TRACE(c);
        const ColumnDesign &column = d.columns[static_cast<size_t>(c)];
        EXPECT_EQ(view->isColumnHidden(c), column.widthTwips == 0);
        // The text column takes what the others leave of the view.
        if (column.widthTwips > 0 && c != ColumnExtract) {
            EXPECT_EQ(header->sectionSize(c), ui::DesignLayout::toPixelsX(column.widthTwips));
        }
        EXPECT_EQ(header->model()->headerData(c, Qt::Horizontal).toString(), column.title);
    }
    EXPECT_GT(header->sectionSize(ColumnExtract),
              ui::DesignLayout::toPixelsX(d.columns[ColumnExtract].widthTwips));
    EXPECT_EQ(header->length(), view->viewport()->width());
    // A wider window widens the columns with the grid, so the larger font of a
    // larger screen keeps "متفق عليه" whole.
    const int opened = header->sectionSize(ColumnTakh);
    const int gridOpened = view->width();
    w->resize(w->width() * 3 / 2, w->height());
    QCoreApplication::processEvents();
    ASSERT_GT(view->width(), gridOpened);
    EXPECT_NEAR(header->sectionSize(ColumnTakh), opened * double(view->width()) / gridOpened, 2);
    // The record's id and book stay out of sight.
    for (const int hidden : {ColumnId, ColumnTable})
        EXPECT_TRUE(view->isColumnHidden(hidden)) << hidden;
    for (const int seen : {0, ColumnNumber, ColumnExtract, ColumnPart, ColumnPag, ColumnTakh, ColumnTitle})
        EXPECT_FALSE(view->isColumnHidden(seen)) << seen;

    // The first line under the titles is the first result; the spacer below
    // the titles belongs to the header, which is that much taller.
    ASSERT_EQ(view->model()->rowCount(), 3);
    EXPECT_EQ(view->model()->index(0, ColumnNumber).data().toString(), u"1"_s);
    EXPECT_EQ(view->model()->index(2, ColumnNumber).data().toString(), u"3"_s);
    QHeaderView plain(Qt::Horizontal);
    plain.setModel(view->model());
    plain.setFont(header->font());
    for (int c = 0; c < d.columnCount(); ++c)
        plain.setSectionHidden(c, header->isSectionHidden(c));
    EXPECT_EQ(header->sizeHint().height() - plain.sizeHint().height(),
              std::max(1, ui::DesignLayout::toPixelsY(SpacerRowTwips)));
    // A long run widens the number column rather than cut its numbers.
    w->resize(w->width() * 2 / 3, w->height()); // as opened
    QCoreApplication::processEvents();
    class Numbered final : public core::search::RowTexts
    {
    public:
        core::search::ResultRow texts(const core::search::ListedRow &row) const override
        {
            return {row.number, {}, {}, {}, {}, {}, QString::number(row.record), u"book"_s, {}, {}};
        }
    };
    const auto source = std::make_shared<const Numbered>();
    std::vector<core::search::ListedRow> listed;
    constexpr int kRows = 100000;
    for (int i = 1; i <= kRows; ++i)
        listed.push_back({source, i, i});
    w->grid().appendListed(std::move(listed));
    w->grid().commitPending();
    QCoreApplication::processEvents();
    // The view elides a text wider than its cell less the style's margins.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QString number = QString::number(kRows);
    EXPECT_EQ(view->fontMetrics().elidedText(number, Qt::ElideRight,
                                             header->sectionSize(ColumnNumber) - 2 * margin),
              number)
        << header->sectionSize(ColumnNumber);
    // Numbers far past the designed width take their room from the text
    // column: the grid fills its view, "المرجع" whole, no scroll bar.
    const int length = header->length();
    const int text = header->sectionSize(ColumnExtract);
    const int numbers = header->sectionSize(ColumnNumber);
    w->grid().appendListed(core::search::ListedRow{source, kRows + 1, 100000000});
    w->grid().commitPending();
    QCoreApplication::processEvents();
    const QString wide = QString::number(100000000);
    EXPECT_EQ(
        view->fontMetrics().elidedText(wide, Qt::ElideRight, header->sectionSize(ColumnNumber) - 2 * margin),
        wide);
    EXPECT_GT(header->sectionSize(ColumnNumber), numbers);
    EXPECT_EQ(header->sectionSize(ColumnExtract), text - (header->sectionSize(ColumnNumber) - numbers));
    EXPECT_EQ(header->length(), length);
    EXPECT_EQ(header->length(), view->viewport()->width());
    EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
}

// A typed key in the grid: arrows move through the rows as in any table; a
// letter or a blank does nothing, and reads no more rows than are drawn (an
// item view's type-ahead would read every row's texts from its book).
TEST_P(ResultWindowTest, AKeyInALargeGridReadsOnlyTheRowsItShows)
{
    ResultWindow *w = open();
    QTableView *view = w->ui().Flexg;
    class Counting final : public core::search::RowTexts
    {
    public:
        core::search::ResultRow texts(const core::search::ListedRow &row) const override
        {
            ++reads;
            return {row.number, u"نص"_s, {}, {}, {}, u"كتاب"_s, QString::number(row.record),
                    u"book"_s,  {},      {}};
        }
        mutable int reads = 0;
    };
    const auto source = std::make_shared<const Counting>();
    std::vector<core::search::ListedRow> listed;
    constexpr int kRows = 50000;
    for (int i = 1; i <= kRows; ++i)
        listed.push_back({source, i, 3 + i});
    w->grid().appendListed(std::move(listed));
    w->grid().commitPending();
    QCoreApplication::processEvents();
    const int shownRows = view->viewport()->height() / std::max(1, view->rowHeight(0)) + 2;

    const struct
    {
        Qt::Key key;
        QString text;
        int row; // the current row after the key
    } keys[] = {
        {Qt::Key_unknown, u"ب"_s, 10}, {Qt::Key_unknown, u"ن"_s, 10}, {Qt::Key_A, u"a"_s, 10},
        {Qt::Key_Space, u" "_s, 10},   {Qt::Key_1, u"1"_s, 10},       {Qt::Key_Down, QString(), 11},
        {Qt::Key_Up, QString(), 10},
    };
    // A cell of "م" clicked, or of the text column (whose texts come from the book).
    for (const int column : {ColumnNumber, ColumnExtract}) {
        view->setFocus();
        view->setCurrentIndex(w->grid().index(10, column));
        QCoreApplication::processEvents();
        for (const auto &k : keys) {
            SCOPED_TRACE(column);
            SCOPED_TRACE(k.text.isEmpty() ? std::to_string(k.key) : k.text.toStdString());
            const int before = source->reads;
            QKeyEvent press(QEvent::KeyPress, k.key, Qt::NoModifier, k.text);
            QCoreApplication::sendEvent(view, &press);
            QKeyEvent release(QEvent::KeyRelease, k.key, Qt::NoModifier, k.text);
            QCoreApplication::sendEvent(view, &release);
            QCoreApplication::processEvents();
            EXPECT_LE(source->reads - before, shownRows);
            EXPECT_EQ(view->currentIndex().row(), k.row);
        }
    }
}

TEST_P(ResultWindowTest, EveryEnabledButtonDoesItsCommand)
{
    QPointer<ResultWindow> w = open();
    ASSERT_TRUE(w);
    ASSERT_NE(w->ui().Toolbar5, nullptr);
    for (QAction *a : w->ui().Toolbar5->actions())
        EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    std::vector<QString> cards;
    QObject::connect(w, &ResultWindow::bookCardRequested, w,
                     [&cards](const QString &t) { cards.push_back(t); });
    int searches = 0;
    QObject::connect(w, &ResultWindow::searchRequested, w, [&searches] { ++searches; });
    std::vector<QStringList> printedShown;
    std::vector<std::vector<core::printing::PrintListed>> printedAll;
    QObject::connect(w, &ResultWindow::printShownRequested, w, [&](const QString &ref, const QString &shown) {
        printedShown.push_back({ref, shown});
    });
    QObject::connect(
        w, &ResultWindow::printAllRequested, w,
        [&](const std::vector<core::printing::PrintListed> &listed) { printedAll.push_back(listed); });

    std::set<QString> enabled;
    for (QToolBar *bar : w->findChildren<QToolBar *>()) {
        for (QAction *a : bar->actions()) {
            if (a->isEnabled())
                enabled.insert(a->objectName());
        }
    }
    std::set<QString> pressed;
    const auto press = [&](const char *key) {
        pressed.insert(QString::fromLatin1(key));
        button(*w, key)->trigger();
    };
    const auto shownId = [&] { return w->ui().id->text(); };

    // Record 2, the first of its book, with its chain.
    const int chosen = rowOf(*w, u"2"_s);
    ASSERT_GE(chosen, FirstResultRow);
    w->chooseRow(chosen);
    ASSERT_EQ(shownId(), u"2"_s);

    QClipboard *clipboard = QGuiApplication::clipboard();
    const struct
    {
        const char *key;
        QTextEdit *pane;
    } copies[] = {{"in_m", w->ui().hadith}, {"in_s", w->ui().com}};
    for (const auto &c : copies) {
        SCOPED_TRACE(c.key);
        clipboard->clear();
        press(c.key);
        EXPECT_FALSE(c.pane->toPlainText().isEmpty());
        EXPECT_EQ(clipboard->text(), c.pane->toPlainText());
    }

    // Browsing the book moves the shown record; the chosen row stays.
    const struct
    {
        const char *key;
        QString id;
    } moves[] = {{"inext", u"3"_s}, {"ilast", u"5"_s}, {"iprev", u"4"_s}, {"ifirst", u"2"_s}};
    for (const auto &m : moves) {
        SCOPED_TRACE(m.key);
        press(m.key);
        EXPECT_EQ(shownId(), m.id);
        EXPECT_EQ(w->ui().ref->text(), kBukhari);
        EXPECT_EQ(w->selection().cur_row, chosen);
    }

    // The run's arrows choose the next or previous row and show its record.
    const int first = FirstResultRow;
    w->chooseRow(first);
    const struct
    {
        const char *key;
        int row;
    } steps[] = {{"dnext", first + 1}, {"dnext", first + 2}, {"dprev", first + 1}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.key);
        press(s.key);
        EXPECT_EQ(w->selection().cur_row, s.row);
        EXPECT_EQ(gridRowOf(w->ui().Flexg->currentIndex().row()), s.row);
        EXPECT_EQ(shownId(), w->grid().text(resultIndexOf(s.row), ColumnId));
    }

    // "بطاقة" asks for the card of the shown result's book.
    press("ibetaka");
    EXPECT_EQ(cards, std::vector<QString>{u"bukhari"_s});

    // "عرض كامل" asks for a reader at the chosen record.
    press("ifull");
    EXPECT_EQ(readers, (std::vector<QStringList>{
                           {w->grid().text(resultIndexOf(first + 1), ColumnId), u"bukhari"_s, kBukhari}}));
    EXPECT_TRUE(prompts.messages().empty());

    // "تخريج آلي" asks for the takhrij of the selected text; after the run, without a question.
    QTextCursor selection(w->ui().hadith->document());
    selection.setPosition(0);
    const qsizetype firstSpace = w->ui().hadith->toPlainText().indexOf(u' ');
    ASSERT_GT(firstSpace, 0);
    selection.setPosition(static_cast<int>(firstSpace), QTextCursor::KeepAnchor);
    w->ui().hadith->setTextCursor(selection);
    const QString selected = selection.selectedText();
    ASSERT_FALSE(selected.isEmpty());
    press("ietakh");
    EXPECT_EQ(takhrijTexts, QStringList{selected});
    EXPECT_TRUE(prompts.messages().empty());

    // "بحث" after the run: the dialog at once, no question.
    press("isearch");
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(prompts.messages().empty());

    // "طباعة": Yes prints every listed result in list order, No the shown record.
    prompts.queueAnswer(core::host::Answer::Yes);
    press("iprint");
    ASSERT_EQ(printedAll.size(), 1u);
    ASSERT_EQ(printedAll[0].size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(printedAll[0][static_cast<size_t>(i)],
                  (core::printing::PrintListed{
                      u"bukhari"_s, w->grid().text(resultIndexOf(first + i), ColumnId), kBukhari}));
    prompts.queueAnswer(core::host::Answer::No);
    button(*w, "iprint")->trigger();
    EXPECT_EQ(printedShown, (std::vector<QStringList>{{kBukhari, w->ui().hadith->toPlainText()}}));
    ASSERT_EQ(prompts.messages().size(), 2u);
    const ui::Message &printQuestion = prompts.messages()[0];
    EXPECT_EQ(printQuestion.text,
              u"هل تود طباعة جميع نتائج البحث ، إذا اخترت : لا ، سيتم طباعة النص الحالي فقط "_s);
    EXPECT_EQ(printQuestion.title, u"طباعة"_s);
    EXPECT_EQ(printQuestion.icon, ui::Icon::None);
    EXPECT_EQ(printQuestion.buttons, ui::Buttons::YesNo);
    EXPECT_TRUE(printQuestion.rightToLeft);

    // "حفظ": the list under a name.
    prompts.clear();
    prompts.queueInput(u"نتائج الصلاة"_s);
    press("isave");
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[1].text, u"تم الحفظ بنجاح"_s);
    EXPECT_EQ(savedSet(u"نتائج الصلاة"_s),
              asSaved(w->listedRows(), w->selection().word1, w->selection().word2));
    prompts.clear();

    press("iclose");
    EXPECT_EQ(closedSignals, 1);
    EXPECT_TRUE(w->isClosed());
    EXPECT_TRUE(frame.area->subWindowList().isEmpty());
    processDeferredDeletes();
    EXPECT_TRUE(w.isNull());

    EXPECT_EQ(pressed, enabled); // no enabled button was left out
}

TEST_P(ResultWindowTest, TheRunButtonsPauseResumeAndStop)
{
    std::vector<std::vector<bool>> states;
    bool paused = false;
    host.onYield = [&](int n) {
        ResultWindow *w = running;
        ASSERT_NE(w, nullptr);
        if (n == 3) {
            states.push_back(runButtons(*w));
            button(*w, "dpause")->trigger();
            states.push_back(runButtons(*w));
            paused = w->run()->isPaused();
            button(*w, "dresume")->trigger();
            states.push_back(runButtons(*w));
        }
        if (n == 4)
            button(*w, "dstop")->trigger();
    };
    ResultWindow *w = open();
    EXPECT_TRUE(paused);
    EXPECT_EQ(states, (std::vector<std::vector<bool>>{
                          {true, false, true}, // running
                          {true, true, false}, // paused
                          {true, false, true}, // running again
                      }));
    ASSERT_FALSE(prompts.messages().empty());
    EXPECT_EQ(prompts.messages()[0].text, u"لقد تم إيقاف عملية البحث "_s);
    EXPECT_TRUE(w->run()->stopped);
    EXPECT_EQ(runButtons(*w), (std::vector<bool>{false, false, false}));
}

TEST_P(ResultWindowTest, CaptionsAtOpeningAndActivation)
{
    ResultWindow *w = open();
    EXPECT_EQ(w->windowTitle(), GetParam().caption);
    EXPECT_EQ(frame.caption(), GetParam().mainCaption);
    w->chooseRow(rowOf(*w, u"2"_s));
    const QString panel2 = u"البخاري   1 \\ 12"_s;
    const QString panel4 = u"التخريج : صحيح"_s;
    EXPECT_EQ(frame.panel(2), panel2);
    EXPECT_EQ(frame.panel(4), panel4);

    // Another document window becomes active and changes the main window.
    QMdiSubWindow *other = frame.addDocument(new QWidget);
    frame.area->setActiveSubWindow(other);
    frame.clear_status();
    frame.setPanel(5, u"x"_s);
    ASSERT_EQ(frame.caption(), ui::mainCaption());

    // Made active again, the window puts back its captions and panels.
    QMdiSubWindow *sub = documentOf(*w);
    ASSERT_NE(sub, nullptr);
    frame.area->setActiveSubWindow(sub);
    EXPECT_EQ(frame.activeDocument(), w);
    EXPECT_EQ(frame.caption(), GetParam().mainCaption);
    EXPECT_EQ(frame.panel(2), panel2);
    EXPECT_EQ(frame.panel(4), panel4);
    EXPECT_EQ(frame.panel(5), QString()); // the status is cleared first
}

// Resized by the user or by an arrangement, every control follows the
// window in proportion to the first window of its kind, sized as opened.
TEST_P(ResultWindowTest, ControlsFollowTheWindowInProportion)
{
    desktop::FakePlatform fakes{desktop::ScreenInfo::make(800, 600)};
    ResultWindow *w = open();
    const ResultWindowUi &u = w->ui();
    const QSize opened = w->size();
    ASSERT_EQ(opened, QSize(792, 510)); // 11880 x 7650 twips
    const QRect grid = u.Flexg->geometry();
    const QRect text = u.hadith->geometry();
    const double font = u.Flexg->font().pointSizeF();

    struct Case
    {
        const char *name;
        double rx, ry;
    };
    for (const Case &c : {Case{"twice as wide", 2, 1}, Case{"four fifths as high", 1, 0.8},
                          Case{"twice as wide again", 2, 1}, Case{"as opened", 1, 1}}) {
        SCOPED_TRACE(c.name);
        w->resize(int(opened.width() * c.rx), int(opened.height() * c.ry));
        EXPECT_NEAR(u.Flexg->x(), grid.x() * c.rx, 1);
        EXPECT_NEAR(u.Flexg->width(), grid.width() * c.rx, 1);
        EXPECT_NEAR(u.Flexg->y(), grid.y() * c.ry, 1);
        EXPECT_NEAR(u.Flexg->height(), grid.height() * c.ry, 1);
        EXPECT_NEAR(u.hadith->geometry().right(), text.right() * c.rx, 2);
        EXPECT_NEAR(u.Flexg->font().pointSizeF(), core::layout::readableFontSize(std::round(font), c.ry),
                    0.01);
        // The cool bar spans the window, its first band against the right edge.
        EXPECT_EQ(u.CoolBar1->width(), w->width());
        EXPECT_NEAR(u.Toolbar5->geometry().right(), w->width() - 5, 1);
    }
}

// Dragged small or tiled among readers, the window stays readable: fonts
// of 8 points at least in rows as tall as their lines, every column title
// whole, the cool bar as high as its captions need, and every command in
// sight or in its bar's overflow menu.
TEST_P(ResultWindowTest, ASmallWindowStaysReadableWithEveryCommandInReach)
{
    desktop::FakePlatform fakes{desktop::ScreenInfo::make(800, 600)};
    ResultWindow *w = open();
    const ResultWindowUi &u = w->ui();
    for (const QSize size : {QSize(425, 290), QSize(784, 110), QSize(196, 530)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        w->resize(size);
        QCoreApplication::processEvents();
        for (QWidget *control : std::initializer_list<QWidget *>{u.Flexg, u.hadith, u.ref})
            EXPECT_GE(control->font().pointSizeF(), 8) << control->objectName().toStdString();
        EXPECT_GE(u.Flexg->verticalHeader()->defaultSectionSize(), QFontMetrics(u.Flexg->font()).height());
        const QHeaderView *h = u.Flexg->horizontalHeader();
        for (int c = ColumnNumber; c <= ColumnTitle; ++c) {
            const QString title = u.Flexg->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(h->sectionSize(c), h->fontMetrics().horizontalAdvance(title)) << c;
        }
        EXPECT_LE(u.Flexg->geometry().bottom(), size.height());
        // The grid shows its titles and at least one row.
        EXPECT_GE(u.Flexg->height(),
                  u.Flexg->horizontalHeader()->height() + u.Flexg->verticalHeader()->defaultSectionSize());
        EXPECT_GE(u.Flexg->y(), u.CoolBar1->geometry().bottom());
        for (QToolBar *bar : {u.Toolbar1, u.Toolbar2, u.Toolbar3, u.Toolbar4, u.Toolbar5}) {
            if (!bar)
                continue;
            EXPECT_EQ(unreachableCommands(bar).join(u' ').toStdString(), "")
                << bar->objectName().toStdString();
            EXPECT_TRUE(w->rect().contains(QRect(bar->mapTo(w, QPoint(0, 0)), bar->size())))
                << bar->objectName().toStdString();
        }
    }
}

// Tiled among readers, or opened on a larger screen, the grid's columns
// fill it from edge to edge: no empty strip at its left end, the text column
// taking what the others leave; tiled narrow, the text column keeps a few
// words in sight and the grid scrolls sideways for the columns beyond.
TEST_P(ResultWindowTest, TheColumnsFillTheGridAndTheTextStaysReadable)
{
    struct Case
    {
        const char *name;
        desktop::ScreenInfo screen;
        QSize size; // empty: as opened
        bool scrolls;
    };
    const Case cases[] = {
        {"800 x 600, as opened", desktop::ScreenInfo::make(800, 600), {}, false},
        {"1024 x 768, as opened", desktop::ScreenInfo::make(1024, 768), {}, false},
        {"maximised on 1024 x 768", desktop::ScreenInfo::make(1024, 768), {1020, 690}, false},
        {"one of four tiled on 800 x 600", desktop::ScreenInfo::make(800, 600), {200, 530}, true},
        {"one of four tiled on 1024 x 768", desktop::ScreenInfo::make(1024, 768), {256, 690}, true},
        {"short and half as wide", desktop::ScreenInfo::make(800, 600), {425, 290}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        desktop::FakePlatform fakes{c.screen};
        ResultWindow *w = open();
        if (!c.size.isEmpty())
            w->resize(c.size);
        QCoreApplication::processEvents();
        QTableView *view = w->ui().Flexg;
        QHeaderView *header = view->horizontalHeader();
        const int viewport = view->viewport()->width();
        EXPECT_GE(header->sectionSize(ColumnExtract),
                  view->fontMetrics().horizontalAdvance(u"حدثنا عبد الله"_s));
        if (c.scrolls) {
            EXPECT_GT(header->length(), viewport);
            EXPECT_EQ(view->horizontalScrollBar()->maximum(), header->length() - viewport);
            // Scrolled to its start, the grid shows its numbers and the texts
            // beside them across the rest of the view, the other columns beyond.
            EXPECT_EQ(view->horizontalScrollBar()->value(), 0);
            EXPECT_EQ(view->columnViewportPosition(ColumnNumber) + header->sectionSize(ColumnNumber),
                      view->columnViewportPosition(0));
            EXPECT_EQ(view->columnViewportPosition(ColumnExtract) + header->sectionSize(ColumnExtract),
                      view->columnViewportPosition(ColumnNumber));
            EXPECT_LE(view->columnViewportPosition(ColumnExtract), 0);
        } else {
            EXPECT_EQ(header->length(), viewport);
            EXPECT_EQ(view->horizontalScrollBar()->maximum(), 0);
            // Right to left, the last column ends at the view's left edge.
            EXPECT_EQ(view->columnViewportPosition(ColumnTitle), 0);
        }
        w->close();
        processDeferredDeletes();
    }
}

// A window made short keeps each of its record boxes (the text, the chain,
// the book, the record and the hadith number) at least a line high; the
// decoration under the boxes gives up the room, and the chain pane shows
// whole lines of its font, at the designed size and at every other.
TEST_P(ResultWindowTest, AShortWindowKeepsEveryRecordBoxALineHighAndTheChainWholeLines)
{
    struct Case
    {
        const char *name;
        desktop::ScreenInfo screen;
        core::layout::ReaderFont font;
        QSize size; // empty: as opened
    };
    const core::layout::ReaderFont plain = frame.font;
    const core::layout::ReaderFont amiri{u"Amiri"_s, 16, 1, 0};
    const Case cases[] = {
        {"800 x 600, as opened", desktop::ScreenInfo::make(800, 600), plain, {}},
        {"800 x 600 in Amiri 16, as opened", desktop::ScreenInfo::make(800, 600), amiri, {}},
        {"1024 x 768 in Amiri 16, as opened", desktop::ScreenInfo::make(1024, 768), amiri, {}},
        {"290 high", desktop::ScreenInfo::make(800, 600), plain, {425, 290}},
        {"290 high in Amiri 16", desktop::ScreenInfo::make(800, 600), amiri, {256, 290}},
        {"tiled three above each other", desktop::ScreenInfo::make(800, 600), amiri, {796, 150}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        desktop::FakePlatform fakes{c.screen};
        frame.font = c.font;
        ResultWindow *w = open();
        w->show();
        if (!c.size.isEmpty())
            w->resize(c.size);
        QCoreApplication::processEvents();
        const ResultWindowUi &u = w->ui();
        u.com->setPlainText(QString(u"حدثنا عبد الله بن يوسف قال أخبرنا مالك عن نافع "_s).repeated(20));
        u.com->document()->size(); // laid out
        for (QTextEdit *pane : {u.hadith, u.com}) {
            SCOPED_TRACE(pane->objectName().toStdString());
            EXPECT_GE(pane->viewport()->height() - 2 * pane->document()->documentMargin(),
                      ui::arabicLineHeight(pane->font()));
        }
        int bottom = -1;
        for (QLineEdit *box : {u.ref, u.id, u.num}) {
            SCOPED_TRACE(box->objectName().toStdString());
            EXPECT_GE(box->height(), box->minimumSizeHint().height());
            EXPECT_GT(box->y(), bottom);
            bottom = box->geometry().bottom();
        }
        EXPECT_GT(u.Image7->y(), bottom);
        // The chain: a whole number of lines, the text above it to the same gap as designed.
        const QTextLayout *lines = u.com->document()->firstBlock().layout();
        ASSERT_GT(lines->lineCount(), 2);
        const double line = lines->lineAt(1).y() - lines->lineAt(0).y();
        const double shown = (u.com->viewport()->height() - 2 * u.com->document()->documentMargin()) / line;
        EXPECT_NEAR(shown, std::round(shown), 0.1) << line;
        ui::DesignLayout *layout = ui::DesignLayout::of(w);
        const ui::DesignRect &above = layout->control(u"hadith"_s)->rect;
        EXPECT_NEAR(
            u.com->y() - u.hadith->geometry().bottom() - 1,
            ui::DesignLayout::toPixelsY(layout->control(u"com"_s)->rect.top - above.top - above.height), 1);
        w->close();
        processDeferredDeletes();
    }
}

TEST_P(ResultWindowTest, OpensFittedToA1024x768Screen)
{
    desktop::FakePlatform fakes{desktop::ScreenInfo::make(1024, 768)};
    frame.window.resize(1024, 768);
    frame.font = {u"Amiri"_s, 16, 1, 0};
    ResultWindow *w = open();
    EXPECT_EQ(w->size(), QSize(1014, 653));
    EXPECT_EQ(w->sizeHint(), w->size());
    // Bands 1 to 4 as wide as fit_coolbar sets them, or as their buttons need.
    ui::DesignLayout *layout = ui::DesignLayout::of(w);
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->control(u"CoolBar1"_s)->bandWidths,
              (std::vector<double>{2500, 4000, 2500, 3500, 1850}));
    EXPECT_GE(w->ui().Toolbar5->width(), 167);
    // Every caption of the bands stands whole.
    for (QToolBar *bar : {w->ui().Toolbar1, w->ui().Toolbar2, w->ui().Toolbar3, w->ui().Toolbar5}) {
        for (QAction *a : bar->actions()) {
            if (auto *b = qobject_cast<QToolButton *>(bar->widgetForAction(a))) {
                EXPECT_EQ(b->text(), a->text()) << a->objectName().toStdString();
            }
        }
    }
    // The panes take the reader font as chosen, not scaled.
    EXPECT_EQ(w->ui().hadith->font().pointSizeF(), 16);
    EXPECT_TRUE(w->ui().com->font().bold());
}

INSTANTIATE_TEST_SUITE_P(Variants, ResultWindowTest, testing::ValuesIn(kVariants),
                         [](const testing::TestParamInfo<Variant> &variantInfo) {
                             return std::string(variantInfo.param.name);
                         });

} // namespace
