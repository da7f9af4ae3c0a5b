/*
 * Opens the comments list and the comment editor for the frame. Each is owned by a unique_ptr for
 * as long as it is shown modally and is destroyed when that returns. A db::Error is reported
 * against the program folder's comm.mdb; any other exception is shown with its own message.
 */
#include "frame/CommentWindows.h"

#include "core/books/Library.h"
#include "db/Error.h"
#include "platform/ProgramFolder.h"
#include "reader/Comm.h"
#include "reader/Form1.h"
#include "reader/Taleek.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/Prompts.h"

#include <exception>
#include <memory>

namespace frame {

namespace {

QString commentsFile()
{
    return platform::programFile(QStringLiteral("comm.mdb"));
}

} // namespace

CommentWindows::CommentWindows(core::books::Library &library, ui::Frame &frame, OpenRecord openRecord)
    : m_library(library), m_frame(frame), m_openRecord(std::move(openRecord))
{
}

void CommentWindows::showComments(QWidget *parent)
{
    try {
        auto list = std::make_unique<reader::Taleek>(m_library, m_frame);
        if (list->Load()) {
            reader::Taleek *l = list.get();
            // The list is the connection's context, so the handler goes with it. m_openRecord may
            // be empty, and the list closes only when the callback reports that a record opened.
            QObject::connect(l, &reader::Taleek::readerRequested, l,
                             [this, l](const QString &table, const QString &ref, qint64 id) {
                                 if (m_openRecord && m_openRecord(table, ref, id))
                                     l->close();
                             });
            ui::showModal(l);
        }
    } catch (const db::Error &e) {
        ui::showFailure(parent,
                        core::host::failureOf(QStringLiteral("تعذرت قراءة التعليقات"), commentsFile(), e));
    } catch (const std::exception &e) {
        ui::showError(parent, e);
    }
    // A marker that cannot be read again stays as it was, quietly.
    if (auto *r = qobject_cast<reader::Form1 *>(m_frame.activeDocument()))
        ui::quietly([r] { r->Check_comm(); });
}

void CommentWindows::editComment(reader::Form1 *form, qint32 id, const QString &table, bool marked)
{
    try {
        auto editor = std::make_unique<reader::comm>(m_library, m_frame);
        // Opened before the signal is connected; a throw here shows its message, and the editor is
        // never shown.
        editor->open(id, table, marked);
        if (form)
            QObject::connect(editor.get(), &reader::comm::markerStale, form, &reader::Form1::Check_comm);
        ui::showModal(editor.get());
    } catch (const db::Error &e) {
        ui::showFailure(form,
                        core::host::failureOf(QStringLiteral("تعذرت قراءة التعليق"), commentsFile(), e));
    } catch (const std::exception &e) {
        ui::showError(form, e);
    }
}

} // namespace frame
