#include "WindowFixture.h"

#include "core/books/Books.h"
#include "search/Sfile.h"
#include "support/PaneProbe.h"
#include "ui/Picture.h"
#include "ui/StatusBar.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::StringLiterals;
using namespace search;
using namespace core::search;
using namespace searchtest;

namespace {

const QString kCaption = u"نتائج بحث محفوظة"_s;

core::search::ResultRow saved(qint32 number, const QString &id, const QString &word1, const QString &word2,
                              const QString &table = u"bukhari"_s)
{
    core::search::ResultRow r;
    r.number = number;
    r.extract = u"نص "_s + id;
    r.part = u" "_s;
    r.pag = u" "_s;
    r.takh = u" "_s;
    r.title = kBukhari;
    r.id = id;
    r.table = table;
    r.word1 = word1;
    r.word2 = word2;
    return r;
}

QStringList keys(QToolBar *bar)
{
    QStringList out;
    for (QAction *a : bar->actions())
        out << a->objectName();
    return out;
}

class SfileTest : public WindowTest
{
protected:
    Sfile *open(std::vector<core::search::ResultRow> rows)
    {
        auto *v = new Sfile(library, frame);
        QObject::connect(v, &ResultWindow::searchRequested, v, [this] { ++searches; });
        QObject::connect(v, &ResultWindow::readerRequested, v, [this] { ++readers; });
        QObject::connect(v, &ResultWindow::printShownRequested, v, [this] { ++printsShown; });
        QObject::connect(
            v, &ResultWindow::printAllRequested, v,
            [this](const std::vector<core::printing::PrintListed> &l) { printedAll.push_back(l); });
        v->openViewer();
        v->fill(std::move(rows));
        return v;
    }

    int searches = 0;
    int readers = 0;
    int printsShown = 0;
    std::vector<std::vector<core::printing::PrintListed>> printedAll;
};

TEST_F(SfileTest, OpensAsTheViewerDesignSays)
{
    // What the opening must leave alone.
    frame.sbr().setPanelVisible(5, false);
    frame.sbr().setFontSize(7);
    frame.font.font_size = 17;
    int yieldsWhileHidden = 0;
    int yieldsWhileShown = 0;
    host.onYield = [&](int) {
        ++(frame.area->subWindowList().isEmpty() ? yieldsWhileHidden : yieldsWhileShown);
    };

    QPointer<Sfile> v = open({saved(1, u"2"_s, kSalat, {}), saved(2, u"4"_s, kSalat, {})});
    EXPECT_EQ(yieldsWhileHidden, 0); // shown first, then one yield
    EXPECT_EQ(yieldsWhileShown, 1);
    EXPECT_EQ(v->windowTitle(), kCaption);
    EXPECT_EQ(v->objectName(), u"Sfile"_s);
    EXPECT_EQ(frame.caption(), u"مكتبة الزمركي "_s);
    EXPECT_EQ(frame.panel(2), kCaption);
    EXPECT_FALSE(frame.sbr().isPanelVisible(5));
    EXPECT_EQ(frame.sbr().fontSize(), 7);
    EXPECT_EQ(v->ui().hadith->font().pointSize(), 17);
    EXPECT_EQ(v->ui().com->font().pointSize(), 17);

    // Eleven columns, the last two (the search texts) hidden with the id and the table.
    EXPECT_EQ(v->grid().columnCount(), 11);
    for (int c = 0; c < 11; ++c)
        EXPECT_EQ(v->ui().Flexg->isColumnHidden(c), c >= ColumnId) << c;
    EXPECT_EQ(v->grid().results(), 2);
    EXPECT_EQ(v->grid().text(0, ColumnPart), u" "_s); // one blank shows as one blank

    // Reduced toolbars: no run buttons, no save; every button works.
    EXPECT_EQ(keys(v->ui().Toolbar4), (QStringList{u"dnext"_s, u"dprev"_s}));
    EXPECT_EQ(keys(v->ui().Toolbar5), (QStringList{u"isearch"_s, u"iprint"_s, u"ibetaka"_s}));
    EXPECT_EQ(keys(v->ui().Toolbar3), (QStringList{u"ietakh"_s, u"ifull"_s, u"iclose"_s}));
    EXPECT_EQ(v->run(), nullptr);
    for (QToolBar *bar : v->findChildren<QToolBar *>()) {
        for (QAction *a : bar->actions())
            EXPECT_TRUE(a->isEnabled()) << a->objectName().toStdString();
    }

    // Closing clears the status and releases the window.
    frame.setPanel(3, u"x"_s);
    button(*v, "iclose")->trigger();
    EXPECT_EQ(frame.panel(3), QString());
    EXPECT_TRUE(frame.area->subWindowList().isEmpty());
    processDeferredDeletes();
    EXPECT_TRUE(v.isNull());
}

TEST_F(SfileTest, TheSearchTextsComeFromTheRows)
{
    Sfile *v = open({saved(1, u"2"_s, kSalat, u"رسول"_s), saved(2, u"3"_s, u"خير"_s, QString()),
                     saved(3, u"4"_s, QString(), QString())});
    // Next and previous take the texts only while they are empty.
    button(*v, "dnext")->trigger();
    EXPECT_EQ(v->ui().id->text(), u"2"_s);
    EXPECT_EQ(v->selection().word1, kSalat);
    EXPECT_EQ(v->selection().word2, u"رسول"_s);
    button(*v, "dnext")->trigger();
    EXPECT_EQ(v->selection().word1, kSalat);
    EXPECT_EQ(v->selection().word2, u"رسول"_s);
    // A double-click takes both, every time, empty ones too.
    v->chooseRow(FirstResultRow + 1);
    EXPECT_EQ(v->selection().word1, u"خير"_s);
    EXPECT_EQ(v->selection().word2, QString());
    v->chooseRow(FirstResultRow + 2);
    EXPECT_EQ(v->selection().word1, QString());
    button(*v, "dprev")->trigger();
    EXPECT_EQ(v->selection().word1, u"خير"_s);
    EXPECT_EQ(v->ui().id->text(), u"3"_s);

    // The first text is red in the shown record; without it the caret goes to the second.
    v->chooseRow(FirstResultRow);
    const QString shown = v->ui().hadith->toPlainText();
    EXPECT_EQ(shown, u"قال رسول الله الصلاة في وقتها"_s);
    EXPECT_EQ(paneprobe::colourAt(v->ui().hadith, static_cast<int>(shown.indexOf(kSalat)) + 1),
              QColor(Qt::red));
}

TEST_F(SfileTest, CommandsAskNoQuestionAndPrintingAllIsNeverRefused)
{
    Sfile *v = open({saved(1, u"2"_s, kSalat, {}), saved(2, u"4"_s, kSalat, {})});
    button(*v, "isearch")->trigger();
    EXPECT_EQ(searches, 1);
    button(*v, "ifull")->trigger();
    EXPECT_EQ(readers, 1);
    EXPECT_TRUE(prompts.messages().empty());

    // Printing still asks whether to print all.
    prompts.queueAnswer(core::host::Answer::Yes);
    button(*v, "iprint")->trigger();
    ASSERT_EQ(printedAll.size(), 1u);
    EXPECT_EQ(printedAll[0], (std::vector<core::printing::PrintListed>{{u"bukhari"_s, u"2"_s, kBukhari},
                                                                       {u"bukhari"_s, u"4"_s, kBukhari}}));
    prompts.queueAnswer(core::host::Answer::No);
    button(*v, "iprint")->trigger();
    EXPECT_EQ(printsShown, 1);
    ASSERT_EQ(prompts.messages().size(), 2u);
    EXPECT_EQ(prompts.messages()[0].title, u"طباعة"_s);
}

// A saved row may outlive its book or its record.
TEST_F(SfileTest, ARowNamingAMissingBookOrRecord)
{
    Sfile *v = open({saved(1, u"4"_s, kSalat, {}), saved(2, u"2"_s, kSalat, {}, u"gone"_s),
                     saved(3, u"99"_s, kSalat, {})});
    v->chooseRow(FirstResultRow);
    EXPECT_EQ(v->ui().id->text(), u"4"_s);
    // The book is gone: the reader's message, the shown record stays.
    v->chooseRow(FirstResultRow + 1);
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, core::books::notABookText());
    EXPECT_EQ(prompts.messages()[0].title, u"خطأ"_s);
    EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(v->ui().id->text(), u"4"_s);
    EXPECT_EQ(v->selection().cur_row, FirstResultRow + 1);
    // The record is gone: the book from its start, as a reader opened at it shows it.
    v->chooseRow(FirstResultRow + 2);
    EXPECT_EQ(v->ui().id->text(), u"2"_s);
    EXPECT_EQ(prompts.messages().size(), 1u);
}

TEST_F(SfileTest, TheBitmapsComeFromTheProgramFolder)
{
    QDir().mkpath(programFolder.file(u"img"_s));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(image.save(programFolder.file(u"img/res2.bmp"_s), "BMP"));
    ASSERT_TRUE(image.save(programFolder.file(u"img/res7.bmp"_s), "BMP"));
    Sfile *v = open({saved(1, u"2"_s, kSalat, {})});
    v->resize(v->width() + 10, v->height());
    v->loadimg();
    EXPECT_FALSE(v->ui().Image2->pixmap().isNull());
    EXPECT_FALSE(v->ui().Image7->pixmap().isNull());
}

// Closed while its opening lets events run: the opening stops there and the
// window is deleted only once it has returned.
TEST_F(SfileTest, ClosedDuringItsOpening)
{
    QPointer<Sfile> v = new Sfile(library, frame);
    host.onYield = [&](int) {
        v->closeWindow();
        processDeferredDeletes();
        EXPECT_FALSE(v.isNull());
    };
    v->openViewer();
    ASSERT_FALSE(v.isNull());
    EXPECT_TRUE(v->isClosed());
    EXPECT_NE(frame.panel(2), kCaption);
    processDeferredDeletes();
    EXPECT_TRUE(v.isNull());
}

} // namespace
