// Word-index searches and the automatic takhrij end to end (engine, grid
// model, view shown offscreen) against an SQLite FTS5 baseline over the same
// texts, on the library with the corpus books once and copied to about 70 books.
//
//   zumrek-bench-search [--work DIR] [--corpus DIR] [--copies 1,12] [--runs 5] [--only TEXT]

#include "Corpus.h"
#include "Library.h"
#include "Writer.h"

#include "BenchFrame.h"
#include "core/Library.h"
#include "core/YieldHost.h"
#include "core/search/RunControl.h"
#include "core/search/Takhrij.h"
#include "core/search/WordIndexEngine.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "db/Statement.h"
#include "frame/shared/Prompts.h"
#include "platform/SecretDefaults.h"
#include "search/FastWindow.h"
#include "text/Tokenizer.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

QTextStream out(stdout);

const QString kScope = QStringLiteral("hadith_books");

struct Case
{
    const char *name;
    core::SearchRequest request;
    QString ftsQuery; // the baseline's MATCH text
    bool trigram = false;
};

std::vector<Case> cases()
{
    using core::SearchKind;
    const auto req = [](SearchKind k, const char *text, const char *key = "", const char *text2 = "") {
        return core::SearchRequest{k,
                                   QString::fromUtf8(text),
                                   kScope,
                                   QString::fromUtf8(key),
                                   QString::fromUtf8(text2),
                                   core::NearMode::Any};
    };
    return {
        {"exact, frequent word", req(SearchKind::Exact, "الصلاة"), QStringLiteral("\"الصلاة\"")},
        {"exact, rare word", req(SearchKind::Exact, "صلصلة"), QStringLiteral("\"صلصلة\"")},
        {"exact, phrase", req(SearchKind::Exact, "رسول الله", "رسول"), QStringLiteral("\"رسول الله\"")},
        {"with affixes", req(SearchKind::Affixes, "صلاة"), QStringLiteral("\"صلاة\""), true},
        {"near (any)", req(SearchKind::Near, "الوضوء", "", "الصلاة"),
         QStringLiteral("\"الوضوء\" AND \"الصلاة\"")},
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void buildLibrary(const QString &dir, const QString &source, const QString &corpus, int copies)
{
    out << "building the library with " << copies << " cop" << (copies == 1 ? "y" : "ies")
        << " of the corpus into " << dir << Qt::endl;
    libbuilder::Library lib = libbuilder::loadSources(source);
    libbuilder::addCorpus(lib, corpus, copies);
    libbuilder::validate(lib);
    libbuilder::writeLibrary(lib, dir, {});
}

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

// The query and the fetch of every matching record.
int baselineRun(db::Database &fts, const Case &c)
{
    const QString table = c.trigram ? QStringLiteral("t") : QStringLiteral("w");
    db::Statement st(fts, QStringLiteral("SELECT d.book, d.id, d.hadith, d.part, d.pag, d.takh FROM ") +
                              table + QStringLiteral(" JOIN docs d ON d.rowid = ") + table +
                              QStringLiteral(".rowid WHERE ") + table +
                              QStringLiteral(" MATCH ? ORDER BY d.rowid"));
    st.bind(1, c.ftsQuery);
    int hits = 0;
    qsizetype chars = 0;
    while (st.step()) {
        for (int col = 0; col < 6; ++col)
            chars += st.text(col).size();
        ++hits;
    }
    return chars >= 0 ? hits : 0;
}

// One search in a new engine window, until the view has taken the last rows.
int engineRun(const Case &c, core::Library &library, shared::Frame &frame)
{
    auto *w = new search::FastWindow(library, frame);
    switch (c.request.kind) {
    case core::SearchKind::Exact:
        w->Fast_mot(c.request.text, c.request.scopeTable, c.request.key);
        break;
    case core::SearchKind::Affixes:
        w->Fast_La(c.request.text, c.request.scopeTable, c.request.key);
        break;
    case core::SearchKind::Near:
        w->Fast_Taka(c.request.text, c.request.scopeTable, c.request.key, c.request.text2, c.request.mode);
        break;
    }
    QCoreApplication::processEvents();
    const int hits = w->isClosed() ? 0 : w->grid().results();
    if (!w->isClosed())
        w->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return hits;
}

// The engine alone: no window, a host that never handles events.
class CountingSink final : public search::ResultSink
{
public:
    void searchingBook(const QString &) override {}
    void appendRows(std::vector<core::ResultRow> rows, qint32) override
    {
        count += static_cast<int>(rows.size());
    }
    int count = 0;
};

int engineOnlyRun(const Case &c, const core::SearchSources &sources)
{
    search::RunControl control;
    CountingSink sink;
    core::ScriptedYieldHost host;
    search::WordIndexEngine engine(control, sink, host, sources);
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
    sql += QStringLiteral(" ORDER BY d.rowid");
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
int takhrijRun(const TakhrijCase &c, core::Library &library, shared::Frame &frame)
{
    auto *w = new search::FastWindow(library, frame);
    w->Electronic_takh(QString::fromUtf8(c.selection), c.level);
    QCoreApplication::processEvents();
    const int hits = w->isClosed() ? 0 : w->grid().results();
    if (!w->isClosed())
        w->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return hits;
}

int takhrijOnlyRun(const QStringList &keys, const core::SearchSources &sources)
{
    search::RunControl control;
    CountingSink sink;
    core::ScriptedYieldHost host;
    search::WordIndexEngine engine(control, sink, host, sources);
    engine.takhrij(keys, search::TakhrijScope.toString());
    return sink.count;
}

double timeIt(const std::function<void()> &f)
{
    QElapsedTimer t;
    t.start();
    f();
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

void benchLibrary(const QString &dir, int runs, const QString &only, bool engineOnly, shared::Frame &frame)
{
    namespace s = platform::secrets;
    std::shared_ptr<db::Database> books =
        db::Database::open(dir + QStringLiteral("/zumrek.dll"), s::zumrek(), true);
    std::shared_ptr<db::Database> magal =
        db::Database::open(dir + QStringLiteral("/magal.mdb"), s::magal(), true);
    std::shared_ptr<db::Database> words =
        db::Database::open(dir + QStringLiteral("/words.dll"), s::words(), true);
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

    core::Library library;
    library.db_books = books;
    library.db_magal = magal;
    library.db_words = words;

    out << Qt::endl
        << dir << ": " << scopeBooks.size() << " books in scope " << kScope << ", median of " << runs
        << " runs after a warm-up" << Qt::endl;
    out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
               .arg(QStringLiteral("search"), -22)
               .arg(QStringLiteral("hits"), 8)
               .arg(QStringLiteral("first ms"), 9)
               .arg(QStringLiteral("ms"), 9)
               .arg(QStringLiteral("fts hits"), 9)
               .arg(QStringLiteral("fts ms"), 9)
               .arg(QStringLiteral("limit ms"), 9)
               .arg(QStringLiteral("ok"), 3);
    for (const Case &c : cases()) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only))
            continue;
        int hits = 0;
        const double first = timeIt([&] { hits = engineRun(c, library, frame); }); // warm-up
        int ftsHits = baselineRun(*fts, c);
        std::vector<double> ours;
        std::vector<double> theirs;
        for (int i = 0; i < runs; ++i) {
            ours.push_back(timeIt([&] { hits = engineRun(c, library, frame); }));
            theirs.push_back(timeIt([&] { ftsHits = baselineRun(*fts, c); }));
        }
        std::vector<double> alone;
        for (int i = 0; i < runs && engineOnly; ++i) {
            const core::SearchSources src{books, magal, [words] { return words; }};
            alone.push_back(timeIt([&] { engineOnlyRun(c, src); }));
        }
        if (engineOnly)
            out << "  engine alone: " << median(alone) << " ms" << Qt::endl;
        const double m = median(ours);
        const double b = median(theirs);
        double limit = std::max(3 * b, 100.0);
        if (c.request.kind == core::SearchKind::Affixes)
            limit = std::max(limit, 400.0);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8\n")
                   .arg(QString::fromUtf8(c.name), -22)
                   .arg(hits, 8)
                   .arg(first, 9, 'f', 1)
                   .arg(m, 9, 'f', 1)
                   .arg(ftsHits, 9)
                   .arg(b, 9, 'f', 1)
                   .arg(limit, 9, 'f', 1)
                   .arg(m <= limit ? QStringLiteral("yes") : QStringLiteral("NO"), 3);
        out.flush();
    }

    // The automatic takhrij over its own scope, the same books.
    QStringList takhrijBooks;
    {
        auto scope = db::Recordset::table(*magal, search::TakhrijScope.toString());
        for (scope->MoveFirst(); !scope->Eof(); scope->MoveNext())
            takhrijBooks << scope->text(QStringLiteral("Name"));
    }
    bool header = false;
    for (const TakhrijCase &c : takhrijCases()) {
        if (!only.isEmpty() && !QString::fromUtf8(c.name).contains(only))
            continue;
        if (!header) {
            header = true;
            out << Qt::endl
                << takhrijBooks.size() << " books in scope " << search::TakhrijScope.toString()
                << "; ref hits: a plain scan of every record" << Qt::endl;
            out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                       .arg(QStringLiteral("takhrij"), -26)
                       .arg(QStringLiteral("hits"), 7)
                       .arg(QStringLiteral("ref hits"), 8)
                       .arg(QStringLiteral("first ms"), 9)
                       .arg(QStringLiteral("ms"), 8)
                       .arg(QStringLiteral("fts hits"), 8)
                       .arg(QStringLiteral("fts ms"), 8)
                       .arg(QStringLiteral("limit ms"), 8)
                       .arg(QStringLiteral("ok"), 3);
        }
        const QStringList keys = search::takhrijKeys(QString::fromUtf8(c.selection), c.level);
        out << "  key words: " << keys.join(QStringLiteral(" | ")) << Qt::endl;
        const int reference = takhrijReference(*books, takhrijBooks, keys);
        int hits = 0;
        const double first = timeIt([&] { hits = takhrijRun(c, library, frame); }); // warm-up
        int ftsHits = takhrijBaselineRun(*fts, keys);
        std::vector<double> ours;
        std::vector<double> theirs;
        for (int i = 0; i < runs; ++i) {
            ours.push_back(timeIt([&] { hits = takhrijRun(c, library, frame); }));
            theirs.push_back(timeIt([&] { ftsHits = takhrijBaselineRun(*fts, keys); }));
        }
        std::vector<double> alone;
        for (int i = 0; i < runs && engineOnly; ++i) {
            const core::SearchSources src{books, magal, [words] { return words; }};
            alone.push_back(timeIt([&] { takhrijOnlyRun(keys, src); }));
        }
        if (engineOnly)
            out << "  engine alone: " << median(alone) << " ms" << Qt::endl;
        const double m = median(ours);
        const double b = median(theirs);
        const double limit = std::max(3 * b, 100.0);
        out << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9\n")
                   .arg(QString::fromUtf8(c.name), -26)
                   .arg(hits, 7)
                   .arg(reference, 8)
                   .arg(first, 9, 'f', 1)
                   .arg(m, 8, 'f', 1)
                   .arg(ftsHits, 8)
                   .arg(b, 8, 'f', 1)
                   .arg(limit, 8, 'f', 1)
                   .arg(m <= limit && hits == reference ? QStringLiteral("yes") : QStringLiteral("NO"), 3);
        out.flush();
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Benchmark of the word-index searches and the automatic takhrij."));
    parser.addHelpOption();
    const QCommandLineOption work(QStringLiteral("work"), QStringLiteral("Folder of the built libraries."),
                                  QStringLiteral("dir"), QStringLiteral(ZUMREK_BENCH_WORK));
    const QCommandLineOption corpus(QStringLiteral("corpus"), QStringLiteral("The corpus folder."),
                                    QStringLiteral("dir"), QStringLiteral(ZUMREK_BENCH_CORPUS));
    const QCommandLineOption copies(QStringLiteral("copies"),
                                    QStringLiteral("Comma-separated numbers of copies of the corpus books."),
                                    QStringLiteral("list"), QStringLiteral("1,12"));
    const QCommandLineOption runs(QStringLiteral("runs"), QStringLiteral("Measured runs per search."),
                                  QStringLiteral("n"), QStringLiteral("5"));
    const QCommandLineOption only(QStringLiteral("only"),
                                  QStringLiteral("Run only the searches whose name holds this text."),
                                  QStringLiteral("text"));
    const QCommandLineOption alone(QStringLiteral("engine-alone"),
                                   QStringLiteral("Also time the engine without window and grid."));
    parser.addOptions({work, corpus, copies, runs, only, alone});
    parser.process(app);

    shared::PromptHook prompts; // a search that finds nothing must not wait for a click
    const int interval = qEnvironmentVariableIntValue("ZUMREK_BENCH_YIELD_MS");
    BenchFrame frame(interval > 0 ? interval : 5);
    try {
        for (const QString &n : parser.value(copies).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            const int count = n.trimmed().toInt();
            if (count < 1)
                continue;
            const QString dir = QDir(parser.value(work)).filePath(QStringLiteral("lib%1").arg(count));
            if (!QFileInfo::exists(dir + QStringLiteral("/zumrek.dll")))
                buildLibrary(dir, QStringLiteral(ZUMREK_BENCH_SOURCE), parser.value(corpus), count);
            benchLibrary(dir, std::max(1, parser.value(runs).toInt()), parser.value(only),
                         parser.isSet(alone), frame);
        }
    } catch (const db::Error &e) {
        QTextStream(stderr) << "database error " << e.number() << ": " << e.description() << Qt::endl;
        return 1;
    } catch (const libbuilder::BuildError &e) {
        QTextStream(stderr) << e.message() << Qt::endl;
        return 1;
    }
    return 0;
}
