/*
 * Creates the program's document windows (readers, engine result windows, advanced-search windows
 * and the saved-results viewer) and connects each window's request signals to handlers here or to
 * the search dialogs, printing and comment helpers this class owns. Each factory records its new
 * window in a QPointer member, so the accessors return the newest window of that kind, or null
 * once it has been destroyed. Opening a book or record goes through newReader and then keptIf,
 * which discards a reader whose load reports failure. Takhrij and searches run inside ui::reported
 * with the given parent, and each entry point returns only after the window's run returns.
 */
#include "frame/Windows.h"

#include "core/books/BookCursor.h"
#include "core/books/Books.h"
#include "core/books/Library.h"
#include "core/host/SystemInfo.h"
#include "core/search/Takhrij.h"
#include "db/Convert.h"
#include "dialogs/Form3.h"
#include "dialogs/tablee.h"
#include "frame/Form5.h"
#include "frame/frmAbout.h"
#include "platform/ProgramFolder.h"
#include "reader/Form1.h"
#include "reader/Form2.h"
#include "search/FastWindow.h"
#include "search/Form4.h"
#include "search/Sfile.h"
#include "text/Blanks.h"
#include "ui/Frame.h"
#include "ui/ModalShow.h"
#include "ui/Prompts.h"
#include "ui/StatusBar.h"

#include <memory>

namespace frame {

namespace {

// An id names a record when it is a whole number other than 0.
bool isRecordId(const QVariant &id)
{
    if (id.isNull())
        return false;
    // The text is trimmed before parsing. A value that does not parse gives no number and so
    // false, as does a parsed 0.
    const auto number = db::wholeNumber(id.toString().trimmed());
    return number && *number != 0;
}

// A reader that opened nothing (a table that is no book) never shows.
reader::Form1 *keptIf(bool opened, reader::Form1 *reader)
{
    if (opened)
        return reader;
    // The reader is hidden first because deleteLater waits for the event loop. Any QPointer still
    // holding it, such as m_reader, is cleared only when the deletion actually happens.
    reader->hide();
    reader->deleteLater();
    return nullptr;
}

} // namespace

// m_printing reads m_options.quickPrint, so m_options must be declared, and thus initialised,
// before m_printing. The comments helper gets a callback to openCommentedRecord so it can open
// records without creating readers itself. m_systemInfo starts as the real launcher and can be
// replaced through setSystemInfo.
Windows::Windows(core::books::Library &library, ui::Frame &frame, QWidget *mainWindow, MenuOptions options)
    : m_library(library), m_frame(frame), m_mainWindow(mainWindow), m_options(std::move(options)),
      m_systemInfo(std::make_shared<core::host::SystemLauncher>(core::books::settingsFile())),
      m_dialogs(library, frame, mainWindow), m_printing(library, frame, m_options.quickPrint),
      m_comments(library, frame, [this](const QString &table, const QString &ref, qint64 id) {
          return openCommentedRecord(table, ref, id);
      })
{
    // The dialogs only emit requests, so every result window is created here and gets this class's
    // wiring.
    connect(&m_dialogs, &SearchDialogs::searchRequested, this, &Windows::runSearch);
    connect(&m_dialogs, &SearchDialogs::advancedSearchRequested, this, &Windows::runAdvancedSearch);
    connect(&m_dialogs, &SearchDialogs::savedResultsRequested, this, &Windows::showSavedResults);
}

Windows::~Windows() = default;

reader::Form1 *Windows::reader() const
{
    return m_reader;
}

search::FastWindow *Windows::fast() const
{
    return m_fast;
}

search::Form4 *Windows::form4() const
{
    return m_form4;
}

search::Sfile *Windows::savedViewer() const
{
    return m_savedViewer;
}

// ---- document windows ---------------------------------------------------

reader::Form1 *Windows::newReader()
{
    // Each handler captures the reader so that messages and prints use it as their parent.
    auto *r = new reader::Form1(m_library, m_frame);
    connect(r, &reader::Form1::searchRequested, &m_dialogs, &SearchDialogs::showSearchForm);
    connect(r, &reader::Form1::takhrijRequested, this,
            [this, r](const QString &text) { start_takh(text, r); });
    connect(r, &reader::Form1::bookCardRequested, this,
            [this, r](const QString &table) { show_book_card(table, r); });
    connect(r, &reader::Form1::commentRequested, this,
            [this, r](qint32 id, const QString &table, bool marked) {
                m_comments.editComment(r, id, table, marked);
            });
    connect(r, &reader::Form1::printRequested, this, [this, r](const QString &ref, const QString &shown) {
        // A reader with no book prints with a null recordset.
        m_printing.print_hadith(r->book() ? &r->book()->rs_book() : nullptr, ref, shown, r);
    });
    return r;
}

void Windows::connectResultWindow(search::ResultWindow *w)
{
    // Wiring shared by the engine, advanced and saved-results windows. Every handler passes the
    // emitting window as the parent.
    connect(w, &search::ResultWindow::bookCardRequested, this,
            [this, w](const QString &table) { show_book_card(table, w); });
    connect(w, &search::ResultWindow::readerRequested, this,
            [this, w](const QVariant &id, const QString &table, const QString &ref) {
                open_reader(id, table, ref, w);
            });
    connect(w, &search::ResultWindow::takhrijRequested, this,
            [this, w](const QString &text) { start_takh(text, w); });
    connect(w, &search::ResultWindow::printShownRequested, this,
            [this, w](const QString &ref, const QString &shown) {
                m_printing.print_hadith(w->shownRecordset(), ref, shown, w);
            });
    connect(w, &search::ResultWindow::printAllRequested, this,
            [this, w](const std::vector<core::printing::PrintListed> &listed) {
                m_printing.print_hadith(listed, w);
            });
}

search::FastWindow *Windows::newFast()
{
    auto *w = new search::FastWindow(m_library, m_frame);
    connectResultWindow(w);
    connect(w, &search::FastWindow::takhrijLevelsEnabled, this, [this](bool enabled) {
        // The menu switch is optional; with an empty function the signal does nothing.
        if (m_options.enable_takh_menus)
            m_options.enable_takh_menus(enabled);
    });
    connect(w, &search::FastWindow::dialogsHideRequested, this,
            [this] { ui::quietly([this] { m_dialogs.hideFastAndNear(); }); });
    connect(w, &search::FastWindow::dialogRequested, &m_dialogs, &SearchDialogs::showDialog);
    // A new search from the window: the dialog that started its run.
    connect(w, &search::ResultWindow::searchRequested, this,
            [this, w] { m_dialogs.showDialog(w->caller_form()); });
    // Stored only after wiring, so fast() names the newest window. An earlier one stays open but
    // is no longer tracked.
    m_fast = w;
    return w;
}

search::Form4 *Windows::newForm4()
{
    auto *w = new search::Form4(m_library, m_frame);
    connectResultWindow(w);
    connect(w, &search::Form4::listed, this, [this] {
        m_dialogs.hideAdvanced();
        // qobject_cast yields null when no advanced dialog exists or it is of another type, and
        // then only the hiding happens.
        if (auto *advanced =
                qobject_cast<dialogs::Form3 *>(m_dialogs.existingDialog(core::search::DialogKind::Advanced)))
            advanced->clearTexts();
    });
    connect(w, &search::Form4::dialogRequested, &m_dialogs, &SearchDialogs::showDialog);
    connect(w, &search::ResultWindow::searchRequested, &m_dialogs, &SearchDialogs::showResultSearchForm);
    // Closing any advanced-search window forgets the last one, as the old program did.
    connect(w, &search::ResultWindow::closed, this, [this] { m_form4 = nullptr; });
    // Stored last, like the engine window. The closed handler clears the member even when a newer
    // window has replaced this one.
    m_form4 = w;
    return w;
}

search::Sfile *Windows::showSavedSet(std::vector<core::search::ResultRow> rows)
{
    // The old viewer is hidden and taken out at once; it is deleted when
    // none of its handlers is on the stack (this load may run under its own
    // search button).
    if (m_savedViewer)
        m_savedViewer->closeWindow();
    // Cleared before the new viewer exists, so a closed signal from the old viewer finds nothing
    // of its own to reset.
    m_savedViewer = nullptr;
    // The count is taken now because rows is moved into fill below.
    const qsizetype count = static_cast<qsizetype>(rows.size());
    auto *v = new search::Sfile(m_library, m_frame);
    connectResultWindow(v);
    connect(v, &search::ResultWindow::searchRequested, &m_dialogs, &SearchDialogs::showResultSearchForm);
    connect(v, &search::ResultWindow::closed, this, [this, v] {
        // Clears the member only if it still names this viewer, so an old viewer closing late
        // cannot forget a newer one.
        if (m_savedViewer == v)
            m_savedViewer = nullptr;
    });
    m_savedViewer = v;
    {
        // The Busy guard covers both the opening and the fill and ends before the status-bar
        // panels change.
        search::ResultWindow::Busy busy(*v);
        v->openViewer();
        // Closed, or replaced by another set, while its opening let events run.
        if (v->isClosed())
            return nullptr;
        v->fill(std::move(rows));
    }
    // Reached only when the viewer survived its opening. For 12 rows, panel 3 reads the label
    // followed by 12.
    m_frame.sbr().setPanelVisible(5, true);
    m_frame.setPanel(3, QStringLiteral("النتائج المحفوظة = ") + QString::number(count));
    return v;
}

void Windows::showSavedResults(QWidget *parent)
{
    ui::reported(parent, [&] {
        // Created for each opening, so the list is read afresh.
        auto chooser =
            std::make_unique<dialogs::tablee>(m_frame, platform::programFile(QStringLiteral("result.mdb")),
                                              core::books::secret(QStringLiteral("result")));
        // The loaded rows are copied into showSavedSet, which takes them by value. The chooser is
        // freed when the lambda returns after the modal run.
        connect(chooser.get(), &dialogs::tablee::setLoaded, this,
                [this](const std::vector<core::search::ResultRow> &rows) { showSavedSet(rows); });
        // When Load fails, the modal is never shown.
        if (chooser->Load())
            ui::showModal(chooser.get());
    });
}

reader::Form1 *Windows::selectbook(const QString &table, const QString &shortName)
{
    reader::Form1 *r = newReader();
    // m_reader is set before loading, so after a failed load reader() still returns the discarded
    // reader until its deferred deletion clears it.
    m_reader = r;
    return keptIf(r->Child_selectbook(table, shortName), r);
}

bool Windows::open_reader(const QVariant &id, const QString &table, const QString &ref, QWidget *parent)
{
    // Both checks run before any window is created, so a refused request leaves reader()
    // unchanged.
    if (table.isEmpty() || !isRecordId(id)) {
        ui::info(parent, QStringLiteral("لا يوجد هناك نص معروض ، اضغط مرتين على أحد نتائج البحث "),
                 QStringLiteral("لا يوجد نص معروض"), ui::Icon::Information);
        return false;
    }
    reader::Form1 *r = newReader();
    m_reader = r;
    return keptIf(r->After_search(table, ref, id), r) != nullptr;
}

bool Windows::start_takh(const QString &text, QWidget *parent)
{
    // A selection of line breaks and blanks only is as empty as one of blanks.
    if (text::trimBlanks(core::search::lineBreaksAsBlanks(text)).isEmpty()) {
        ui::info(parent,
                 QStringLiteral("الرجاء تحديد الحديث المراد البحث عن تخريجه آليا ، وذلك بواسطة الفأرة ، ثم "
                                "اضغط زر تخريج آلي"),
                 QStringLiteral("لا يمكن الاستمرار"), ui::Icon::Information);
        return false;
    }
    const std::optional<qint16> level =
        m_options.get_takh_level ? m_options.get_takh_level() : std::optional<qint16>();
    if (!level) {
        // The run needs a level; the settings file may name none.
        ui::info(parent, QStringLiteral("اختر نسبة التخريج الآلي من قائمة خدمات البرنامج أولا"),
                 QStringLiteral("لا يمكن الاستمرار"), ui::Icon::Information);
        return false;
    }
    // The text goes as selected, not trimmed. A failure of the run is told;
    // only the hiding of the dialogs as its window opens is quiet.
    ui::reported(parent, [&] { newFast()->Electronic_takh(text, *level); });
    return true;
}

void Windows::show_book_card(const QString &table, QWidget *parent)
{
    // The Quran check comes before the empty-name check, so "quran" always gets its note and never
    // a card.
    if (core::books::isQuran(table)) {
        ui::info(parent,
                 QStringLiteral("القرآن الكريم كتاب الله تعالى ، الذي أنزله على نبيه صلى الله عليه وسلم"),
                 QStringLiteral("القرآن الكريم"), ui::Icon::None);
        return;
    }
    if (table.isEmpty())
        return;
    ui::reported(parent, [&] {
        // Created for each opening: fitted, centred and at the first book again.
        auto card = std::make_unique<reader::Form2>(m_library, m_frame);
        // The card is moved to the book before it is shown modally and is destroyed when the modal
        // run ends.
        card->goto_book(table);
        ui::showModal(card.get());
    });
}

void Windows::showFontDialog(core::layout::ReaderFont &font)
{
    // Form5 gets the font by reference, so its OK changes the caller's font directly. The dialog
    // is freed after the modal returns.
    auto dialog = std::make_unique<Form5>(m_frame, font, core::books::settingsFile());
    ui::showModal(dialog.get());
}

void Windows::showAbout()
{
    // Kept alive by the window for as long as the box may start the tool.
    const std::shared_ptr<core::host::SystemInfoLauncher> launcher = m_systemInfo;
    auto box = std::make_unique<frmAbout>(m_frame, *launcher, m_mainWindow);
    ui::showModal(box.get());
}

bool Windows::openCommentedRecord(const QString &table, const QString &ref, qint64 id)
{
    reader::Form1 *r = newReader();
    m_reader = r;
    // The id is wrapped in a QVariant so the same After_search path as open_reader is used.
    return keptIf(r->After_search(table, ref, QVariant(id)), r) != nullptr;
}

// ---- searches -------------------------------------------------------------

void Windows::runSearch(const core::search::SearchRequest &request)
{
    // Requests come from dialogs, so failures are reported over the main window.
    ui::reported(m_mainWindow, [&] { newFast()->runSearch(request); });
}

void Windows::runAdvancedSearch(const core::search::AdvancedCriteria &criteria)
{
    // The advanced window is created and then opened and searched in one step, all inside the
    // reported scope.
    ui::reported(m_mainWindow, [&] { newForm4()->openAndSearch(criteria); });
}

} // namespace frame
