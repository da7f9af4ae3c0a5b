#pragma once

#include <QString>

// What a search dialog hands to the window that runs the search.
namespace core::search {

// The three search dialogs, named by kind (the old program's "form3", "form6", "form7").
enum class DialogKind { None, Advanced, Fast, Near };
DialogKind dialogKindFromName(const QString &name); // "form3" / "form6" / "form7", else None
QString dialogName(DialogKind kind);

enum class NearMode { Any, Before, Next }; // "any", "before", "next"

enum class SearchKind { Exact, Affixes, Near };

// A search through the word index (Fast_mot, Fast_La, Fast_Taka).
struct SearchRequest
{
    SearchKind kind = SearchKind::Exact;
    QString text;       // word1: one word, or a phrase (holds a blank)
    QString scopeTable; // a scope table of magal.mdb ("temp" for one book)
    QString key;        // the phrase's word looked up in the index
    QString text2;      // near search: the second text
    NearMode mode = NearMode::Any;
};

// An advanced search: the advanced dialog's controls as they stand when it starts.
struct AdvancedCriteria
{
    QString txt1;
    QString txt2;
    QString atakh;       // the takhrij grade, empty when none
    bool either = false; // Option1: either criterion
    bool both = false;   // Option2: both criteria
    bool exact = false;  // Option4 (otherwise Option3, with affixes)
    int scopeIndex = -1; // Combo1's position
    QString scopeTable;  // List1 at that position ("temp" for the single-book scope)
    int bookIndex = -1;  // Combo2's position
    QString bookTable;   // List2 at that position
};

} // namespace core::search
