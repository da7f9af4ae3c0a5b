/*
 * Shared helpers and the FrameTest fixture for the frame tests. The helpers supply sample book
 * rows and write them into a new workgroup and database. They also produce and write the shipped
 * setting.ini text, and catch modal windows by way of a zero-delay timer. SetUp builds a temporary
 * program folder, a fake platform with an 800 x 600 screen, a prompt hook, a user-data folder and
 * an empty library. TearDown releases most of these again.
 */
#include "FrameFixture.h"

#include "db/Database.h"
#include "db/Workspace.h"
#include "frame/TextCollection.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>

std::vector<BookRow> sampleBooks()
{
    // The five rows are deliberately not in order_id order (3, 5, 1, 4, 7). Their type codes mix
    // case ("m", "h", "M"), and one name holds '&'.
    return {
        {QStringLiteral("m"), 3, QStringLiteral("السير"), QStringLiteral("nobala")},
        {QStringLiteral("h"), 5, QStringLiteral("البخاري"), QStringLiteral("bukhari_s")},
        {QStringLiteral("m"), 1, QStringLiteral("القرآن"), QStringLiteral("quran")},
        {QStringLiteral("h"), 4, QStringLiteral("مسلم & شرحه"), QStringLiteral("muslim_s")},
        {QStringLiteral("M"), 7, QStringLiteral("التاريخ"), QStringLiteral("tarikh")},
    };
}

void writeLibrary(const TempProgramFolder &folder, const std::vector<BookRow> &books)
{
    // Creates the workgroup file book2.dll first, with credentials passed through
    // core::books::secret.
    db::Workspace::createWorkgroup(folder.file(QStringLiteral("book2.dll")),
                                   core::books::secret(QStringLiteral("user")),
                                   core::books::secret(QStringLiteral("password")));
    auto db = db::Database::create(folder.file(QStringLiteral("zumrek.dll")),
                                   core::books::secret(QStringLiteral("zumrek")));
    // allbooks has text columns of width 1, 50 and 50, plus a long order_id.
    db->createTable(QStringLiteral("allbooks"), {
                                                    {QStringLiteral("type"), db::FieldType::Text, 1},
                                                    {QStringLiteral("secret"), db::FieldType::Text, 50},
                                                    {QStringLiteral("Short"), db::FieldType::Text, 50},
                                                    {QStringLiteral("order_id"), db::FieldType::Long},
                                                });
    // Each row is inserted with bound parameters in column order, so names with '&' or quotes need
    // no escaping.
    for (const BookRow &b : books)
        db->exec(QStringLiteral("insert into allbooks (type, secret, Short, order_id) values (?, ?, ?, ?)"),
                 {b.type, b.secret, b.Short, b.order_id});
}

QString shippedSettings()
{
    // Uses CRLF line ends and holds both the [Font] and [qprint] sections.
    return QStringLiteral(
        "[Font]\r\nName=Amiri\r\nSize=14\r\nBold=0\r\nItalic=0\r\n[qprint]\r\nqpr=False\r\n");
}

void writeSettings(const TempProgramFolder &folder, const QString &text)
{
    QFile f(folder.file(QStringLiteral("setting.ini")));
    // Truncate drops any longer older text. A failed ASSERT returns from this helper only.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// The zero-delay timer fires once show() enters the modal window's event loop. It records the
// active modal widget and hides it, which lets show() return. If show() spins no event loop, the
// timer never fires and null is returned.
QWidget *catchModal(const std::function<void()> &show)
{
    QPointer<QWidget> shown;
    // Owned here, so it never fires after the caller's frame is gone.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&shown] {
        shown = QApplication::activeModalWidget();
        if (shown)
            shown->hide();
    });
    // The timer must start before show(), because show() does not return while the modal window is
    // open.
    timer.start(0);
    show();
    return shown;
}

// Returns true only if a modal widget was active when the timer fired. inspect sees it before it
// is hidden.
bool whileModal(const std::function<void()> &show, const std::function<void(QWidget *)> &inspect)
{
    bool seen = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QPointer<QWidget> shown = QApplication::activeModalWidget();
        if (!shown)
            return;
        seen = true;
        inspect(shown);
        // The QPointer turns null if inspect deleted the widget, so only a live, visible widget is
        // hidden.
        if (shown && shown->isVisible())
            shown->hide();
    });
    timer.start(0);
    show();
    return seen;
}

void FrameTest::SetUp()
{
    // Built with false. useSampleLibrary replaces it with a folder built with true.
    folder = std::make_unique<TempProgramFolder>(false);
    fakes = std::make_unique<desktop::FakePlatform>(desktop::ScreenInfo::make(800, 600));
    prompts = std::make_unique<ui::PromptHook>();
    userData = std::make_unique<QTemporaryDir>();
    // TextCollection is pointed at a "zumrek" path inside the temporary user-data folder. TearDown
    // clears the setting again.
    frame::TextCollection::setFolder(userData->filePath(QStringLiteral("zumrek")));
    library = std::make_unique<core::books::Library>();
}

void FrameTest::TearDown()
{
    // The library goes first and the program folder last.
    library.reset();
    frame::TextCollection::setFolder({});
    prompts.reset();
    fakes.reset();
    folder.reset();
}

void FrameTest::useSampleLibrary()
{
    // The old folder lets go of the program folder first.
    folder.reset();
    folder = std::make_unique<TempProgramFolder>(true);
}

std::unique_ptr<frame::MainWindow> FrameTest::newWindow(core::books::Library *lib)
{
    // A null lib falls back to the fixture's own library.
    auto window = std::make_unique<frame::MainWindow>(lib ? *lib : *library);
    // End-of-program codes are recorded in ended, so a test can check them.
    window->endProgram = [this](int code) { ended.push_back(code); };
    return window;
}
