#include "reader/BookCursor.h"
#include "reader/RecordDisplay.h"

#include <QColor>
#include <QTextBlock>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using reader::BookRecord;

TEST(PanelsCaption, ReferencePartPageNumberAndTakhrij)
{
    struct Case
    {
        const char *name;
        BookRecord record;
        QString panel2, panel3, panel4, caption;
    };
    const QString R = u"البخاري"_s;
    auto rec = [](QString num, QString part, QString pag, QString takh) {
        BookRecord r;
        r.num = num;
        r.part = part;
        r.pag = pag;
        r.takh = takh;
        return r;
    };
    const Case cases[] = {
        {"everything", rec(u"12"_s, u"3"_s, u"17"_s, u"صحيح"_s), R + u"   3 \\ 17"_s, u"حديث رقم : 12"_s,
         u"التخريج : صحيح"_s, R + u"   3 \\ 17  - حديث رقم : 12 "_s},
        {"nothing", rec({}, {}, {}, {}), R, {}, {}, R + u"    "_s},
        {"page only", rec({}, {}, u"9"_s, {}), R + u" \\ 9"_s, {}, {}, R + u" \\ 9    "_s},
        {"part only", rec(u"1"_s, u"2"_s, {}, {}), R + u"   2"_s, u"حديث رقم : 1"_s, {},
         R + u"   2  - حديث رقم : 1 "_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const reader::PanelsCaption p = reader::panelsCaption(R, c.record);
        EXPECT_EQ(p.panel2, c.panel2);
        EXPECT_EQ(p.panel3, c.panel3);
        EXPECT_EQ(p.panel4, c.panel4);
        EXPECT_EQ(p.caption, c.caption);
    }
}

TEST(BookTitle, TheQuranKeepsItsOwnName)
{
    EXPECT_EQ(reader::bookTitle(u"quran"_s, u"المصحف الشريف"_s), u"القرآن الكريم"_s);
    EXPECT_EQ(reader::bookTitle(u"Quran"_s, u"س"_s), u"س"_s);
    EXPECT_EQ(reader::bookTitle(u"bukhari_s"_s, u"البخاري"_s), u"البخاري"_s);
}

TEST(MarkRefusal, ColouringIsCheckedBeforeTheWord)
{
    EXPECT_EQ(reader::markRefusal(u"  "_s, false), reader::MarkRefusal::ColouringOff);
    EXPECT_EQ(reader::markRefusal(u"  "_s, true), reader::MarkRefusal::EmptyWord);
    EXPECT_EQ(reader::markRefusal(u" قال "_s, true), reader::MarkRefusal::None);
}

TEST(TextPaneHeight, EndsAtThePictureOrAtTheChainsEnd)
{
    // The design, and the same scaled as a larger window would be.
    for (const double scale : {1.0, 1.28, 0.5}) {
        SCOPED_TRACE(scale);
        const shared::DesignRect hadith{60, 1320 * scale, 11640, 999};
        const shared::DesignRect image{60, 4335 * scale, 11640, 585 * scale};
        const shared::DesignRect com{60, 4920 * scale, 11640, 1815 * scale};
        EXPECT_DOUBLE_EQ(reader::textPaneHeight(true, hadith, image, com), 3015 * scale);
        EXPECT_DOUBLE_EQ(reader::textPaneHeight(false, hadith, image, com), 5415 * scale);
    }
    EXPECT_EQ(reader::textPaneHeight(true, {0, 500, 0, 0}, {0, 100, 0, 0}, {}), 0.0);
}

TEST(ShowRichText, LinesAndColoursBecomeParagraphsAndFormats)
{
    QTextEdit pane;
    text::RichText rt(u"أحمر أسود\nأزرق"_s);
    rt.setColour(0, 4, text::colours::Red);
    rt.setColour(10, 4, text::colours::Blue);
    reader::showRichText(&pane, rt);
    EXPECT_EQ(pane.toPlainText(), rt.text());
    EXPECT_EQ(pane.document()->blockCount(), 2);
    EXPECT_EQ(pane.toHtml().contains(u"<b>"_s), false);

    auto colourAt = [&](int position) {
        QTextCursor c(pane.document());
        c.setPosition(position + 1); // the format of the character before the cursor
        return c.charFormat().foreground().color();
    };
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
