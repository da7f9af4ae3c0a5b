/*
 * Carries out the program's start-up and the pure decisions behind it. run yields to the event
 * loop, pauses, takes the single-instance lock, then calls steps. steps runs, in order, the
 * display mode, the book database, both book menus, the comments file, the saved options and the
 * text-cache budget. The display mode is screenCase and decideDisplay, applied to the main window
 * by displayMode. Any db::Error or std::exception on the way ends in one fatal message built by
 * fatalMessageText, and its number and description stay readable afterwards.
 */
#include "frame/Startup.h"

#include "core/books/Library.h"
#include "core/books/TextCache.h"
#include "core/host/Message.h"
#include "db/Convert.h"
#include "db/Error.h"
#include "db/Recordset.h"
#include "frame/MainWindow.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"
#include "ui/DesignLayout.h"
#include "ui/Frame.h"
#include "ui/Prompts.h"
#include "ui/ScreenFitting.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <thread>

namespace frame {

using Test = desktop::DisplayModeSwitcher::Test;

namespace {

constexpr double kDesignTwipsPerPixel = 15.0;

// Single precision, as the old test computed it.
float designWidth(const desktop::ScreenInfo &screen)
{
    // Both operands are floats, so the quotient stays in single precision; screenCase compares it
    // with 800.0f exactly.
    return static_cast<float>(screen.widthTwips()) / static_cast<float>(kDesignTwipsPerPixel);
}

long designHeight(const desktop::ScreenInfo &screen)
{
    // Rounded to the nearest whole design pixel: 9000 twips gives 600.
    return std::lround(screen.heightTwips() / kDesignTwipsPerPixel);
}

qint16 orderIdOf(const db::Recordset &rs)
{
    const QVariant value = rs.value(QStringLiteral("order_id"));
    if (value.isNull())
        throw db::Error(StartupError::InvalidUseOfNull, QStringLiteral("Invalid use of Null (order_id)"));
    // db::toInt16 is left to throw on text that is not a number in its range; the checks below
    // only see an id that converted.
    const qint16 id = db::toInt16(value.toString());
    if (id == 0)
        throw db::Error(StartupError::ObjectAlreadyLoaded,
                        QStringLiteral("Object already loaded (order_id 0 is the menu's own first item)"));
    if (id < 0)
        throw db::Error(StartupError::ControlArrayElement,
                        QStringLiteral("Control array element '%1' doesn't exist").arg(id));
    return id;
}

QString captionOf(const db::Recordset &rs)
{
    const QVariant value = rs.value(QStringLiteral("Short"));
    if (value.isNull())
        throw db::Error(StartupError::InvalidUseOfNull, QStringLiteral("Invalid use of Null (Short)"));
    return value.toString();
}

void yieldFiveTimes()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

ScreenCase screenCase(const desktop::ScreenInfo &screen)
{
    const float w = designWidth(screen);
    const long h = designHeight(screen);
    // Worked cases at 15 twips a pixel: 1024 x 768 differs on both sides and is Ask, 800 x 600 is
    // Design, and 1280 x 600 matches only the height and is Leave.
    if (w != 800.0f && h != 600)
        return ScreenCase::Ask;
    if (w == 800.0f && h == 600)
        return ScreenCase::Design;
    return ScreenCase::Leave;
}

DisplayPlan decideDisplay(const desktop::ScreenInfo &screen, const DisplayAnswers &answers)
{
    DisplayPlan plan;
    switch (screenCase(screen)) {
    case ScreenCase::Design:
        plan.no_rescale = true;
        return plan;
    case ScreenCase::Leave:
        return plan;
    case ScreenCase::Ask:
        break;
    }
    plan.ask = true;
    if (answers.yes) {
        plan.changeRes = true;
        // The original size uses the screen's own twips per pixel, not the fixed 15, so it is in
        // real pixels: 12288 twips at 12 per pixel gives 1024.
        plan.orig_width = static_cast<int>(std::lround(screen.widthTwips() / screen.twipsPerPixelX));
        plan.orig_height = static_cast<int>(std::lround(screen.heightTwips() / screen.twipsPerPixelY));
        plan.depth = screen.colourDepth;
        // A display that wants a restart only sets restartQuestion; this is not a completed
        // switch, so the plan still falls through to fitting.
        plan.restartQuestion = answers.test == Test::RestartNeeded;
        // Only an accepted, settable and applied switch stops here, with fitMainWindow false. A
        // No, a refused switch or a switch not applied all reach the fit below, with changeRes as
        // set above.
        if (answers.test == Test::CanSet && answers.applied) {
            plan.no_rescale = true;
            plan.res_changed = true;
            return plan;
        }
    }
    plan.fitMainWindow = true;
    return plan;
}

BookMenu readBookMenu(db::Recordset &rs)
{
    BookMenu menu;
    std::set<qint16> seen;
    // A do-while: the first row is read before any end test, so an empty recordset throws
    // NoCurrentRecord instead of giving an empty menu.
    do {
        if (rs.Eof())
            throw db::Error(db::ErrorCode::NoCurrentRecord, QStringLiteral("No current record."));
        const qint16 id = orderIdOf(rs);
        if (!seen.insert(id).second)
            throw db::Error(StartupError::ObjectAlreadyLoaded,
                            QStringLiteral("Object already loaded (order_id %1 repeated)").arg(id));
        menu.push_back({id, captionOf(rs)});
        rs.MoveNext();
    } while (!rs.Eof());
    // Rows in any order come out sorted: ids 3, 1, 2 give the items 1, 2, 3.
    std::stable_sort(menu.begin(), menu.end(),
                     [](const BookMenuItem &a, const BookMenuItem &b) { return a.order_id < b.order_id; });
    return menu;
}

BookMenus loadBookMenus(core::books::Library &library)
{
    BookMenus menus;
    library.open_allbooks(core::books::BookFilter::Other);
    // Only the first menu rewinds; the hadith read starts at rs_books' current row after its
    // reopening.
    if (!library.rs_books->Eof())
        library.rs_books->MoveFirst();
    menus.kotob = readBookMenu(*library.rs_books);
    library.open_allbooks(core::books::BookFilter::Hadith);
    menus.hadith = readBookMenu(*library.rs_books);
    // Reopened over all books last, so rs_books is left unfiltered; an exception in either read
    // leaves it at the failing filter.
    library.open_allbooks(core::books::BookFilter::All);
    return menus;
}

SavedOptions readSavedOptions(const QString &iniFile)
{
    auto read = [&](const char *section, const char *key) {
        return platform::read_ini(QString::fromLatin1(section), QString::fromLatin1(key), iniFile);
    };
    // A value that cannot be read as it must is told with its file, section and key.
    auto convert = [&](const char *section, const char *key, auto toValue) {
        const QString text = read(section, key);
        try {
            return toValue(text);
        } catch (const db::Error &e) {
            // The original error number is kept, and only the description grows. For a Size of abc
            // it becomes the file name without its folder, then " [Font] Size=abc : " and the old
            // description.
            throw db::Error(e.number(), QStringLiteral("%1 [%2] %3=%4 : %5")
                                            .arg(QFileInfo(iniFile).fileName(), QString::fromLatin1(section),
                                                 QString::fromLatin1(key), text, e.description()));
        }
    };
    const auto toInt16 = [](const QString &t) { return db::toInt16(t); };
    SavedOptions o;
    // Font name, search and takh are taken as read text and never throw here; the numeric and
    // boolean keys go through convert.
    o.font_name = read("Font", "Name");
    o.font_size = convert("Font", "Size", toInt16);
    o.font_bold = convert("Font", "Bold", toInt16);
    o.font_italic = convert("Font", "Italic", toInt16);
    o.search = read("search", "search");
    o.takh = read("etakh", "takh");
    o.qprint = convert("qprint", "qpr", [](const QString &t) { return db::toBool(t); });
    return o;
}

QString fatalMessageText(int number, const QString &description)
{
    // Each break is a tab and a carriage return; two of them separate the heading from the number
    // line.
    const QString br = QStringLiteral("\t\r");
    return QStringLiteral(" هناك خطأ ، لا يمكنك الاستمرار") + br + br + QStringLiteral("رقم  الخطأ : ") +
           QString::number(number) + br + QStringLiteral("وصف الخطأ : ") + description;
}

Startup::Startup(MainWindow &window) : Startup(window, Options{}) {}

Startup::Startup(MainWindow &window, const Options &options) : m_window(window), m_options(options) {}

DisplayPlan Startup::displayMode()
{
    // Cleared first so that a repeated call never keeps a flag from an earlier run; it is set
    // again below from the plan.
    m_window.res_changed = false;
    const desktop::ScreenInfo screen = desktop::currentScreen();
    DisplayAnswers answers;
    // Only the Ask case shows the question and tries the switch; the other cases reach
    // decideDisplay with default answers.
    if (screenCase(screen) == ScreenCase::Ask) {
        answers.yes = ui::askYesNo(
            &m_window,
            QStringLiteral(
                "لعرض أفضل ، يجب أن تكون إعدادات الشاشة لديك 800 × 600 ، هل تود الانتقال إلى العرض الأفضل ؟"),
            QStringLiteral("العرض الأفضل"));
        if (answers.yes) {
            // The switch keeps the current colour depth; its test result and whether it was
            // applied feed the plan.
            const MainWindow::ChangeResult result = m_window.ChangeRes(800, 600, screen.colourDepth);
            answers.test = result.test;
            answers.applied = result.applied;
        }
    }
    const DisplayPlan plan = decideDisplay(screen, answers);
    if (plan.no_rescale)
        m_window.setNoRescale(true);
    m_window.res_changed = plan.res_changed;
    // orig_width and orig_height change only when a switch was attempted; otherwise they keep
    // their earlier values.
    if (plan.changeRes) {
        m_window.orig_width = plan.orig_width;
        m_window.orig_height = plan.orig_height;
    }
    if (plan.fitMainWindow)
        ui::fit_screen(&m_window, 2, m_window.no_rescale());
    return plan;
}

void Startup::steps(QWidget *splash)
{
    Q_UNUSED(splash);
    displayMode();

    core::books::Library &library = m_window.library();
    // The book database is opened only when book2.dll exists among the program's files; otherwise
    // loadBookMenus works with whatever the library already holds.
    const bool workgroup = QFileInfo::exists(platform::programFile(QStringLiteral("book2.dll")));
    if (workgroup)
        library.open_database();

    m_window.SetKbLayout(QStringLiteral("00000401"));

    try {
        m_window.setBookMenus(loadBookMenus(library));
    } catch (const db::Error &) {
        // Without the workgroup file no book database was opened: that file is the fault.
        if (!workgroup)
            throw db::Error(db::ErrorCode::FileNotFound, QStringLiteral("Could not find file 'book2.dll'."));
        throw;
    }

    try {
        library.open_comments();
    } catch (const db::Error &e) {
        // The user's own file: name it, so that it can be mended or moved away.
        throw db::Error(e.number(), QStringLiteral("comm.mdb : ") + e.description());
    }

    m_window.applySavedOptions(readSavedOptions(core::books::settingsFile()));
    // What the searches keep read; a missing or unreadable value keeps the default.
    library.textCache->setBudget(core::books::budgetFromSetting(
        platform::read_ini(QStringLiteral("cache"), QStringLiteral("MB"), core::books::settingsFile())));
}

Startup::Outcome Startup::run(QWidget *splash, platform::SingleInstance &lock)
{
    try {
        yieldFiveTimes();
        if (m_options.delayMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(m_options.delayMs));

        // Errors thrown by acquire are caught below like those of any step and end in the fatal
        // message.
        switch (lock.acquire()) {
        case platform::SingleInstance::Result::Taken:
            // Only this copy can be writing the settings now: what a write killed
            // half-way left beside them is stale.
            platform::removeStaleWrites(core::books::settingsFile());
            break;
        case platform::SingleInstance::Result::HeldByAnother:
            // Said, not silent: a start that ends without a window looks like a crash.
            ui::info(splash,
                     QStringLiteral("يبدو أن البرنامج يعمل الآن في نافذة أخرى ، فلا تفتح منه نسخة ثانية"),
                     ui::programTitle(), ui::Icon::Information);
            return Outcome::SecondInstance;
        case platform::SingleInstance::Result::Unavailable:
            // No folder of the user's own holds the lock: the program runs unchecked
            // rather than trust a lock that another user could have placed.
            ui::info(splash,
                     QStringLiteral("تعذر التحقق من عدم تشغيل البرنامج في نافذة أخرى ، لعدم وجود مجلد خاص "
                                    "بالمستخدم يحفظ فيه ذلك"),
                     ui::programTitle(), ui::Icon::Information);
            // Another copy may be writing the settings: the copies beside them stay.
            break;
        }
        steps(splash);
        return Outcome::Ready;
    } catch (const db::Error &e) {
        m_errorNumber = e.number();
        // Each catch fills the stored number and description before the shared message below; a
        // non-db exception takes EngineError as its number.
        m_errorDescription = core::host::withoutFolders(e.description());
    } catch (const std::exception &e) {
        m_errorNumber = db::ErrorCode::EngineError;
        m_errorDescription = core::host::withoutFolders(QString::fromLocal8Bit(e.what()));
    }
    ui::Message fatal;
    fatal.text = fatalMessageText(m_errorNumber, m_errorDescription);
    fatal.title = QStringLiteral("خطأ");
    fatal.icon = ui::Icon::Critical;
    // The message is shown over the splash; its answer is not used, and Fatal is returned either
    // way.
    ui::ask(splash, fatal);
    return Outcome::Fatal;
}

} // namespace frame
