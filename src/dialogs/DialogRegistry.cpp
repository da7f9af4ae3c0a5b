/*
 * Keeps one lazily created instance per search-dialog kind in QPointer slots, which become null
 * when their dialog is deleted, so get() builds a replacement for a dialog that has gone. get()
 * creates through the test factory when it is set, otherwise by kind, and opens each new dialog
 * once before returning it. show() runs a dialog modally while a Busy guard is held. registerHooks
 * puts lambdas into the search hub and the frame services, and each lambda looks up the singleton
 * at every call.
 */
#include "dialogs/DialogRegistry.h"

#include "dialogs/Form3.h"
#include "dialogs/Form6.h"
#include "dialogs/Form7.h"
#include "frame/shared/ModalShow.h"
#include "frame/shared/Services.h"

#include <QApplication>

namespace dialogs {

namespace {

SearchDialog *createDialog(shared::DialogKind kind)
{
    // None, and any value outside the listed kinds, falls out of the switch and yields nullptr.
    switch (kind) {
    case shared::DialogKind::Advanced:
        return new Form3;
    case shared::DialogKind::Fast:
        return new Form6;
    case shared::DialogKind::Near:
        return new Form7;
    case shared::DialogKind::None:
        break;
    }
    return nullptr;
}

} // namespace

DialogRegistry &DialogRegistry::instance()
{
    static DialogRegistry registry;
    return registry;
}

QPointer<SearchDialog> &DialogRegistry::slot(shared::DialogKind kind)
{
    // None falls through to the near slot, so callers must screen None out first, as get() does. A
    // reference is returned so that get() stores the new dialog in place.
    switch (kind) {
    case shared::DialogKind::Advanced:
        return m_advanced;
    case shared::DialogKind::Fast:
        return m_fast;
    case shared::DialogKind::Near:
    case shared::DialogKind::None:
        break;
    }
    return m_near;
}

SearchDialog *DialogRegistry::existing(shared::DialogKind kind) const
{
    switch (kind) {
    case shared::DialogKind::Advanced:
        return m_advanced;
    case shared::DialogKind::Fast:
        return m_fast;
    case shared::DialogKind::Near:
        return m_near;
    case shared::DialogKind::None:
        break;
    }
    return nullptr;
}

SearchDialog *DialogRegistry::get(shared::DialogKind kind)
{
    if (kind == shared::DialogKind::None)
        return nullptr;
    QPointer<SearchDialog> &d = slot(kind);
    if (!d) {
        // A factory or creator that returns nullptr leaves the slot empty, so the next get() tries
        // again; openDialog runs only for a newly made dialog.
        d = factory ? factory(kind) : createDialog(kind);
        if (d)
            d->openDialog();
    }
    return d;
}

void DialogRegistry::show(shared::DialogKind kind)
{
    SearchDialog *d = get(kind);
    if (!d)
        return;
    // The Busy guard spans the whole modal call and ends when showModal returns.
    SearchDialog::Busy busy(d);
    shared::showModal(d);
}

void DialogRegistry::releaseAll()
{
    // Each slot is cleared before its dialog is hidden, so a hide handler that calls get() builds
    // a fresh dialog rather than reaching the released one; the object itself is not deleted here.
    for (QPointer<SearchDialog> *d : {&m_advanced, &m_fast, &m_near}) {
        SearchDialog *dialog = *d;
        *d = nullptr;
        if (!dialog)
            continue;
        dialog->hide();
        dialog->markReleased();
    }
}

void DialogRegistry::destroyAll()
{
    for (QPointer<SearchDialog> *d : {&m_advanced, &m_fast, &m_near}) {
        delete d->data();
        *d = nullptr;
    }
    // Released dialogs still waiting for their handlers are children of nothing; find them.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<SearchDialog *>(w))
            delete dialog;
    }
}

void registerHooks()
{
    auto &hub = shared::searchHub();
    hub.showDialog = [](shared::DialogKind kind) { DialogRegistry::instance().show(kind); };
    hub.hideFastAndNear = [] {
        for (const auto kind : {shared::DialogKind::Fast, shared::DialogKind::Near}) {
            if (SearchDialog *d = DialogRegistry::instance().get(kind))
                d->hide();
        }
    };
    hub.advancedCriteria = [] {
        // get() creates the advanced dialog when it is missing, so criteria come back unless
        // creation fails; in that case an empty set is returned.
        auto *d = qobject_cast<Form3 *>(DialogRegistry::instance().get(shared::DialogKind::Advanced));
        return d ? d->criteria() : shared::AdvancedCriteria{};
    };
    hub.clearAdvancedTexts = [] {
        // existing() is used so that clearing never creates a dialog just to empty it.
        if (auto *d =
                qobject_cast<Form3 *>(DialogRegistry::instance().existing(shared::DialogKind::Advanced)))
            d->clearTexts();
    };
    shared::services().hideAdvanced = [] {
        if (SearchDialog *d = DialogRegistry::instance().get(shared::DialogKind::Advanced))
            d->hide();
    };
}

} // namespace dialogs
