/*
 * Checks that when a program-folder file is damaged, the first message names only the file, never
 * its folder. For each case the test builds a fresh FolderWithBlank, which moves the sample
 * library into a subfolder whose name has a blank and makes that subfolder the program folder. It
 * then breaks one file, either by filling it with garbage or by turning it into a dangling link,
 * and calls drive(). drive() runs the start-up and, depending on the route, opens the fast search
 * dialog or also runs a fast search. The messages recorded by the fixture's prompt hook are then
 * matched against the expected heading and engine text, and scanned for any piece of the folder's
 * path.
 */
#include "FrameFixture.h"

#include "core/search/SearchTypes.h"
#include "db/Error.h"
#include "dialogs/SearchDialog.h"
#include "frame/Startup.h"
#include "frame/Windows.h"
#include "platform/ProgramFolder.h"
#include "platform/SingleInstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>

using namespace Qt::StringLiterals;
using frame::Startup;

namespace {

// The program folder's own name, with a blank: a message must show none of it.
const QString kFolderName = u"qz lib"_s;

// Garbage leaves the file as 4096 bytes of 'x'. Dangling leaves a symbolic link whose target, the
// file's name plus ".gone", does not exist.
enum class Damage { Garbage, Dangling };
// Sets how far drive() goes. Startup expects start-up to end Fatal. DialogOpening stops once the
// fast dialog exists. FastSearch also runs one exact search.
enum class Route { Startup, DialogOpening, FastSearch };

// A copy of the sample library in "<temporary>/qz lib", the program folder
// until destruction.
class FolderWithBlank final
{
public:
    // Moves the files that m_base holds into the new subfolder, then points the program folder at
    // it, so every path the program builds passes through the blank.
    FolderWithBlank()
    {
        const QDir base(m_base.path());
        base.mkdir(kFolderName);
        // QDir::Files lists plain files only, so the freshly made subfolder is not moved into
        // itself. The rename results are not checked.
        for (const QString &name : base.entryList(QDir::Files))
            QFile::rename(base.filePath(name), path() + u'/' + name);
        platform::setProgramFolder(path());
    }
    QString path() const { return m_base.path() + u'/' + kFolderName; }
    QString base() const { return m_base.path(); }

private:
    // Built with true, as FrameTest::useSampleLibrary builds its folder.
    TempProgramFolder m_base{true};
};

// The file is removed first so that the link or the new garbage starts from nothing. QFile::link
// will not replace an existing file. An ASSERT here returns only from damage(), not from the test.
void damage(const QString &file, Damage how)
{
    QFile::remove(file);
    if (how == Damage::Dangling) {
        ASSERT_TRUE(QFile::link(file + u".gone"_s, file));
        return;
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
}

class FailureMessagesTest : public FrameTest
{
protected:
    // Starts the program, then, as far as the route goes, opens the fast
    // dialog and runs a fast search; every message shown is recorded.
    void drive(Route route)
    {
        // The window gets its own empty Library rather than the fixture's.
        core::books::Library caseLibrary;
        auto window = newWindow(&caseLibrary);
        platform::SingleInstance lock(platform::programFolder());
        Startup startup(*window, Startup::Options{0});
        // The lock on the program folder is passed to run(). It lives until drive() returns.
        const Startup::Outcome outcome = startup.run(nullptr, lock);
        // A failed ASSERT returns from drive() only. The test body then fails on its own checks of
        // the messages.
        ASSERT_EQ(outcome, route == Route::Startup ? Startup::Outcome::Fatal : Startup::Outcome::Ready);
        if (route == Route::Startup)
            return;
        frame::Windows &windows = window->windows();
        dialogs::SearchDialog *fast = windows.searchDialogs().dialog(core::search::DialogKind::Fast);
        ASSERT_TRUE(fast);
        if (route == Route::FastSearch) {
            // Nothing may be reported before the search itself. Otherwise the failure would be
            // pinned on the wrong stage; the streamed text shows the message that came early.
            ASSERT_TRUE(prompts->messages().empty()) << prompts->messages()[0].text.toStdString();
            // The first entry of List1 serves as the search's scope, so the list must not be
            // empty.
            ASSERT_FALSE(fast->List1.isEmpty());
            // The window closes on the failure and shows its dialog again; that is let go.
            catchModal([&] {
                windows.runSearch({core::search::SearchKind::Exact,
                                   u"الصلاة"_s,
                                   fast->List1.at(0),
                                   QString(),
                                   {},
                                   core::search::NearMode::Any});
            });
        }
        // Flushing DeferredDelete right after destroying the dialogs deletes any objects scheduled
        // with deleteLater before drive() returns, and so before the case's folder is removed.
        windows.searchDialogs().destroyDialogs();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

} // namespace

// A damaged or dangling file of the program folder is told by its name
// alone, wherever it is met, even when the folder's path holds a blank.
TEST_F(FailureMessagesTest, ADamagedFileIsNamedWithoutItsFolder)
{
    const QString fatal = u" هناك خطأ ، لا يمكنك الاستمرار\t\r\t\rرقم  الخطأ : %1\t\rوصف الخطأ : "_s;
    // %1 is replaced first, then %2 and %3 together. For magal.mdb this gives the scopes text, " :
    // magal.mdb", a newline, the number line and a closing newline.
    const QString oneShape = u"%2 : %3\nرقم الخطأ : %1\n"_s;
    const QString notADatabase = u"Cannot open database '%1'."_s;
    const QString missing = u"Could not find file '%1'."_s;
    const QString linkToNothing = u"Cannot create file '%1': it is a link to a file that does not exist"_s;
    const QString scopes = u"تعذر فتح ملف المجالات"_s;
    const QString history = u"تعذر فتح سجل البحث"_s;
    const QString words = u"تعذر فتح فهرس الكلمات"_s;
    const struct
    {
        const char *file;
        Damage damage;
        Route route;
        int number;
        QString what;   // the message's first words; the fatal message has its own
        QString engine; // the engine's text, %1 the file's name
    } cases[] = {
        {"comm.mdb", Damage::Garbage, Route::Startup, db::ErrorCode::NotADatabase, {}, notADatabase},
        {"comm.mdb", Damage::Dangling, Route::Startup, db::ErrorCode::EngineError, {}, linkToNothing},
        {"zumrek.dll", Damage::Garbage, Route::Startup, db::ErrorCode::NotADatabase, {}, notADatabase},
        {"zumrek.dll", Damage::Dangling, Route::Startup, db::ErrorCode::FileNotFound, {}, missing},
        {"book2.dll", Damage::Garbage, Route::Startup, db::ErrorCode::NotADatabase, {}, notADatabase},
        {"book2.dll", Damage::Dangling, Route::Startup, db::ErrorCode::FileNotFound, {}, missing},
        {"magal.mdb", Damage::Garbage, Route::DialogOpening, db::ErrorCode::NotADatabase, scopes,
         notADatabase},
        {"magal.mdb", Damage::Dangling, Route::DialogOpening, db::ErrorCode::FileNotFound, scopes, missing},
        {"search.mdb", Damage::Garbage, Route::DialogOpening, db::ErrorCode::NotADatabase, history,
         notADatabase},
        {"search.mdb", Damage::Dangling, Route::DialogOpening, db::ErrorCode::EngineError, history,
         linkToNothing},
        {"words.dll", Damage::Garbage, Route::FastSearch, db::ErrorCode::NotADatabase, words, notADatabase},
        {"words.dll", Damage::Dangling, Route::FastSearch, db::ErrorCode::FileNotFound, words, missing},
    };
    // Each case builds its own FolderWithBlank inside the loop, so every case starts from an
    // undamaged copy, and the folder is dropped at the end of the iteration.
    for (const auto &c : cases) {
        const QString file = QString::fromLatin1(c.file);
        SCOPED_TRACE(std::string(c.file) + (c.damage == Damage::Garbage ? " damaged" : " dangling"));
        prompts->clear();
        FolderWithBlank program;
        damage(program.path() + u'/' + file, c.damage);
        drive(c.route);

        ASSERT_FALSE(prompts->messages().empty());
        const QString text = prompts->messages()[0].text;
        // The startup route is checked against the fatal heading with the number alone. The other
        // routes use oneShape with the case's first words and the bare file name.
        const QString head =
            c.route == Route::Startup ? fatal.arg(c.number) : oneShape.arg(c.number).arg(c.what, file);
        EXPECT_TRUE(text.startsWith(head)) << text.toStdString();
        // The engine text is looked for only after the heading, and with the bare name. For
        // words.dll dangling that text is "Could not find file 'words.dll'.".
        EXPECT_TRUE(text.mid(head.size()).contains(c.engine.arg(file))) << text.toStdString();
        // The fragments are "qz", "lib" and the temporary base folder's own name. Any of them in a
        // message would reveal where the program lives.
        const QStringList fragments = kFolderName.split(u' ') << QDir(program.base()).dirName();
        for (const ui::Message &m : prompts->messages()) {
            // A message with no '/' cannot hold any absolute path. Every message is checked, not
            // only the first.
            EXPECT_FALSE(m.text.contains(u'/')) << m.text.toStdString();
            for (const QString &fragment : fragments)
                EXPECT_FALSE(m.text.contains(fragment)) << m.text.toStdString();
        }
    }
}
