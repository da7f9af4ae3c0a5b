// Word-index searches and the automatic takhrij end to end (engine, grid
// model, view shown offscreen) against an SQLite FTS5 baseline over the same
// texts, on the library with the corpus books once, and copied 12 and 36 times.
//
//   zumrek-bench-search [--work DIR] [--corpus DIR] [--copies 1,12,36] [--runs 5] [--only TEXT]

#include "BenchFrame.h"
#include "BenchSupport.h"
#include "core/books/Library.h"
#include "core/host/YieldHost.h"
#include "core/search/ResultSetStore.h"
#include "core/search/RunControl.h"
#include "core/search/Takhrij.h"
#include "core/search/WordIndexEngine.h"
#include "core/search/WordIndexRules.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "platform/ProgramFolder.h"
#include "search/FastWindow.h"
#include "search/Sfile.h"
#include "ui/Prompts.h"

#include "text/Tokenizer.h"
#include <QPointer>

#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QTextStream out(stdout);

const QString kScope = QStringLiteral("hadith_books");

struct Case
{
    const char *name;
    core::search::SearchRequest request;
    QString ftsQuery; // the baseline's MATCH text
    bool trigram = false;
    bool near = false; // the baseline also applies the near rule to each fetched text
};

std::vector<Case> cases()
{
    using core::search::SearchKind;
    const auto req = [](SearchKind k, const char *text, const char *key = "", const char *text2 = "") {
        return core::search::SearchRequest{k,
                                           QString::fromUtf8(text),
                                           kScope,
                                           QString::fromUtf8(key),
                                           QString::fromUtf8(text2),
                                           core::search::NearMode::Any};
    };
    return {
        {"exact, frequent word", req(SearchKind::Exact, "الصلاة"), QStringLiteral("\"الصلاة\"")},
        {"exact, rare word", req(SearchKind::Exact, "صلصلة"), QStringLiteral("\"صلصلة\"")},
        {"exact, phrase", req(SearchKind::Exact, "رسول الله", "رسول"), QStringLiteral("\"رسول الله\"")},
        {"with affixes", req(SearchKind::Affixes, "صلاة"), QStringLiteral("\"صلاة\""), true},
        {"near (any)", req(SearchKind::Near, "الوضوء", "", "الصلاة"),
         QStringLiteral("\"الوضوء\" AND \"الصلاة\""), false, true},
    };
}

// A takhrij: a selection as a reader would select it, at a level.
struct TakhrijCase
{
    const char *name;
    const char *selection;
    int level;
};

std::vector<TakhrijCase> takhrijCases()
{
    // Key word 1 "وبينهما" (8 records of the corpus); "يقول" right after the formula (4,148).
    const char *rare = "وبينهما مشبهات لا يعلمها كثير من الناس، فمن اتقى المشبهات استبرأ لدينه وعرضه";
    const char *frequent =
        "سمعت رسول الله صلى الله عليه وسلم يقول إنما الأعمال بالنيات، وإنما لكل امرئ ما نوى، "
        "فمن كانت هجرته إلى دنيا يصيبها";
    return {
        {"takhrij, rare, level 3", rare, 3},
        {"takhrij, rare, level 5", rare, 5},
        {"takhrij, frequent, level 3", frequent, 3},
        {"takhrij, frequent, level 5", frequent, 5},
    };
}

using bench::median;
using bench::timeIt;

// The same records as the scope's books, in one table with two FTS5 indexes.
void buildBaseline(const QString &path, db::Database &books, const QStringList &scopeBooks)
{
    out << "building the FTS5 baseline " << path << Qt::endl;
    auto fts = db::Database::create(path);
    fts->exec(QStringLiteral("PRAGMA synchronous=OFF"));
    fts->exec(QStringLiteral(
        "CREATE TABLE docs (book TEXT, id INTEGER, hadith TEXT, part TEXT, pag TEXT, takh TEXT)"));
    {
        db::Transaction tx(*fts);
        db::Statement insert(*fts, QStringLiteral("INSERT INTO docs VALUES (?, ?, ?, ?, ?, ?)"));
        for (const QString &book : scopeBooks) {
            db::Statement read(books, QStringLiteral("SELECT id, hadith, part, pag, takh FROM ") +
                                          db::quoteIdentifier(books.resolveTable(book)) +
                                          QStringLiteral(" ORDER BY rowid"));
            while (read.step()) {
                insert.reset();
                insert.bindAll(
                    {book, read.value(0), read.value(1), read.value(2), read.value(3), read.value(4)});
                insert.step();
            }
        }
        tx.commit();
    }
    fts->exec(
        QStringLiteral("CREATE VIRTUAL TABLE w USING fts5(hadith, content='docs', content_rowid='rowid', "
                       "tokenize='unicode61')"));
    fts->exec(QStringLiteral("INSERT INTO w(rowid, hadith) SELECT rowid, hadith FROM docs"));
    fts->exec(
        QStringLiteral("CREATE VIRTUAL TABLE t USING fts5(hadith, content='docs', content_rowid='rowid', "
                       "tokenize='trigram')"));
    fts->exec(QStringLiteral("INSERT INTO t(rowid, hadith) SELECT rowid, hadith FROM docs"));
}

// The query and the fetch of every matching record. FTS5 gives its rows in
// rowid order, the order of the books and their records: no sort is needed.
// The near search's baseline keeps, as the engine does, only the records
// where the two texts stand within the near rule's distance.
int baselineRun(db::Database &fts, const Case &c)
{
    const QString table = c.trigram ? QStringLiteral("t") : QStringLiteral("w");
    db::Statement st(fts, QStringLiteral("SELECT d.book, d.id, d.hadith, d.part, d.pag, d.takh FROM ") +
                              table + QStringLiteral(" JOIN docs d ON d.rowid = ") + table +
                              QStringLiteral(".rowid WHERE ") + table + QStringLiteral(" MATCH ?"));
    st.bind(1, c.ftsQuery);
    int hits = 0;
    qsizetype chars = 0;
    while (st.step()) {
        if (c.near && !core::search::nearListed(st.text(2), c.request.text, c.request.text2, c.request.mode))
            continue;
        for (int col = 0; col < 6; ++col)
            chars += st.text(col).size();
        ++hits;
    }
    return chars >= 0 ? hits : 0;
}

// The query alone: the rowids of the matching records, no text fetched, as
// the engine lists its rows and reads the texts only of those it draws. The
// near search's query is both words' records, before the near rule.
int baselineQueryRun(db::Database &fts, const Case &c)
{
    const QString table = c.trigram ? QStringLiteral("t") : QStringLiteral("w");
    db::Statement st(fts, QStringLiteral("SELECT rowid FROM ") + table + QStringLiteral(" WHERE ") + table +
                              QStringLiteral(" MATCH ?"));
    st.bind(1, c.ftsQuery);
    int hits = 0;
    qint64 sum = 0;
    while (st.step()) {
        sum += st.integer(0);
        ++hits;
    }
    return sum >= 0 ? hits : 0;
}

bench::LastWindow<search::FastWindow> shown;

// One search in a new engine window, until the view has taken the last rows.
int engineRun(const Case &c, core::books::Library &library, ui::Frame &frame)
{
    auto *w = new search::FastWindow(library, frame);
    switch (c.request.kind) {
    case core::search::SearchKind::Exact:
        w->Fast_mot(c.request.text, c.request.scopeTable, c.request.key);
        break;
    case core::search::SearchKind::Affixes:
        w->Fast_La(c.request.text, c.request.scopeTable, c.request.key);
        break;
    case core::search::SearchKind::Near:
        w->Fast_Taka(c.request.text, c.request.scopeTable, c.request.key, c.request.text2, c.request.mode);
        break;
    }
    QCoreApplication::processEvents();
    shown.keep(w);
    return w->isClosed() ? 0 : w->grid().results();
}

// The engine alone: no window, a host that never handles events.
class CountingSink final : public core::search::ResultSink
{
public:
    void searchingBook(const QString &) override {}
    void appendRows(std::vector<core::search::ListedRow> rows, qint32) override
    {
        count += static_cast<int>(rows.size());
    }
    int count = 0;
};

int engineOnlyRun(const Case &c, const core::books::SearchSources &sources)
{
    core::search::RunControl control;
    CountingSink sink;
    core::host::ScriptedYieldHost host;
    core::search::WordIndexEngine engine(control, sink, host, sources);
    engine.run(c.request);
    return sink.count;
}

// Key word 1 as an FTS5 token, key words 2 to N by instr, and the fetch of every matching record.
int takhrijBaselineRun(db::Database &fts, const QStringList &keys)
{
    QString sql = QStringLiteral("SELECT d.book, d.id, d.hadith, d.part, d.pag, d.takh FROM w JOIN docs d ON "
                                 "d.rowid = w.rowid WHERE w MATCH ?");
    for (qsizetype i = 1; i < keys.size(); ++i)
        sql += QStringLiteral(" AND instr(d.hadith, ?) > 0");
    db::Statement st(fts, sql);
    st.bind(1, QString(QLatin1Char('"') + keys.value(0) + QLatin1Char('"')));
    for (qsizetype i = 1; i < keys.size(); ++i)
        st.bind(static_cast<int>(i + 1), keys.at(i));
    int hits = 0;
    qsizetype chars = 0;
    while (st.step()) {
        for (int col = 0; col < 6; ++col)
            chars += st.text(col).size();
        ++hits;
    }
    return chars >= 0 ? hits : 0;
}

// The plain reference: every record of the scope's books, key word 1 among
// its index words, every other key word in its text.
int takhrijReference(db::Database &books, const QStringList &scopeBooks, const QStringList &keys)
{
    int hits = 0;
    for (const QString &book : scopeBooks) {
        db::Statement read(books, QStringLiteral("SELECT hadith FROM ") +
                                      db::quoteIdentifier(books.resolveTable(book)));
        while (read.step()) {
            const QString hadith = read.text(0);
            bool first = false;
            text::forEachWord(QStringView(hadith),
                              [&](QStringView w) { first = first || w == keys.value(0); });
            bool all = first;
            for (qsizetype i = 1; all && i < keys.size(); ++i)
                all = hadith.contains(keys.at(i));
            hits += all ? 1 : 0;
        }
    }
    return hits;
}

// One takhrij in a new engine window, until the view has taken the last rows.
int takhrijRun(const TakhrijCase &c, core::books::Library &library, ui::Frame &frame)
{
    auto *w = new search::FastWindow(library, frame);
    w->Electronic_takh(QString::fromUtf8(c.selection), c.level);
    QCoreApplication::processEvents();
    shown.keep(w);
    return w->isClosed() ? 0 : w->grid().results();
}

int takhrijOnlyRun(const QStringList &keys, const core::books::SearchSources &sources)
{
    core::search::RunControl control;
    CountingSink sink;
    core::host::ScriptedYieldHost host;
    core::search::WordIndexEngine engine(control, sink, host, sources);
    engine.takhrij(keys, core::search::TakhrijScope.toString());
    return sink.count;
}

// The process's minor page faults so far: each fresh page of memory, and
// each page of a mapped file first touched, costs one.
long pageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The processor time the process has used so far (user and system), ms: on
// a loaded machine it moves less than the clock.
double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The engine alone, run before the window's runs when asked: its first run
// (the case's pages not yet read, for the first case also the start's),
// then the median of `runs`, each with its processor time and page faults.
QString engineAlone(int runs, const std::function<void()> &engine)
{
    long faults = pageFaults();
    double cpu = cpuMs();
    const double first = timeIt(engine);
    const double firstCpu = cpuMs() - cpu;
    const long firstFaults = pageFaults() - faults;
    std::vector<double> times;
    std::vector<double> cpuTimes;
    std::vector<double> faultCounts;
    for (int i = 0; i < runs; ++i) {
        faults = pageFaults();
        cpu = cpuMs();
        times.push_back(timeIt(engine));
        cpuTimes.push_back(cpuMs() - cpu);
        faultCounts.push_back(static_cast<double>(pageFaults() - faults));
    }
    return QStringLiteral(
               "  engine alone: first %1 ms (cpu %2 ms, %3 page faults), median %4 ms (cpu %5, %6)")
        .arg(QString::number(first, 'f', 1), QString::number(firstCpu, 'f', 1))
        .arg(firstFaults)
        .arg(QString::number(median(times), 'f', 1), QString::number(median(cpuTimes), 'f', 1))
        .arg(median(faultCounts));
}

// The times and the memory of one search: the first run of the start, then
// `runs` more, each beside a run of the baseline.
struct Measured
{
    double first = 0;
    long firstFaults = 0;
    std::vector<double> ours;
    std::vector<double> theirs;
    double peak = 0; // the process's peak resident memory during the searches, MB
    double grew = 0; // the most a search raised it above what was resident before, MB
};

Measured measure(int runs, const std::function<void()> &engine, const std::function<void()> &baseline)
{
    Measured m;
    const auto withPeak = [&m](const std::function<void()> &f) {
        const double before = bench::residentMb();
        bench::resetPeak();
        const double ms = timeIt(f);
        const double peak = bench::peakMb();
        shown.close();
        m.peak = std::max(m.peak, peak);
        m.grew = std::max(m.grew, peak - before);
        return ms;
    };
    const long faults = pageFaults();
    m.first = withPeak(engine);
    m.firstFaults = pageFaults() - faults;
    baseline(); // the baseline's pages are read before it is timed, as ours were
    for (int i = 0; i < runs; ++i) {
        m.ours.push_back(withPeak(engine));
        m.theirs.push_back(timeIt(baseline));
    }
    return m;
}

QString row(const QStringList &cells, const std::vector<int> &widths)
{
    QString line;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        const int w = widths[size_t(i)];
        line += (i ? QStringLiteral(" ") : QString()) +
                (w < 0 ? cells.at(i).leftJustified(-w) : cells.at(i).rightJustified(w));
    }
    return line + QLatin1Char('\n');
}

QString ms(double v)
{
    return QString::number(v, 'f', 1);
}

QString yesNo(bool ok)
{
    return ok ? QStringLiteral("yes") : QStringLiteral("NO");
}

// The list of the phrase saved from its window as the user saves it (the
// name answered, the host yielding, until the success message), and loaded
// back as the chooser loads it into a new viewer. Beside it the parts: the
// listed rows' texts read from the books, the same rows written by the store
// from memory, and the set read back alone.
void benchSave(core::books::Library &library, ui::Frame &frame, int runs, const QString &only)
{
    const QString caseName = QStringLiteral("save, exact phrase");
    if (!only.isEmpty() && !caseName.contains(only))
        return;
    const Case phrase = cases().at(2);
    const QString file = platform::programFile(QStringLiteral("result.mdb"));
    const QString secret = core::books::secret(QStringLiteral("result"));
    QFile::remove(file);
    QPointer<search::FastWindow> w = new search::FastWindow(library, frame);
    w->Fast_mot(phrase.request.text, phrase.request.scopeTable, phrase.request.key);
    QCoreApplication::processEvents();
    if (w->isClosed()) {
        out << "save: nothing listed" << Qt::endl;
        return;
    }
    const int rows = w->grid().results();
    std::vector<double> saved;
    std::vector<double> read;
    std::vector<double> written;
    std::vector<double> loaded;
    std::vector<double> shownMs;
    std::vector<double> gaps;
    double peak = 0;
    double grew = 0;
    for (int i = 0; i < runs; ++i) {
        QFile::remove(file);
        ui::PromptHook answers;
        answers.queueInput(QStringLiteral("نتائج %1").arg(i));
        const double before = bench::residentMb();
        bench::resetPeak();
        // The longest the event queue waited during the save: a timer that
        // fires whenever events are handled measures the gaps.
        QElapsedTimer sinceEvents;
        double longest = 0;
        QTimer ticks;
        ticks.setInterval(0);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longest = std::max(longest, static_cast<double>(sinceEvents.nsecsElapsed()) / 1e6);
            sinceEvents.start();
        });
        ticks.start();
        sinceEvents.start();
        saved.push_back(timeIt([&] { w->findChild<QAction *>(QStringLiteral("isave"))->trigger(); }));
        longest = std::max(longest, static_cast<double>(sinceEvents.nsecsElapsed()) / 1e6);
        ticks.stop();
        gaps.push_back(longest);
        peak = std::max(peak, bench::peakMb());
        grew = std::max(grew, bench::peakMb() - before);
        if (answers.messages().size() != 2 || answers.messages()[1].title != QStringLiteral("نجاح")) {
            out << "save failed: " << answers.messages().back().text << Qt::endl;
            return;
        }
        std::vector<core::search::ResultRow> list;
        read.push_back(timeIt([&] { list = w->listedRows(); }));
        QFile::remove(file);
        written.push_back(timeIt([&] {
            core::search::ResultSetStore store(file, secret);
            store.save(QStringLiteral("نتائج"), list, w->selection().word1, w->selection().word2);
        }));
        std::vector<core::search::ResultRow> back;
        loaded.push_back(
            timeIt([&] { back = core::search::ResultSetStore(file, secret).load(QStringLiteral("نتائج")); }));
        shownMs.push_back(timeIt([&] {
            auto *viewer = new search::Sfile(library, frame);
            viewer->openViewer();
            viewer->fill(std::move(back));
            QCoreApplication::processEvents();
            viewer->closeWindow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }));
    }
    QFile::remove(file);
    w->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    out << Qt::endl << caseName << ": " << rows << " rows; median of " << runs << " runs" << Qt::endl;
    const std::vector<int> widths{-22, 8, 9, 9, 9, 9, 9, 9, 8, 7};
    out << row({QStringLiteral("case"), QStringLiteral("rows"), QStringLiteral("save ms"),
                QStringLiteral("still ms"), QStringLiteral("read ms"), QStringLiteral("write ms"),
                QStringLiteral("load ms"), QStringLiteral("show ms"), QStringLiteral("peak MB"),
                QStringLiteral("+MB")},
               widths);
    out << row({caseName, QString::number(rows), ms(median(saved)), ms(median(gaps)), ms(median(read)),
                ms(median(written)), ms(median(loaded)), ms(median(shownMs)), QString::number(peak, 'f', 0),
                QString::number(grew, 'f', 0)},
               widths);
    out.flush();
}

void benchLibrary(const QString &dir, int runs, const QString &only, bool engineOnly, ui::Frame &frame)
{
    // The library opened as the program opens it: the word index is opened
    // by the first search and kept, as the program's shared connection is.
    platform::setProgramFolder(dir);
    core::books::Library library;
    library.open_database();
    library.load_magal();
    const std::shared_ptr<db::Database> books = library.db_books;
    const std::shared_ptr<db::Database> magal = library.db_magal;
    QStringList scopeBooks;
    {
        auto scope = db::Recordset::table(*magal, kScope);
        for (scope->MoveFirst(); !scope->Eof(); scope->MoveNext())
            scopeBooks << scope->text(QStringLiteral("Name"));
    }
    const QString ftsPath = dir + QStringLiteral("/baseline-fts5.db");
    if (!QFileInfo::exists(ftsPath))
        buildBaseline(ftsPath, *books, scopeBooks);
    std::unique_ptr<db::Database> fts = db::Database::open(ftsPath, {}, true);

    out << Qt::endl
        << dir << ": " << scopeBooks.size() << " books in scope " << kScope
        << "; first run of the start, then the median of " << runs << " runs; FTS5 median of " << runs
        << Qt::endl;
    // Target: half the baseline or 10 ms, whichever is larger (the search
    // with affixes: 150 ms), the first run of the start included.
    const std::vector<int> widths{-22, 7, 9, 8, 8, 8, 8, 6, 8, 4, 9, 8, 7, 9};
    out << row({QStringLiteral("search"), QStringLiteral("hits"), QStringLiteral("first ms"),
                QStringLiteral("ms"), QStringLiteral("fts hits"), QStringLiteral("fts ms"),
                QStringLiteral("fts q ms"), QStringLiteral("ratio"), QStringLiteral("limit"),
                QStringLiteral("ok"), QStringLiteral("first ok"), QStringLiteral("peak MB"),
                QStringLiteral("+MB"), QStringLiteral("first pf")},
               widths);
    for (const Case &c : cases()) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only))
            continue;
        int hits = 0;
        int ftsHits = 0;
        if (engineOnly)
            out << engineAlone(runs, [&] { engineOnlyRun(c, library.searchSources()); }) << Qt::endl;
        const Measured m = measure(
            runs, [&] { hits = engineRun(c, library, frame); }, [&] { ftsHits = baselineRun(*fts, c); });
        std::vector<double> queryAlone;
        for (int i = 0; i < runs; ++i)
            queryAlone.push_back(timeIt([&] { baselineQueryRun(*fts, c); }));
        const double ours = median(m.ours);
        const double theirs = median(m.theirs);
        const double limit =
            c.request.kind == core::search::SearchKind::Affixes ? 150.0 : std::max(0.5 * theirs, 10.0);
        out << row({QString::fromUtf8(c.name), QString::number(hits), ms(m.first), ms(ours),
                    QString::number(ftsHits), ms(theirs), ms(median(queryAlone)),
                    QString::number(ours / theirs, 'f', 2), ms(limit), yesNo(ours <= limit),
                    yesNo(m.first <= limit), QString::number(m.peak, 'f', 0), QString::number(m.grew, 'f', 0),
                    QString::number(m.firstFaults)},
                   widths);
        out.flush();
    }

    // The automatic takhrij over its own scope, the same books.
    QStringList takhrijBooks;
    {
        auto scope = db::Recordset::table(*magal, core::search::TakhrijScope.toString());
        for (scope->MoveFirst(); !scope->Eof(); scope->MoveNext())
            takhrijBooks << scope->text(QStringLiteral("Name"));
    }
    bool header = false;
    const std::vector<int> takhrijWidths{-26, 6, 8, 9, 8, 8, 8, 6, 8, 4, 9, 8};
    for (const TakhrijCase &c : takhrijCases()) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only))
            continue;
        if (!header) {
            header = true;
            out << Qt::endl
                << takhrijBooks.size() << " books in scope " << core::search::TakhrijScope.toString()
                << "; ref hits: a plain scan of every record" << Qt::endl;
            out << row({QStringLiteral("takhrij"), QStringLiteral("hits"), QStringLiteral("ref hits"),
                        QStringLiteral("first ms"), QStringLiteral("ms"), QStringLiteral("fts hits"),
                        QStringLiteral("fts ms"), QStringLiteral("ratio"), QStringLiteral("limit"),
                        QStringLiteral("ok"), QStringLiteral("first ok"), QStringLiteral("peak MB")},
                       takhrijWidths);
        }
        const QStringList keys = core::search::takhrijKeys(QString::fromUtf8(c.selection), c.level);
        out << "  key words: " << keys.join(QStringLiteral(" | ")) << Qt::endl;
        const int reference = takhrijReference(*books, takhrijBooks, keys);
        int hits = 0;
        int ftsHits = 0;
        if (engineOnly)
            out << engineAlone(runs, [&] { takhrijOnlyRun(keys, library.searchSources()); }) << Qt::endl;
        const Measured m = measure(
            runs, [&] { hits = takhrijRun(c, library, frame); },
            [&] { ftsHits = takhrijBaselineRun(*fts, keys); });
        const double ours = median(m.ours);
        const double theirs = median(m.theirs);
        const double limit = std::max(0.5 * theirs, 10.0);
        out << row({QString::fromUtf8(c.name), QString::number(hits), QString::number(reference), ms(m.first),
                    ms(ours), QString::number(ftsHits), ms(theirs), QString::number(ours / theirs, 'f', 2),
                    ms(limit), yesNo(ours <= limit && hits == reference), yesNo(m.first <= limit),
                    QString::number(m.peak, 'f', 0)},
                   takhrijWidths);
        out.flush();
    }
    benchSave(library, frame, runs, only);
    library.close();
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Benchmark of the word-index searches and the automatic takhrij."));
    parser.addHelpOption();
    const bench::LibraryOptions options(QStringLiteral(ZUMREK_BENCH_WORK), QStringLiteral("1,12,36"),
                                        QStringLiteral("Measured runs per search."),
                                        QStringLiteral("Run only the searches whose name holds this text."));
    const QCommandLineOption alone(QStringLiteral("engine-alone"),
                                   QStringLiteral("Also time the engine without window and grid."));
    options.addTo(parser);
    parser.addOption(alone);
    parser.process(app);

    bench::quietQtNotices();
    ui::PromptHook prompts; // a search that finds nothing must not wait for a click
    const int interval = qEnvironmentVariableIntValue("ZUMREK_BENCH_YIELD_MS");
    BenchFrame frame(interval > 0 ? interval : 5);
    return bench::forEachLibrary(parser, options, QStringLiteral(ZUMREK_BENCH_SOURCE),
                                 QStringLiteral(ZUMREK_BENCH_CORPUS), [&](const QString &dir, int runs) {
                                     benchLibrary(dir, runs, options.onlyValue(parser), parser.isSet(alone),
                                                  frame);
                                     return true;
                                 });
}
