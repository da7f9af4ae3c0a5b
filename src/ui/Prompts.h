#pragma once

#include "core/host/Message.h"

#include <QString>

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QWidget;

namespace ui {

// Every message box, input box and file dialog of the program goes through
// these functions, so that a test can answer them (PromptHook) and none ever
// blocks a headless run.

using core::host::Answer;
using core::host::Buttons;
using core::host::Icon;
using core::host::Message;
using core::host::PromptKind;

// Makes a button of a standard box show its whole caption with its letters
// joined: no mnemonic "&" (it splits an Arabic word's shaping; "&&" stays an
// ampersand) and no icon pressing the caption against the button's edge.
void plainArabicButton(QAbstractButton *button);
// A caption without its mnemonic "&": an underline inside an Arabic word
// breaks the letters' joining ("&&" stays a literal "&").
QString withoutMnemonic(QString text);

// The text as a right-to-left box shows it: the Latin run that ends a line
// (an engine's English sentence, a file name) set apart as one left-to-right
// piece, so that its full stop stays at its end.
QString isolateLeftToRight(const QString &text);

// A modal message box; returns the button pressed.
Answer ask(QWidget *parent, const Message &m);
// A message with an OK button only.
void info(QWidget *parent, const QString &text, const QString &title, Icon icon = Icon::Information,
          bool rtl = true);
// A question with Yes (focused) and No; true when Yes is pressed.
bool askYesNo(QWidget *parent, const QString &text, const QString &title, Icon icon = Icon::None,
              bool rtl = true);
// A failure told in its one shape (core::host::failureText): what failed, the
// file's name, the error's number, the engine's text; critical, right to left.
void showFailure(QWidget *parent, const core::host::Failure &f, const QString &title = QStringLiteral("خطأ"));
// The failure of `what` on `file`; a change the file refused (`writes`, the
// file at fault) is said plainly to be the file's fault, not the user's.
void showFileFailure(QWidget *parent, const QString &what, const QString &file, const std::exception &e,
                     bool writes);
// An exception that no handler expected, told as such with its number.
void showError(QWidget *parent, const std::exception &e, const QString &title = QStringLiteral("خطأ"));
QString unexpectedFailureText();

// Runs a command of a window: whatever it lets out is told (showError),
// never swallowed, and the window goes on.
template <class F> void reported(QWidget *parent, F &&command)
{
    try {
        command();
    } catch (const std::exception &e) {
        showError(parent, e);
    }
}

// Runs a step whose failure the old program passed over (hiding a window
// that may already have closed itself): nothing is told.
template <class F> void quietly(F &&command)
{
    try {
        command();
    } catch (const std::exception &) {
    }
}

// A right-to-left input box; nullopt on Cancel.
std::optional<QString> inputBox(QWidget *parent, const QString &prompt, const QString &title,
                                const QString &initial = {});
// File dialogs; empty text on Cancel.
QString openFileName(QWidget *parent, const QString &caption, const QString &dir = {},
                     const QString &filter = {});
QString saveFileName(QWidget *parent, const QString &caption, const QString &dir = {},
                     const QString &filter = {});

// While an instance lives nothing is shown: every prompt is recorded and
// answered from the queues. With an empty queue a message answers its
// effective default, an input box nullopt, a file dialog empty text.
// Instances nest; the newest one answers.
class PromptHook final
{
public:
    PromptHook();
    ~PromptHook();
    PromptHook(const PromptHook &) = delete;
    PromptHook &operator=(const PromptHook &) = delete;

    void queueAnswer(Answer answer) { m_answers.push_back(answer); }
    void queueInput(std::optional<QString> input) { m_inputs.push_back(std::move(input)); }
    void queueFileName(QString name) { m_fileNames.push_back(std::move(name)); }

    // Everything asked, in order.
    const std::vector<Message> &messages() const { return m_messages; }
    void clear() { m_messages.clear(); }

    // Runs for each prompt before it is answered, e.g. to close a window
    // from inside a message as a user could.
    std::function<void(const Message &)> onMessage;

    // Used by the prompt functions.
    static PromptHook *current();
    Answer answer(const Message &m);
    std::optional<QString> input(const Message &m);
    QString fileName(const Message &m);

private:
    void record(const Message &m);

    PromptHook *m_previous = nullptr;
    std::deque<Answer> m_answers;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<QString> m_fileNames;
    std::vector<Message> m_messages;
};

} // namespace ui
