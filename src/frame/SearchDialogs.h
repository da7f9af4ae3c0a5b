#pragma once

#include "core/search/SearchTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace core::books {
class Library;
}
namespace dialogs {
class MAGAL;
class SearchDialog;
} // namespace dialogs
namespace core::dialogs {
struct AdvancedControls;
}
namespace ui {
class Frame;
}

namespace frame {

// The three search dialogs and the scope editor: each dialog is created at
// its first use and kept until the scope editor releases it. The searches the
// dialogs start and their saved-results button leave as signals, for the
// windows' factory to open what they ask for.
class SearchDialogs final : public QObject
{
    Q_OBJECT

public:
    SearchDialogs(core::books::Library &library, ui::Frame &frame, QWidget *mainWindow);
    ~SearchDialogs() override;

    // The dialog of the search buttons: "form3", "form6", "form7", or empty
    // while none is chosen. The main window mirrors its menu items here.
    const QString &searchForm() const { return m_searchForm; }
    void setSearchForm(const QString &form) { m_searchForm = form; }

    // The three search dialogs, each created (and opened) at its first use.
    dialogs::SearchDialog *dialog(core::search::DialogKind kind);
    dialogs::SearchDialog *existingDialog(core::search::DialogKind kind) const;
    // Shows a dialog modally (re-entrant) and returns when it is hidden.
    void showDialog(core::search::DialogKind kind);
    // The search buttons: the dialog of searchForm, the advanced one while none is chosen.
    void showSearchForm();
    // "بحث" of the advanced-search window and the viewer: the dialog of
    // searchForm, the fast one while none is chosen.
    void showResultSearchForm();
    // Hides the advanced dialog, or the fast and near ones; missing ones are created hidden.
    void hideAdvanced();
    void hideFastAndNear();
    // Hides the three dialogs and forgets them (the scope editor's button);
    // each is deleted once no handler of its own is on the stack.
    void releaseDialogs();
    // Deletes every dialog at once, forgotten ones included (the program's end, tests).
    void destroyDialogs();
    // A dialog's scope-editor button: the three dialogs are released, then the
    // editor is shown modally and released when it closes; no dialog comes back.
    void showScopeEditor();
    // The fast dialog hands a too short text to the advanced search.
    void handOver(dialogs::SearchDialog *from, const core::dialogs::AdvancedControls &controls);

Q_SIGNALS:
    // The searches the dialogs start; each returns when its run has ended.
    void searchRequested(const core::search::SearchRequest &request);
    void advancedSearchRequested(const core::search::AdvancedCriteria &criteria);
    // A dialog's saved-results button.
    void savedResultsRequested(QWidget *parent);

private:
    dialogs::SearchDialog *newDialog(core::search::DialogKind kind);
    QPointer<dialogs::SearchDialog> &slot(core::search::DialogKind kind);

    core::books::Library &m_library;
    ui::Frame &m_frame;
    QPointer<QWidget> m_mainWindow;
    QString m_searchForm;
    QPointer<dialogs::SearchDialog> m_advanced;
    QPointer<dialogs::SearchDialog> m_fast;
    QPointer<dialogs::SearchDialog> m_near;
    QPointer<dialogs::MAGAL> m_scopeEditor;
    // Released dialogs still waiting for their handlers to unwind.
    QList<QPointer<dialogs::SearchDialog>> m_released;
};

} // namespace frame
