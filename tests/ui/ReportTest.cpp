#include "ui/Report.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using core::printing::PrintRow;
using ui::Report;

namespace {

std::string show(const QString &s)
{
    return s.toStdString();
}

const core::layout::ReaderFont kFont{u"Amiri"_s, 16, 1, 1};

std::vector<PrintRow> twoRows()
{
    return {
        {u"حدثنا مالك\n\nقال رسول الله\nسطر ثان"_s, u"الجزء والصفحة : 2 / 7"_s, u"المرجع : الكتب"_s,
         u"رقم الحديث : 3"_s, u"التخريج : صحيح"_s},
        {u"\nنص بلا سند"_s, u" "_s, u"المرجع : الواحد"_s, u" "_s, u" "_s},
    };
}

// The pages of a PDF file, as its page objects count them.
int pdfPages(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QString content = QString::fromLatin1(f.readAll());
    static const QRegularExpression page(u"/Type\\s*/Page(?![a-zA-Z])"_s);
    return int(content.count(page));
}

} // namespace

TEST(Report, OneBlockPerRowReadingFromTheRight)
{
    const Report report(twoRows(), kFont);
    EXPECT_EQ(report.font().family(), u"Amiri"_s);
    EXPECT_EQ(report.font().pointSize(), 16);
    EXPECT_TRUE(report.font().italic());
    EXPECT_FALSE(report.font().bold()); // the reader font's bold is not applied

    const auto doc = report.document();
    QStringList blocks;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        blocks << b.text().replace(QChar(QChar::Nbsp), u' '); // whole fields: AHeadingBreaksOnly...
    const QString gap = u"      "_s;
    const QStringList expected{
        u"المرجع : الكتب"_s + gap + u"الجزء والصفحة : 2 / 7"_s + gap + u"رقم الحديث : 3"_s,
        u"حدثنا مالك"_s,
        QString(),
        u"قال رسول الله"_s,
        u"سطر ثان"_s,
        u"التخريج : صحيح"_s,
        QString(), // the rule between rows
        u"المرجع : الواحد"_s,
        u"نص بلا سند"_s,
        QString(),
    };
    EXPECT_EQ(show(blocks.join(u'|')), show(expected.join(u'|')));

    // Laid out, every block starts at the right edge: the reference stands
    // right of the part and page, which stand right of the number.
    doc->setTextWidth(600);
    doc->pageCount(); // lays it out
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        SCOPED_TRACE(show(b.text()));
        EXPECT_EQ(b.blockFormat().layoutDirection(), Qt::RightToLeft);
        EXPECT_EQ(b.textDirection(), Qt::RightToLeft);
        if (b.text().isEmpty())
            continue;
        const QTextLine line = b.layout()->lineAt(0);
        ASSERT_TRUE(line.isValid());
        EXPECT_GT(line.cursorToX(0), 590);
    }
    const QTextBlock first = doc->begin();
    const QTextLine line = first.layout()->lineAt(0);
    ASSERT_TRUE(line.isValid());
    const int part = int(first.text().indexOf(u"الجزء"_s));
    const int number = int(first.text().indexOf(u"رقم"_s));
    EXPECT_GT(line.cursorToX(0), line.cursorToX(part));
    EXPECT_GT(line.cursorToX(part), line.cursorToX(number));
}

TEST(Report, PdfPagesFollowTheRows)
{
    QTemporaryDir dir;
    struct Case
    {
        int rows;
        bool manyPages;
    };
    for (const Case c : {Case{1, false}, Case{0, false}, Case{60, true}}) {
        SCOPED_TRACE(c.rows);
        std::vector<PrintRow> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.push_back(twoRows()[std::size_t(i % 2)]);
        const QString path = dir.filePath(QString::number(c.rows) + u".pdf"_s);
        ui::PdfPrintTarget target(path);
        ASSERT_EQ(target.print(Report(rows, kFont), nullptr, false), ui::PrintTarget::Result::Printed);
        EXPECT_EQ(pdfPages(path), target.pages);
        if (c.manyPages)
            EXPECT_GT(target.pages, 2);
        else
            EXPECT_EQ(target.pages, 1);

        ASSERT_TRUE(Report(rows, kFont).writePdf(path + u".export.pdf"_s));
        EXPECT_EQ(pdfPages(path + u".export.pdf"_s), target.pages);
    }
    EXPECT_FALSE(Report(twoRows(), kFont).writePdf(dir.filePath(u"no/such/folder/x.pdf"_s)));
}

TEST(Report, AHeadingNeverEndsAPageWithoutItsText)
{
    // A first row of 1 to 70 lines brings the next row's heading down the page
    // a line at a time, so that at some length it reaches the page's foot.
    const PrintRow next = twoRows()[0];
    int moved = 0;
    for (int lines = 1; lines <= 70; ++lines) {
        SCOPED_TRACE(lines);
        QStringList text;
        for (int i = 0; i < lines; ++i)
            text << u"سطر من نص طويل"_s;
        const Report report({{text.join(u'\n'), u" "_s, u"المرجع : الكتب"_s, u" "_s, u" "_s}, next, next},
                            kFont);
        const Report::Pages pages(report, Report::pdfPageLayout());
        const QTextDocument &doc = pages.document();
        int headings = 0;
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
            if (!Report::Pages::isHeading(b))
                continue;
            ++headings;
            ASSERT_TRUE(b.next().isValid());
            EXPECT_EQ(pages.pageOf(b, b.layout()->lineCount() - 1), pages.pageOf(b.next(), 0));
            if (pages.pageOf(b, 0) > 1 &&
                b.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                ++moved;
        }
        EXPECT_EQ(headings, 3);
    }
    EXPECT_GT(moved, 0); // the lengths did reach the foot of a page
}

// A row's heading in a large reader font at the page's width: it breaks only
// between its fields, so that a label keeps its value on its line, and none
// of its lines runs past the page, whatever the size.
TEST(Report, AHeadingBreaksOnlyBetweenItsFields)
{
    const PrintRow row{u"نص"_s, u"الجزء والصفحة : 12 / 345"_s, u"المرجع : سير أعلام النبلاء"_s,
                       u"رقم الحديث : 1234"_s, u" "_s};
    for (const qint16 size : {qint16(22), qint16(30), qint16(300)}) {
        SCOPED_TRACE(size);
        const Report report({row}, {u"Amiri"_s, size, 0, 0});
        const Report::Pages pages(report, Report::pdfPageLayout());
        const QTextBlock heading = pages.document().begin();
        ASSERT_TRUE(Report::Pages::isHeading(heading));
        EXPECT_EQ(pages.pageOf(heading, 0), 1); // the first page is never left empty
        const QTextLayout *lines = heading.layout();
        ASSERT_TRUE(lines);
        if (size == 22) {
            EXPECT_GT(lines->lineCount(), 1); // too long for one line at this size
        }
        const qreal width = pages.document().pageSize().width();
        for (int i = 0; i < lines->lineCount(); ++i)
            EXPECT_LE(lines->lineAt(i).naturalTextWidth(), width);
        for (const QString &label : {u"المرجع"_s, u"الجزء"_s, u"رقم"_s}) {
            SCOPED_TRACE(show(label));
            const int start = int(heading.text().indexOf(label));
            ASSERT_GE(start, 0);
            int end = int(heading.text().indexOf(u"      "_s, start));
            if (end < 0)
                end = int(heading.text().size());
            EXPECT_EQ(lines->lineForTextPosition(start).lineNumber(),
                      lines->lineForTextPosition(end - 1).lineNumber());
        }
    }
}
