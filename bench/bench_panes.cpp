// A long record with many coloured spans put into a text pane, as the reader
// and the result windows show a marked record, offscreen.
//
//   zumrek-bench-panes
//
// Records of 10,000, 50,000 and 1,000,000 characters with a mark of three
// characters every 33; each is shown five times, median reported, until the
// pane has laid it out.

#include "BenchSupport.h"
#include "text/Markup.h"
#include "ui/TextPanes.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QTextDocument>
#include <QTextEdit>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    std::printf("%-12s %8s %10s\n", "characters", "marks", "median ms");
    for (const int length : {10'000, 50'000, 1'000'000}) {
        QString s;
        while (s.size() < length)
            s += QStringLiteral("قال رسول الله صلى الله عليه وسلم العلماء ورثة الأنبياء ");
        s.truncate(length);
        text::RichText shown(s);
        int marks = 0;
        for (qsizetype i = 0; i + 3 < s.size(); i += 33, ++marks)
            shown.setColour(i, 3, text::colours::Red);
        std::vector<double> ms;
        for (int run = 0; run < 5; ++run) {
            QTextEdit pane;
            pane.resize(600, 400);
            pane.show();
            QElapsedTimer t;
            t.start();
            ui::showColoured(&pane, shown);
            pane.document()->documentLayout()->documentSize(); // laid out
            QApplication::processEvents();
            ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
        }
        std::printf("%-12d %8d %10.1f\n", length, marks, bench::median(ms));
    }
    return 0;
}
