/*
 * Decides which characters end a word for the word index, and collects a text's words into a list
 * by way of the header's forEachWord.
 */
#include "text/Tokenizer.h"

namespace text {

bool isSeparator(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\r':
    case u'\n':
    case u'#':
    case u'$':
    case u'&':
    case u'+':
    case u'^':
    case u'%':
    case u'@':
    case u'<':
    case u'>':
    case u'=':
    case u'\u060C': // Arabic comma
    case u'?':
    case u'\u061F': // Arabic question mark
    case u'(':
    case u')':
    case u'[':
    case u']':
    case u':':
        return true;
    // Any other character, letters and diacritics included, stays inside a word.
    default:
        return false;
    }
}

QStringList words(QStringView text)
{
    QStringList out;
    // toString copies each view, so the list outlives `text`.
    forEachWord(text, [&out](QStringView w) { out.append(w.toString()); });
    return out;
}

} // namespace text
