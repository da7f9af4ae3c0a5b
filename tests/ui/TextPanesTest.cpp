#include "ui/TextPanes.h"
#include "support/PaneProbe.h"
#include "text/Markup.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QColor>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TextPanes, CopyTextTakesTheSelectionOrEverything)
{
    QTextEdit box;
    box.setPlainText(u"حدثنا الحميدي"_s);
    ui::copy_text(&box);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"حدثنا الحميدي"_s);
    EXPECT_FALSE(box.textCursor().hasSelection());
    EXPECT_EQ(box.textCursor().position(), 1);

    QTextCursor c(box.document());
    c.setPosition(6);
    c.setPosition(13, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    ui::copy_text(&box);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"الحميدي"_s);
    EXPECT_EQ(box.textCursor().selectedText(), u"الحميدي"_s); // the selection stays

    QTextEdit empty;
    ui::copy_text(&empty);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST(TextPanes, ALongColouredRecordIsShownInOneEdit)
{
    // A long record with many marks: the document must be laid out once, not
    // once for every coloured run.
    QString s;
    while (s.size() < 20000)
        s += u"قال رسول الله صلى الله عليه وسلم "_s;
    text::RichText shown(s);
    int marks = 0;
    for (qsizetype i = 0; i + 3 < s.size(); i += 40, ++marks)
        shown.setColour(i, 3, text::colours::Red);
    ASSERT_GT(marks, 400);

    // As many changes of the document as for the same text without a mark.
    const auto changesOf = [](QTextEdit &pane, const text::RichText &t) {
        int changes = 0;
        QObject::connect(pane.document(), &QTextDocument::contentsChange, &pane, [&changes] { ++changes; });
        ui::showColoured(&pane, t);
        return changes;
    };
    QTextEdit unmarked;
    QTextEdit pane;
    EXPECT_EQ(changesOf(pane, shown), changesOf(unmarked, text::RichText(s)));
    EXPECT_EQ(pane.toPlainText(), s);
    EXPECT_EQ(paneprobe::colourAt(&pane, 41), QColor::fromRgba(text::colours::Red));
    EXPECT_EQ(paneprobe::colourAt(&pane, 10), QColor(Qt::black));
    EXPECT_EQ(paneprobe::colourRuns(&pane).size(), static_cast<size_t>(marks));
}

// The glyphs a pane's first line is drawn with.
std::vector<quint32> glyphsOf(QTextEdit &pane)
{
    pane.resize(400, 200);
    pane.show();
    QApplication::processEvents(); // laid out and drawn
    std::vector<quint32> glyphs;
    const QTextLayout *layout = pane.document()->firstBlock().layout();
    for (int line = 0; line < layout->lineCount(); ++line) {
        for (const QGlyphRun &run : layout->lineAt(line).glyphRuns()) {
            for (const quint32 g : run.glyphIndexes())
                glyphs.push_back(g);
        }
    }
    return glyphs;
}

TEST(TextPanes, AColourInsideAWordKeepsItsJoinedLetters)
{
    // "العلم" inside "العلماء", "عبد" inside "معبد", one letter in the middle.
    const struct
    {
        QString text;
        qsizetype start, length;
    } cases[] = {{u"العلماء"_s, 0, 5}, {u"معبد"_s, 1, 3}, {u"قال رسول الله"_s, 6, 1}};
    QFont font(u"Amiri"_s);
    font.setPointSize(20);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        QTextEdit plain;
        plain.setFont(font);
        ui::showColoured(&plain, text::RichText(c.text));
        text::RichText marked(c.text);
        marked.setColour(c.start, c.length, text::colours::Red);
        QTextEdit coloured;
        coloured.setFont(font);
        ui::showColoured(&coloured, marked);

        ASSERT_FALSE(glyphsOf(plain).empty());
        EXPECT_EQ(glyphsOf(coloured), glyphsOf(plain));
        EXPECT_EQ(paneprobe::colourAt(&coloured, static_cast<int>(c.start)),
                  QColor::fromRgba(text::colours::Red));
        // What is copied is the text alone.
        ui::copy_text(&coloured);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.text);
    }
}

// A list box's rows are as tall as their Arabic text with its hamzas, and the
// text stands clear of the list's border.
TEST(TextPanes, RoomyListRows)
{
    QListWidget list;
    list.setLayoutDirection(Qt::RightToLeft);
    list.setFrameShape(QFrame::NoFrame);
    list.resize(300, 200);
    const QStringList texts{u"أإآ الأولى"_s, u"صحيح البخاري"_s, u"Bukhari"_s};
    list.addItems(texts);
    ui::roomyRows(&list);
    list.show();
    QCoreApplication::processEvents();

    const QImage shot = list.viewport()->grab().toImage();
    const QColor background = shot.pixelColor(shot.width() / 2, shot.height() - 2); // below the rows
    for (int row = 0; row < list.count(); ++row) {
        SCOPED_TRACE(texts[row].toStdString());
        QTextLayout natural(texts[row], list.font());
        natural.beginLayout();
        const qreal textHeight = natural.createLine().height();
        natural.endLayout();
        const QRect rect = list.visualItemRect(list.item(row));
        EXPECT_GE(rect.height(), textHeight + 4);
        // The rightmost inked column of the row keeps a few pixels from the edge.
        int rightmost = -1;
        for (int x = 0; x < shot.width(); ++x) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                if (shot.pixelColor(x, y) != background)
                    rightmost = x;
            }
        }
        ASSERT_GE(rightmost, 0);
        EXPECT_GT(rightmost, shot.width() / 2); // right-aligned
        EXPECT_LE(rightmost, shot.width() - 4);
    }
}
