// The advanced search end to end through its window, offscreen, against
// grep -F over a one-record-per-line export of the same texts.
//
//   zumrek-bench-advanced [LIBRARY_DIR]
//
// LIBRARY_DIR defaults to lib12 under the benchmark work folder, the sample
// library with the corpus books copied twelve times (about 409,000 records),
// built there when missing. The scan runs over the scope "all books"; each
// case is timed five times after a warm-up run (the books' texts are then in
// memory), median reported.

#include "Corpus.h"
#include "Library.h"
#include "Writer.h"

#include "BenchFrame.h"
#include "core/Library.h"
#include "core/SearchTypes.h"
#include "core/search/ResultModel.h"
#include "db/Database.h"
#include "db/Statement.h"
#include "frame/shared/Prompts.h"
#include "platform/ProgramFolder.h"
#include "search/Form4.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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
    bool targeted = false; // held to within 2x of grep
    bool compareCounts = true;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// grep -F over the export, its output read through a pipe; two piped greps for "both".
int grepCount(const QString &file, const Case &c, double *ms)
{
    QElapsedTimer t;
    t.start();
    QProcess first;
    QProcess second;
    QStringList args{QStringLiteral("-F")};
    const bool pipe = c.both && !c.txt2.isEmpty();
    args << QStringLiteral("-e") << c.txt1;
    if (!c.both && !c.txt2.isEmpty())
        args << QStringLiteral("-e") << c.txt2;
    args << QStringLiteral("--") << file;
    QProcess *reader = &first;
    if (pipe) {
        first.setStandardOutputProcess(&second);
        second.start(QStringLiteral("grep"), {QStringLiteral("-F"), QStringLiteral("-e"), c.txt2});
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
    return int(out.count('\n'));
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString library = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                     : QStringLiteral(ZUMREK_BENCH_WORK) + QStringLiteral("/lib12");
    if (!QFile::exists(library + QStringLiteral("/zumrek.dll"))) {
        std::printf("building the library into %s\n", qPrintable(library));
        try {
            libbuilder::Library lib = libbuilder::loadSources(QStringLiteral(ZUMREK_BENCH_SOURCE));
            libbuilder::addCorpus(lib, QStringLiteral(ZUMREK_BENCH_CORPUS), 12);
            libbuilder::validate(lib);
            libbuilder::writeLibrary(lib, library, {});
        } catch (const libbuilder::BuildError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 2;
        }
    }
    platform::setProgramFolder(library);
    shared::PromptHook prompts; // a search without result answers its message itself
    BenchFrame frame;
    core::Library libraryFiles;
    try {
        libraryFiles.open_database();
        libraryFiles.load_magal();
    } catch (const db::Error &e) {
        std::fprintf(stderr, "Cannot open the library: %s\n", qPrintable(e.description()));
        return 2;
    }

    const QString scope = QStringLiteral("all_books");
    const QStringList books = scopeBooks(*libraryFiles.db_magal, scope);
    QTemporaryDir dir;
    const QString exportFile = dir.filePath(QStringLiteral("hadith.txt"));
    int records = 0;
    if (!exportTexts(*libraryFiles.db_books, books, exportFile, &records)) {
        std::fprintf(stderr, "Cannot write the export.\n");
        return 2;
    }
    std::printf("advanced search over %lld books, %d records\n", static_cast<long long>(books.size()),
                records);

    core::AdvancedCriteria criteria;

    const std::vector<Case> cases = {
        {"rare text", QStringLiteral("الزهد"), {}, {}, false, true},
        {"frequent text", QStringLiteral("الله"), {}, {}, false, false},
        {"two-letter text", QStringLiteral("في"), {}, {}, false, false},
        {"two texts, either", QStringLiteral("الوضوء"), QStringLiteral("الزكاة"), {}, false, true},
        {"two texts, both", QStringLiteral("الصلاة"), QStringLiteral("الوضوء"), {}, true, true},
        {"text and grade", QStringLiteral("الصلاة"), {}, QStringLiteral("صحيح"), true, false, false},
    };

    std::printf("%-20s %9s %9s %10s %10s %7s\n", "case", "hits", "grep", "scan ms", "grep ms", "ratio");
    bool ok = true;
    for (const Case &c : cases) {
        criteria = {};
        criteria.txt1 = c.txt1;
        criteria.txt2 = c.txt2;
        criteria.atakh = c.grade;
        criteria.either = !c.both;
        criteria.both = c.both;
        criteria.scopeIndex = 0;
        criteria.scopeTable = scope;

        std::vector<double> scanMs;
        int hits = 0;
        for (int run = 0; run < 6; ++run) {
            QElapsedTimer t;
            t.start();
            QPointer<search::Form4> w = new search::Form4(libraryFiles, frame);
            w->openAndSearch(criteria);
            const double ms = double(t.nsecsElapsed()) / 1e6;
            if (w && !w->isClosed()) {
                hits = w->grid().results();
                w->closeWindow();
            } else {
                hits = 0;
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (run > 0) // the first run fills the cache
                scanMs.push_back(ms);
        }
        std::vector<double> grepMs;
        int grepHits = 0;
        for (int run = 0; run < 5; ++run) {
            double ms = 0;
            grepHits = grepCount(exportFile, c, &ms);
            grepMs.push_back(ms);
        }
        const double scan = median(scanMs);
        const double grep = median(grepMs);
        const double ratio = scan / grep;
        std::printf("%-20s %9d %9d %10.1f %10.1f %6.2fx%s\n", c.name, hits, grepHits, scan, grep, ratio,
                    c.targeted ? (ratio <= 2.0 ? "  (target 2x: met)" : "  (target 2x: MISSED)") : "");
        if (c.compareCounts && hits != grepHits) {
            std::printf("  hit counts differ\n");
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
