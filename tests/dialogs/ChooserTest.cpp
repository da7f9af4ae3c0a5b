/*
 * Tests the tablee chooser, which lists the saved result sets in result.mdb. It hands the rows of
 * the chosen set on through setLoaded, or deletes the set after a Yes/No question. Each test works
 * in a fresh temporary program folder and writes its sets with ResultSetStore. ui::PromptHook
 * captures every message box instead of showing it and answers questions from a queue filled
 * beforehand. FakeFrame provides the frame and its status panels, and can be given a yield host.
 * The fixture records every vector the chooser hands on, so tests check both what reached the
 * owner and which prompts appeared.
 */
#include "core/host/YieldHost.h"
#include "core/layout/LayoutStore.h"
#include "core/search/ResultSetStore.h"
#include "db/Database.h"
#include "dialogs/tablee.h"
#include "support/FakeFrame.h"
#include "support/TempProgramFolder.h"
#include "ui/DesignLayout.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;
using core::search::ResultRow;
using dialogs::tablee;

namespace {

// The password every store and Database::open in these tests uses for result.mdb.
const QString kPassword = u"BoTum&&"_s;
// The message expected when a listed table cannot be read as a set.
const QString kFailure = u"هناك خطأ في اسم الملف ، أو استعمال خاطيء للبرنامج ، لا يمكن الاستمرار"_s;
// The message expected when Load or Delete is pressed with nothing chosen.
const QString kNoChoice = u"لم يتم اختيار ملف ، الرجاء تحديد ملف "_s;

// A result row for set-up data. The extract is built from the id so rows differ, and the title and
// table are fixed.
ResultRow row(qint32 number, const QString &id)
{
    ResultRow r;
    r.number = number;
    r.extract = u"نص "_s + id;
    r.title = u"صحيح البخاري"_s;
    r.id = id;
    r.table = u"bukhari"_s;
    return r;
}

// The entry texts of the chooser's list, in display order.
QStringList listed(const tablee &t)
{
    QStringList out;
    for (int i = 0; i < t.tabl->count(); ++i)
        out << t.tabl->item(i)->text();
    return out;
}

// The chooser over result.mdb of a fresh program folder; each load it hands on is recorded.
class ChooserTest : public testing::Test
{
protected:
    QString path() const { return folder.file(u"result.mdb"_s); }
    // Stores the rows under the given name together with a search word. LoadingASet expects that
    // word back as word1.
    void saveSet(const QString &name, const std::vector<ResultRow> &rows)
    {
        core::search::ResultSetStore(path(), kPassword).save(name, rows, u"الصلاة"_s, {});
    }
    std::unique_ptr<tablee> chooser()
    {
        auto t = std::make_unique<tablee>(frame, path(), kPassword);
        // The chooser is the connection's context object, so the recorder is disconnected when it
        // is destroyed.
        QObject::connect(t.get(), &tablee::setLoaded, t.get(),
                         [this](const std::vector<ResultRow> &rows) { loads.push_back(rows); });
        return t;
    }
    // Loaded and shown as its opener shows it, but without waiting.
    std::unique_ptr<tablee> shown()
    {
        auto t = chooser();
        // Load fails when there is no set at all, so every caller of shown saves at least one set
        // first.
        EXPECT_TRUE(t->Load());
        t->show();
        return t;
    }

    TempProgramFolder folder{false};
    ui::PromptHook prompts;
    FakeFrame frame;
    std::vector<std::vector<ResultRow>> loads;
};

TEST_F(ChooserTest, WithoutAnySetOnlyTheMessageShows)
{
    auto t = chooser();
    EXPECT_FALSE(t->Load());
    // Load creates result.mdb even when it finds nothing in it.
    EXPECT_TRUE(QFile::exists(path())); // created, empty
    EXPECT_TRUE(core::search::ResultSetStore(path(), kPassword).names().isEmpty());
    ASSERT_EQ(prompts.messages().size(), 1u);
    const ui::Message &m = prompts.messages()[0];
    EXPECT_EQ(m.text, u"ليس هناك ملفات محفوظة سابقا"_s);
    EXPECT_EQ(m.title, u"لا توجد ملفات"_s);
    EXPECT_EQ(m.icon, ui::Icon::Information);
    EXPECT_EQ(m.buttons, ui::Buttons::Ok);
    EXPECT_TRUE(m.rightToLeft);
    // With nothing to list, only the message shows; the chooser is never made visible.
    EXPECT_FALSE(t->isVisible());
}

TEST_F(ChooserTest, ADamagedFileIsToldAndKept)
{
    {
        QFile f(path());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A few bytes that are no database, so opening the file must fail.
        f.write("Standard Jet DB");
    }
    auto t = chooser();
    EXPECT_FALSE(t->Load());
    ASSERT_EQ(prompts.messages().size(), 1u);
    // The file is at fault, not a name: it is named with the error's number.
    EXPECT_TRUE(prompts.messages()[0].text.startsWith(
        u"تعذر فتح ملف النتائج المحفوظة : result.mdb\nرقم الخطأ : 3049\nCannot open database 'result.mdb'."_s))
        << prompts.messages()[0].text.toStdString();
    EXPECT_EQ(prompts.messages()[0].title, u"خطأ"_s);
    EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The unreadable file is left exactly as it was, not replaced with a new store.
    EXPECT_EQ(f.readAll(), QByteArray("Standard Jet DB"));
}

TEST_F(ChooserTest, ListsTheSetsInSaveOrderAndChoosesTheFirst)
{
    saveSet(u"نتائج الصلاة"_s, {row(1, u"2"_s)});
    saveSet(u"أحاديث الزكاة"_s, {row(1, u"3"_s)});
    {
        auto db = db::Database::open(path(), kPassword);
        // A table named MSysObjects is added to the file directly, next to the saved sets.
        db->createTable(u"MSysObjects"_s, {{u"Name"_s}});
    }
    saveSet(u"MSYS بحث"_s, {row(1, u"4"_s)});
    auto t = shown();
    EXPECT_EQ(t->windowTitle(), u"نتائج بحث سابقة"_s);
    EXPECT_EQ(t->objectName(), u"tablee"_s);
    EXPECT_EQ(t->lbl->text(), u"اضغط على الملف مرتين ، أو اضغط زر تحميل"_s);
    EXPECT_EQ(t->Command1->text(), u"تحميل"_s);
    EXPECT_EQ(t->Command2->text(), u"إلغاء"_s);
    EXPECT_EQ(t->Command3->text(), u"حذف"_s);
    EXPECT_EQ(t->layoutDirection(), Qt::RightToLeft);
    // Entries keep save order, not alphabetical order. MSysObjects is left out, while a set whose
    // name starts with MSYS is listed.
    EXPECT_EQ(listed(*t), (QStringList{u"نتائج الصلاة"_s, u"أحاديث الزكاة"_s, u"MSYS بحث"_s}));
    EXPECT_EQ(t->tabl->currentRow(), 0);
    // The first entry is both current and selected, so Load works at once.
    EXPECT_TRUE(t->tabl->item(0)->isSelected());
    EXPECT_TRUE(prompts.messages().empty());

    // The instruction stands on the right; the rows are as tall as their Arabic text.
    EXPECT_TRUE(QStyle::visualAlignment(t->lbl->layoutDirection(), t->lbl->alignment()) & Qt::AlignRight);
    // The natural height of one line of an entry's text in the list's font. Each row must be at
    // least 4 pixels taller than that.
    QTextLayout natural(u"أحاديث الزكاة"_s, t->tabl->font());
    natural.beginLayout();
    const qreal textHeight = natural.createLine().height();
    natural.endLayout();
    EXPECT_GE(t->tabl->visualItemRect(t->tabl->item(1)).height(), textHeight + 4);
}

TEST_F(ChooserTest, LoadingASet)
{
    const std::vector<ResultRow> rows = {row(1, u"2"_s), row(2, u"4"_s)};
    // The empty set is listed first, then the set with rows. The stray table is also listed,
    // third, which is why the list holds 3 entries.
    saveSet(u"فارغ"_s, {});
    saveSet(u"نتائج الصلاة"_s, rows);
    {
        auto db = db::Database::open(path(), kPassword);
        db->createTable(u"غريب"_s, {{u"x"_s}}); // a table that is no set
    }
    auto t = shown();

    // No entry chosen.
    t->tabl->clearSelection();
    t->Command1->click();
    ASSERT_EQ(prompts.messages().size(), 1u);
    EXPECT_EQ(prompts.messages()[0].text, kNoChoice);
    EXPECT_EQ(prompts.messages()[0].title, u"حدد ملفا"_s);
    EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Information);

    // An empty set, and a table that cannot be read: told, the chooser stays as it was.
    const struct
    {
        int entry;
        QString text;
        QString title;
    } refused[] = {{0, u"لا يحتوي الملف المحدد على بيانات"_s, u"ليس هناك بيانات"_s}, {2, kFailure, u"خطأ"_s}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.entry);
        prompts.clear();
        t->tabl->setCurrentRow(r.entry);
        // loadSet is the path the Load button takes, called here directly.
        t->loadSet();
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text, r.text);
        EXPECT_EQ(prompts.messages()[0].title, r.title);
        EXPECT_EQ(prompts.messages()[0].icon, ui::Icon::Critical);
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(t->tabl->count(), 3);
        // A refused load hands nothing on and leaves the chooser open with the list unchanged.
        EXPECT_TRUE(loads.empty());
    }

    // A set with rows: read whole, handed on while the chooser is hidden, and the chooser closes.
    prompts.clear();
    bool hiddenWhenHandedOn = false;
    // Connected after the fixture's recorder, so it sees the chooser's visibility at the moment
    // the rows are handed on.
    QObject::connect(t.get(), &tablee::setLoaded, t.get(), [&] { hiddenWhenHandedOn = !t->isVisible(); });
    t->tabl->setCurrentRow(1);
    const QPoint at = t->tabl->visualItemRect(t->tabl->currentItem()).center();
    QTest::mouseClick(t->tabl->viewport(), Qt::LeftButton, {}, at);
    // The double-click loads the set; the single click before it only selects, so exactly one load
    // is recorded.
    QTest::mouseDClick(t->tabl->viewport(), Qt::LeftButton, {}, at);
    ASSERT_EQ(loads.size(), 1u);
    std::vector<ResultRow> expected = rows;
    // The rows handed on differ from those saved: part, pag and takh come back as a single space,
    // and word1 as the search word that saveSet stored.
    for (ResultRow &r : expected) {
        r.part = r.pag = r.takh = u" "_s;
        r.word1 = u"الصلاة"_s;
    }
    EXPECT_EQ(loads[0], expected);
    EXPECT_TRUE(hiddenWhenHandedOn);
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(prompts.messages().empty());
}

TEST_F(ChooserTest, DeletingSets)
{
    saveSet(u"أ"_s, {row(1, u"2"_s)});
    saveSet(u"ب"_s, {row(1, u"3"_s)});
    auto t = shown();
    // Checks that the first captured prompt is the right-to-left Yes/No delete question.
    const auto question = [this] {
        ASSERT_FALSE(prompts.messages().empty());
        const ui::Message &m = prompts.messages()[0];
        EXPECT_EQ(m.text, u"هل أنت متأكد من حذف الملف ؟"_s);
        EXPECT_EQ(m.title, u"تأكيد الحذف"_s);
        EXPECT_EQ(m.icon, ui::Icon::Question);
        EXPECT_EQ(m.buttons, ui::Buttons::YesNo);
        EXPECT_TRUE(m.rightToLeft);
    };

    // No: the list is read again, unchanged, the first chosen.
    t->tabl->setCurrentRow(1);
    // Answers are queued before the click, because the captured question is answered during the
    // click itself.
    prompts.queueAnswer(ui::Answer::No);
    t->Command3->click();
    question();
    EXPECT_EQ(listed(*t), (QStringList{u"أ"_s, u"ب"_s}));
    // After No the list is read again and the first entry is chosen, not the one that was current.
    EXPECT_EQ(t->tabl->currentRow(), 0);

    // Yes: gone from the file and the list.
    prompts.clear();
    t->tabl->setCurrentRow(1);
    prompts.queueAnswer(ui::Answer::Yes);
    t->Command3->click();
    question();
    EXPECT_EQ(listed(*t), QStringList{u"أ"_s});
    EXPECT_EQ(core::search::ResultSetStore(path(), kPassword).names(), QStringList{u"أ"_s});

    // The last one: the list stays empty and the chooser open.
    prompts.clear();
    // After the earlier deletion only one set remains, and the current row points at it.
    prompts.queueAnswer(ui::Answer::Yes);
    t->Command3->click();
    EXPECT_TRUE(listed(*t).isEmpty());
    // Deleting the last set does not close the chooser.
    EXPECT_TRUE(t->isVisible());

    // Then loading or deleting has nothing chosen.
    for (QPushButton *b : {t->Command1, t->Command3}) {
        prompts.clear();
        b->click();
        ASSERT_EQ(prompts.messages().size(), 1u);
        EXPECT_EQ(prompts.messages()[0].text, kNoChoice);
    }
    EXPECT_TRUE(loads.empty());
}

TEST_F(ChooserTest, CancelAndEscClose)
{
    saveSet(u"أ"_s, {row(1, u"2"_s)});
    auto t = shown();
    t->Command2->click();
    EXPECT_FALSE(t->isVisible());
    t->show();
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc sent as a key press closes the chooser the same way Cancel does.
    QApplication::sendEvent(t.get(), &esc);
    EXPECT_FALSE(t->isVisible());
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(prompts.messages().empty());
}

// A long set is read in parts, the host yielding between them: panel 2 tells
// how far the reading is, and loading or deleting again is refused
// meanwhile. Cancel, Esc or the close box end the load: nothing is handed on.
TEST_F(ChooserTest, ALongSetLoadsInPartsAndClosingEndsTheLoad)
{
    // Two full parts plus 9 rows. The load yields after each full part, and the nine left over
    // finish with no further yield, as the two expected panel texts show.
    const int count = 2 * int(core::search::RowPace::Rows) + 9;
    std::vector<ResultRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.push_back(row(i, QString::number(i)));
    saveSet(u"طويلة"_s, rows);
    core::host::ScriptedYieldHost host;
    // With a host on the frame, the chooser yields to it between parts, and onYield runs the
    // test's checks there.
    frame.host = &host;
    const auto reading = [](int read) -> QString {
        return u"جاري تحميل النتائج ... "_s + QString::number(read);
    };

    const struct
    {
        const char *why;
        bool cancel; // Esc at the first yield
        QStringList panels;
        size_t loaded;
    } cases[] = {
        {"to its end", false, {reading(500), reading(1000)}, 1},
        {"ended by Esc", true, {reading(500)}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        loads.clear();
        prompts.clear();
        // Panel 2 is given a known text, so the test can see that it is put back after the load.
        frame.setPanel(2, u"قبل"_s);
        auto t = shown();
        QStringList panels;
        std::vector<bool> commands;
        host.onYield = [&](int) {
            panels << frame.panel(2);
            // At each yield, records the panel text and whether the Load button, the Delete button
            // or the list is enabled.
            commands.push_back(t->Command1->isEnabled() || t->Command3->isEnabled() || t->tabl->isEnabled());
            // Neither a second load nor a delete is started.
            t->loadSet();
            t->deleteSet();
            if (c.cancel) {
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                // Esc sent during the first yield ends the load before the second part is read.
                QApplication::sendEvent(t.get(), &esc);
            }
        };
        t->loadSet();
        // Cleared before the chooser and the locals it captures go out of scope, so no later yield
        // calls into them.
        host.onYield = {};
        EXPECT_EQ(panels, c.panels);
        // At every yield all three controls were disabled.
        EXPECT_EQ(commands, std::vector<bool>(size_t(panels.size()), false));
        EXPECT_TRUE(prompts.messages().empty());
        ASSERT_EQ(loads.size(), c.loaded);
        if (c.loaded) {
            EXPECT_EQ(loads[0].size(), rows.size());
        }
        EXPECT_FALSE(t->isVisible());
        // In both cases panel 2 gets its earlier text back and Load is enabled again for the next
        // use.
        EXPECT_EQ(frame.panel(2), u"قبل"_s);
        EXPECT_TRUE(t->Command1->isEnabled());
    }
}

TEST_F(ChooserTest, ControlsFollowTheWindowInProportion)
{
    saveSet(u"أ"_s, {row(1, u"2"_s)});
    auto t = shown();
    // The designed size, list and button geometry, and font size are taken before resizing, to
    // compare against after.
    const QSize designed = t->size();
    const QRect list = t->tabl->geometry();
    const QRect load = t->Command1->geometry();
    const double font = t->Command1->font().pointSizeF();
    // Width is doubled and height halved; positions and sizes scale the same way, within 2 pixels.
    t->resize(designed.width() * 2, designed.height() / 2);
    EXPECT_NEAR(t->tabl->width(), list.width() * 2, 2);
    EXPECT_NEAR(t->tabl->x(), list.x() * 2, 2);
    EXPECT_NEAR(t->tabl->height(), list.height() / 2, 2);
    EXPECT_NEAR(t->Command1->y(), load.y() / 2, 2);
    // Fonts follow the height down to a size that can still be read.
    EXPECT_NEAR(t->Command1->font().pointSizeF(), core::layout::readableFontSize(std::round(font), 0.5), 0.5);
    // Back to the design: every control as it was, nothing drifted.
    t->resize(designed);
    // Returning to the designed size restores geometry and font exactly, so repeated resizes leave
    // no rounding drift.
    EXPECT_EQ(t->tabl->geometry(), list);
    EXPECT_EQ(t->Command1->geometry(), load);
    EXPECT_DOUBLE_EQ(t->Command1->font().pointSizeF(), font);
}

} // namespace
