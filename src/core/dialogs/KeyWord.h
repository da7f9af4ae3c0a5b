#pragma once

#include "core/search/SearchTypes.h"
#include "text/Blanks.h"

#include <QString>
#include <QStringList>

namespace core::dialogs {

// A typed search text loses its leading and trailing blanks only; other white
// space stays, and only blanks separate the words of a phrase.
using text::trimBlanks;
// The words of a trimmed text, split at every blank: two blanks in a row give an empty word.
QStringList blankWords(const QString &text);

// What the fast dialog does with its text.
struct FastKey
{
    enum class Outcome {
        Ignore,    // blank text: nothing happens
        Search,    // index search with `key` (empty for a single word)
        AskWord,   // a single word too short for the index
        AskPhrase, // a phrase without a word long enough
    };
    Outcome outcome = Outcome::Ignore;
    QString text; // the trimmed text
    QString key;
};
// A single word needs 3 characters; a phrase's key word is its longest word of
// more than 2 characters, the first of several equally long ones.
FastKey chooseFastKey(const QString &typed);

// The near dialog's choice: which box gives the key text, its key word and the
// direction as seen from the key text.
struct NearKey
{
    enum class Outcome {
        Ignore, // a box blank: nothing happens
        Search,
        Refuse, // neither box holds a word of more than 3 characters
    };
    Outcome outcome = Outcome::Ignore;
    QString text;  // key text
    QString key;   // key word (empty for a single-word key text)
    QString text2; // the other text
    bool fromSecond = false;
    bool hasMode = false; // false when no direction option is set
    core::search::NearMode mode = core::search::NearMode::Any;
};
enum class NearOption { None, Any, Before, After }; // Option1 / Option2 / Option3
NearKey chooseNearKey(const QString &typed1, const QString &typed2, NearOption option);
// The direction sent for an option, from the first box or (swapped) from the second.
QString nearModeText(core::search::NearMode mode);

} // namespace core::dialogs
