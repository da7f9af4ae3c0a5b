// The advanced search end to end through its window, offscreen, against
// grep -F over a one-record-per-line export of the same texts: grep -c (the
// count alone) is the baseline, grep's own line output read through a pipe
// a second column.
//
//   zumrek-bench-advanced [--work DIR] [--corpus DIR] [--copies 1,12,36] [--runs 5] [--only TEXT]
//                         [--cache-mb MB]
//
// The libraries are the sample library with the corpus books once, 12 and
// 36 times, built under the work folder when missing. The scan runs over the
// scope "all books"; the clock stops when the view has the last row.

#include "BenchFrame.h"
#include "BenchSupport.h"
#include "core/books/Library.h"
#include "core/books/TextCache.h"
#include "core/search/ResultModel.h"
#include "core/search/SearchTypes.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "platform/ProgramFolder.h"
#include "search/Form4.h"
#include "ui/Prompts.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Case
{
    const char *name;
    QString txt1;
    QString txt2;
    QString grade;
    bool both = false;
    bool compareCounts = true;
};

using bench::median;

// grep -F over the export: with -c only its count, else its matching lines
// read through a pipe; two piped greps for "both".
int grepRun(const QString &file, const Case &c, bool countOnly, double *ms)
{
    QElapsedTimer t;
    t.start();
    QProcess first;
    QProcess second;
    const bool pipe = c.both && !c.txt2.isEmpty();
    QStringList args{QStringLiteral("-F")};
    if (countOnly && !pipe)
        args << QStringLiteral("-c");
    args << QStringLiteral("-e") << c.txt1;
    if (!c.both && !c.txt2.isEmpty())
        args << QStringLiteral("-e") << c.txt2;
    args << QStringLiteral("--") << file;
    QProcess *reader = &first;
    if (pipe) {
        first.setStandardOutputProcess(&second);
        QStringList secondArgs{QStringLiteral("-F")};
        if (countOnly)
            secondArgs << QStringLiteral("-c");
        second.start(QStringLiteral("grep"), secondArgs << QStringLiteral("-e") << c.txt2);
        reader = &second;
    }
    first.start(QStringLiteral("grep"), args);
    QByteArray out;
    while (reader->state() != QProcess::NotRunning || reader->bytesAvailable() > 0) {
        reader->waitForReadyRead(1000);
        out += reader->readAllStandardOutput();
    }
    reader->waitForFinished(-1);
    out += reader->readAllStandardOutput();
    first.waitForFinished(-1);
    *ms = double(t.nsecsElapsed()) / 1e6;
    return countOnly ? out.trimmed().toInt() : int(out.count('\n'));
}

// grep's multi-pattern mode is much slower than its single-pattern one: for
// "either" the baseline is the faster of one grep -c with both patterns and
// two grep -c runs, one a pattern. The count is the first's, the lines
// holding either text.
int grepCount(const QString &file, const Case &c, double *ms)
{
    const int hits = grepRun(file, c, true, ms);
    if (c.both || c.txt2.isEmpty())
        return hits;
    double one = 0;
    double other = 0;
    grepRun(file, Case{c.name, c.txt1, {}, {}}, true, &one);
    grepRun(file, Case{c.name, c.txt2, {}, {}}, true, &other);
    *ms = std::min(*ms, one + other);
    return hits;
}

QStringList scopeBooks(db::Database &magal, const QString &scope)
{
    QStringList out;
    db::Statement rows(magal, QStringLiteral("select Name from ") + db::quoteIdentifier(scope) +
                                  QStringLiteral(" order by rowid"));
    while (rows.step())
        out << rows.text(0);
    return out;
}

bool exportTexts(db::Database &db, const QStringList &books, const QString &path, int *records)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    *records = 0;
    for (const QString &book : books) {
        db::Statement rows(db, QStringLiteral("select hadith from ") + db::quoteIdentifier(book) +
                                   QStringLiteral(" order by rowid"));
        while (rows.step()) {
            f.write(rows.text(0).toUtf8());
            f.write("\n");
            ++*records;
        }
    }
    return true;
}

// One search in a new window, until the view has the last row and has drawn it.
bench::LastWindow<search::Form4> shown;

int scanRun(core::books::Library &library, ui::Frame &frame, const core::search::AdvancedCriteria &criteria)
{
    QPointer<search::Form4> w = new search::Form4(library, frame);
    w->openAndSearch(criteria);
    QCoreApplication::processEvents();
    shown.keep(w);
    return w && !w->isClosed() ? w->grid().rowCount() : 0;
}

bool benchLibrary(const QString &dir, int runs, const QString &only, std::int64_t cacheMb, ui::Frame &frame)
{
    platform::setProgramFolder(dir);
    core::books::Library library;
    library.open_database();
    library.load_magal();
    if (cacheMb > 0)
        library.textCache->setBudget(cacheMb * 1024 * 1024);

    const QString scope = QStringLiteral("all_books");
    const QStringList books = scopeBooks(*library.db_magal, scope);
    QTemporaryDir tmp;
    const QString exportFile = tmp.filePath(QStringLiteral("hadith.txt"));
    int records = 0;
    if (!exportTexts(*library.db_books, books, exportFile, &records)) {
        std::fprintf(stderr, "Cannot write the export.\n");
        return false;
    }
    std::printf("\n%s: advanced search over %lld books, %d records; first run of the start, then the median "
                "of %d runs\n",
                qPrintable(dir), static_cast<long long>(books.size()), records, runs);

    const std::vector<Case> cases = {
        {"rare text", QStringLiteral("الزهد"), {}, {}},
        {"frequent text", QStringLiteral("الله"), {}, {}},
        {"two-letter text", QStringLiteral("في"), {}, {}},
        {"two texts, either", QStringLiteral("الوضوء"), QStringLiteral("الزكاة"), {}},
        {"two texts, both", QStringLiteral("الصلاة"), QStringLiteral("الوضوء"), {}, true},
        {"text and grade", QStringLiteral("الصلاة"), {}, QStringLiteral("صحيح"), true, false},
    };

    // Target: within 2 times grep -c, the first run of the start too.
    std::printf("%-18s %7s %7s %9s %8s %8s %8s %6s %4s %8s %8s %6s\n", "case", "hits", "grep", "first ms",
                "ms", "grep -c", "grep ln", "ratio", "ok", "first ok", "peak MB", "+MB");
    bool ok = true;
    for (const Case &c : cases) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only))
            continue;
        core::search::AdvancedCriteria criteria;
        criteria.txt1 = c.txt1;
        criteria.txt2 = c.txt2;
        criteria.atakh = c.grade;
        criteria.either = !c.both;
        criteria.both = c.both;
        criteria.scopeIndex = 0;
        criteria.scopeTable = scope;

        int hits = 0;
        double first = 0;
        double peak = 0;
        double grew = 0;
        std::vector<double> scanMs;
        for (int run = 0; run <= runs; ++run) {
            const double before = bench::residentMb();
            bench::resetPeak();
            const double ms = bench::timeIt([&] { hits = scanRun(library, frame, criteria); });
            peak = std::max(peak, bench::peakMb());
            grew = std::max(grew, bench::peakMb() - before);
            shown.close();
            if (run == 0)
                first = ms;
            else
                scanMs.push_back(ms);
        }
        std::vector<double> countMs;
        std::vector<double> linesMs;
        int grepHits = 0;
        for (int run = 0; run < runs; ++run) {
            double ms = 0;
            grepHits = grepCount(exportFile, c, &ms);
            countMs.push_back(ms);
            grepRun(exportFile, c, false, &ms);
            linesMs.push_back(ms);
        }
        const double scan = median(scanMs);
        const double count = median(countMs);
        const double limit = 2 * count;
        std::printf("%-18s %7d %7d %9.1f %8.1f %8.1f %8.1f %5.2fx %4s %8s %8.0f %6.0f\n", c.name, hits,
                    grepHits, first, scan, count, median(linesMs), scan / count, scan <= limit ? "yes" : "NO",
                    first <= limit ? "yes" : "NO", peak, grew);
        if (c.compareCounts && hits != grepHits) {
            std::printf("  hit counts differ\n");
            ok = false;
        }
    }
    const double mb = 1024.0 * 1024.0;
    std::printf(
        "texts kept %.0f MB (%zu books) of a budget of %.0f MB; books file %.0f MB; read %lld times\n",
        double(library.textCache->used()) / mb, library.textCache->entries(),
        double(library.textCache->budget()) / mb, double(QFileInfo(library.db_books->path()).size()) / mb,
        static_cast<long long>(library.textCache->reads()));
    library.close();
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Benchmark of the advanced search against grep."));
    parser.addHelpOption();
    const bench::LibraryOptions options(QStringLiteral(ZUMREK_BENCH_WORK), QStringLiteral("1,12,36"),
                                        QStringLiteral("Measured runs per search."),
                                        QStringLiteral("Run only the cases whose name holds this text."));
    options.addTo(parser);
    const QCommandLineOption cacheMb(
        QStringLiteral("cache-mb"),
        QStringLiteral("The text cache's budget (default: as the program sets it)."), QStringLiteral("MB"));
    parser.addOption(cacheMb);
    parser.process(app);

    bench::quietQtNotices();
    ui::PromptHook prompts; // a search without result answers its message itself
    BenchFrame frame;
    return bench::forEachLibrary(parser, options, QStringLiteral(ZUMREK_BENCH_SOURCE),
                                 QStringLiteral(ZUMREK_BENCH_CORPUS), [&](const QString &dir, int runs) {
                                     return benchLibrary(dir, runs, options.onlyValue(parser),
                                                         parser.value(cacheMb).toLongLong(), frame);
                                 });
}
