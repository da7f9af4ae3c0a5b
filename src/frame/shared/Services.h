#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class QTextEdit;
class QWidget;

namespace shared {

// What the frame reads from a reader window: the collection of texts and the
// popup copy. The reader window implements it.
class ReaderText
{
public:
    virtual ~ReaderText() = default;
    virtual QString shownText() const = 0;     // the text of box `hadith` as shown
    virtual QString selectedText() const = 0;  // the selection in box `hadith`
    virtual QString refText() const = 0;       // box `ref`: the book's short name
    virtual QString partCaption() const = 0;   // label `part`
    virtual QString pagCaption() const = 0;    // label `pag`
};

// The windows that the shared services and the main menu hand over to
// register themselves here, so that no window needs to know another's
// library. A hook that is not registered refuses: the service does nothing
// and the menu item that needs it is shown disabled.
struct Services
{
    // The reader: a new reader window (already shown in the frame), then its
    // opening at a book (Child_selectbook) or at a record (After_search).
    std::function<QWidget *()> newReader;
    std::function<void(QWidget *reader, const QString &table, const QString &shortName)> childSelectbook;
    std::function<void(QWidget *reader, const QString &table, const QString &ref, const QVariant &id)> afterSearch;

    // The word-index engine window and its automatic takhrij (returns when the run has ended).
    std::function<QWidget *()> newFast;
    std::function<void(QWidget *fast, const QString &text)> electronicTakh;

    // The book card: created when missing, goto_book, shown modally.
    std::function<void(const QString &table)> showBookCard;

    // Modal windows opened from the main menu.
    std::function<void()> showComments;     // Taleek
    std::function<void()> showSavedResults; // tablee
    std::function<void()> showFontDialog;   // Form5
    std::function<void()> showAbout;        // frmAbout
    // Hides the advanced dialog, creating it hidden when missing.
    std::function<void()> hideAdvanced;
};

Services &services();

// Puts the box's selection on the clipboard, or all its text when nothing is
// selected (the caret then stands after the first character).
void copy_text(QTextEdit *box);

// Starts the automatic takhrij of text in a new engine window, kept in gFast.
// Text of blanks only is refused with a message. Returns whether a run started.
bool start_takh(const QString &text, QWidget *parent = nullptr);

// Opens record id of book table in a new reader, kept in gReader. An empty
// table, or an id that is empty, 0 or not a whole number, is refused with a
// message. Returns whether a reader was opened.
bool open_reader(const QVariant &id, const QString &table, const QString &ref, QWidget *parent = nullptr);

// Shows the book card of table; "quran" gets a fixed note, an empty name nothing.
void show_book_card(const QString &table, QWidget *parent = nullptr);

// A new reader at a book (the book menus and the comments list), kept in gReader.
// Returns the reader, or nullptr while no reader is registered.
QWidget *selectbook(const QString &table, const QString &shortName);

} // namespace shared
