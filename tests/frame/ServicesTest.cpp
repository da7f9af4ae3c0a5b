/*
 * Tests the shared service functions start_takh, open_reader, show_book_card, selectbook and
 * copy_text. Each test installs lambdas in the shared::services() hooks (newFast, newReader,
 * electronicTakh, afterSearch, showBookCard) to record what the functions pass on. It then reads
 * module1()'s gFast and gReader to see which window is kept. The prompts member records every
 * message shown, so refusals can be checked by title, icon and text.
 */
#include "FrameFixture.h"

#include "frame/shared/Module1.h"
#include "frame/shared/Services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>

using shared::module1;

namespace {

class ServicesTest : public FrameTest
{
};

} // namespace

TEST_F(ServicesTest, StartTakhRefusesBlanksAndKeepsTheEngineWindow)
{
    std::vector<QString> runs;
    auto *fast = new QWidget;
    // newFast supplies the engine window. electronicTakh records each run's text and checks that
    // gFast was already set when the run begins.
    shared::services().newFast = [&] { return fast; };
    shared::services().electronicTakh = [&](QWidget *w, const QString &text) {
        EXPECT_EQ(w, fast);
        EXPECT_EQ(module1().gFast, fast); // kept before the run starts
        runs.push_back(text);
    };
    // A null text and a blank text each refuse with one message, and no run starts.
    for (const QString &blank : {QString(), QStringLiteral("   ")}) {
        EXPECT_FALSE(shared::start_takh(blank));
    }
    ASSERT_EQ(prompts->messages().size(), 2u);
    const shared::Message &m = prompts->messages()[0];
    EXPECT_EQ(m.title, QStringLiteral("لا يمكن الاستمرار"));
    EXPECT_EQ(m.icon, shared::Icon::Information);
    EXPECT_TRUE(m.rightToLeft);
    EXPECT_EQ(m.text, QStringLiteral("الرجاء تحديد الحديث المراد البحث عن تخريجه آليا ، وذلك بواسطة الفأرة ، ثم "
                                     "اضغط زر تخريج آلي"));
    EXPECT_TRUE(runs.empty());

    EXPECT_TRUE(shared::start_takh(QStringLiteral("  إنما الأعمال بالنيات ")));
    EXPECT_EQ(runs, std::vector<QString>{QStringLiteral("  إنما الأعمال بالنيات ")}); // not trimmed
    delete fast;
    // Once the window is deleted, gFast reads as null.
    EXPECT_FALSE(module1().gFast);
}

TEST_F(ServicesTest, OpenReaderRefusesWithoutARecord)
{
    std::vector<QVariant> opened;
    auto *reader = new QWidget;
    shared::services().newReader = [&] { return reader; };
    shared::services().afterSearch = [&](QWidget *, const QString &table, const QString &ref, const QVariant &id) {
        EXPECT_EQ(table, QStringLiteral("bukhari_s"));
        EXPECT_EQ(ref, QStringLiteral("البخاري"));
        opened.push_back(id);
    };
    struct Case
    {
        QVariant id;
        QString table;
        bool opens;
    };
    const QString t = QStringLiteral("bukhari_s");
    // Null, empty, zero, "0" and non-numeric ids refuse, as does an empty table. 12 and "007"
    // open.
    const Case cases[] = {
        {QVariant(), t, false},         {QString(), t, false},          {0, t, false},
        {QStringLiteral("0"), t, false}, {QStringLiteral("x"), t, false}, {12, QString(), false},
        {12, t, true},                  {QStringLiteral("007"), t, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id.toString().toStdString() + " / " + c.table.toStdString());
        prompts->clear();
        EXPECT_EQ(shared::open_reader(c.id, c.table, QStringLiteral("البخاري")), c.opens);
        if (c.opens) {
            EXPECT_TRUE(prompts->messages().empty());
        } else {
            ASSERT_EQ(prompts->messages().size(), 1u);
            EXPECT_EQ(prompts->messages()[0].text,
                      QStringLiteral("لا يوجد هناك نص معروض ، اضغط مرتين على أحد نتائج البحث "));
            EXPECT_EQ(prompts->messages()[0].title, QStringLiteral("لا يوجد نص معروض"));
        }
    }
    // Only the two valid cases reach afterSearch, and gReader keeps the reader window.
    EXPECT_EQ(opened.size(), 2u);
    EXPECT_EQ(module1().gReader, reader);
    delete reader;
}

TEST_F(ServicesTest, BookCardForQuranEmptyAndABook)
{
    std::vector<QString> cards;
    shared::services().showBookCard = [&](const QString &table) { cards.push_back(table); };
    shared::show_book_card(QStringLiteral("quran"));
    ASSERT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(prompts->messages()[0].title, QStringLiteral("القرآن الكريم"));
    EXPECT_EQ(prompts->messages()[0].icon, shared::Icon::None);
    EXPECT_EQ(prompts->messages()[0].text,
              QStringLiteral("القرآن الكريم كتاب الله تعالى ، الذي أنزله على نبيه صلى الله عليه وسلم"));
    // An empty table does nothing. "Quran" differs in case from "quran", so it goes to
    // showBookCard along with nobala.
    shared::show_book_card(QString());
    shared::show_book_card(QStringLiteral("Quran")); // the comparison is exact
    shared::show_book_card(QStringLiteral("nobala"));
    EXPECT_EQ(prompts->messages().size(), 1u);
    EXPECT_EQ(cards, (std::vector<QString>{QStringLiteral("Quran"), QStringLiteral("nobala")}));
}

TEST_F(ServicesTest, ServicesWithoutTheirWindowDoNothing)
{
    // With no hooks installed, each call returns false or null and shows nothing, and no window is
    // kept.
    EXPECT_FALSE(shared::start_takh(QStringLiteral("نص")));
    EXPECT_FALSE(shared::open_reader(5, QStringLiteral("bukhari_s"), QStringLiteral("البخاري")));
    shared::show_book_card(QStringLiteral("nobala"));
    EXPECT_EQ(shared::selectbook(QStringLiteral("nobala"), QStringLiteral("السير")), nullptr);
    EXPECT_TRUE(prompts->messages().empty());
    EXPECT_FALSE(module1().gReader);
    EXPECT_FALSE(module1().gFast);
}

TEST_F(ServicesTest, CopyTextTakesTheSelectionOrEverything)
{
    FakeReader box(QStringLiteral("حدثنا الحميدي"));
    // With no selection, the whole text is copied.
    shared::copy_text(&box);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("حدثنا الحميدي"));
    EXPECT_FALSE(box.textCursor().hasSelection());
    // Afterwards no selection remains and the cursor sits at position 1.
    EXPECT_EQ(box.textCursor().position(), 1);

    box.selectRange(6, 13);
    shared::copy_text(&box);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("الحميدي"));
    EXPECT_EQ(box.selectedText(), QStringLiteral("الحميدي")); // the selection stays

    // An empty box copies an empty text.
    FakeReader empty{QString()};
    shared::copy_text(&empty);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}
