/*
 * Maps each button set to the answers it offers, in button order, and resolves a message's default
 * answer to one that its buttons really offer.
 */
#include "core/Message.h"

#include <algorithm>

namespace core {

std::vector<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    // Reached only for a value outside the four enumerators, which is then treated as a single Ok
    // button.
    return {Answer::Ok};
}

Answer effectiveDefault(const Message &m)
{
    const std::vector<Answer> all = answersOf(m.buttons);
    if (std::find(all.begin(), all.end(), m.defaultAnswer) != all.end())
        return m.defaultAnswer;
    return all.front();
}

} // namespace core
