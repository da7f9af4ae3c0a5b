// Opening a book in a reader and moving through it, offscreen, on books of
// every size: the time until the first record is shown, the next record,
// and each kind of move the first time it is made in a new reader.
//
//   zumrek-bench-reader [--work DIR] [--corpus DIR] [--copies 1] [--runs 5]
//
// The books are the smallest, a middle one and the largest of the library
// (the corpus books once, built under the work folder when missing).

#include "BenchFrame.h"
#include "BenchSupport.h"
#include "core/books/BookCursor.h"
#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Statement.h"
#include "platform/ProgramFolder.h"
#include "reader/Form1.h"
#include "reader/ReaderDesign.h"
#include "ui/Prompts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::median;
using bench::timeIt;

struct BookSize
{
    QString table;
    QString shortName;
    qint64 records = 0;
};

std::vector<BookSize> bookSizes(db::Database &books)
{
    std::vector<BookSize> out;
    db::Statement list(books, QStringLiteral("SELECT secret, Short FROM allbooks ORDER BY rowid"));
    while (list.step()) {
        BookSize b{list.text(0), list.text(1), 0};
        if (!books.tableExists(b.table))
            continue;
        db::Statement count(books, QStringLiteral("SELECT COUNT(*) FROM ") +
                                       db::quoteIdentifier(books.resolveTable(b.table)));
        if (count.step())
            b.records = count.integer(0);
        out.push_back(b);
    }
    std::sort(out.begin(), out.end(),
              [](const BookSize &a, const BookSize &b) { return a.records < b.records; });
    return out;
}

// A record of the book's last tenth: its id, number, part and page, section.
struct Far
{
    QString id;
    QString num;
    QString part;
    QString pag;
    QString ketab;
};

Far farRecord(db::Database &books, const BookSize &b)
{
    db::Statement st(books, QStringLiteral("SELECT id, num, part, pag, ketab FROM ") +
                                db::quoteIdentifier(books.resolveTable(b.table)) +
                                QStringLiteral(" ORDER BY rowid LIMIT 1 OFFSET ?"));
    st.bind(1, QVariant::fromValue<qlonglong>(b.records * 9 / 10));
    Far f;
    if (st.step())
        f = {st.text(0), st.text(1), st.text(2), st.text(3), st.text(4)};
    return f;
}

// How long a user reads the first record before the first move.
constexpr int kReadingMs = 300;

void press(reader::Form1 &r, QAction *reader::ReaderActions::*button)
{
    if (QAction *a = r.actions().*button)
        a->trigger();
}

// A reader on the book, shown and drawn; `opened` is the time to here.
QPointer<reader::Form1> openReader(core::books::Library &library, ui::Frame &frame, const BookSize &b,
                                   double *opened, const QString &atId = {})
{
    QPointer<reader::Form1> r;
    *opened = timeIt([&] {
        r = new reader::Form1(library, frame);
        if (atId.isEmpty())
            r->Child_selectbook(b.table, b.shortName);
        else
            r->After_search(b.table, b.shortName, atId);
        QCoreApplication::processEvents();
    });
    return r;
}

// A user reads the record before moving; the reader's own idle work runs meanwhile.
void readFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void closeReader(QPointer<reader::Form1> r)
{
    if (r)
        press(*r, &reader::ReaderActions::iclose);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void benchLibrary(const QString &dir, int runs, ui::Frame &frame)
{
    platform::setProgramFolder(dir);
    core::books::Library library;
    library.open_database();
    library.open_comments();
    const std::vector<BookSize> sizes = bookSizes(*library.db_books);
    if (sizes.empty())
        return;
    std::vector<BookSize> chosen{sizes.front(), sizes[sizes.size() / 2], sizes.back()};

    // The first reader of the start opens at a record of the largest book,
    // as a result window's "عرض كامل" or a saved set opens it.
    {
        const BookSize &largest = sizes.back();
        const Far far = farRecord(*library.db_books, largest);
        double ms = 0;
        closeReader(openReader(library, frame, largest, &ms, far.id));
        std::printf("\n%s: the first reader of the start, at id %s of %s: %.1f ms\n", qPrintable(dir),
                    qPrintable(far.id), qPrintable(largest.table), ms);
    }

    std::printf("%s: a new reader per run, the book's first run, then the median of %d runs (ms)\n",
                qPrintable(dir), runs);
    std::printf("%-12s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "book", "records", "first", "open",
                "at id", "next", "last", "first", "number", "part pg", "section", "peak MB");
    for (const BookSize &b : chosen) {
        const Far far = farRecord(*library.db_books, b);
        std::vector<double> open, atId, next, last, firstMove, number, partPage, section;
        double firstOpen = 0;
        double peak = 0;
        for (int run = 0; run <= runs; ++run) {
            bench::resetPeak();
            double ms = 0;
            QPointer<reader::Form1> r = openReader(library, frame, b, &ms);
            if (run == 0)
                firstOpen = ms;
            else
                open.push_back(ms);
            if (!r)
                continue;
            readFor(kReadingMs);
            if (!r)
                continue;
            // Each move the first time in this reader.
            next.push_back(timeIt([&] {
                press(*r, &reader::ReaderActions::inext);
                QCoreApplication::processEvents();
            }));
            last.push_back(timeIt([&] {
                press(*r, &reader::ReaderActions::ilast);
                QCoreApplication::processEvents();
            }));
            firstMove.push_back(timeIt([&] {
                press(*r, &reader::ReaderActions::ifirst);
                QCoreApplication::processEvents();
            }));
            number.push_back(timeIt([&] {
                r->ui().go2->setText(far.num);
                press(*r, &reader::ReaderActions::goNumber);
                QCoreApplication::processEvents();
            }));
            partPage.push_back(timeIt([&] {
                r->ui().partee->setText(far.part);
                r->ui().pagee->setText(far.pag);
                press(*r, &reader::ReaderActions::goPartPage);
                QCoreApplication::processEvents();
            }));
            section.push_back(timeIt([&] {
                QComboBox *sections = r->ui().ketab_combo;
                const int i = sections->findText(far.ketab);
                if (i >= 0) {
                    sections->setCurrentIndex(i);
                    Q_EMIT sections->activated(i);
                }
                press(*r, &reader::ReaderActions::goSection);
                QCoreApplication::processEvents();
            }));
            closeReader(r);
            QPointer<reader::Form1> at = openReader(library, frame, b, &ms, far.id);
            atId.push_back(ms);
            closeReader(at);
            peak = std::max(peak, bench::peakMb());
        }
        std::printf("%-12s %8lld %8.1f %8.1f %8.1f %8.2f %8.2f %8.2f %8.2f %8.2f %8.2f %8.0f\n",
                    qPrintable(b.table), static_cast<long long>(b.records), firstOpen, median(open),
                    median(atId), median(next), median(last), median(firstMove), median(number),
                    median(partPage), median(section), peak);
        std::fflush(stdout);
    }
    library.close();
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Benchmark of opening books and moving through them."));
    parser.addHelpOption();
    const bench::LibraryOptions options(QStringLiteral(ZUMREK_BENCH_WORK), QStringLiteral("1"),
                                        QStringLiteral("Measured runs per book."));
    options.addTo(parser);
    parser.process(app);

    bench::quietQtNotices();
    ui::PromptHook prompts;
    BenchFrame frame;
    return bench::forEachLibrary(parser, options, QStringLiteral(ZUMREK_BENCH_SOURCE),
                                 QStringLiteral(ZUMREK_BENCH_CORPUS), [&](const QString &dir, int runs) {
                                     benchLibrary(dir, runs, frame);
                                     return true;
                                 });
}
