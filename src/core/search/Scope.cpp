/*
 * Names the single-book search's book in table temp of the scope database.
 */
#include "core/search/Scope.h"

#include "db/Recordset.h"

namespace core::search {

void rewriteTemp(db::Database &magal, const QString &bookTable)
{
    auto temp = db::Recordset::table(magal, QStringLiteral("temp"));
    // An empty temp gets a row; otherwise its first row is edited.
    if (temp->Eof()) {
        temp->AddNew();
    } else {
        temp->MoveFirst();
        temp->Edit();
    }
    temp->setValue(QStringLiteral("Name"), bookTable);
    temp->Update();
}

} // namespace core::search
