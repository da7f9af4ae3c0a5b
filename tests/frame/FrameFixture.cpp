#include "FrameFixture.h"

#include "db/Database.h"
#include "db/Workspace.h"
#include "frame/Exits.h"
#include "frame/TextCollection.h"
#include "frame/shared/Menus.h"
#include "frame/shared/Module1.h"
#include "frame/shared/SearchHub.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocumentFragment>

std::vector<BookRow> sampleBooks()
{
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
    db::Workspace::createWorkgroup(folder.file(QStringLiteral("book2.dll")), shared::secret(QStringLiteral("user")),
                                   shared::secret(QStringLiteral("password")));
    auto db = db::Database::create(folder.file(QStringLiteral("zumrek.dll")), shared::secret(QStringLiteral("zumrek")));
    db->createTable(QStringLiteral("allbooks"), {
                                                    {QStringLiteral("type"), db::FieldType::Text, 1},
                                                    {QStringLiteral("secret"), db::FieldType::Text, 50},
                                                    {QStringLiteral("Short"), db::FieldType::Text, 50},
                                                    {QStringLiteral("order_id"), db::FieldType::Long},
                                                });
    for (const BookRow &b : books)
        db->exec(QStringLiteral("insert into allbooks (type, secret, Short, order_id) values (?, ?, ?, ?)"),
                 {b.type, b.secret, b.Short, b.order_id});
}

QString shippedSettings()
{
    return QStringLiteral("[Font]\r\nName=Amiri\r\nSize=14\r\nBold=0\r\nItalic=0\r\n[qprint]\r\nqpr=False\r\n");
}

void writeSettings(const TempProgramFolder &folder, const QString &text)
{
    QFile f(folder.file(QStringLiteral("setting.ini")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

void FrameTest::SetUp()
{
    shared::resetModule1();
    folder = std::make_unique<TempProgramFolder>(false);
    fakes = std::make_unique<platform::FakePlatform>(platform::ScreenInfo::make(800, 600));
    prompts = std::make_unique<shared::PromptHook>();
    userData = std::make_unique<QTemporaryDir>();
    frame::TextCollection::setFolder(userData->filePath(QStringLiteral("zumrek")));
    frame::setEndHandler([this](int code) { ended.push_back(code); });
}

void FrameTest::TearDown()
{
    frame::setEndHandler(nullptr);
    frame::TextCollection::setFolder({});
    shared::services() = shared::Services{};
    shared::searchHub() = shared::SearchHub{};
    prompts.reset();
    fakes.reset();
    shared::resetModule1();
    folder.reset();
}

FakeReader::FakeReader(const QString &text, const QString &ref, const QString &part, const QString &pag)
    : m_ref(ref)
    , m_part(part)
    , m_pag(pag)
{
    setPlainText(text);
}

QString FakeReader::selectedText() const
{
    return textCursor().selection().toPlainText();
}

void FakeReader::selectRange(int from, int to)
{
    QTextCursor c(document());
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    setTextCursor(c);
}
