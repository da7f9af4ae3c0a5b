#pragma once

#include "core/host/Message.h"

#include <QString>

namespace core::dialogs {

// The advanced dialog's refusal of its criteria before a search.
enum class AdvancedVerdict {
    Valid,
    EitherNone, // operator "or", no criterion filled
    BothNone,   // operator "and", no criterion filled
    BothOne,    // operator "and", one criterion filled
    NoOperator, // neither operator set
};

// A criterion counts when it is not empty once its blanks are cut.
int countFilled(const QString &txt1, const QString &txt2, const QString &atakh);
AdvancedVerdict checkAdvanced(bool either, bool both, int filled);
// The message of a refusal (critical icon, right-to-left); empty text for Valid.
core::host::Message refusalMessage(AdvancedVerdict verdict);
// Whether the refusal moves the focus to the first text.
bool refusalFocusesFirstText(AdvancedVerdict verdict);

// The help button's explanation of the chosen operator; empty text when none is set.
core::host::Message operatorHelp(bool either, bool both);

} // namespace core::dialogs
