#include "ui/RightToLeft.h"
#include "support/Typing.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

int caretX(QWidget *field)
{
    field->grab(); // a line edit places its text when it paints
    return field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// The caret of an empty field stands on the right, and stays there as the
// user types, whatever the keyboard's direction.
TEST(RightToLeftField, TheCaretStartsOnTheRightAndStaysThere)
{
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    window.resize(420, 260);
    auto *line = new QLineEdit(&window);
    line->setGeometry(10, 10, 400, 30);
    auto *combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setGeometry(10, 50, 400, 30);
    auto *pane = new QTextEdit(&window);
    pane->setGeometry(10, 90, 400, 160);
    ui::rightToLeftField(line);
    ui::rightToLeftField(combo->lineEdit());
    ui::rightToLeftField(pane);
    window.show();

    for (QWidget *field : {static_cast<QWidget *>(line), static_cast<QWidget *>(combo->lineEdit()),
                           static_cast<QWidget *>(pane)}) {
        SCOPED_TRACE(field->metaObject()->className());
        const int half = field->width() / 2;
        EXPECT_GT(caretX(field), half); // empty
        field->setFocus();
        typeText(field, u"ب"_s);
        EXPECT_GT(caretX(field), half);
        typeText(field, u"a"_s);
        EXPECT_GT(caretX(field), half);
    }
}

// A pane's text reads right to left, a text that starts with a Latin letter
// as well, and after its text is replaced.
TEST(RightToLeftField, APaneReadsRightToLeftFromItsFirstLetter)
{
    QTextEdit pane;
    pane.resize(400, 200);
    ui::rightToLeftField(&pane);
    pane.show();
    for (const QString &text : {u"abc قال"_s, u"قال abc"_s, u"12 قال"_s, u"abc"_s}) {
        SCOPED_TRACE(text.toStdString());
        pane.setPlainText(text);
        const QTextBlock block = pane.document()->begin();
        EXPECT_EQ(block.textDirection(), Qt::RightToLeft);
        pane.document()->documentLayout()->blockBoundingRect(block); // lays it out
        const QTextLine first = block.layout()->lineAt(0);
        ASSERT_TRUE(first.isValid());
        EXPECT_GT(first.cursorToX(0), pane.viewport()->width() / 2); // it starts on the right
    }
}

} // namespace
