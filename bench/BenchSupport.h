#pragma once

// What every benchmark shares: medians, a clock, the process's peak memory,
// the corpus and the libraries built from it.

#include "Corpus.h"
#include "Library.h"
#include "Writer.h"
#include "db/Error.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTextStream>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <vector>

namespace bench {

inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

inline double timeIt(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// One line of /proc/self/status in MB ("VmHWM", "VmRSS"); 0 where there is none.
inline double statusMb(const char *key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(key) + ':';
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// The process's peak resident memory starts again from what it holds now
// (Linux: clear_refs 5), so a search's own peak can be read after it.
inline void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
inline double peakMb()
{
    return statusMb("VmHWM");
}
inline double residentMb()
{
    return statusMb("VmRSS");
}

// The benchmarks draw offscreen unless a platform is named; before the application.
inline void offscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The window of the last run, closed after its clock has stopped: closing
// it is no part of showing the results.
template <typename Window> class LastWindow
{
public:
    void keep(Window *window) { m_window = window; }
    void close()
    {
        if (m_window && !m_window->isClosed())
            m_window->closeWindow();
        m_window.clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

private:
    QPointer<Window> m_window;
};

// The offscreen platform's notices would drown the tables.
inline void quietQtNotices()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
        if (type == QtDebugMsg || type == QtInfoMsg || message.contains(QStringLiteral("propagateSizeHints")))
            return;
        QTextStream(stderr) << message << Qt::endl;
    });
}

// The corpus: the folder given, else ../shared/corpus/lk-hadith beside the
// source tree, else the same path from the current folder.
inline QString corpusFolder(const QString &given, const QString &builtIn)
{
    if (!given.isEmpty())
        return given;
    for (const QString &candidate :
         {builtIn, QDir::current().filePath(QStringLiteral("../shared/corpus/lk-hadith"))}) {
        if (QFileInfo(candidate).isDir())
            return QDir(candidate).absolutePath();
    }
    return builtIn;
}

// The library with `copies` copies of the corpus books under `work`, built when missing.
inline QString libraryFolder(const QString &work, const QString &source, const QString &corpus, int copies)
{
    const QString dir = QDir(work).filePath(QStringLiteral("lib%1").arg(copies));
    if (QFileInfo::exists(dir + QStringLiteral("/zumrek.dll")))
        return dir;
    QTextStream(stdout) << "building the library with " << copies << " cop" << (copies == 1 ? "y" : "ies")
                        << " of the corpus " << corpus << " into " << dir << Qt::endl;
    libbuilder::Library lib = libbuilder::loadSources(source);
    libbuilder::addCorpus(lib, corpus, copies);
    libbuilder::validate(lib);
    libbuilder::writeLibrary(lib, dir, {});
    return dir;
}

// "1,12,36" -> {1, 12, 36}
inline std::vector<int> copyCounts(const QString &list)
{
    std::vector<int> out;
    for (const QString &n : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const int count = n.trimmed().toInt(); count > 0)
            out.push_back(count);
    }
    return out;
}

// The options of a benchmark that runs on libraries built from the corpus;
// `onlyWhat` empty: the benchmark has no --only.
struct LibraryOptions
{
    QCommandLineOption work{QStringLiteral("work"), QStringLiteral("Folder of the built libraries."),
                            QStringLiteral("dir")};
    QCommandLineOption corpus{QStringLiteral("corpus"),
                              QStringLiteral("The corpus folder (default ../shared/corpus/lk-hadith)."),
                              QStringLiteral("dir")};
    QCommandLineOption copies{QStringLiteral("copies"),
                              QStringLiteral("Comma-separated numbers of copies of the corpus books."),
                              QStringLiteral("list")};
    QCommandLineOption runs{QStringLiteral("runs"), QStringLiteral("Measured runs."), QStringLiteral("n"),
                            QStringLiteral("5")};
    std::optional<QCommandLineOption> only;

    LibraryOptions(const QString &workDefault, const QString &copiesDefault, const QString &runsWhat,
                   const QString &onlyWhat = {})
    {
        work.setDefaultValue(workDefault);
        copies.setDefaultValue(copiesDefault);
        runs.setDescription(runsWhat);
        if (!onlyWhat.isEmpty())
            only.emplace(QStringLiteral("only"), onlyWhat, QStringLiteral("text"));
    }

    void addTo(QCommandLineParser &parser) const
    {
        parser.addOptions({work, corpus, copies, runs});
        if (only)
            parser.addOption(*only);
    }

    QString onlyValue(const QCommandLineParser &parser) const
    {
        return only ? parser.value(*only) : QString();
    }
};

// Calls `each(folder, runs)` for every library the options ask for, building
// the missing ones. Exit code: 2 for a failed build or a database error, 1
// when a library's run reported a failure, 0 otherwise.
inline int forEachLibrary(const QCommandLineParser &parser, const LibraryOptions &options,
                          const QString &source, const QString &builtInCorpus,
                          const std::function<bool(const QString &, int)> &each)
{
    bool ok = true;
    try {
        const QString corpusDir = corpusFolder(parser.value(options.corpus), builtInCorpus);
        const int runs = std::max(1, parser.value(options.runs).toInt());
        for (const int count : copyCounts(parser.value(options.copies))) {
            ok = each(libraryFolder(parser.value(options.work), source, corpusDir, count), runs) && ok;
            std::fflush(stdout);
        }
    } catch (const db::Error &e) {
        std::fprintf(stderr, "database error %d: %s\n", e.number(), qPrintable(e.description()));
        return 2;
    } catch (const libbuilder::BuildError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 2;
    }
    return ok ? 0 : 1;
}

} // namespace bench
