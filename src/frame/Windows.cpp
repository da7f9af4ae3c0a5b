#include "frame/Windows.h"

#include "core/BookCursor.h"
#include "core/Books.h"
#include "core/Library.h"
#include "core/SystemInfo.h"
#include "core/dialogs/HandOver.h"
#include "core/search/Takhrij.h"
#include "db/Convert.h"
#include "db/Error.h"
#include "dialogs/Form3.h"
#include "dialogs/Form6.h"
#include "dialogs/Form7.h"
#include "dialogs/MAGAL.h"
#include "dialogs/tablee.h"
#include "frame/Form5.h"
#include "frame/Form8.h"
#include "frame/frmAbout.h"
#include "frame/shared/Frame.h"
#include "frame/shared/ModalShow.h"
#include "frame/shared/Prompts.h"
#include "frame/shared/Report.h"
#include "frame/shared/StatusBar.h"
#include "platform/ProgramFolder.h"
#include "reader/Comm.h"
#include "reader/Form1.h"
#include "reader/Form2.h"
#include "reader/Taleek.h"
#include "search/FastWindow.h"
#include "search/Form4.h"
#include "search/Sfile.h"
#include "text/Blanks.h"

#include <exception>
#include <memory>

namespace frame {

namespace {

// An id names a record when it is a whole number other than 0.
bool isRecordId(const QVariant &id)
{
    if (id.isNull())
        return false;
    const auto number = db::wholeNumber(id.toString().trimmed());
    return number && *number != 0;
}

// A reader that opened nothing (a table that is no book) never shows.
reader::Form1 *keptIf(bool opened, reader::Form1 *reader)
{
    if (opened)
        return reader;
    reader->hide();
    reader->deleteLater();
    return nullptr;
}

QString commentsFile()
{
    return platform::programFile(QStringLiteral("comm.mdb"));
}

} // namespace

Windows::Windows(core::Library &library, shared::Frame &frame, QWidget *mainWindow, MenuOptions options)
    : printTarget(std::make_shared<shared::SystemPrinter>()),
      systemInfo(std::make_shared<core::SystemLauncher>(core::settingsFile())), m_library(library),
      m_frame(frame), m_mainWindow(mainWindow), m_options(std::move(options))
{
}

Windows::~Windows()
{
    destroyDialogs();
}

// ---- document windows ---------------------------------------------------

reader::Form1 *Windows::newReader()
{
    auto *r = new reader::Form1(m_library, m_frame);
    connect(r, &reader::Form1::searchRequested, this, &Windows::showSearchForm);
    connect(r, &reader::Form1::takhrijRequested, this,
            [this, r](const QString &text) { start_takh(text, r); });
    connect(r, &reader::Form1::bookCardRequested, this,
            [this, r](const QString &table) { show_book_card(table, r); });
    connect(r, &reader::Form1::commentRequested, this,
            [this, r](qint32 id, const QString &table, bool marked) { editComment(r, id, table, marked); });
    connect(r, &reader::Form1::printRequested, this, [this, r](const QString &ref, const QString &shown) {
        print_hadith(r->book() ? &r->book()->rs_book() : nullptr, ref, shown, r);
    });
    return r;
}

void Windows::connectResultWindow(search::ResultWindow *w)
{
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
                print_hadith(w->shownRecordset(), ref, shown, w);
            });
    connect(w, &search::ResultWindow::printAllRequested, this,
            [this, w](const std::vector<core::PrintListed> &listed) { print_hadith(listed, w); });
}

search::FastWindow *Windows::newFast()
{
    auto *w = new search::FastWindow(m_library, m_frame);
    connectResultWindow(w);
    connect(w, &search::FastWindow::takhrijLevelsEnabled, this, [this](bool enabled) {
        if (m_options.enable_takh_menus)
            m_options.enable_takh_menus(enabled);
    });
    connect(w, &search::FastWindow::dialogsHideRequested, this,
            [this] { shared::quietly([this] { hideFastAndNear(); }); });
    connect(w, &search::FastWindow::dialogRequested, this, &Windows::showDialog);
    // A new search from the window: the dialog that started its run.
    connect(w, &search::ResultWindow::searchRequested, this, [this, w] { showDialog(w->caller_form()); });
    gFast = w;
    return w;
}

search::Form4 *Windows::newForm4()
{
    auto *w = new search::Form4(m_library, m_frame);
    connectResultWindow(w);
    connect(w, &search::Form4::listed, this, [this] {
        hideAdvanced();
        if (auto *advanced = qobject_cast<dialogs::Form3 *>(existingDialog(core::DialogKind::Advanced)))
            advanced->clearTexts();
    });
    connect(w, &search::Form4::dialogRequested, this, &Windows::showDialog);
    connect(w, &search::ResultWindow::searchRequested, this, &Windows::showResultSearchForm);
    // Closing any advanced-search window forgets the last one, as the old program did.
    connect(w, &search::ResultWindow::closed, this, [this] { gForm4 = nullptr; });
    gForm4 = w;
    return w;
}

search::Sfile *Windows::showSavedSet(std::vector<core::ResultRow> rows)
{
    // The old viewer is hidden and taken out at once; it is deleted when
    // none of its handlers is on the stack (this load may run under its own
    // search button).
    if (gSfile)
        gSfile->closeWindow();
    gSfile = nullptr;
    const qsizetype count = static_cast<qsizetype>(rows.size());
    auto *v = new search::Sfile(m_library, m_frame);
    connectResultWindow(v);
    connect(v, &search::ResultWindow::searchRequested, this, &Windows::showResultSearchForm);
    connect(v, &search::ResultWindow::closed, this, [this, v] {
        if (gSfile == v)
            gSfile = nullptr;
    });
    gSfile = v;
    {
        search::ResultWindow::Busy busy(*v);
        v->openViewer();
        // Closed, or replaced by another set, while its opening let events run.
        if (v->isClosed())
            return nullptr;
        v->fill(std::move(rows));
    }
    m_frame.sbr().setPanelVisible(5, true);
    m_frame.setPanel(3, QStringLiteral("النتائج المحفوظة = ") + QString::number(count));
    return v;
}

void Windows::showSavedResults(QWidget *parent)
{
    shared::reported(parent, [&] {
        // Created for each opening, so the list is read afresh.
        auto chooser =
            std::make_unique<dialogs::tablee>(m_frame, platform::programFile(QStringLiteral("result.mdb")),
                                              core::secret(QStringLiteral("result")));
        connect(chooser.get(), &dialogs::tablee::setLoaded, this,
                [this](const std::vector<core::ResultRow> &rows) { showSavedSet(rows); });
        if (chooser->Load())
            shared::showModal(chooser.get());
    });
}

reader::Form1 *Windows::selectbook(const QString &table, const QString &shortName)
{
    reader::Form1 *r = newReader();
    gReader = r;
    return keptIf(r->Child_selectbook(table, shortName), r);
}

bool Windows::open_reader(const QVariant &id, const QString &table, const QString &ref, QWidget *parent)
{
    if (table.isEmpty() || !isRecordId(id)) {
        shared::info(parent, QStringLiteral("لا يوجد هناك نص معروض ، اضغط مرتين على أحد نتائج البحث "),
                     QStringLiteral("لا يوجد نص معروض"), shared::Icon::Information);
        return false;
    }
    reader::Form1 *r = newReader();
    gReader = r;
    return keptIf(r->After_search(table, ref, id), r) != nullptr;
}

bool Windows::start_takh(const QString &text, QWidget *parent)
{
    // A selection of line breaks and blanks only is as empty as one of blanks.
    if (text::trimBlanks(search::lineBreaksAsBlanks(text)).isEmpty()) {
        shared::info(
            parent,
            QStringLiteral("الرجاء تحديد الحديث المراد البحث عن تخريجه آليا ، وذلك بواسطة الفأرة ، ثم "
                           "اضغط زر تخريج آلي"),
            QStringLiteral("لا يمكن الاستمرار"), shared::Icon::Information);
        return false;
    }
    const std::optional<qint16> level =
        m_options.get_takh_level ? m_options.get_takh_level() : std::optional<qint16>();
    if (!level) {
        // The run needs a level; the settings file may name none.
        shared::info(parent, QStringLiteral("اختر نسبة التخريج الآلي من قائمة خدمات البرنامج أولا"),
                     QStringLiteral("لا يمكن الاستمرار"), shared::Icon::Information);
        return false;
    }
    // The text goes as selected, not trimmed. A failure of the run is told;
    // only the hiding of the dialogs as its window opens is quiet.
    shared::reported(parent, [&] { newFast()->Electronic_takh(text, *level); });
    return true;
}

void Windows::show_book_card(const QString &table, QWidget *parent)
{
    if (core::isQuran(table)) {
        shared::info(parent,
                     QStringLiteral("القرآن الكريم كتاب الله تعالى ، الذي أنزله على نبيه صلى الله عليه وسلم"),
                     QStringLiteral("القرآن الكريم"), shared::Icon::None);
        return;
    }
    if (table.isEmpty())
        return;
    shared::reported(parent, [&] {
        // Created for each opening: fitted, centred and at the first book again.
        auto card = std::make_unique<reader::Form2>(m_library, m_frame);
        card->goto_book(table);
        shared::showModal(card.get());
    });
}

void Windows::showFontDialog(core::ReaderFont &font)
{
    auto dialog = std::make_unique<Form5>(m_frame, font, core::settingsFile());
    shared::showModal(dialog.get());
}

void Windows::showAbout()
{
    // Kept alive by the window for as long as the box may start the tool.
    const std::shared_ptr<core::SystemInfoLauncher> launcher = systemInfo;
    auto box = std::make_unique<frmAbout>(m_frame, *launcher, m_mainWindow);
    shared::showModal(box.get());
}

void Windows::showComments(QWidget *parent)
{
    try {
        auto list = std::make_unique<reader::Taleek>(m_library, m_frame);
        if (list->Load()) {
            reader::Taleek *l = list.get();
            connect(l, &reader::Taleek::readerRequested, this,
                    [this, l](const QString &table, const QString &ref, qint64 id) {
                        if (openCommentedRecord(table, ref, id))
                            l->close();
                    });
            shared::showModal(l);
        }
    } catch (const db::Error &e) {
        shared::showFailure(parent,
                            core::failureOf(QStringLiteral("تعذرت قراءة التعليقات"), commentsFile(), e));
    } catch (const std::exception &e) {
        shared::showError(parent, e);
    }
    if (auto *r = qobject_cast<reader::Form1 *>(m_frame.activeDocument()))
        shared::quietly([r] { r->Check_comm(); });
}

void Windows::editComment(reader::Form1 *form, qint32 id, const QString &table, bool marked)
{
    try {
        auto editor = std::make_unique<reader::comm>(m_library, m_frame);
        editor->open(id, table, marked);
        if (form)
            connect(editor.get(), &reader::comm::markerStale, form, &reader::Form1::Check_comm);
        shared::showModal(editor.get());
    } catch (const db::Error &e) {
        shared::showFailure(form, core::failureOf(QStringLiteral("تعذرت قراءة التعليق"), commentsFile(), e));
    } catch (const std::exception &e) {
        shared::showError(form, e);
    }
}

bool Windows::openCommentedRecord(const QString &table, const QString &ref, qint64 id)
{
    reader::Form1 *r = newReader();
    gReader = r;
    return keptIf(r->After_search(table, ref, QVariant(id)), r) != nullptr;
}

// ---- printing -------------------------------------------------------------

namespace {

void refusePrint(QWidget *parent)
{
    shared::info(parent, QStringLiteral("لا يمكن إجراء العملية الحالية ، تأكد من اختيار وعرض نص "),
                 QStringLiteral("لم تتم العملية"), shared::Icon::Critical);
}

} // namespace

bool Windows::print_hadith(const db::Recordset *rs, const QString &shortName, const QString &shownText,
                           QWidget *parent)
{
    if (!rs || !core::mayPrint(false, shownText, shortName)) {
        refusePrint(parent);
        return false;
    }
    return printRows(
        [&](core::PrintWork &work) {
            work.fillShown(*rs, shortName, shownText);
            return true;
        },
        parent);
}

bool Windows::print_hadith(const std::vector<core::PrintListed> &listed, QWidget *parent)
{
    if (!m_library.db_books) {
        refusePrint(parent);
        return false;
    }
    return printRows(
        [&](core::PrintWork &work) {
            if (work.fillListed(*m_library.db_books, listed).written > 0)
                return true;
            // Nothing left to print: every listed record has gone.
            refusePrint(parent);
            return false;
        },
        parent);
}

bool Windows::printRows(const std::function<bool(core::PrintWork &)> &fill, QWidget *parent)
{
    // The report window lets go of print.mdb before the file is compacted and refilled.
    if (gForm8)
        gForm8->closeReport();
    gForm8 = nullptr;

    const QString file = platform::programFile(QStringLiteral("print.mdb"));
    core::PrintWork work(file);
    work.compact_print(); // when it cannot run now, the next print tries again
    try {
        if (!fill(work))
            return false;
    } catch (const db::Error &e) {
        shared::showFailure(
            parent, core::failureOf(QStringLiteral("لم تتم الطباعة ، تعذرت الكتابة في ملف الطباعة"), file, e),
            QStringLiteral("طباعة"));
        return false;
    }

    auto *report = new Form8(m_frame, printTarget);
    gForm8 = report;
    if (!report->openReport(m_options.quickPrint && m_options.quickPrint()))
        gForm8 = nullptr; // printed at once, or unreadable: it has released itself
    return true;
}

// ---- search dialogs -----------------------------------------------------

dialogs::SearchDialog *Windows::newDialog(core::DialogKind kind)
{
    dialogs::SearchDialog *d = nullptr;
    switch (kind) {
    case core::DialogKind::Advanced: {
        auto *form3 = new dialogs::Form3(m_library, m_frame);
        connect(form3, &dialogs::Form3::searchRequested, this, &Windows::runAdvancedSearch);
        connect(form3, &dialogs::Form3::closedByPanel, this, [this] {
            if (m_mainWindow)
                m_mainWindow->show();
        });
        d = form3;
        break;
    }
    case core::DialogKind::Fast: {
        auto *form6 = new dialogs::Form6(m_library, m_frame);
        connect(form6, &dialogs::Form6::searchRequested, this, &Windows::runSearch);
        connect(form6, &dialogs::Form6::handOverRequested, this,
                [this, form6](const dialogs::AdvancedControls &c) { handOver(form6, c); });
        d = form6;
        break;
    }
    case core::DialogKind::Near: {
        auto *form7 = new dialogs::Form7(m_library, m_frame);
        connect(form7, &dialogs::Form7::searchRequested, this, &Windows::runSearch);
        d = form7;
        break;
    }
    case core::DialogKind::None:
        return nullptr;
    }
    connect(d, &dialogs::SearchDialog::dialogRequested, this, &Windows::showDialog);
    connect(d, &dialogs::SearchDialog::scopeEditorRequested, this, &Windows::showScopeEditor);
    connect(d, &dialogs::SearchDialog::savedResultsRequested, this, [this, d] { showSavedResults(d); });
    return d;
}

QPointer<dialogs::SearchDialog> &Windows::slot(core::DialogKind kind)
{
    switch (kind) {
    case core::DialogKind::Advanced:
        return m_advanced;
    case core::DialogKind::Fast:
        return m_fast;
    case core::DialogKind::Near:
    case core::DialogKind::None:
        break;
    }
    return m_near;
}

dialogs::SearchDialog *Windows::existingDialog(core::DialogKind kind) const
{
    switch (kind) {
    case core::DialogKind::Advanced:
        return m_advanced;
    case core::DialogKind::Fast:
        return m_fast;
    case core::DialogKind::Near:
        return m_near;
    case core::DialogKind::None:
        break;
    }
    return nullptr;
}

dialogs::SearchDialog *Windows::dialog(core::DialogKind kind)
{
    if (kind == core::DialogKind::None)
        return nullptr;
    QPointer<dialogs::SearchDialog> &d = slot(kind);
    if (!d) {
        d = newDialog(kind);
        d->openDialog();
    }
    return d;
}

void Windows::showDialog(core::DialogKind kind)
{
    dialogs::SearchDialog *d = dialog(kind);
    if (!d)
        return;
    dialogs::SearchDialog::Busy busy(d);
    shared::showModal(d);
}

void Windows::showSearchForm()
{
    core::DialogKind kind = core::dialogKindFromName(search_form);
    // With no dialog ever chosen the search buttons open the advanced one.
    if (kind == core::DialogKind::None)
        kind = core::DialogKind::Advanced;
    showDialog(kind);
}

void Windows::showResultSearchForm()
{
    core::DialogKind kind = core::dialogKindFromName(search_form);
    if (kind == core::DialogKind::None)
        kind = core::DialogKind::Fast;
    showDialog(kind);
}

void Windows::hideAdvanced()
{
    if (dialogs::SearchDialog *d = dialog(core::DialogKind::Advanced))
        d->hide();
}

void Windows::hideFastAndNear()
{
    for (const auto kind : {core::DialogKind::Fast, core::DialogKind::Near}) {
        if (dialogs::SearchDialog *d = dialog(kind))
            d->hide();
    }
}

void Windows::releaseDialogs()
{
    for (QPointer<dialogs::SearchDialog> *d : {&m_advanced, &m_fast, &m_near}) {
        dialogs::SearchDialog *dialog = *d;
        *d = nullptr;
        if (!dialog)
            continue;
        dialog->hide();
        m_released.append(dialog);
        dialog->markReleased();
    }
}

void Windows::destroyDialogs()
{
    for (QPointer<dialogs::SearchDialog> *d : {&m_advanced, &m_fast, &m_near}) {
        delete d->data();
        *d = nullptr;
    }
    for (const QPointer<dialogs::SearchDialog> &d : std::as_const(m_released))
        delete d.data();
    m_released.clear();
    delete m_scopeEditor.data();
}

void Windows::showScopeEditor()
{
    releaseDialogs();
    if (m_scopeEditor)
        return;
    auto *editor = new dialogs::MAGAL(m_library, m_frame);
    m_scopeEditor = editor;
    if (editor->openEditor())
        shared::showModal(editor);
    // Released once its handlers have unwound; the dialogs stay closed.
    editor->hide();
    editor->deleteLater();
}

// ---- searches -------------------------------------------------------------

void Windows::runSearch(const core::SearchRequest &request)
{
    shared::reported(m_mainWindow, [&] { newFast()->runSearch(request); });
}

void Windows::runAdvancedSearch(const core::AdvancedCriteria &criteria)
{
    shared::reported(m_mainWindow, [&] { newForm4()->openAndSearch(criteria); });
}

void Windows::handOver(dialogs::SearchDialog *from, const dialogs::AdvancedControls &controls)
{
    // Created first, so that its opening applies its own remembered choices before they are overwritten.
    auto *advanced = qobject_cast<dialogs::Form3 *>(dialog(core::DialogKind::Advanced));
    if (!advanced)
        return;
    advanced->writeControls(controls);
    if (from)
        from->hide();
    runAdvancedSearch(advanced->criteria());
}

} // namespace frame
