// zumrek-libbuilder: builds the shipped data files of the library from its
// sources, or a large benchmark library from the corpus.
//
//   zumrek-libbuilder --source DIR --out DIR [--corpus DIR [--copies N]] [--quiet]

#include "Corpus.h"
#include "Library.h"
#include "Writer.h"

#include "db/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

// Builds the library from the command line. It checks the options, loads the sources, adds the
// corpus books if asked, validates the result, writes the shipped files and prints a summary.
// Usage errors return 2, build or database errors return 1, and success returns 0.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zumrek-libbuilder"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Builds zumrek.dll, words.dll, magal.mdb, print.mdb, book2.dll, setting.ini and img/*.bmp "
        "from the library sources."));
    parser.addHelpOption();
    const QCommandLineOption source(
        QStringLiteral("source"),
        QStringLiteral("Folder of the library sources (allbooks.tsv, books/, takh.txt, "
                       "nobala_f.tsv, scopes.tsv)."),
        QStringLiteral("dir"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Output folder."),
                                 QStringLiteral("dir"));
    const QCommandLineOption corpus(
        QStringLiteral("corpus"),
        QStringLiteral("Add the benchmark corpus (one TSV per book) as hadith books."),
        QStringLiteral("dir"));
    const QCommandLineOption copies(
        QStringLiteral("copies"),
        QStringLiteral("With --corpus: add the corpus books this many times under "
                       "distinct table names (default 1)."),
        QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption quiet(QStringLiteral("quiet"), QStringLiteral("Print nothing but errors."));
    parser.addOptions({source, out, corpus, copies, quiet});
    parser.process(app);

    QTextStream err(stderr);
    QTextStream info(stdout);
    // Stray positional arguments are refused along with missing folders, so a mistyped option
    // value is not silently ignored.
    if (!parser.isSet(source) || !parser.isSet(out) || !parser.positionalArguments().isEmpty()) {
        err << "zumrek-libbuilder: --source and --out are required\n" << parser.helpText();
        return 2;
    }
    // --copies has a default of "1", so this parse always has text to work on. For example, "0",
    // "1001" or "abc" fail here.
    bool copiesOk = false;
    const int copyCount = parser.value(copies).toInt(&copiesOk);
    if (!copiesOk || copyCount < 1 || copyCount > 1000) {
        err << "zumrek-libbuilder: --copies must be a whole number from 1 to 1000\n";
        return 2;
    }
    // isSet is needed rather than the value, because the default makes the value present even when
    // the option was not given.
    if (parser.isSet(copies) && !parser.isSet(corpus)) {
        err << "zumrek-libbuilder: --copies needs --corpus\n";
        return 2;
    }

    const bool verbose = !parser.isSet(quiet);
    // Captures verbose and info by reference. --quiet therefore silences the writer's progress and
    // the final summary, while errors still go to stderr.
    const auto progress = [&](const QString &what) {
        if (verbose)
            info << what << Qt::endl;
    };
    QElapsedTimer timer;
    timer.start();
    try {
        libbuilder::Library lib = libbuilder::loadSources(parser.value(source));
        if (parser.isSet(corpus))
            libbuilder::addCorpus(lib, parser.value(corpus), copyCount);
        // writeLibrary requires a validated library, so validation must come after the corpus is
        // added and before writing.
        libbuilder::validate(lib);
        libbuilder::writeLibrary(lib, parser.value(out), progress);
        // The count is summed in qint64 because many corpus copies can give a large total.
        qint64 records = 0;
        for (const libbuilder::Book &b : lib.books)
            records += static_cast<qint64>(b.records->size());
        // Milliseconds become seconds with one decimal; for example, 12345 ms prints as 12.3.
        progress(QStringLiteral("built %1 books, %2 records into %3 in %4 s")
                     .arg(lib.books.size())
                     .arg(records)
                     .arg(parser.value(out))
                     .arg(static_cast<double>(timer.elapsed()) / 1000.0, 0, 'f', 1));
    } catch (const libbuilder::BuildError &e) {
        err << "zumrek-libbuilder: " << e.message() << Qt::endl;
        return 1;
    } catch (const db::Error &e) {
        err << "zumrek-libbuilder: database error " << e.number() << ": " << e.description() << Qt::endl;
        return 1;
    }
    return 0;
}
