/*
 * Tests two text pane helpers. copy_text puts a box's selection, or its whole text when nothing is
 * selected, on the clipboard. insertColoured writes a coloured rich text through a cursor as one
 * document change, with each run keeping its colour.
 */
#include "frame/shared/TextPanes.h"
#include "text/Markup.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(TextPanes, CopyTextTakesTheSelectionOrEverything)
{
    QTextEdit box;
    box.setPlainText(u"حدثنا الحميدي"_s);
    shared::copy_text(&box);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"حدثنا الحميدي"_s);
    EXPECT_FALSE(box.textCursor().hasSelection());
    // With no selection the whole text is copied, and the cursor is left without a selection at
    // position 1.
    EXPECT_EQ(box.textCursor().position(), 1);

    QTextCursor c(box.document());
    // Positions 6 to 13 select the second word: the first word takes 5 characters and the space
    // sits at index 5.
    c.setPosition(6);
    c.setPosition(13, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    shared::copy_text(&box);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), u"الحميدي"_s);
    EXPECT_EQ(box.textCursor().selectedText(), u"الحميدي"_s); // the selection stays

    QTextEdit empty;
    shared::copy_text(&empty);
    // An empty box leaves the clipboard empty instead of keeping the earlier copy.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString());
}

TEST(TextPanes, ColouredTextIsInsertedInOneEdit)
{
    // A long record with many marks: the document must be laid out once, not
    // once for every coloured run.
    QString s;
    while (s.size() < 20000)
        s += u"قال رسول الله صلى الله عليه وسلم "_s;
    text::RichText shown(s);
    int marks = 0;
    // A mark every 40 characters over at least 20000 characters gives about 500 runs. The bound i
    // + 3 < size keeps the last run inside the text.
    for (qsizetype i = 0; i + 3 < s.size(); i += 40, ++marks)
        shown.setColour(i, 3, text::colours::Red);
    ASSERT_GT(marks, 400);

    QTextEdit pane;
    int changes = 0;
    QObject::connect(pane.document(), &QTextDocument::contentsChange, &pane, [&changes] { ++changes; });
    QTextCursor cursor(pane.document());
    shared::insertColoured(cursor, shown);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(pane.toPlainText(), s);

    // Each run keeps its colour.
    QTextCursor probe(pane.document());
    // charFormat reports the character before the position. So 41 probes character 40, the start
    // of a red run, and 10 probes character 9, outside the run at 0 to 2.
    probe.setPosition(41);
    EXPECT_EQ(probe.charFormat().foreground().color(), QColor::fromRgba(text::colours::Red));
    probe.setPosition(10);
    EXPECT_NE(probe.charFormat().foreground().color(), QColor::fromRgba(text::colours::Red));
}
