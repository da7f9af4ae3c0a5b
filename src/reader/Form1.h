#pragma once

#include "core/layout/ReaderFont.h"
#include "reader/ReaderUi.h"
#include "text/Markup.h"
#include "ui/DesignLayout.h"
#include "ui/Frame.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <memory>

class QMdiSubWindow;
class QToolBar;

namespace core::books {
class BookCursor;
class Library;
} // namespace core::books

namespace reader {

// The reader: one book, bound for the window's life, shown record by record.
// The work is done by BookCursor (moves), SectionIndex (lists) and
// RecordDisplay (what to show); the window wires them to its controls.
class Form1 final : public QWidget, public ui::DocumentWindow, public ui::ReaderText
{
    Q_OBJECT

public:
    Form1(core::books::Library &library, ui::Frame &frame, QWidget *parent = nullptr);
    ~Form1() override;

    // Opening, once, before anything else: at the book's first record, or at
    // the record with `id` (the first record when none has it). A table that
    // is not a book of the library is refused with a message and the window
    // opens nothing; the caller then discards it.
    bool SetKbLayout(const QString &layoutId);
    bool Child_selectbook(const QString &table, const QString &ref);
    bool After_search(const QString &table, const QString &ref, const QVariant &id);
    void Check_comm();
    void Panels_caption();
    void view_data();
    void GO_PART_PAGE();
    void Expand_hadith();

    // What the window does when it becomes the active document window.
    void activate() override;

    QString book_table;
    core::books::BookCursor *book() const { return m_book.get(); }

    // ui::ReaderText
    QString shownText() const override;
    QString selectedText() const override;
    QString refText() const override;
    QString partCaption() const override;
    QString pagCaption() const override;

    // The colour of the comment marker: 255 while the record has a comment, else 0.
    int talColour() const { return m_talColour; }
    // The toolbar buttons.
    const ReaderActions &actions() const { return m_ui.actions; }

    QSize sizeHint() const override;

    using Controls = ReaderUi;
    const Controls &ui() const { return m_ui; }

Q_SIGNALS:
    // The search button: the dialog of the search buttons.
    void searchRequested();
    // The takhrij button, with the selected text.
    void takhrijRequested(const QString &text);
    // The book-card button, with the book table.
    void bookCardRequested(const QString &table);
    // The comment marker: the editor for the shown record; `marked` when
    // the marker shows a comment. The marker is tested again on return.
    void commentRequested(qint32 id, const QString &table, bool marked);
    // The print button, with the book's short name and the shown text; the
    // record is the current one of book()->rs_book().
    void printRequested(const QString &ref, const QString &shownText);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void build();
    bool open(const QString &table, const QString &ref);
    void load();
    void connectCommands();
    void browse(void (core::books::BookCursor::*step)());
    void ketab_combo_Click();
    void goToSection();
    bool go2_KeyPress(int key);
    bool Hadith_search_KeyPress(int key);
    void go2_GotFocus();
    void partee_GotFocus();
    void pagee_GotFocus();
    void closeReader();
    void Tal_Click();

    core::books::Library &m_library;
    ui::Frame &m_frame;
    const core::layout::ReaderFont m_font; // the font it was created with
    ui::DesignLayout m_layout{this};
    Controls m_ui;
    std::unique_ptr<core::books::BookCursor> m_book;
    text::RichText m_shown; // the text pane as last built
    int m_talColour = 0;
    bool m_listsOff = false; // set once for a book without section lists
    bool m_loaded = false;
    QPointer<QMdiSubWindow> m_sub;
};

} // namespace reader
