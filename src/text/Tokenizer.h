#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace text {

// The one word tokeniser of the word index and the engines that look words up
// in it. A word is a literal substring of the stored text between separators;
// diacritics stay inside words and nothing is normalised, so a substring test
// on the stored text finds every indexed word again.
//
// Separators, and only these (adding others, such as "." or "«", would index
// words that the engines' substring tests no longer see as written):
//   blank, tab, CR, LF;
//   the markup characters  # $ & + ^ % @ < > =
//   the punctuation the automatic takhrij deletes  ، ? ؟ ( ) [ ] :
bool isSeparator(QChar c);

// Calls f(QStringView word) for every word of text, in order of appearance.
// The views point into text; nothing is allocated.
template <typename F> void forEachWord(QStringView text, F &&f)
{
    qsizetype start = -1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (isSeparator(text[i])) {
            if (start >= 0) {
                f(text.mid(start, i - start));
                start = -1;
            }
        } else if (start < 0) {
            start = i;
        }
    }
    if (start >= 0)
        f(text.mid(start));
}

// The words of text, in order, repeats included.
QStringList words(QStringView text);

} // namespace text
