/*
 * Maps each search dialog's kind to its form name and back.
 */
#include "core/search/SearchTypes.h"

namespace core::search {

DialogKind dialogKindFromName(const QString &name)
{
    if (name == u"form3")
        return DialogKind::Advanced;
    if (name == u"form6")
        return DialogKind::Fast;
    if (name == u"form7")
        return DialogKind::Near;
    // Any other name, including one that differs only in case, gives None.
    return DialogKind::None;
}

QString dialogName(DialogKind kind)
{
    switch (kind) {
    case DialogKind::Advanced:
        return QStringLiteral("form3");
    case DialogKind::Fast:
        return QStringLiteral("form6");
    case DialogKind::Near:
        return QStringLiteral("form7");
    case DialogKind::None:
        break;
    }
    // None yields an empty name, which dialogKindFromName maps back to None.
    return {};
}

} // namespace core::search
