#pragma once

#include "frame/shared/SearchHub.h"

#include <QPointer>

#include <functional>

namespace dialogs {

class SearchDialog;

// The single instance of each search dialog, created (and opened) at its
// first use. Releasing forgets all three at once; each object is deleted
// only when no handler of its own is left on the stack, since a dialog can
// be shown again from inside its own start handler.
class DialogRegistry final
{
public:
    static DialogRegistry &instance();

    // The dialog of a kind, created hidden when missing; nullptr for None.
    SearchDialog *get(shared::DialogKind kind);
    // The dialog when it exists.
    SearchDialog *existing(shared::DialogKind kind) const;
    // Shows a dialog modally (re-entrant) and returns when it is hidden.
    void show(shared::DialogKind kind);
    // Hides the three dialogs and forgets them (the scope-editor button).
    void releaseAll();
    // Deletes every dialog at once, forgotten ones included (tests, program end).
    void destroyAll();

    // Tests may create the dialogs otherwise.
    std::function<SearchDialog *(shared::DialogKind)> factory;

private:
    DialogRegistry() = default;
    QPointer<SearchDialog> &slot(shared::DialogKind kind);

    QPointer<SearchDialog> m_advanced;
    QPointer<SearchDialog> m_fast;
    QPointer<SearchDialog> m_near;
};

// Registers the dialogs' half of the search hub and the frame's hook that
// hides the advanced dialog. The frame calls it at start-up.
void registerHooks();

} // namespace dialogs
