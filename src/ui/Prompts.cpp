#include "ui/Prompts.h"

#include "ui/RightToLeft.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpacerItem>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

namespace ui {

QString withoutMnemonic(QString text)
{
    static const QRegularExpression mnemonic(QStringLiteral("(?<!&)&(?!&)"));
    text.remove(mnemonic);
    return text;
}

using core::host::answersOf;
using core::host::effectiveDefault;

namespace {

PromptHook *&currentHook()
{
    static PromptHook *hook = nullptr;
    return hook;
}

// A headless test run that reaches a real dialog would wait forever for a
// click; stop it loudly instead, naming the prompt.
void refuseHeadlessTestPrompt(const Message &m)
{
    if (qEnvironmentVariableIsSet("ZUMREK_TESTING") && QGuiApplication::platformName() == u"offscreen")
        qFatal("A prompt was shown without a PromptHook in a test: title \"%s\", text \"%s\"",
               qUtf8Printable(m.title), qUtf8Printable(m.text));
}

QMessageBox::StandardButton standardButton(Answer a)
{
    switch (a) {
    case Answer::Ok:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(Icon i)
{
    switch (i) {
    case Icon::None:
        return QMessageBox::NoIcon;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// The answer a box gives when it is dismissed without a button (Esc or the
// title bar): Cancel where there is one, else No, else OK.
Answer dismissAnswer(Buttons b)
{
    const std::vector<Answer> all = answersOf(b);
    for (Answer a : {Answer::Cancel, Answer::No, Answer::Ok}) {
        if (std::find(all.begin(), all.end(), a) != all.end())
            return a;
    }
    return Answer::Ok;
}

// The messages end their lines with a carriage return alone, as the old
// message boxes read them; Qt breaks lines only at a line feed.
QString shownText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

bool isArabicLetter(QChar c)
{
    return c.direction() == QChar::DirAL || c.direction() == QChar::DirR;
}

bool isLatinLetter(QChar c)
{
    return c.direction() == QChar::DirL;
}

} // namespace

QString isolateLeftToRight(const QString &text)
{
    // In a right-to-left line an engine's English sentence took the line's
    // direction at its ends: its full stop and quotes went to its left, and a
    // wrapped continuation started with them.
    QStringList lines = text.split(u'\n');
    for (QString &line : lines) {
        qsizetype start = -1;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (isArabicLetter(line.at(i)))
                start = -1;
            else if (start < 0 && isLatinLetter(line.at(i)))
                start = i;
        }
        if (start < 0)
            continue;
        // Quotes or brackets just before the Latin run belong to it.
        while (start > 0 && line.at(start - 1).isPunct())
            --start;
        line.insert(start, QChar(0x2066)); // LEFT-TO-RIGHT ISOLATE
        line.append(QChar(0x2069));        // POP DIRECTIONAL ISOLATE
    }
    return lines.join(u'\n');
}

namespace {

// A box over a window not yet shown (the main window while the program starts)
// would stand over that window's unset place: such a box is centred on the screen.
QWidget *shownParent(QWidget *parent)
{
    return parent && parent->isVisible() ? parent : nullptr;
}

// A window manager leaves a box over the splash, a window of no ordinary
// kind, where it would put a new window (openbox: the screen's corner): the
// box is centred over the splash as over any other window.
void placeOverSplash(QMessageBox &box)
{
    const QWidget *parent = box.parentWidget();
    if (!parent || parent->window()->windowType() != Qt::SplashScreen)
        return;
    box.adjustSize();
    const QRect over = parent->window()->frameGeometry();
    box.move(over.center() - QPoint(box.width() / 2, box.height() / 2));
}

// A Yes/No question must be answered: neither Esc nor the title bar answers it
// for the user (No may well act, a print of the shown record for one).
class AnswerRequired : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close) {
            event->ignore(); // an eaten close event still counts as accepted
            return true;
        }
        if (event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->matches(QKeySequence::Cancel))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// The window manager shortens a title wider than the box's frame ("تم النسخ"
// became "ت…خ"): the box is at least as wide as its title, with room for the
// frame's icon and buttons. A spacer row, because the box sets its own size
// from its layout each time it is shown.
void roomForTitle(QMessageBox &box)
{
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    const QFontMetrics metrics(font);
    int wanted = metrics.horizontalAdvance(box.windowTitle()) + 8 * metrics.height();
    if (const QScreen *screen = box.screen())
        wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Fixed, QSizePolicy::Minimum), grid->rowCount(),
                      0, 1, std::max(1, grid->columnCount()));
}

// The file dialog's own look: "&" captions drawn without it and without an
// underline (the dialog names its accept button anew, "&Open" on a folder,
// while it is shown), and a combo box's text in the box's own direction (the
// painter otherwise takes the program's, and "/root" showed as "root/").
class FileDialogStyle final : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override
    {
        if (hint == SH_UnderlineShortcut)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        if (element != CE_ComboBoxLabel || !option) {
            QProxyStyle::drawControl(element, option, painter, widget);
            return;
        }
        const Qt::LayoutDirection direction = painter->layoutDirection();
        painter->setLayoutDirection(option->direction);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->setLayoutDirection(direction);
    }
};

// Sizes, types and dates read left to right inside a right-to-left list.
class LeftToRightColumn final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->direction = Qt::LeftToRight;
    }
};

// Qt's own file dialog brings back what the message boxes lost: mnemonics
// inside Arabic words, captions pressed against the buttons' edges, and
// paths, sizes and dates laid out right to left. A native dialog has none of
// these widgets and is left as it is.
void arabicFileDialog(QFileDialog &dialog)
{
    dialog.setLayoutDirection(Qt::RightToLeft);
    for (const QFileDialog::DialogLabel label :
         {QFileDialog::LookIn, QFileDialog::FileName, QFileDialog::FileType, QFileDialog::Accept,
          QFileDialog::Reject})
        dialog.setLabelText(label, withoutMnemonic(dialog.labelText(label)));
    static FileDialogStyle *const plainStyle = [] {
        auto *style = new FileDialogStyle;
        style->setParent(qApp); // lives as long as the widgets that use it
        return style;
    }();
    for (QLabel *label : dialog.findChildren<QLabel *>())
        label->setStyle(plainStyle);
    for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
        plainArabicButton(button);
        button->setStyle(plainStyle);
    }
    for (const char *name : {"lookInCombo", "fileNameEdit"}) {
        if (auto *path = dialog.findChild<QWidget *>(QLatin1String(name))) {
            path->setLayoutDirection(Qt::LeftToRight);
            path->setStyle(plainStyle);
        }
    }
    if (auto *details = dialog.findChild<QTreeView *>(QStringLiteral("treeView"))) {
        auto *leftToRight = new LeftToRightColumn(details);
        // Size, type and date whole ("562…KiB" was cut); the name takes the rest.
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column <= 3; ++column) {
            details->setItemDelegateForColumn(column, leftToRight);
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
}

} // namespace

// A button shows its whole caption with its letters joined: no mnemonic "&"
// inside an Arabic word (it splits the shaping) and no icon pressing the
// caption against the button's edge, where its first letter was cut.
void plainArabicButton(QAbstractButton *b)
{
    const QString caption = withoutMnemonic(b->text());
    b->setText(caption);
    b->setIcon(QIcon());
    const QFontMetrics metrics(b->font());
    b->setMinimumWidth(
        std::max(b->minimumWidth(), metrics.horizontalAdvance(caption) + 2 * metrics.height()));
}

Answer ask(QWidget *parent, const Message &m)
{
    if (PromptHook *hook = PromptHook::current())
        return hook->answer(m);
    refuseHeadlessTestPrompt(m);

    QMessageBox box(shownParent(parent));
    box.setWindowTitle(m.title);
    box.setTextFormat(Qt::PlainText); // texts may carry user input; never read as markup
    box.setText(m.rightToLeft ? isolateLeftToRight(shownText(m.text)) : shownText(m.text));
    box.setIcon(standardIcon(m.icon));
    box.setLayoutDirection(m.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    // Every line at the right edge: an engine's English line would otherwise
    // go to the left, away from the Arabic lines it explains.
    if (auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label")); label && m.rightToLeft)
        label->setAlignment(Qt::AlignRight | Qt::AlignAbsolute |
                            (label->alignment() & Qt::AlignVertical_Mask));
    QMessageBox::StandardButtons buttons;
    for (Answer a : answersOf(m.buttons))
        buttons |= standardButton(a);
    box.setStandardButtons(buttons);
    box.setDefaultButton(standardButton(effectiveDefault(m)));
    for (QAbstractButton *b : box.buttons())
        plainArabicButton(b);
    roomForTitle(box);
    placeOverSplash(box);
    AnswerRequired required;
    if (m.buttons == Buttons::YesNo) {
        box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        box.installEventFilter(&required);
    }
    box.exec();
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return dismissAnswer(m.buttons);
    }
}

void showFailure(QWidget *parent, const core::host::Failure &f, const QString &title)
{
    Message m = core::host::failureMessage(f);
    m.title = title;
    ask(parent, m);
}

void showFileFailure(QWidget *parent, const QString &what, const QString &file, const std::exception &e,
                     bool writes)
{
    core::host::Failure f = core::host::failureOf(what, file, e);
    if (writes && core::host::isFileFault(f.number))
        f.what += QStringLiteral(" ، تعذرت الكتابة في الملف");
    showFailure(parent, f);
}

void showError(QWidget *parent, const std::exception &e, const QString &title)
{
    showFailure(parent, core::host::failureOf(unexpectedFailureText(), {}, e), title);
}

QString unexpectedFailureText()
{
    return QStringLiteral("تعذر إتمام العملية بسبب خطأ غير متوقع");
}

void info(QWidget *parent, const QString &text, const QString &title, Icon icon, bool rtl)
{
    Message m;
    m.text = text;
    m.title = title;
    m.icon = icon;
    m.rightToLeft = rtl;
    ask(parent, m);
}

bool askYesNo(QWidget *parent, const QString &text, const QString &title, Icon icon, bool rtl)
{
    Message m;
    m.text = text;
    m.title = title;
    m.icon = icon;
    m.buttons = Buttons::YesNo;
    m.defaultAnswer = Answer::Yes;
    m.rightToLeft = rtl;
    return ask(parent, m) == Answer::Yes;
}

std::optional<QString> inputBox(QWidget *parent, const QString &prompt, const QString &title,
                                const QString &initial)
{
    Message m;
    m.text = prompt;
    m.title = title;
    m.kind = PromptKind::Input;
    m.buttons = Buttons::OkCancel;
    m.initial = initial;
    if (PromptHook *hook = PromptHook::current())
        return hook->input(m);
    refuseHeadlessTestPrompt(m);

    QInputDialog dialog(shownParent(parent));
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(initial);
    if (auto *edit = dialog.findChild<QLineEdit *>())
        rightToLeftField(edit);
    // Its buttons exist once it is shown.
    QTimer::singleShot(0, &dialog, [&dialog] {
        for (QPushButton *b : dialog.findChildren<QPushButton *>())
            plainArabicButton(b);
    });
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.textValue();
}

namespace {

QString askFileName(PromptKind kind, QWidget *parent, const QString &caption, const QString &dir,
                    const QString &filter)
{
    Message m;
    m.text = caption;
    m.title = caption;
    m.kind = kind;
    m.initial = dir;
    if (PromptHook *hook = PromptHook::current())
        return hook->fileName(m);
    refuseHeadlessTestPrompt(m);

    QFileDialog dialog(shownParent(parent), caption, dir, filter);
    if (kind == PromptKind::OpenFile) {
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
    } else {
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
    }
    arabicFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return askFileName(PromptKind::OpenFile, parent, caption, dir, filter);
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return askFileName(PromptKind::SaveFile, parent, caption, dir, filter);
}

PromptHook::PromptHook() : m_previous(currentHook())
{
    currentHook() = this;
}

PromptHook::~PromptHook()
{
    currentHook() = m_previous;
}

PromptHook *PromptHook::current()
{
    return currentHook();
}

void PromptHook::record(const Message &m)
{
    m_messages.push_back(m);
    if (onMessage) {
        const Message copy = m; // the callback may prompt again and grow the list
        onMessage(copy);
    }
}

// Each answer is taken before the callback runs, so that a prompt the
// callback raises gets the next answer in the queue.
Answer PromptHook::answer(const Message &m)
{
    Answer a = effectiveDefault(m);
    if (!m_answers.empty()) {
        a = m_answers.front();
        m_answers.pop_front();
    }
    record(m);
    return a;
}

std::optional<QString> PromptHook::input(const Message &m)
{
    std::optional<QString> v;
    if (!m_inputs.empty()) {
        v = std::move(m_inputs.front());
        m_inputs.pop_front();
    }
    record(m);
    return v;
}

QString PromptHook::fileName(const Message &m)
{
    QString v;
    if (!m_fileNames.empty()) {
        v = std::move(m_fileNames.front());
        m_fileNames.pop_front();
    }
    record(m);
    return v;
}

} // namespace ui
