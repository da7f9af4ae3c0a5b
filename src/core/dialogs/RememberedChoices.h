#pragma once

#include <QString>

namespace core::dialogs {

// The choices a search dialog remembers in its section of the settings file
// ("advance", "fast", "near"): the scope and book positions and, as text,
// the operator ("aw"/"wa") and the text type or direction.
struct Choices
{
    int combo1 = -1;
    int combo2 = -1;
    QString moamel; // advanced dialog only; empty: not written
    QString noo;    // empty: not written
};

// Restores and saves one section. The keys are written in the order combo1,
// combo2, moamel, noo; an empty option text is not written.
class RememberedChoices final
{
public:
    RememberedChoices(QString section, QString file);

    // What the dialog applies as it opens. A missing or non-numeric combo1
    // gives 0, a position of 4 or more 0 (only the first four are restored);
    // a position the scope list lacks 0; a missing or out-of-range combo2
    // gives -1 (no book).
    Choices restore(int scopeCount, int bookCount) const;
    // Writes the section in one replacement of the file: all of it or, false
    // with a description, nothing.
    bool save(const Choices &choices, QString *error = nullptr) const;

    const QString &section() const { return m_section; }

private:
    QString m_section;
    QString m_file;
};

// The options' texts of each dialog.
QString moamelText(bool option1Either, bool option2Both);                    // "aw", "wa" or empty
QString advancedNooText(bool option3Affixes, bool option4Exact);             // "la", "mo" or empty
QString fastNooText(bool option1Exact, bool option2Affixes);                 // "la" first, then "mo"
QString nearNooText(bool option1Any, bool option2Before, bool option3After); // "any", "before", "next"

} // namespace core::dialogs
