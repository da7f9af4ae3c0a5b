/*
 * Checks that failureOf and failureMessage give every failure one text: the action and the file's
 * last name, a line with the error's number, then the exception's text with each path cut to its
 * last part. The message also always has the same title, a Critical icon and right-to-left layout.
 * The local ProgramFolder guard moves the program folder for one test. settingsWriteFailure is
 * checked to give the same shape through failureText.
 */
#include "core/host/Message.h"
#include "db/Error.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// Points the program folder elsewhere for one test.
struct ProgramFolder
{
    // Sets the program folder when built and resets it to an empty value when destroyed, so later
    // tests see the default folder again.
    explicit ProgramFolder(const QString &path) { platform::setProgramFolder(path); }
    ~ProgramFolder() { platform::setProgramFolder({}); }
};

} // namespace

// Every failure a window tells has one shape: what failed and the file's
// name, the error's number, then the engine's text with no folder in it.
TEST(Failure, OneShapeForEveryKindOfError)
{
    // The blank in "a folder" is the check made at the end of each case: no message may still hold
    // it.
    const QString folder = QDir::tempPath() + u"/a folder/zumrek"_s;
    const QString magal = folder + u"/magal.mdb"_s;
    // Each case throws one kind of exception from raise and compares the whole message text with
    // expected, so the number and the cut engine text are checked together.
    const struct
    {
        const char *why;
        QString what;
        // A full path, a bare name or nothing; only the last part is shown, and an empty file
        // drops the " : name" part of the first line.
        QString file;
        std::function<void()> raise;
        QString expected;
    } cases[] = {
        {"a data-layer error whose text holds the full path", u"لم يحفظ المجال"_s, magal,
         [&] {
             // Native separators put the path in the platform's own form, and the expected text
             // still keeps only magal.mdb.
             throw db::Error(
                 db::ErrorCode::NotADatabase,
                 u"Cannot open database '%1'. It may be corrupt."_s.arg(QDir::toNativeSeparators(magal)));
         },
         u"لم يحفظ المجال : magal.mdb\nرقم الخطأ : 3049\nCannot open database 'magal.mdb'. It may be corrupt."_s},
        {"a bare file name; another folder in the text is cut too", u"تعذر فتح ملف المجالات"_s,
         u"magal.mdb"_s, [] { throw db::Error(db::ErrorCode::ReadOnly, u"read-only: /srv/lib/magal.mdb"_s); },
         u"تعذر فتح ملف المجالات : magal.mdb\nرقم الخطأ : 3027\nread-only: magal.mdb"_s},
        {"an error that is not the data layer's", u"لم يحذف المجال"_s, magal,
         [] { throw std::runtime_error("boom"); }, u"لم يحذف المجال : magal.mdb\nرقم الخطأ : 51\nboom"_s},
        {"out of memory",
         u"تعذر إتمام العملية"_s,
         {},
         [] { throw std::bad_alloc(); },
         u"تعذر إتمام العملية\nرقم الخطأ : 7\nstd::bad_alloc"_s},
        {"out of range",
         u"تعذر إتمام العملية"_s,
         {},
         [] { throw std::out_of_range("at"); },
         u"تعذر إتمام العملية\nرقم الخطأ : 9\nat"_s},
        {"an invalid argument",
         u"تعذر إتمام العملية"_s,
         {},
         [] { throw std::invalid_argument("arg"); },
         u"تعذر إتمام العملية\nرقم الخطأ : 5\narg"_s},
        {"no file given, a folder with a blank in the engine's text",
         u"تعذر إتمام العملية"_s,
         {},
         [] {
             // With no file given, the first line is the action alone, yet the quoted path in the
             // engine text is still cut.
             throw db::Error(db::ErrorCode::NotADatabase,
                             u"Cannot open database '/srv/a folder/search.mdb'. It may be corrupt."_s);
         },
         u"تعذر إتمام العملية\nرقم الخطأ : 3049\nCannot open database 'search.mdb'. It may be corrupt."_s},
        {"no file given, an unquoted folder with blanks",
         u"تعذر إتمام العملية"_s,
         {},
         [] { throw db::Error(db::ErrorCode::ReadOnly, u"read-only: /srv/a folder/x y/magal.mdb"_s); },
         u"تعذر إتمام العملية\nرقم الخطأ : 3027\nread-only: magal.mdb"_s},
        {"the program folder, its name ending in a blank",
         u"تعذر إتمام العملية"_s,
         {},
         [] {
             // programFile is called only when the case runs, inside the folder set at that point,
             // whose name "zumrek " ends in a blank; the local 8-bit round trip matches how such
             // text reaches a std::exception.
             throw std::runtime_error(
                 (u"cannot read "_s + platform::programFile(u"book2.dll"_s)).toLocal8Bit().toStdString());
         },
         u"تعذر إتمام العملية\nرقم الخطأ : 51\ncannot read book2.dll"_s},
        {"two paths on one line; a slash between words stays", u"لم يحفظ المجال"_s, magal,
         [] { throw std::runtime_error("copy /srv/a/x.mdb to /srv/b c/y.mdb: and/or 1 / 2"); },
         u"لم يحفظ المجال : magal.mdb\nرقم الخطأ : 51\ncopy x.mdb to y.mdb: and/or 1 / 2"_s},
        {"no engine text", u"لم يحفظ التعليق"_s, u"/x/comm.mdb"_s,
         [] { throw db::Error(db::ErrorCode::EngineError, u"  "_s); },
         u"لم يحفظ التعليق : comm.mdb\nرقم الخطأ : 3146"_s},
    };
    // Set before the loop and after the table is built, because the raise lambdas read the program
    // folder only when they run.
    const ProgramFolder program(folder + u" /prog"_s);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        try {
            c.raise();
            // A case whose raise returns normally counts as a failure instead of passing silently.
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::exception &e) {
            const core::host::Message m =
                core::host::failureMessage(core::host::failureOf(c.what, c.file, e));
            // Prints the actual text on a mismatch, because the Arabic lines are hard to compare
            // in gtest's default output.
            EXPECT_EQ(m.text, c.expected) << m.text.toStdString();
            EXPECT_EQ(m.title, u"خطأ"_s);
            EXPECT_EQ(m.icon, core::host::Icon::Critical);
            EXPECT_TRUE(m.rightToLeft);
            EXPECT_FALSE(m.text.contains(u"a folder"_s));
        }
    }
}

// The settings writer's text names the file by its full path; the message does not.
TEST(Failure, SettingsWriteNamesTheFileOnly)
{
    const QString file = QDir::tempPath() + u"/prog/setting.ini"_s;
    // The writer's text holds the full path; failureText returns only the text part of the
    // message, with the file cut to its name.
    const QString text = core::host::failureText(core::host::settingsWriteFailure(
        file, u"Cannot write the settings file %1: Permission denied"_s.arg(file)));
    EXPECT_EQ(text, u"تعذر حفظ الإعداد في ملف الإعدادات : setting.ini\nرقم الخطأ : 75\nCannot write the "
                    u"settings file setting.ini: Permission denied"_s);
}
