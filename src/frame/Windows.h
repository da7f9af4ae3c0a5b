#pragma once

#include "core/search/ResultRow.h"
#include "core/search/SearchTypes.h"
#include "frame/CommentWindows.h"
#include "frame/Printing.h"
#include "frame/SearchDialogs.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace core::books {
class Library;
}
namespace core::host {
class SystemInfoLauncher;
}
namespace core::layout {
struct ReaderFont;
}
namespace reader {
class Form1;
}
namespace search {
class FastWindow;
class Form4;
class ResultWindow;
class Sfile;
} // namespace search
namespace ui {
class Frame;
}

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

// The one place that creates the document windows, with their real types and
// what they need; it keeps the last window of each kind and wires each
// window's requests to the hand-offs beside it: the search dialogs, the
// printing and the comment windows.
class Windows final : public QObject
{
    Q_OBJECT

public:
    Windows(core::books::Library &library, ui::Frame &frame, QWidget *mainWindow, MenuOptions options = {});
    ~Windows() override;

    // The last created reader, engine window and advanced-search window; never dangle.
    reader::Form1 *reader() const;
    search::FastWindow *fast() const;
    search::Form4 *form4() const;
    // The saved-results viewer, while it is open; there is never more than one.
    search::Sfile *savedViewer() const;

    SearchDialogs &searchDialogs() { return m_dialogs; }
    Printing &printing() { return m_printing; }
    CommentWindows &comments() { return m_comments; }

    // What the About box starts: the system's tool unless a test says otherwise.
    void setSystemInfo(std::shared_ptr<core::host::SystemInfoLauncher> launcher)
    {
        m_systemInfo = std::move(launcher);
    }

    // A new reader at a book (the book menus and the comments list), kept in
    // reader(); nullptr when the table is no book of the library.
    reader::Form1 *selectbook(const QString &table, const QString &shortName);
    // Opens record id of book table in a new reader, kept in reader(). An
    // empty table, or an id that is empty, 0 or not a whole number, is refused
    // with a message. Returns whether a reader was opened.
    bool open_reader(const QVariant &id, const QString &table, const QString &ref, QWidget *parent);
    // "عرض كامل" of the comments list: the record in a new reader, kept in
    // reader(). A table that is no book gets a message and no reader.
    bool openCommentedRecord(const QString &table, const QString &ref, qint64 id);
    // The automatic takhrij of a selected text in a new engine window, kept
    // in fast(): text of blanks only, or no level chosen, is refused with a
    // message before any window opens. Returns when the run has ended;
    // whether a run started.
    bool start_takh(const QString &text, QWidget *parent);
    // The book card; "quran" gets a fixed note, an empty name nothing.
    void show_book_card(const QString &table, QWidget *parent);

    // The font dialog, created for this opening and released when it closes;
    // its OK sets `font`, the program's reader font.
    void showFontDialog(core::layout::ReaderFont &font);
    // The About box, created for this opening and released when it closes.
    void showAbout();

    // The chooser of saved result sets (the menu item and the dialogs'
    // button), modally; when no set is saved only its message shows.
    void showSavedResults(QWidget *parent);
    // A loaded set: the viewer is replaced by a new one showing its rows,
    // panel 5 shown and panel 3 giving the count. Returns the new viewer,
    // or nullptr when it was closed again while it opened.
    search::Sfile *showSavedSet(std::vector<core::search::ResultRow> rows);

    // The searches the dialogs start; each returns when its run has ended.
    void runSearch(const core::search::SearchRequest &request);
    void runAdvancedSearch(const core::search::AdvancedCriteria &criteria);

private:
    reader::Form1 *newReader();
    void connectResultWindow(search::ResultWindow *w);
    search::FastWindow *newFast();
    search::Form4 *newForm4();

    core::books::Library &m_library;
    ui::Frame &m_frame;
    QPointer<QWidget> m_mainWindow;
    MenuOptions m_options;
    std::shared_ptr<core::host::SystemInfoLauncher> m_systemInfo;
    SearchDialogs m_dialogs;
    Printing m_printing;
    CommentWindows m_comments;
    QPointer<reader::Form1> m_reader;
    QPointer<search::FastWindow> m_fast;
    QPointer<search::Form4> m_form4;
    QPointer<search::Sfile> m_savedViewer;
};

} // namespace frame
