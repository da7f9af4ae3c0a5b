/*
 * Tests the record-display helpers. markRefusal checks colouring before the word. textPaneHeight
 * sizes the text pane from design rectangles. showRichText puts coloured, multi-line text into a
 * QTextEdit as literal text.
 */
#include "reader/RecordDisplay.h"
#include "core/books/BookCursor.h"
#include "support/PaneProbe.h"

#include <QColor>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(MarkRefusal, ColouringIsCheckedBeforeTheWord)
{
    // A blank word with colouring off gives ColouringOff, not EmptyWord, which shows that the
    // colouring flag is checked first.
    EXPECT_EQ(reader::markRefusal(u"  "_s, false), reader::MarkRefusal::ColouringOff);
    EXPECT_EQ(reader::markRefusal(u"  "_s, true), reader::MarkRefusal::EmptyWord);
    EXPECT_EQ(reader::markRefusal(u" قال "_s, true), reader::MarkRefusal::None);
}

TEST(TextPaneHeight, EndsAtThePictureOrAtTheChainsEnd)
{
    // The design, and the same scaled as a larger window would be.
    for (const double scale : {1.0, 1.28, 0.5}) {
        SCOPED_TRACE(scale);
        // With a picture the pane ends at its top: 4335 - 1320 = 3015. Without one it ends at the
        // chain's bottom: 4920 + 1815 - 1320 = 5415. The hadith height of 999 plays no part.
        const ui::DesignRect hadith{60, 1320 * scale, 11640, 999};
        const ui::DesignRect image{60, 4335 * scale, 11640, 585 * scale};
        const ui::DesignRect com{60, 4920 * scale, 11640, 1815 * scale};
        EXPECT_DOUBLE_EQ(reader::textPaneHeight(true, hadith, image, com), 3015 * scale);
        EXPECT_DOUBLE_EQ(reader::textPaneHeight(false, hadith, image, com), 5415 * scale);
    }
    // A picture above the pane's top (100 against 500) gives a height of 0.
    EXPECT_EQ(reader::textPaneHeight(true, {0, 500, 0, 0}, {0, 100, 0, 0}, {}), 0.0);
}

TEST(ShowRichText, LinesAndColoursBecomeParagraphsAndFormats)
{
    QTextEdit pane;
    text::RichText rt(u"أحمر أسود\nأزرق"_s);
    // Offsets: the first word is at 0-3, the space at 4, the second word at 5-8 and the newline at
    // 9. So 0 and 3 are red, 6 keeps the default black and 11 is blue.
    rt.setColour(0, 4, text::colours::Red);
    rt.setColour(10, 4, text::colours::Blue);
    reader::showRichText(&pane, rt);
    EXPECT_EQ(pane.toPlainText(), rt.text());
    // The text comes back unchanged, and its newline splits it into two paragraphs.
    EXPECT_EQ(pane.document()->blockCount(), 2);
    EXPECT_EQ(pane.toHtml().contains(u"<b>"_s), false);

    auto colourAt = [&](int position) { return paneprobe::colourAt(&pane, position); };
    EXPECT_EQ(colourAt(0), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(3), QColor(255, 0, 0));
    EXPECT_EQ(colourAt(6), QColor(Qt::black));
    EXPECT_EQ(colourAt(11), QColor(0, 0, 255));
    // Right means the right edge, whatever the paragraph's direction.
    EXPECT_EQ(pane.document()->firstBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight | Qt::AlignAbsolute);

    // Markup-looking text is shown as it is, never interpreted.
    reader::showRichText(&pane, text::RichText(u"<b>x</b> &amp;"_s));
    EXPECT_EQ(pane.toPlainText(), u"<b>x</b> &amp;"_s);
}
