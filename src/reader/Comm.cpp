/*
 * Builds the comment editor dialog, lays out its text box and two buttons in design units, and
 * passes text between the box and core::comments::CommentEditor. Construction needs the library's
 * comments database open. open fills the box from the editor; save hands the box's text back, then
 * closes the dialog, reports a failure, or emits markerStale and stays open.
 */
#include "reader/Comm.h"

#include "core/books/Library.h"
#include "db/Database.h"
#include "db/Error.h"
#include "desktop/Services.h"
#include "platform/ProgramFolder.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/Prompts.h"
#include "ui/RightToLeft.h"
#include "ui/ScreenFitting.h"

#include <QPushButton>
#include <QTextEdit>

namespace reader {

namespace {

constexpr double kWidth = 6300;
constexpr double kHeight = 3300;

db::Database &commentsDatabase(core::books::Library &library)
{
    // Throwing here ends construction before m_editor or any child widget exists, since m_store is
    // bound to the returned reference.
    if (!library.db_comm)
        throw db::Error(db::ErrorCode::EngineError, QStringLiteral("The comments database is not open."));
    return *library.db_comm;
}

} // namespace

comm::comm(core::books::Library &library, ui::Frame &frame, QWidget *parent)
    : QDialog(parent), m_frame(frame), m_store(commentsDatabase(library)), m_editor(m_store)
{
    // The editor has no caption text; an empty title would let the window
    // manager show the program's name instead.
    ui::setUpDialog(this, QStringLiteral("comm"), QStringLiteral(" "));
    build();

    ui::fit_screen(this, 0, m_frame.no_rescale());
    m_layout.apply();
    const ui::DesignRect &w = m_layout.windowRect();
    // After the first apply, Dbback is widened to 1.5 times the window's design size (for 6300 by
    // 3300 that is 9450 by 4950), then the rects are applied again.
    m_layout.control(QStringLiteral("Dbback"))->rect = {0, 0, w.width * 1.5, w.height * 1.5};
    m_layout.apply(false);
    ui::placeModal(this);
    desktop::activateKeyboardLayout(QStringLiteral("00000401"));
    m_editor.reset();
}

comm::~comm() = default;

void comm::build()
{
    m_layout.setWindow({0, 0, kWidth, kHeight});

    Dbback = new QWidget(this);
    Dbback->setObjectName(QStringLiteral("Dbback"));
    Dbback->setAutoFillBackground(true);
    Dbback->setBackgroundRole(QPalette::Window);
    m_layout.add(QStringLiteral("Dbback"), Dbback, {0, 0, kWidth, kHeight});

    nass = new QTextEdit(this);
    nass->setObjectName(QStringLiteral("nass"));
    // The box takes plain text only, and Tab moves focus instead of inserting a tab character.
    nass->setAcceptRichText(false);
    nass->setTabChangesFocus(true);
    ui::rightToLeftField(nass);
    m_layout.add(QStringLiteral("nass"), nass, {120, 120, kWidth - 240, 2340});

    const auto button = [this](const QString &name, const QString &caption, double left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        // With auto-default off, no button becomes the dialog's default when it gains focus.
        b->setAutoDefault(false);
        m_layout.add(name, b, {left, 2600, 1800, 450});
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), QStringLiteral("حفــظ"), 3300);
    Command2 = button(QStringLiteral("Command2"), QStringLiteral("إلغـــاء"), 1200);
    connect(Command1, &QPushButton::clicked, this, &comm::save);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void comm::open(qint32 id, const QString &table, bool marked)
{
    nass->setPlainText(m_editor.open(id, table, marked));
    // The caret goes to the end of any loaded comment, so typing continues it.
    nass->moveCursor(QTextCursor::End);
    nass->setFocus();
}

void comm::save()
{
    // saved starts as Nothing; a db::Error returns before it is compared, without accept.
    core::comments::CommentEditor::Saved saved = core::comments::CommentEditor::Saved::Nothing;
    try {
        saved = m_editor.save(nass->toPlainText());
    } catch (const db::Error &e) {
        ui::showFailure(this, core::host::failureOf(QStringLiteral("لم يحفظ التعليق"),
                                                    platform::programFile(QStringLiteral("comm.mdb")), e));
        return;
    }
    // Only AlreadyCommented keeps the dialog open, after asking the reader to redraw the marker;
    // every other result closes it.
    if (saved == core::comments::CommentEditor::Saved::AlreadyCommented) {
        Q_EMIT markerStale();
        ui::info(this,
                 QStringLiteral("لهذا النص تعليق محفوظ من قبل ، ولا يكون للنص الواحد إلا تعليق واحد . "
                                "أغلق هذه الشاشة ثم اضغط زر تعليق لتعديل التعليق المحفوظ"),
                 QStringLiteral("تعليق موجود"), ui::Icon::Information);
        return;
    }
    accept();
}

} // namespace reader
