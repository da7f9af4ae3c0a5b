#pragma once

#include <QString>
#include <functional>

namespace shared {

// The search dialogs and the result windows live in libraries that do not
// know each other; they meet here. Each side registers its half when the
// frame wires the program together; a hook that is not registered does nothing.

// The three search dialogs, named by kind (the old program's "form3", "form6", "form7").
enum class DialogKind { None, Advanced, Fast, Near };
DialogKind dialogKindFromName(const QString &name); // "form3" / "form6" / "form7", else None
QString dialogName(DialogKind kind);

enum class NearMode { Any, Before, Next }; // "any", "before", "next"

// What the advanced-search window reads from the advanced dialog as it opens.
struct AdvancedCriteria
{
    QString txt1;
    QString txt2;
    QString atakh;            // the takhrij grade, empty when none
    bool either = false;      // Option1: either criterion
    bool both = false;        // Option2: both criteria
    bool exact = false;       // Option4 (otherwise Option3, with affixes)
    int scopeIndex = -1;      // Combo1's position
    QString scopeTable;       // List1 at that position ("temp" for the single-book scope)
    int bookIndex = -1;       // Combo2's position
    QString bookTable;        // List2 at that position
};

struct SearchHub
{
    // Registered by the dialogs.
    std::function<void(DialogKind)> showDialog;           // shown modally (re-entrant); creates it on first use
    std::function<void()> hideFastAndNear;                // creates them hidden when missing (opens the scope database)
    std::function<AdvancedCriteria()> advancedCriteria;   // the advanced dialog's controls
    std::function<void()> clearAdvancedTexts;             // after an advanced search with results
    std::function<void()> showScopeEditor;                // MAGAL, modal; the dialogs are released before

    // Registered by the search windows. Each call runs the whole search and returns when it has ended.
    std::function<void(const QString &text, const QString &scopeTable, const QString &key)> fastExact;   // Fast_mot
    std::function<void(const QString &text, const QString &scopeTable, const QString &key)> fastAffixes; // Fast_La
    std::function<void(const QString &text, const QString &scopeTable, const QString &key, const QString &text2,
                       NearMode mode)>
        fastNear;                                          // Fast_Taka
    std::function<void()> advancedSearch;                  // a new Form4, which reads advancedCriteria()
};

SearchHub &searchHub();

} // namespace shared
