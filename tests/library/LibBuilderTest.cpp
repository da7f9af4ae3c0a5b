// The library builder refuses faulty sources with a clear message and maps
// the benchmark corpus as documented.

#include "Corpus.h"
#include "Library.h"
#include "WordIndex.h"
#include "Writer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

void copySources(const QString &from, const QString &to)
{
    QDir().mkpath(to + u"/books"_s);
    const QDir src(from);
    for (const QString &f : src.entryList({u"*.tsv"_s, u"*.txt"_s}, QDir::Files))
        ASSERT_TRUE(QFile::copy(src.filePath(f), to + u"/"_s + f));
    const QDir books(from + u"/books"_s);
    for (const QString &f : books.entryList({u"*.tsv"_s}, QDir::Files))
        ASSERT_TRUE(QFile::copy(books.filePath(f), to + u"/books/"_s + f));
}

QString readAll(const QString &path)
{
    QFile f(path);
    // EXPECT_TRUE lets the test go on after a failed open, with an empty text as the result.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromUtf8(f.readAll());
}

void writeAll(const QString &path, const QString &text)
{
    QFile f(path);
    // Truncate makes the new text replace the old file completely, even when it is shorter.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// One faulty source: a single text change in one file, and a piece of the message the builder must
// give for it.
struct BadSource
{
    const char *name;
    QString file;
    QString from; // replaced once by to
    QString to;
    QString message; // part of the expected message
};

TEST(LibBuilder, RefusesFaultySourcesWithTheFileAndTheFault)
{
    // An empty to deletes the matched text, as for the missing grade and the missing built-in
    // scope.
    const std::vector<BadSource> cases{
        {"repeated order_id", u"allbooks.tsv"_s, u"\tمختصر مسلم\t2\t"_s, u"\tمختصر مسلم\t1\t"_s,
         u"order_id 1"_s},
        {"order_id above 32767", u"allbooks.tsv"_s, u"\tمختصر مسلم\t2\t"_s, u"\tمختصر مسلم\t32768\t"_s,
         u"order_id"_s},
        {"repeated Short", u"allbooks.tsv"_s, u"\tمختصر مسلم\t"_s, u"\tمختصر البخاري\t"_s, u"used twice"_s},
        {"book without a source file", u"allbooks.tsv"_s, u"\tmuslim_s\t"_s, u"\tmuslim_x\t"_s,
         u"no source file"_s},
        {"table name with a bracket", u"allbooks.tsv"_s, u"\tmuslim_s\t"_s, u"\tmuslim[s\t"_s,
         u"cannot name a book table"_s},
        {"repeated id", u"books/arbaeen.tsv"_s, u"\n2\t"_s, u"\n1\t"_s, u"id 1 is used twice"_s},
        {"id that is no number", u"books/arbaeen.tsv"_s, u"\n2\t"_s, u"\nx\t"_s, u"arbaeen.tsv:3: id"_s},
        {"missing field", u"books/arbaeen.tsv"_s, u"\tالأحاديث الأربعون\tالحديث الثاني\t"_s,
         u"\tالأحاديث الأربعون الحديث الثاني\t"_s, u"arbaeen.tsv:3: expected 9 fields"_s},
        {"takh that is no grade", u"takh.txt"_s, u"حسن لغيره\n"_s, u""_s, u"not a grade"_s},
        {"index entry pointing nowhere", u"nobala_f.tsv"_s, u"\t1\t012\n"_s, u"\t1\t014\n"_s,
         u"no record of nobala"_s},
        {"unknown book in a scope", u"scopes.tsv"_s, u"\tbukhari_s muslim_s\n"_s, u"\tbukhari_s muslim\n"_s,
         u"book 'muslim' is not in allbooks"_s},
        {"single-book scope with another table", u"scopes.tsv"_s, u"\ttemp\t"_s, u"\ttemp2\t"_s, u"'temp'"_s},
        {"missing built-in scope", u"scopes.tsv"_s, u"9\tكتب التراجم والسير\ttarajim\tnobala\n"_s, u""_s,
         u"scope 9 is missing"_s},
    };
    for (const BadSource &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // Each case starts from a fresh copy of the sources, so only its own change is present.
        copySources(QStringLiteral(ZUMREK_LIBRARY_SOURCES), dir.path());
        const QString path = dir.filePath(c.file);
        const QString text = readAll(path);
        // Without this guard, a from that no longer occurs would leave the sources valid, and the
        // case would fail with "accepted" for the wrong reason.
        ASSERT_TRUE(text.contains(c.from));
        // Only the first occurrence is replaced, at the position indexOf finds.
        writeAll(path, QString(text).replace(text.indexOf(c.from), c.from.size(), c.to));
        try {
            // Loading and validation both run inside the try, so either one may report the fault.
            libbuilder::validate(libbuilder::loadSources(dir.path()));
            // Reached only when no BuildError was thrown.
            ADD_FAILURE() << "accepted";
        } catch (const libbuilder::BuildError &e) {
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
    }
}

TEST(LibBuilder, FailedBuildLeavesThePreviousOutput)
{
    QTemporaryDir out;
    // A previous build output that a failed build must leave unchanged.
    const QString old = out.filePath(u"words.dll"_s);
    writeAll(old, u"previous"_s);
    libbuilder::Library lib = libbuilder::loadSources(QStringLiteral(ZUMREK_LIBRARY_SOURCES));
    libbuilder::validate(lib);
    // A book table name that the database refuses only when it is written.
    lib.books[0].secret = u"sqlite_x"_s;
    // The sources themselves pass validate, so the failure comes from writeLibrary.
    EXPECT_ANY_THROW(libbuilder::writeLibrary(lib, out.path()));
    EXPECT_EQ(readAll(old), u"previous"_s);
    // The working folder used while writing must be gone after the failure.
    EXPECT_FALSE(QDir(out.filePath(u".libbuilder-work"_s)).exists());
}

TEST(LibBuilder, WordIndexListsIdsAscendingOnceInOrderOfFirstOccurrence)
{
    std::vector<libbuilder::Record> records(3);
    records[0].id = 30;
    records[0].hadith = u"قال قال: الدين"_s;
    records[1].id = 7;
    records[1].hadith = u"الدين#قال"_s;
    records[2].id = 12;
    records[2].hadith = QVariant(); // NULL text holds no word
    // Record 30 comes first in the vector, so its words lead the index even though 7 is the
    // smaller id.
    const auto index = libbuilder::WordIndex::build(records);
    ASSERT_EQ(index->entries().size(), 2u);
    EXPECT_EQ(index->entries()[0].word, u"قال"_s);
    // Ids are ascending and appear once, though the word occurs twice in record 30. '#' and ':'
    // separate words here, so the word followed by a colon counts as the same word.
    EXPECT_EQ(libbuilder::WordIndex::place(index->entries()[0]), u"@7@30"_s);
    EXPECT_EQ(index->entries()[1].word, u"الدين"_s);
    EXPECT_EQ(libbuilder::WordIndex::place(index->entries()[1]), u"@7@30"_s);
}

TEST(LibBuilder, CorpusMapsColumnsDerivesPagesAndCopiesBooks)
{
    QTemporaryDir corpus;
    QString rows = u"chapter_no\tchapter\tsection_no\tsection\tnum\tisnad\tmatn\tgrade\n"_s;
    for (int i = 1; i <= 12; ++i) {
        const QString section = i == 1 ? u""_s : i == 2 ? u"باب أ"_s : i == 5 ? u"باب ب"_s : u""_s;
        const QString chapter = i <= 10 ? u"كتاب أ"_s : u"كتاب ب"_s;
        // arg(chapter, section) fills %1 and %2 and leaves %3. The following arg(i) then fills %3
        // in both places, so row i gets num i and the text 'نص i'.
        rows += u"1\t%1\t1\t%2\t%3\tحدثنا فلان\tنص %3\tصحيح\n"_s.arg(chapter, section).arg(i);
    }
    writeAll(corpus.filePath(u"Bukhari.tsv"_s), rows);

    libbuilder::Library lib;
    lib.grades = QStringList{u"حسن"_s};
    // The 3 asks for three books from one corpus file. The first secret has no suffix and the
    // third ends in _3, while the second short name gains ' 2'.
    libbuilder::addCorpus(lib, corpus.path(), 3);
    ASSERT_EQ(lib.books.size(), 3u);
    EXPECT_EQ(lib.books[0].secret, u"lk_bukhari"_s);
    EXPECT_EQ(lib.books[2].secret, u"lk_bukhari_3"_s);
    EXPECT_EQ(lib.books[1].shortName, u"صحيح البخاري 2"_s);
    // The records are compared as pointers, so the copies must hold the very same vector, not
    // equal ones.
    EXPECT_EQ(lib.books[0].records, lib.books[2].records); // copies share their records
    // A grade found in the corpus and not yet known is appended after the existing ones.
    EXPECT_EQ(lib.grades, (QStringList{u"حسن"_s, u"صحيح"_s}));

    const std::vector<libbuilder::Record> &r = *lib.books[0].records;
    ASSERT_EQ(r.size(), 12u);
    // Headings occur only at rows 2 and 5, and the chapter changes at row 11. So index 0 takes the
    // chapter, 3 continues row 2's heading, 9 continues row 5's, and 10 starts the new chapter.
    EXPECT_EQ(r[0].bab.toString(), u"كتاب أ"_s); // no heading yet: the chapter stands for it
    EXPECT_EQ(r[3].bab.toString(), u"باب أ"_s);  // an empty heading goes on with the last
    EXPECT_EQ(r[9].bab.toString(), u"باب ب"_s);
    EXPECT_EQ(r[10].bab.toString(), u"كتاب ب"_s); // a new chapter starts afresh
    EXPECT_EQ(r[10].ketab.toString(), u"كتاب ب"_s);
    EXPECT_EQ(r[0].com.toString(), u"حدثنا فلان"_s);
    EXPECT_EQ(r[4].hadith.toString(), u"نص 5"_s);
    // Pages count in tens: records 1 to 10 are on page 1 and record 11 is on page 2.
    EXPECT_EQ(r[9].pag.toString(), u"1"_s); // ten records a page
    EXPECT_EQ(r[10].pag.toString(), u"2"_s);
    EXPECT_EQ(r[10].part.toString(), u"1"_s);
    EXPECT_EQ(r[11].id, 12);
}

} // namespace
