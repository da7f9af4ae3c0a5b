/*
 * Owns the advanced, fast and near search dialogs and the scope editor. newDialog builds each
 * dialog on its first request and wires it, and the dialog is kept in a QPointer slot that turns
 * null once the dialog is deleted, so the next request builds a fresh one. Every dialog's search,
 * dialog, scope-editor and saved-results signals pass through this object. releaseDialogs empties
 * the slots and parks the dialogs in m_released. destroyDialogs deletes both the live and the
 * parked ones, and the destructor relies on it.
 */
#include "frame/SearchDialogs.h"

#include "dialogs/Form3.h"
#include "dialogs/Form6.h"
#include "dialogs/Form7.h"
#include "dialogs/MAGAL.h"
#include "ui/ModalShow.h"

namespace frame {

SearchDialogs::SearchDialogs(core::books::Library &library, ui::Frame &frame, QWidget *mainWindow)
    : m_library(library), m_frame(frame), m_mainWindow(mainWindow)
{
}

SearchDialogs::~SearchDialogs()
{
    destroyDialogs();
}

dialogs::SearchDialog *SearchDialogs::newDialog(core::search::DialogKind kind)
{
    dialogs::SearchDialog *d = nullptr;
    switch (kind) {
    case core::search::DialogKind::Advanced: {
        auto *form3 = new dialogs::Form3(m_library, m_frame);
        // The advanced dialog's search leaves by its own signal; the fast and near dialogs share
        // searchRequested.
        connect(form3, &dialogs::Form3::searchRequested, this, &SearchDialogs::advancedSearchRequested);
        // m_mainWindow is a QPointer, so once the main window is gone the panel's close shows
        // nothing.
        connect(form3, &dialogs::Form3::closedByPanel, this, [this] {
            if (m_mainWindow)
                m_mainWindow->show();
        });
        d = form3;
        break;
    }
    case core::search::DialogKind::Fast: {
        auto *form6 = new dialogs::Form6(m_library, m_frame);
        connect(form6, &dialogs::Form6::searchRequested, this, &SearchDialogs::searchRequested);
        connect(form6, &dialogs::Form6::handOverRequested, this,
                [this, form6](const core::dialogs::AdvancedControls &c) { handOver(form6, c); });
        d = form6;
        break;
    }
    case core::search::DialogKind::Near: {
        auto *form7 = new dialogs::Form7(m_library, m_frame);
        connect(form7, &dialogs::Form7::searchRequested, this, &SearchDialogs::searchRequested);
        d = form7;
        break;
    }
    // None returns before the shared connections below, which need a non-null d.
    case core::search::DialogKind::None:
        return nullptr;
    }
    connect(d, &dialogs::SearchDialog::dialogRequested, this, &SearchDialogs::showDialog);
    connect(d, &dialogs::SearchDialog::scopeEditorRequested, this, &SearchDialogs::showScopeEditor);
    connect(d, &dialogs::SearchDialog::savedResultsRequested, this,
            [this, d] { Q_EMIT savedResultsRequested(d); });
    return d;
}

QPointer<dialogs::SearchDialog> &SearchDialogs::slot(core::search::DialogKind kind)
{
    switch (kind) {
    case core::search::DialogKind::Advanced:
        return m_advanced;
    case core::search::DialogKind::Fast:
        return m_fast;
    case core::search::DialogKind::Near:
    case core::search::DialogKind::None:
        break;
    }
    return m_near;
}

dialogs::SearchDialog *SearchDialogs::existingDialog(core::search::DialogKind kind) const
{
    if (kind == core::search::DialogKind::None)
        return nullptr;
    return const_cast<SearchDialogs *>(this)->slot(kind);
}

dialogs::SearchDialog *SearchDialogs::dialog(core::search::DialogKind kind)
{
    if (kind == core::search::DialogKind::None)
        return nullptr;
    QPointer<dialogs::SearchDialog> &d = slot(kind);
    // A null slot means the dialog was never created or has been deleted since; openDialog runs
    // only on that creation, not on later lookups.
    if (!d) {
        d = newDialog(kind);
        d->openDialog();
    }
    return d;
}

void SearchDialogs::showDialog(core::search::DialogKind kind)
{
    dialogs::SearchDialog *d = dialog(kind);
    if (!d)
        return;
    // busy lives on the stack for the whole modal run, so its scope ends only when showModal
    // returns.
    dialogs::SearchDialog::Busy busy(d);
    ui::showModal(d);
}

void SearchDialogs::showSearchForm()
{
    core::search::DialogKind kind = core::search::dialogKindFromName(m_searchForm);
    // With no dialog ever chosen the search buttons open the advanced one.
    if (kind == core::search::DialogKind::None)
        kind = core::search::DialogKind::Advanced;
    showDialog(kind);
}

void SearchDialogs::showResultSearchForm()
{
    core::search::DialogKind kind = core::search::dialogKindFromName(m_searchForm);
    if (kind == core::search::DialogKind::None)
        kind = core::search::DialogKind::Fast;
    showDialog(kind);
}

void SearchDialogs::hideAdvanced()
{
    // Uses dialog, not existingDialog: a dialog not yet made is created and opened here, then
    // hidden.
    if (dialogs::SearchDialog *d = dialog(core::search::DialogKind::Advanced))
        d->hide();
}

void SearchDialogs::hideFastAndNear()
{
    for (const auto kind : {core::search::DialogKind::Fast, core::search::DialogKind::Near}) {
        if (dialogs::SearchDialog *d = dialog(kind))
            d->hide();
    }
}

void SearchDialogs::releaseDialogs()
{
    for (QPointer<dialogs::SearchDialog> *d : {&m_advanced, &m_fast, &m_near}) {
        dialogs::SearchDialog *dialog = *d;
        *d = nullptr;
        if (!dialog)
            continue;
        dialog->hide();
        // Parked as a QPointer: if the dialog is deleted elsewhere the entry turns null, and
        // deleting null in destroyDialogs does nothing.
        m_released.append(dialog);
        dialog->markReleased();
    }
}

void SearchDialogs::destroyDialogs()
{
    for (QPointer<dialogs::SearchDialog> *d : {&m_advanced, &m_fast, &m_near}) {
        delete d->data();
        *d = nullptr;
    }
    for (const QPointer<dialogs::SearchDialog> &d : std::as_const(m_released))
        delete d.data();
    m_released.clear();
    delete m_scopeEditor.data();
}

void SearchDialogs::showScopeEditor()
{
    releaseDialogs();
    // Only one editor at a time: a second request while one is open only releases the dialogs.
    if (m_scopeEditor)
        return;
    auto *editor = new dialogs::MAGAL(m_library, m_frame);
    m_scopeEditor = editor;
    // When openEditor returns false the editor is never shown, but it is still hidden and
    // scheduled for deletion.
    if (editor->openEditor())
        ui::showModal(editor);
    // Released once its handlers have unwound; the dialogs stay closed.
    editor->hide();
    // After the deletion m_scopeEditor turns null, so the next request builds a new editor.
    editor->deleteLater();
}

void SearchDialogs::handOver(dialogs::SearchDialog *from, const core::dialogs::AdvancedControls &controls)
{
    // Created first, so that its opening applies its own remembered choices before they are overwritten.
    auto *advanced = qobject_cast<dialogs::Form3 *>(dialog(core::search::DialogKind::Advanced));
    // Nothing happens when the advanced slot holds no Form3, because qobject_cast then gives null.
    if (!advanced)
        return;
    advanced->writeControls(controls);
    if (from)
        from->hide();
    Q_EMIT advancedSearchRequested(advanced->criteria());
}

} // namespace frame
