/*
 * Runs the reader over the shipped sample library, copied into a temporary program folder. One
 * test opens each book listed in allbooks and checks that its first record shows. The other test
 * works section lists, page jumps and index entries on four named books. SetUp opens the sample's
 * book database into the fixture's library, and TearDown releases things in the reverse order.
 */
#include "ReaderFixture.h"

#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Statement.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTextEdit>

using namespace Qt::StringLiterals;
using reader::Form1;

namespace {

// The reader over the shipped sample library: every book of both menus opens.
class SampleLibraryTest : public ReaderTest
{
protected:
    void SetUp() override
    {
        ReaderTest::SetUp();
        sample = std::make_unique<TempProgramFolder>(true);
        library->db_books = std::shared_ptr<db::Database>(
            db::Database::open(sample->file(u"zumrek.dll"_s), core::books::secret(u"zumrek"_s), true));
    }
    void TearDown() override
    {
        // The database is released before the folder that holds its file, and the base fixture
        // tears down last, the reverse of SetUp.
        library->db_books.reset();
        sample.reset();
        ReaderTest::TearDown();
    }
    std::unique_ptr<TempProgramFolder> sample;
};

} // namespace

TEST_F(SampleLibraryTest, EveryBookOpensAtItsFirstRecord)
{
    db::Statement books(*library->db_books, u"SELECT secret FROM allbooks"_s);
    // Counts the rows of allbooks. A catalogue with more or fewer books fails the final count even
    // when each book opens.
    int opened = 0;
    while (books.step()) {
        const QString table = books.text(0);
        SCOPED_TRACE(table.toStdString());
        Form1Ptr r = open(table);
        EXPECT_FALSE(r->ui().id->text().isEmpty());
        EXPECT_FALSE(r->ui().hadith->toPlainText().isEmpty());
        ++opened;
    }
    // The sample has seven books, so every one of them must have been opened.
    EXPECT_EQ(opened, 7);
    // None of the seven opens may have raised a prompt.
    EXPECT_TRUE(prompts->messages().empty());
}

TEST_F(SampleLibraryTest, FixturesOfTheReader)
{
    Form1Ptr adab = open(u"adab_m"_s, 16); // its section holds an apostrophe
    const int section = adab->ui().ketab_combo->findText(u"كتاب قول الرجل 'مرحبا'"_s);
    ASSERT_GE(section, 0);
    adab->ui().ketab_combo->setCurrentIndex(section);
    // setCurrentIndex does not emit activated, which Qt sends only on a user's pick. The signal is
    // sent by hand, and the chapter list must be filled afterwards.
    Q_EMIT adab->ui().ketab_combo->activated(section);
    EXPECT_GT(adab->ui().bab_combo->count(), 0);
    // ifirst moves to the first record first. The id 16 checked below must then come from
    // goSection, not from where the reader was opened.
    adab->actions().ifirst->trigger();
    adab->actions().goSection->trigger();
    EXPECT_EQ(adab->ui().id->text(), u"16"_s);

    Form1Ptr arbaeen = open(u"arbaeen"_s); // one section: no lists
    EXPECT_FALSE(arbaeen->ui().ketab_combo->isEnabled());

    Form1Ptr bukhari = open(u"bukhari_s"_s); // page 15 in parts 1 and 2
    QLineEdit *partee = bukhari->ui().partee;
    QLineEdit *pagee = bukhari->ui().pagee;
    // The part field gets focus as it would for a user typing there, before the page is entered
    // and Enter is pressed on it.
    focus(partee);
    partee->setText(u"2"_s);
    pagee->setText(u"15"_s);
    pressEnter(pagee);
    // Page 15 occurs in parts 1 and 2, so landing on record 18 shows that part 2 was used.
    EXPECT_EQ(bukhari->ui().id->text(), u"18"_s);

    Form1Ptr nobala = open(u"nobala"_s); // the index entry with page "012" names page 12 of part 1
    QComboBox *sections = nobala->ui().ketab_combo;
    const int first = sections->findText(u"كبار الصحابة"_s);
    ASSERT_GE(first, 0);
    sections->setCurrentIndex(first);
    Q_EMIT sections->activated(first);
    const int entry = nobala->ui().bab_combo->findText(u"سعد بن أبي وقاص: نسبه وسابقته"_s);
    ASSERT_GE(entry, 0);
    nobala->ui().bab_combo->setCurrentIndex(entry);
    nobala->actions().goSection->trigger();
    // Record 3 is reached only if the stored page "012" is taken as page 12 of part 1.
    EXPECT_EQ(nobala->ui().id->text(), u"3"_s);
}
