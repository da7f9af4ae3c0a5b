/*
 * Tests the prompt functions in two modes. Under a ui::PromptHook, asks, notices, input boxes and
 * file dialogs are recorded as core::host::Message values and answered from the hook's queues,
 * hooks nest with the newest one current, and a prompt with no hook aborts. RealPromptTest lifts
 * the ZUMREK_TESTING guard and drives the real Qt boxes with a zero-delay timer that acts on the
 * active modal widget from inside the box's own wait. The last tests check right-to-left details:
 * captions stripped of mnemonics and icons, and English runs wrapped in Unicode directional
 * isolates.
 */
#include "ui/Prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Builds a question with a fixed Arabic title and the Question icon; callers change other fields
// afterwards, as the tests below do with the title, icon and direction.
core::host::Message question(const QString &text, core::host::Buttons buttons,
                             core::host::Answer defaultAnswer)
{
    core::host::Message m;
    m.text = text;
    m.title = QStringLiteral("سؤال");
    m.icon = core::host::Icon::Question;
    m.buttons = buttons;
    m.defaultAnswer = defaultAnswer;
    return m;
}

TEST(PromptsTest, HookRecordsAndAnswersFromItsQueues)
{
    ui::PromptHook hook;
    // One queue per kind of prompt: answers for asks, optional strings for input boxes, names for
    // the file dialogs; a queued nullopt comes back as a cancelled input.
    hook.queueAnswer(core::host::Answer::No);
    hook.queueInput(QStringLiteral("نتائج 1"));
    hook.queueInput(std::nullopt);
    hook.queueFileName(QStringLiteral("/tmp/a.txt"));

    EXPECT_EQ(ui::ask(nullptr,
                      question(QStringLiteral("أولا"), core::host::Buttons::YesNo, core::host::Answer::Yes)),
              core::host::Answer::No);
    ui::info(nullptr, QStringLiteral("تم"), QStringLiteral("تنبيه"), core::host::Icon::Exclamation, false);
    EXPECT_EQ(
        ui::inputBox(nullptr, QStringLiteral("أدخل اسم"), QStringLiteral("إدخال اسم"), QStringLiteral("x")),
        std::optional<QString>(QStringLiteral("نتائج 1")));
    EXPECT_EQ(ui::inputBox(nullptr, QStringLiteral("p"), QStringLiteral("t")), std::nullopt);
    EXPECT_EQ(ui::inputBox(nullptr, QStringLiteral("p"), QStringLiteral("t")), std::nullopt); // empty queue
    EXPECT_EQ(ui::saveFileName(nullptr, QStringLiteral("حفظ")), QStringLiteral("/tmp/a.txt"));
    // The file-name queue is already empty here, so the open dialog returns an empty string, yet
    // it is still recorded.
    EXPECT_EQ(ui::openFileName(nullptr, QStringLiteral("فتح")), QString());

    const std::vector<core::host::Message> &asked = hook.messages();
    // Every call above is recorded, those that found an empty queue included: one ask, one notice,
    // three inputs, a save and an open make seven, in call order.
    ASSERT_EQ(asked.size(), 7u);
    EXPECT_EQ(asked[0].text, QStringLiteral("أولا"));
    EXPECT_EQ(asked[0].buttons, core::host::Buttons::YesNo);
    EXPECT_EQ(asked[1].title, QStringLiteral("تنبيه"));
    EXPECT_EQ(asked[1].icon, core::host::Icon::Exclamation);
    // The last argument of info was false, so this notice is recorded as left to right.
    EXPECT_FALSE(asked[1].rightToLeft);
    EXPECT_EQ(asked[2].kind, core::host::PromptKind::Input);
    EXPECT_EQ(asked[2].text, QStringLiteral("أدخل اسم"));
    EXPECT_EQ(asked[2].initial, QStringLiteral("x"));
    EXPECT_EQ(asked[5].kind, core::host::PromptKind::SaveFile);
    EXPECT_EQ(asked[6].kind, core::host::PromptKind::OpenFile);
}

TEST(PromptsTest, EmptyQueueGivesTheBoxDefault)
{
    struct Case
    {
        core::host::Buttons buttons;
        core::host::Answer requested;
        core::host::Answer expected;
    };
    // With nothing queued, ask falls back on the message's default answer; each case gives a
    // button set, the requested default and the answer that comes back.
    const std::vector<Case> cases{
        {core::host::Buttons::Ok, core::host::Answer::Ok, core::host::Answer::Ok},
        {core::host::Buttons::YesNo, core::host::Answer::Ok,
         core::host::Answer::Yes}, // not a button of the box: its first
        {core::host::Buttons::YesNo, core::host::Answer::No, core::host::Answer::No},
        {core::host::Buttons::OkCancel, core::host::Answer::Cancel, core::host::Answer::Cancel},
        {core::host::Buttons::YesNoCancel, core::host::Answer::Cancel, core::host::Answer::Cancel},
        {core::host::Buttons::YesNoCancel, core::host::Answer::Ok, core::host::Answer::Yes},
    };
    // One hook serves every case and is never given an answer, so each ask finds its queue empty.
    ui::PromptHook hook;
    for (const Case &c : cases) {
        // Folds the button set and the requested default into one number, so a failure shows which
        // case it came from.
        SCOPED_TRACE(int(c.buttons) * 10 + int(c.requested));
        EXPECT_EQ(ui::ask(nullptr, question(QStringLiteral("q"), c.buttons, c.requested)), c.expected);
    }
}

TEST(PromptsTest, CallbackRunsInsideTheMessageAndHooksNest)
{
    ui::PromptHook outer;
    outer.queueAnswer(core::host::Answer::Yes);
    outer.queueAnswer(core::host::Answer::Cancel);
    std::vector<QString> order;
    // The callback runs for each recorded message before ask returns, so the nested ask is
    // recorded and answered while the outer one is still open; it takes the second queued answer,
    // Cancel.
    outer.onMessage = [&order](const core::host::Message &m) {
        order.push_back(m.text);
        if (m.text == u"first")
            order.push_back(ui::ask(nullptr, question(QStringLiteral("nested"), core::host::Buttons::OkCancel,
                                                      core::host::Answer::Ok)) == core::host::Answer::Cancel
                                ? QStringLiteral("nested cancelled")
                                : QStringLiteral("nested ok"));
    };
    // The outer message takes the first answer even though the callback asks again.
    EXPECT_EQ(ui::ask(nullptr,
                      question(QStringLiteral("first"), core::host::Buttons::YesNo, core::host::Answer::No)),
              core::host::Answer::Yes);
    // The callback logs the nested message before its result, so the order reads first, nested,
    // then the nested answer.
    EXPECT_EQ(order, (std::vector<QString>{QStringLiteral("first"), QStringLiteral("nested"),
                                           QStringLiteral("nested cancelled")}));
    {
        // A hook made while another exists becomes current and takes the messages, leaving the
        // outer hook untouched until this block ends and it is destroyed.
        PromptHook inner;
        ui::info(nullptr, QStringLiteral("inner"), QStringLiteral("t"));
        EXPECT_EQ(inner.messages().size(), 1u);
    }
    ui::info(nullptr, QStringLiteral("outer again"), QStringLiteral("t"));
    // The three are first, nested and outer again; the message taken by the inner hook is not
    // counted here.
    EXPECT_EQ(outer.messages().size(), 3u);
    EXPECT_EQ(PromptHook::current(), &outer);
}

TEST(PromptsDeathTest, PromptWithoutHookAbortsInTests)
{
    // The threadsafe style runs the death statement in a newly started copy of the test binary
    // rather than in a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The abort output must contain this text for the death to count.
    EXPECT_DEATH(ui::info(nullptr, QStringLiteral("forgotten"), QStringLiteral("t")), "without a PromptHook");
}

// The real boxes, driven by a timer, with the test guard lifted for the call.
class RealPromptTest : public ::testing::Test
{
protected:
    // With the variable unset the prompt functions show real boxes; TearDown sets it back to "1"
    // so later tests are guarded again.
    void SetUp() override { qunsetenv("ZUMREK_TESTING"); }
    void TearDown() override { qputenv("ZUMREK_TESTING", "1"); }

    template <typename Box, typename F> static void whenShown(F f)
    {
        // Queued before the prompt call it precedes, so it runs inside the box's modal wait, while
        // the box is the active modal widget.
        QTimer::singleShot(0, [f] {
            // The cast gives null both when no modal widget is active and when the active one is
            // of another type.
            auto *box = qobject_cast<Box *>(QApplication::activeModalWidget());
            if (!box) {
                // Never leave the call waiting on a box the test cannot reach.
                ADD_FAILURE() << "the expected box is not shown";
                for (QWidget *w : QApplication::topLevelWidgets())
                    w->hide();
                return;
            }
            f(box);
        });
    }
};

namespace {

Qt::Alignment textAlignment(QMessageBox *box)
{
    // Qt's message box names its text label qt_msgbox_label; the mask keeps only the horizontal
    // flags and AlignAbsolute, and a missing label gives no flags, so the alignment checks fail
    // instead of crashing.
    const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    return label ? label->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute) : Qt::Alignment();
}

} // namespace

TEST_F(RealPromptTest, MessageBoxIsRightToLeftWithItsButtons)
{
    whenShown<QMessageBox>([](QMessageBox *box) {
        EXPECT_EQ(box->windowTitle(), QStringLiteral("العرض الأفضل"));
        EXPECT_EQ(box->text(), QStringLiteral("<b>هل</b> تود ؟"));
        // Plain text format keeps the tags as literal characters instead of rendering them bold.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
        // An engine's English line too stands at the right edge, under the Arabic ones.
        EXPECT_EQ(textAlignment(box), Qt::AlignRight | Qt::AlignAbsolute);
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
        // The message's default answer, No, becomes the box's default button.
        EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
        box->button(QMessageBox::Yes)->click();
    });
    core::host::Message m =
        question(QStringLiteral("<b>هل</b> تود ؟"), core::host::Buttons::YesNo, core::host::Answer::No);
    m.title = QStringLiteral("العرض الأفضل");
    EXPECT_EQ(ui::ask(nullptr, m), core::host::Answer::Yes);

    // Neither Esc nor closing the box answers a Yes/No question: No may act too.
    whenShown<QMessageBox>([](QMessageBox *box) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &esc);
        // close() returns false because the box refuses to close, and the box stays shown, so only
        // a button can end it.
        EXPECT_FALSE(box->close());
        EXPECT_TRUE(box->isVisible());
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ui::ask(nullptr, m), core::host::Answer::No);

    whenShown<QMessageBox>([](QMessageBox *box) {
        // With rightToLeft false the box is left to right and its label has no AlignAbsolute;
        // Exclamation maps to Qt's Warning icon.
        EXPECT_EQ(box->layoutDirection(), Qt::LeftToRight);
        EXPECT_FALSE(textAlignment(box) & Qt::AlignAbsolute);
        EXPECT_EQ(box->icon(), QMessageBox::Warning);
        // Rejecting a box that has Cancel among its buttons answers Cancel.
        box->reject();
    });
    core::host::Message plain = question(QStringLiteral("restart"), Buttons::YesNoCancel, Answer::Yes);
    plain.icon = core::host::Icon::Exclamation;
    plain.rightToLeft = false;
    EXPECT_EQ(ui::ask(nullptr, plain), core::host::Answer::Cancel);
}

TEST_F(RealPromptTest, InputBoxGivesTextOrNothing)
{
    whenShown<QInputDialog>([](QInputDialog *box) {
        EXPECT_EQ(box->textValue(), QStringLiteral("قديم"));
        EXPECT_EQ(box->layoutDirection(), Qt::RightToLeft);
        // The surrounding spaces come back in the result, so inputBox does not trim the text.
        box->setTextValue(QStringLiteral(" جديد "));
        box->accept();
    });
    EXPECT_EQ(ui::inputBox(nullptr, QStringLiteral("أدخل"), QStringLiteral("إدخال"), QStringLiteral("قديم")),
              std::optional<QString>(QStringLiteral(" جديد ")));

    // Rejecting gives nullopt rather than an empty string, so a cancel can be told apart from an
    // empty entry.
    whenShown<QInputDialog>([](QInputDialog *box) { box->reject(); });
    EXPECT_EQ(ui::inputBox(nullptr, QStringLiteral("أدخل"), QStringLiteral("إدخال")), std::nullopt);

    // An empty box has its caret on the right, where the Arabic text starts.
    whenShown<QInputDialog>([](QInputDialog *box) {
        auto *edit = box->findChild<QLineEdit *>();
        ASSERT_TRUE(edit);
        edit->grab(); // the line edit places its text when it paints
        // The centre of the caret's rectangle lies in the right half of the empty edit.
        EXPECT_GT(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x(), edit->width() / 2);
        box->reject();
    });
    ui::inputBox(nullptr, QStringLiteral("أدخل"), QStringLiteral("إدخال"));
}

// The window manager shortens a title the box is too narrow for.
TEST_F(RealPromptTest, ABoxIsAtLeastAsWideAsItsTitle)
{
    for (const QString &title :
         {QStringLiteral("تم النسخ"), QStringLiteral("لا يمكن إجراء العملية الحالية الآن")}) {
        whenShown<QMessageBox>([title](QMessageBox *box) {
            // QApplication::font with a class name returns the font set for that widget class;
            // made bold, it measures the title.
            QFont font = QApplication::font("QMdiSubWindowTitleBar");
            font.setBold(true);
            const QFontMetrics metrics(font);
            // The title, the frame's icon and its buttons.
            EXPECT_GE(box->width(), metrics.horizontalAdvance(title) + 5 * metrics.height());
            box->accept();
        });
        // A short title and a long one are both tried; only the width is checked before the notice
        // is accepted.
        ui::info(nullptr, QStringLiteral("تم"), title);
    }
}

// Qt's own file dialog, as the program shows it: whole Arabic captions, paths
// left to right, and the name chosen comes back.
TEST_F(RealPromptTest, TheFileDialogKeepsArabicWholeAndPathsLeftToRight)
{
    QTranslator arabic;
    // If Qt's Arabic translation is not found, the checks still run on the untranslated captions.
    if (arabic.load(QStringLiteral("qtbase_ar"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&arabic);
    QTemporaryDir dir;
    whenShown<QFileDialog>([](QFileDialog *d) {
        EXPECT_EQ(d->layoutDirection(), Qt::RightToLeft);
        for (const QLabel *label : d->findChildren<QLabel *>()) {
            SCOPED_TRACE(label->text().toStdString());
            // Captions must be whole: no ampersand may remain in any label or button text.
            EXPECT_FALSE(label->text().contains(u'&'));
        }
        for (QPushButton *button : d->findChildren<QPushButton *>()) {
            SCOPED_TRACE(button->text().toStdString());
            EXPECT_FALSE(button->text().contains(u'&'));
            EXPECT_TRUE(button->icon().isNull());
            // A hint of zero means the style does not underline shortcut letters on these buttons.
            EXPECT_EQ(button->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, button), 0);
        }
        auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *folder = d->findChild<QWidget *>(QStringLiteral("lookInCombo"));
        ASSERT_TRUE(name && folder);
        // File names and folder paths stay left to right inside the right-to-left dialog.
        EXPECT_EQ(name->layoutDirection(), Qt::LeftToRight);
        EXPECT_EQ(folder->layoutDirection(), Qt::LeftToRight);
        // The initial name is the file part of the path given to saveFileName.
        EXPECT_EQ(name->text(), QStringLiteral("تقرير.pdf"));
        name->setText(QStringLiteral("نتيجة.pdf"));
        // accept is a slot, so it can be invoked by name through the meta-object; the dialog then
        // returns the edited name joined to its directory.
        QMetaObject::invokeMethod(d, "accept"); // as the save button does
    });
    EXPECT_EQ(ui::saveFileName(nullptr, QStringLiteral("حفظ"), dir.filePath(QStringLiteral("تقرير.pdf")),
                               QStringLiteral("PDF (*.pdf)")),
              dir.filePath(QStringLiteral("نتيجة.pdf")));
    // A rejected dialog gives an empty string.
    whenShown<QFileDialog>([](QFileDialog *d) { d->reject(); });
    EXPECT_EQ(ui::openFileName(nullptr, QStringLiteral("فتح"), dir.path()), QString());
    // The translator is a local object, so it is removed before it goes out of scope.
    QApplication::removeTranslator(&arabic);
}

} // namespace

TEST(PlainArabicButton, CaptionWholeWithoutMnemonicOrIcon)
{
    const struct
    {
        QString given, shown;
    } cases[] = {{QStringLiteral("&نعم"), QStringLiteral("نعم")},
                 {QStringLiteral("ل&ا"), QStringLiteral("لا")},
                 {QStringLiteral("حسنًا"), QStringLiteral("حسنًا")},
                 {QStringLiteral("أ && ب"), QStringLiteral("أ && ب")}};
    // A mnemonic ampersand is dropped wherever it stands, so in ل&ا the two letters join again; a
    // doubled ampersand, and a caption with none, stay as given.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        QPushButton b(c.given);
        // An icon is set first so that its removal can be seen.
        b.setIcon(QApplication::style()->standardIcon(QStyle::SP_DialogOkButton));
        ui::plainArabicButton(&b);
        EXPECT_EQ(b.text(), c.shown);
        EXPECT_TRUE(b.icon().isNull());
        // The minimum width leaves room beyond the caption's own advance.
        EXPECT_GT(b.minimumWidth(), QFontMetrics(b.font()).horizontalAdvance(c.shown));
    }
}

namespace {

// Where a character of `line` stands in a right-to-left paragraph.
qreal xOf(const QString &line, qsizetype position)
{
    // The paragraph direction is forced to right to left, as in a right-to-left box, whatever
    // characters the line starts with.
    QTextLayout layout(line, QApplication::font());
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // cursorToX gives the x of the caret before the given position in the laid-out line.
    return layout.lineAt(0).cursorToX(int(position));
}

} // namespace

// An engine's English sentence in a right-to-left box ends with its full stop,
// on the Arabic label's line as on a line of its own.
TEST(IsolateLeftToRight, AnEnglishSentenceKeepsItsFullStopAtItsEnd)
{
    // U+2066 and U+2069 are Unicode's left-to-right isolate and pop directional isolate.
    const QChar lri(0x2066);
    const QChar pdi(0x2069);
    const struct
    {
        QString given, shown;
    } cases[] = {
        {QStringLiteral("وصف الخطأ : comm.mdb : Cannot open database 'comm.mdb'."),
         QStringLiteral("وصف الخطأ : ") + lri +
             QStringLiteral("comm.mdb : Cannot open database 'comm.mdb'.") + pdi},
        {QStringLiteral("'words.dll' may be corrupt."),
         lri + QStringLiteral("'words.dll' may be corrupt.") + pdi},
        {QStringLiteral("رقم الخطأ : 3049"), QStringLiteral("رقم الخطأ : 3049")},
        {QStringLiteral("Cannot write : الملف"), QStringLiteral("Cannot write : الملف")},
        {QStringLiteral("تعذر فتح : words.dll\nرقم الخطأ : 3049\nDisk full."),
         QStringLiteral("تعذر فتح : ") + lri + QStringLiteral("words.dll") + pdi +
             QStringLiteral("\nرقم الخطأ : 3049\n") + lri + QStringLiteral("Disk full.") + pdi},
    };
    // The cases show the rule: an English run that reaches the end of its line is isolated, line
    // by line, while a bare number, or English followed by Arabic, is left as given.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.given.toStdString());
        EXPECT_EQ(ui::isolateLeftToRight(c.given), c.shown);
    }

    const QString line = ui::isolateLeftToRight(QStringLiteral("وصف الخطأ : Cannot open database."));
    // In the laid-out line the full stop stands to the right of the letter before it, so it ends
    // the English sentence instead of moving to its left.
    EXPECT_GT(xOf(line, line.indexOf(u'.')), xOf(line, line.indexOf(u'.') - 1));
}
