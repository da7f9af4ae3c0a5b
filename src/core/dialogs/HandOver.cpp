/*
 * Builds the advanced dialog's controls from the fast dialog's state: the text goes to the first
 * box, the operator is set to "either", and txt2 and atakh stay empty.
 */
#include "core/dialogs/HandOver.h"

namespace core::dialogs {

AdvancedControls handOverControls(const QString &text, bool fastExact, bool fastAffixes, int combo1,
                                  int combo2)
{
    AdvancedControls c;
    c.txt1 = text;
    c.option1Either = true;
    c.option3Affixes = fastAffixes;
    c.option4Exact = fastExact;
    c.combo1 = combo1;
    c.combo2 = combo2;
    return c;
}

} // namespace core::dialogs
