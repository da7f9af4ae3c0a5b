#pragma once

#include "core/comments/CommentEditor.h"
#include "core/comments/Comments.h"
#include "ui/DesignLayout.h"

#include <QDialog>

#include <memory>

class QPushButton;
class QTextEdit;

namespace core::books {
class Library;
}
namespace ui {
class Frame;
}

namespace reader {

// The comment editor `comm`: one text box for the comment of the record a
// reader shows. Created for one opening and released when it closes, so
// every opening starts with no edit key. Save adds, changes or deletes the
// comment by the rules of core::comments::CommentEditor and closes; Cancel and the
// window frame write nothing.
class comm final : public QDialog
{
    Q_OBJECT

public:
    // The Load: fitted, centred, the Arabic keyboard, no edit key. The
    // comments database must be open.
    comm(core::books::Library &library, ui::Frame &frame, QWidget *parent = nullptr);
    ~comm() override;

    // The opening for the record `id` of book `table`; a record whose marker
    // shows a comment opens with that comment.
    void open(qint32 id, const QString &table, bool marked);

    // "حفــظ": the write, then the editor closes without a message. A
    // failed write and a record found with a comment already are told, and
    // the editor stays open with the typed text.
    void save();

    const core::comments::CommentEditor &editor() const { return m_editor; }

    QTextEdit *nass = nullptr;
    QPushButton *Command1 = nullptr; // "حفــظ"
    QPushButton *Command2 = nullptr; // "إلغـــاء"
    QWidget *Dbback = nullptr;

Q_SIGNALS:
    // Save found the record's marker out of date: the reader shows it again.
    void markerStale();

private:
    void build();

    ui::Frame &m_frame;
    core::comments::CommentStore m_store;
    core::comments::CommentEditor m_editor;
    ui::DesignLayout m_layout{this};
};

} // namespace reader
