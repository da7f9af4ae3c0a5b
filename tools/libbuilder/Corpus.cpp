/*
 * Reads a folder of tab-separated corpus books and appends them to a library as hadith books, each
 * added one or more times. addCorpus lists the *.tsv files by name and reads each file once
 * through readCorpusBook. While reading, any grade not seen before is appended to lib.grades, in
 * first-seen order. It then makes one Book per file per copy. The copies share the same Records
 * pointer and differ only in table name, short name and order id.
 */
#include "Corpus.h"

#include "Tsv.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace libbuilder {

namespace {

// The printed edition's volume and page are not in the corpus: ten records
// make a page and 500 pages a part, counted in file order.
constexpr int kRecordsPerPage = 10;
constexpr int kPagesPerPart = 500;
// Order ids of corpus books count up from this value, across all copies.
constexpr int kFirstOrderId = 100;

QString shortNameOf(const QString &base)
{
    static const QHash<QString, QString> names{
        {QStringLiteral("abudaud"), QStringLiteral("سنن أبي داود")},
        {QStringLiteral("bukhari"), QStringLiteral("صحيح البخاري")},
        {QStringLiteral("ibnmaja"), QStringLiteral("سنن ابن ماجه")},
        {QStringLiteral("muslim"), QStringLiteral("صحيح مسلم")},
        {QStringLiteral("nesai"), QStringLiteral("سنن النسائي")},
        {QStringLiteral("tirmizi"), QStringLiteral("جامع الترمذي")},
    };
    // The lookup ignores case, but an unknown base is returned as given, not lowercased.
    return names.value(base.toLower(), base);
}

Records readCorpusBook(const QString &path, QStringList &grades, QSet<QString> &knownGrades)
{
    const TsvTable t =
        TsvTable::read(path, {QStringLiteral("chapter"), QStringLiteral("section"), QStringLiteral("num"),
                              QStringLiteral("isnad"), QStringLiteral("matn"), QStringLiteral("grade")});
    auto records = std::make_shared<std::vector<Record>>();
    records->reserve(t.rows().size());
    QString lastChapter;
    QString lastSection;
    for (const TsvTable::Row &row : t.rows()) {
        const QString chapter = t.value(row, QStringLiteral("chapter")).toString();
        QString section = t.value(row, QStringLiteral("section")).toString();
        // A new chapter drops the previous section, so a blank section cannot borrow a heading
        // from an earlier chapter.
        if (chapter != lastChapter) {
            lastChapter = chapter;
            lastSection.clear();
        }
        // An empty section heading means the section goes on; before the
        // chapter's first heading the chapter stands for it.
        if (section.isEmpty())
            section = lastSection.isEmpty() ? chapter : lastSection;
        lastSection = section;

        // Ids are 1-based file positions, and the part and page follow from the same index. For
        // example, index 5023 gives page 502, so part 2 and page 3; index 0 gives part 1, page 1.
        const auto index = static_cast<qint64>(records->size());
        const qint64 page = index / kRecordsPerPage;
        Record r;
        r.id = index + 1;
        r.ketab = chapter;
        r.bab = section;
        r.num = t.value(row, QStringLiteral("num")).toString();
        r.com = t.value(row, QStringLiteral("isnad")).toString();
        r.hadith = t.value(row, QStringLiteral("matn")).toString();
        r.part = QString::number(page / kPagesPerPart + 1);
        r.pag = QString::number(page % kPagesPerPart + 1);
        const QString grade = t.value(row, QStringLiteral("grade")).toString();
        // takh keeps the grade as text even when it is empty, so it is empty text rather than
        // NULL.
        r.takh = grade;
        // knownGrades makes each grade appear once in grades across all books; empty grades are
        // never listed.
        if (!grade.isEmpty() && !knownGrades.contains(grade)) {
            knownGrades.insert(grade);
            grades.append(grade);
        }
        records->push_back(std::move(r));
    }
    // A file with a header but no rows is a build fault.
    if (records->empty())
        throw BuildError(QStringLiteral("%1: the corpus book has no record").arg(path));
    return records;
}

} // namespace

void addCorpus(Library &lib, const QString &folder, int copies)
{
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    // Files are sorted by name, so order ids follow file-name order.
    if (!dir.exists() || files.isEmpty())
        throw BuildError(QStringLiteral("%1: no corpus files (*.tsv) found").arg(folder));
    if (copies < 1)
        throw BuildError(QStringLiteral("--copies must be at least 1"));

    // Seeded from the grades already in the library, so a grade listed earlier is not appended
    // again.
    QSet<QString> knownGrades(lib.grades.begin(), lib.grades.end());
    struct Source
    {
        QString base;
        Records records;
    };
    std::vector<Source> sources;
    for (const QString &file : files)
        sources.push_back({QFileInfo(file).completeBaseName(),
                           readCorpusBook(dir.filePath(file), lib.grades, knownGrades)});

    // With six files and two copies, the first copy takes ids 100 to 105 and the second 106 to
    // 111.
    int orderId = kFirstOrderId;
    for (int copy = 1; copy <= copies; ++copy) {
        for (const Source &s : sources) {
            Book b;
            b.type = QStringLiteral("h");
            b.secret = QStringLiteral("lk_") + s.base.toLower();
            b.shortName = shortNameOf(s.base);
            // The first copy keeps the bare names; copy 2 gets "_2" on its table name and " 2" on
            // its short name.
            if (copy > 1) {
                b.secret += QLatin1Char('_') + QString::number(copy);
                b.shortName += QLatin1Char(' ') + QString::number(copy);
            }
            b.orderId = orderId++;
            // The card gets one null value per card field; only book_name, at index 0, is then
            // filled.
            for (int i = 0; i < cardFields().size(); ++i)
                b.card.append(QVariant());
            b.card[0] = b.shortName;
            b.records = s.records;
            lib.books.push_back(std::move(b));
        }
    }
}

} // namespace libbuilder
