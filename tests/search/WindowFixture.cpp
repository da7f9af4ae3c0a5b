/*
 * Holds the shared helpers of the result-window tests and the body of the WindowTest fixture. The
 * constructor fills the in-memory library with book `bukhari`, its word index and scope `one`,
 * then points the program's library and the fake frame's host at them. The helpers find toolbar
 * actions by object name, run pending deferred deletes, and convert listed rows to the form a
 * saved set gives back.
 */
#include "WindowFixture.h"

#include "core/search/ResultSetStore.h"
#include "platform/ProgramFolder.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMdiSubWindow>

using namespace Qt::StringLiterals;

// googletest uses this to print QString values; the quotes make leading and trailing blanks
// visible in failure output.
void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace searchtest {

const QString kSalat = u"الصلاة"_s;
const QString kBukhari = u"البخاري"_s;

void processDeferredDeletes()
{
    // Sends the posted DeferredDelete events first, so windows closed with deleteLater are
    // destroyed even though no event loop is running.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QAction *button(search::ResultWindow &w, const char *key)
{
    // Returns nullptr when no action has that object name.
    return w.findChild<QAction *>(QString::fromLatin1(key));
}

std::vector<bool> runButtons(search::ResultWindow &w)
{
    return {button(w, "dstop")->isEnabled(), button(w, "dresume")->isEnabled(),
            button(w, "dpause")->isEnabled()};
}

QMdiSubWindow *documentOf(const search::ResultWindow &w)
{
    // nullptr once the window is no longer inside a QMdiSubWindow.
    return qobject_cast<QMdiSubWindow *>(w.parentWidget());
}

std::vector<core::search::ResultRow> asSaved(std::vector<core::search::ResultRow> rows, const QString &word1,
                                             const QString &word2)
{
    using core::search::ResultSetStore;
    // The rows are taken by value, so the caller's vector is left unchanged and the converted copy
    // is returned.
    for (core::search::ResultRow &r : rows) {
        r.extract = ResultSetStore::storedExtract(r.extract);
        r.part = ResultSetStore::storedBlankable(r.part);
        r.pag = ResultSetStore::storedBlankable(r.pag);
        r.takh = ResultSetStore::storedBlankable(r.takh);
        r.word1 = word1;
        r.word2 = word2;
    }
    return rows;
}

std::vector<core::search::ResultRow> savedSet(const QString &name)
{
    // Reads result.mdb from the current program folder, which in these tests is the fresh
    // TempProgramFolder a save writes into.
    return core::search::ResultSetStore(platform::programFile(u"result.mdb"_s),
                                        core::books::secret(u"result"_s))
        .load(name);
}

WindowTest::WindowTest()
{
    // Record 2 stores kSalat between & markers; the tests expect the markers in the grid extract
    // but not in the shown text.
    BookRecord first = rec(2, u"قال رسول الله &الصلاة& في وقتها"_s, u"1"_s, u"12"_s, u"صحيح"_s);
    first.com = u"حدثنا مالك عن نافع"_s;
    books.addBook(u"bukhari"_s, kBukhari,
                  {first, rec(3, u"الصلاة خير من النوم"_s), rec(4, u"رسول الله قال الصلاة"_s),
                   rec(5, u"آخر الكتاب"_s)});
    // The index holds the words the near searches look for as the texts hold them.
    books.addIndex(u"bukhari"_s, {{kSalat, u"@3@2@4"_s}, {u"رسول"_s, u"@2@4"_s}});
    books.addScope(u"one"_s, {u"bukhari"_s});
    library.db_books = books.books;
    library.db_magal = books.magal;
    library.db_words = books.words;
    // The frame's runs yield through the scripted host, so tests can act at a chosen yield count.
    frame.host = &host;
}

WindowTest::~WindowTest()
{
    // Closed windows go before the frame and the library they use.
    processDeferredDeletes();
}

} // namespace searchtest
