#pragma once

#include "core/comments/Comments.h"
#include "ui/DesignLayout.h"

#include <QDialog>

#include <memory>
#include <optional>

class QPushButton;
class QTableView;
class QTextEdit;

namespace db {
class Error;
}
namespace core::books {
class Library;
}
namespace ui {
class Frame;
}

namespace reader {

class CommentsGrid;

// The comments list `Taleek`: every comment of the library, one grid row
// each with its book's reference; a chosen comment shows its record and can
// be changed, deleted or opened in a new reader. It never adds a comment.
// Created for one opening and released when it closes.
class Taleek final : public QDialog
{
    Q_OBJECT

public:
    Taleek(core::books::Library &library, ui::Frame &frame, QWidget *parent = nullptr);
    ~Taleek() override;

    // The Load. False, after the no-comment message, when there is nothing
    // to list: the window is then not shown. Throws db::Error when the
    // comments cannot be read.
    bool Load();
    void NO_COMM();
    void setflex();
    void FIll_flex();

    // A click on grid row `gridRow`: 0 the titles, 1 the spacer, comments from 2.
    void chooseRow(int gridRow);
    // "عرض كامل", "حذف", "حفظ".
    void showFull();
    void deleteComment();
    void saveComment();

    // The grid as the old one was read: Rows and TextMatrix, the comment as stored.
    int rows() const;
    QString cell(int gridRow, int column) const;
    static constexpr int FirstCommentRow = 2;

    QTableView *Flexg = nullptr;
    QTextEdit *hadith1 = nullptr;    // the commented record
    QTextEdit *hadith3 = nullptr;    // the heading of the comment pane
    QTextEdit *hadith2 = nullptr;    // the comment
    QPushButton *Command1 = nullptr; // "عرض كامل"
    QPushButton *Command2 = nullptr; // "حذف"
    QPushButton *Command3 = nullptr; // "حفظ"
    QPushButton *Command4 = nullptr; // "خروج"
    QWidget *Dbback = nullptr;

    // The comment chosen last; an empty sel_table means none. They outlive a
    // delete, so that "عرض كامل" still opens the record.
    QString sel_comment;
    QString sel_ref;
    QString sel_table;
    qint64 sel_idcom = 0;

Q_SIGNALS:
    // "عرض كامل" with a comment chosen: its record in a new reader. The
    // opener closes the list when the reader opened.
    void readerRequested(const QString &table, const QString &ref, qint64 id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    core::comments::CommentStore &store();
    void markRow(int row);
    void selectComment(const QString &table, qint64 id);
    void reportWriteError(const QString &what, const db::Error &e);

    core::books::Library &m_library;
    ui::Frame &m_frame;
    std::optional<core::comments::CommentStore> m_store;
    CommentsGrid *m_grid = nullptr;
    ui::DesignLayout m_layout{this};
    bool m_filling = false;      // the grid is being rebuilt or reselected by the window itself
    bool m_shownByPress = false; // the mouse press under way chose a row and showed it
};

} // namespace reader
