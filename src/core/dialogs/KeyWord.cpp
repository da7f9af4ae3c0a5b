/*
 * Chooses the index key for the fast and near search dialogs from trimmed typed text.
 * chooseFastKey decides between searching and asking for a longer word. chooseNearKey picks which
 * of the two texts carries the key, and flips the direction when the second one does. nearModeText
 * turns a direction into the text sent on.
 */
#include "core/dialogs/KeyWord.h"

namespace core::dialogs {

QStringList blankWords(const QString &text)
{
    // Keeping empty parts means "a  b" gives three words with an empty middle one, and an empty
    // word never qualifies as a key.
    return text.split(u' ', Qt::KeepEmptyParts);
}

FastKey chooseFastKey(const QString &typed)
{
    FastKey r;
    r.text = trimBlanks(typed);
    if (r.text.isEmpty())
        return r;
    if (!r.text.contains(u' ')) {
        // A single word needs no key word: "ab" asks for a longer word, while "abc" searches.
        r.outcome = r.text.size() < 3 ? FastKey::Outcome::AskWord : FastKey::Outcome::Search;
        return r;
    }
    for (const QString &word : blankWords(r.text)) {
        // The strict > keeps the first of equally long words: for "abc def ghij klmn" the key
        // becomes "abc", then "ghij", and stays "ghij".
        if (word.size() > 2 && word.size() > r.key.size())
            r.key = word;
    }
    r.outcome = r.key.isEmpty() ? FastKey::Outcome::AskPhrase : FastKey::Outcome::Search;
    return r;
}

namespace {

// The near key text qualifies with a single word of 4 characters or more, or
// a phrase holding a word of more than 3; the key word is the first such word.
bool nearQualifies(const QString &t, QString *key)
{
    key->clear();
    if (!t.contains(u' '))
        return t.size() >= 4;
    for (const QString &word : blankWords(t)) {
        if (word.size() > 3) {
            *key = word;
            return true;
        }
    }
    return false;
}

} // namespace

NearKey chooseNearKey(const QString &typed1, const QString &typed2, NearOption option)
{
    NearKey r;
    const QString t1 = trimBlanks(typed1);
    const QString t2 = trimBlanks(typed2);
    if (t1.isEmpty() || t2.isEmpty())
        return r;
    r.hasMode = option != NearOption::None;
    QString key;
    // The first text wins when both qualify; the second text is tried only after the first fails.
    if (nearQualifies(t1, &key)) {
        r.outcome = NearKey::Outcome::Search;
        r.text = t1;
        r.text2 = t2;
        r.key = key;
        r.mode = option == NearOption::Before  ? core::search::NearMode::Before
                 : option == NearOption::After ? core::search::NearMode::Next
                                               : core::search::NearMode::Any;
        return r;
    }
    if (nearQualifies(t2, &key)) {
        // Seen from the second text, "before" and "after" change places.
        r.outcome = NearKey::Outcome::Search;
        r.fromSecond = true;
        r.text = t2;
        r.text2 = t1;
        r.key = key;
        r.mode = option == NearOption::Before  ? core::search::NearMode::Next
                 : option == NearOption::After ? core::search::NearMode::Before
                                               : core::search::NearMode::Any;
        return r;
    }
    r.outcome = NearKey::Outcome::Refuse;
    return r;
}

QString nearModeText(core::search::NearMode mode)
{
    switch (mode) {
    case core::search::NearMode::Any:
        return QStringLiteral("any");
    case core::search::NearMode::Before:
        return QStringLiteral("before");
    case core::search::NearMode::Next:
        return QStringLiteral("next");
    }
    // Reached only for a value outside the three named modes.
    return {};
}

} // namespace core::dialogs
