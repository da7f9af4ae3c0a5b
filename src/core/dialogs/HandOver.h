#pragma once

#include <QString>

namespace core::dialogs {

// What the fast dialog writes into the advanced dialog's controls when it
// hands a too short text to the advanced search.
struct AdvancedControls
{
    QString txt1;
    QString txt2;
    QString atakh;
    bool option1Either = false;
    bool option2Both = false;
    bool option3Affixes = false;
    bool option4Exact = false;
    int combo1 = -1;
    int combo2 = -1;
};

// The operator "or", the fast dialog's text type and its scope and book positions.
AdvancedControls handOverControls(const QString &text, bool fastExact, bool fastAffixes, int combo1,
                                  int combo2);

} // namespace core::dialogs
