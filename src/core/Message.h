#pragma once

#include <QString>

#include <vector>

namespace core {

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

// The answers a box with these buttons offers, in their order.
std::vector<Answer> answersOf(Buttons buttons);
// The default answer that a box with m's buttons really has.
Answer effectiveDefault(const Message &m);

} // namespace core
