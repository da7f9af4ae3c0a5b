#pragma once

#include <QString>

#include <exception>
#include <vector>

namespace core::host {

// A message box, input box or file dialog as the program asks it. The rules
// build these; the prompt seam of the windows shows them.

enum class Icon { None, Information, Critical, Question, Exclamation };
enum class Buttons { Ok, YesNo, OkCancel, YesNoCancel };
enum class Answer { Ok, Cancel, Yes, No };
enum class PromptKind { Message, Input, OpenFile, SaveFile };

struct Message
{
    QString text; // for an input box its prompt, for a file dialog its caption
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    bool rightToLeft = true; // right-to-left reading, right-aligned
    // Focused button; one the box lacks falls back to its first button.
    Answer defaultAnswer = Answer::Ok;
    PromptKind kind = PromptKind::Message;
    QString initial; // an input box's offered text, a file dialog's folder
};

// Numbers of failures that come from outside the data layer, in the same
// numbering as the data layer's own (the old runtime's).
namespace FailureNumber {
inline constexpr int InvalidArgument = 5; // invalid procedure call or argument
inline constexpr int OutOfMemory = 7;
inline constexpr int OutOfRange = 9;  // subscript out of range
inline constexpr int Internal = 51;   // any other fault of the program
inline constexpr int FileAccess = 75; // a file that could not be read or written
inline constexpr int Printer = 482;   // the printer failed
} // namespace FailureNumber

// A failure as every window tells it: what failed, the name of the file
// concerned (never its folder), the error's number, and the engine's own
// text on a line of its own.
struct Failure
{
    QString what;   // an Arabic sentence: what could not be done
    QString file;   // a path or a bare name; empty when no file is concerned
    int number = 0; // 0: none known
    QString detail; // the engine's text, optional
};

// The failure an exception reports: a data-layer error's number and text,
// otherwise the number of its kind (FailureNumber) and its text.
Failure failureOf(const QString &what, const QString &file, const std::exception &e);
// An engine's text without folders: the file's own path, the program
// folder and any other absolute path are cut to the bare file names.
QString withoutFolders(QString text, const QString &file = {});
// "<what> : <name>", "رقم الخطأ : <number>" and the detail, one line each;
// the detail holds file names only (withoutFolders).
QString failureText(const Failure &f);
// The failure in a critical, right-to-left box titled "خطأ".
Message failureMessage(const Failure &f);
// A settings file that could not be written, with the writer's description.
Failure settingsWriteFailure(const QString &file, const QString &detail);
// Whether an error's number says the file itself is at fault (damaged,
// missing, read-only, of another password, not to be created) rather than
// what was asked of it.
bool isFileFault(int number);

// The answers a box with these buttons offers, in their order.
std::vector<Answer> answersOf(Buttons buttons);
// The default answer that a box with m's buttons really has.
Answer effectiveDefault(const Message &m);

} // namespace core::host
