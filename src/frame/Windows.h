#pragma once

#include "core/PrintWork.h"
#include "core/ResultRow.h"
#include "core/SearchTypes.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace core {
class Library;
class SystemInfoLauncher;
struct ReaderFont;
} // namespace core
namespace db {
class Recordset;
}
namespace dialogs {
class MAGAL;
class SearchDialog;
struct AdvancedControls;
} // namespace dialogs
namespace reader {
class Form1;
}
namespace search {
class FastWindow;
class Form4;
class ResultWindow;
class Sfile;
} // namespace search
namespace shared {
class Frame;
class PrintTarget;
} // namespace shared

namespace frame {

// The main window's options that the windows read at the moment of use: the
// automatic-takhrij level items, as get_takh_level (2 to 5, nothing while none
// is checked) and enable_takh_menus read and switch them, and quick print
// (iqprint). Any may be empty: then no level is chosen, nothing is switched,
// the report is previewed.
struct MenuOptions
{
    std::function<std::optional<qint16>()> get_takh_level;
    std::function<void(bool)> enable_takh_menus;
    std::function<bool()> quickPrint;
};

class Form8;

// The one place that creates the document windows and the search dialogs,
// with their real types and what they need; it wires each window's requests
// to the hand-offs below and keeps the last window of each kind.
class Windows final : public QObject
{
    Q_OBJECT

public:
    Windows(core::Library &library, shared::Frame &frame, QWidget *mainWindow, MenuOptions options = {});
    ~Windows() override;

    // The last created reader, engine window and advanced-search window; never dangle.
    QPointer<reader::Form1> gReader;
    QPointer<search::FastWindow> gFast;
    QPointer<search::Form4> gForm4;
    // The report window of the last print, while it is open.
    QPointer<Form8> gForm8;
    // The saved-results viewer, while it is open; there is never more than one.
    QPointer<search::Sfile> gSfile;

    // Where reports are printed: the system's printers unless a test says otherwise.
    std::shared_ptr<shared::PrintTarget> printTarget;
    // What the About box starts: the system's tool unless a test says otherwise.
    std::shared_ptr<core::SystemInfoLauncher> systemInfo;

    // The dialog of the search buttons: "form3", "form6", "form7", or empty
    // while none is chosen. The main window mirrors its menu items here.
    QString search_form;

    // A new reader at a book (the book menus and the comments list), kept in
    // gReader; nullptr when the table is no book of the library.
    reader::Form1 *selectbook(const QString &table, const QString &shortName);
    // Opens record id of book table in a new reader, kept in gReader. An empty
    // table, or an id that is empty, 0 or not a whole number, is refused with
    // a message. Returns whether a reader was opened.
    bool open_reader(const QVariant &id, const QString &table, const QString &ref, QWidget *parent);
    // The automatic takhrij of a selected text in a new engine window, kept
    // in gFast: text of blanks only, or no level chosen, is refused with a
    // message before any window opens. Returns when the run has ended;
    // whether a run started.
    bool start_takh(const QString &text, QWidget *parent);
    // The book card; "quran" gets a fixed note, an empty name nothing.
    void show_book_card(const QString &table, QWidget *parent);

    // The comments list (the menu item "تعليقات المستخدم"); without a
    // comment only its message shows. Afterwards the active reader's
    // comment marker is shown again, since the list may have changed it.
    void showComments(QWidget *parent);
    // The comment editor for the record `id` of book `table` that the
    // reader `form` shows; `marked` when its marker shows a comment.
    void editComment(reader::Form1 *form, qint32 id, const QString &table, bool marked);
    // "عرض كامل" of the comments list: the record in a new reader, kept in
    // gReader. A table that is no book gets a message and no reader.
    bool openCommentedRecord(const QString &table, const QString &ref, qint64 id);
    // print_hadith for one record: the current record of the caller's
    // recordset (read only, never moved or closed), with the shown text and
    // the book's short name; refused with a message unless both are given.
    // For every listed result: (table, id, reference) rows in list order,
    // each record read again from its book; a record that no longer exists
    // is skipped. Then the report window replaces the previous one. Returns
    // whether the print table was filled.
    bool print_hadith(const db::Recordset *rs, const QString &shortName, const QString &shownText,
                      QWidget *parent);
    bool print_hadith(const std::vector<core::PrintListed> &listed, QWidget *parent);

    // The font dialog, created for this opening and released when it closes;
    // its OK sets `font`, the program's reader font.
    void showFontDialog(core::ReaderFont &font);
    // The About box, created for this opening and released when it closes.
    void showAbout();

    // The three search dialogs, each created (and opened) at its first use.
    dialogs::SearchDialog *dialog(core::DialogKind kind);
    dialogs::SearchDialog *existingDialog(core::DialogKind kind) const;
    // Shows a dialog modally (re-entrant) and returns when it is hidden.
    void showDialog(core::DialogKind kind);
    // The search buttons: the dialog of search_form, the advanced one while none is chosen.
    void showSearchForm();
    // "بحث" of the advanced-search window and the viewer: the dialog of
    // search_form, the fast one while none is chosen.
    void showResultSearchForm();

    // The chooser of saved result sets (the menu item and the dialogs'
    // button), modally; when no set is saved only its message shows.
    void showSavedResults(QWidget *parent);
    // A loaded set: the viewer is replaced by a new one showing its rows,
    // panel 5 shown and panel 3 giving the count. Returns the new viewer,
    // or nullptr when it was closed again while it opened.
    search::Sfile *showSavedSet(std::vector<core::ResultRow> rows);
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

    // The searches the dialogs start; each returns when its run has ended.
    void runSearch(const core::SearchRequest &request);
    void runAdvancedSearch(const core::AdvancedCriteria &criteria);
    // The fast dialog hands a too short text to the advanced search.
    void handOver(dialogs::SearchDialog *from, const dialogs::AdvancedControls &controls);

private:
    reader::Form1 *newReader();
    void connectResultWindow(search::ResultWindow *w);
    search::FastWindow *newFast();
    search::Form4 *newForm4();
    dialogs::SearchDialog *newDialog(core::DialogKind kind);
    QPointer<dialogs::SearchDialog> &slot(core::DialogKind kind);
    bool printRows(const std::function<bool(core::PrintWork &)> &fill, QWidget *parent);

    core::Library &m_library;
    shared::Frame &m_frame;
    QPointer<QWidget> m_mainWindow;
    MenuOptions m_options;
    QPointer<dialogs::SearchDialog> m_advanced;
    QPointer<dialogs::SearchDialog> m_fast;
    QPointer<dialogs::SearchDialog> m_near;
    QPointer<dialogs::MAGAL> m_scopeEditor;
    // Released dialogs still waiting for their handlers to unwind.
    QList<QPointer<dialogs::SearchDialog>> m_released;
};

} // namespace frame
