#include "reader/ReaderHooks.h"

#include "frame/shared/Services.h"
#include "reader/Form1.h"

namespace reader {

namespace {

// A reader that opened nothing (a table that is no book) never shows.
void discardUnless(bool opened, Form1 *reader)
{
    if (!opened) {
        reader->hide();
        reader->deleteLater();
    }
}

} // namespace

void registerHooks()
{
    shared::Services &s = shared::services();
    // The reader shows itself in the frame as it opens its book.
    s.newReader = []() -> QWidget * { return new Form1; };
    s.childSelectbook = [](QWidget *w, const QString &table, const QString &shortName) {
        if (auto *reader = qobject_cast<Form1 *>(w))
            discardUnless(reader->Child_selectbook(table, shortName), reader);
    };
    s.afterSearch = [](QWidget *w, const QString &table, const QString &ref, const QVariant &id) {
        if (auto *reader = qobject_cast<Form1 *>(w))
            discardUnless(reader->After_search(table, ref, id), reader);
    };
}

} // namespace reader
