#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>

class QWidget;

namespace core::books {
class Library;
}
namespace reader {
class Form1;
}
namespace ui {
class Frame;
}

namespace frame {

// The comments list and the comment editor, each created for its opening
// and released when it closes.
class CommentWindows final
{
public:
    // "عرض كامل" of the list: opens a record of a book in a new reader;
    // whether one opened (the list then closes).
    using OpenRecord = std::function<bool(const QString &table, const QString &ref, qint64 id)>;

    CommentWindows(core::books::Library &library, ui::Frame &frame, OpenRecord openRecord);

    CommentWindows(const CommentWindows &) = delete;
    CommentWindows &operator=(const CommentWindows &) = delete;

    // The comments list (the menu item "تعليقات المستخدم"); without a
    // comment only its message shows. Afterwards the active reader's
    // comment marker is shown again, since the list may have changed it.
    void showComments(QWidget *parent);
    // The comment editor for the record `id` of book `table` that the
    // reader `form` shows; `marked` when its marker shows a comment.
    void editComment(reader::Form1 *form, qint32 id, const QString &table, bool marked);

private:
    core::books::Library &m_library;
    ui::Frame &m_frame;
    OpenRecord m_openRecord;
};

} // namespace frame
