/*
 * Carries out the shared actions that windows request (automatic takhrij, opening a reader, the
 * book card) through the hooks registered in the one Services instance. Each action first checks
 * its input, showing a message and returning false when it is refused. It then returns false or
 * nullptr when a hook it needs is unregistered or the factory gives no window. A new reader or
 * engine window is stored in module1() before the hook that fills it is called, so gReader or
 * gFast already points at it while that hook runs.
 */
#include "frame/shared/Services.h"

#include "db/Convert.h"
#include "frame/shared/Module1.h"
#include "frame/shared/Prompts.h"
#include "text/Blanks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace shared {

using text::trimBlanks;

namespace {

void putOnClipboard(const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

// An id names a record when it is a whole number other than 0.
bool isRecordId(const QVariant &id)
{
    // A null variant names no record; otherwise the trimmed text must be a whole number other than
    // 0, so "12" passes while "0" and "" fail.
    if (id.isNull())
        return false;
    const auto number = db::wholeNumber(id.toString().trimmed());
    return number && *number != 0;
}

} // namespace

Services &services()
{
    static Services hooks;
    return hooks;
}

void copy_text(QTextEdit *box)
{
    if (!box)
        return;
    QTextCursor cursor = box->textCursor();
    // With no selection the whole document is selected and set on the box, and the copy is read
    // back through the box's own cursor.
    if (!cursor.hasSelection()) {
        cursor.select(QTextCursor::Document);
        box->setTextCursor(cursor);
        putOnClipboard(box->textCursor().selection().toPlainText());
        // Nothing stays selected; the caret stands after the first character.
        QTextCursor caret(box->document());
        // characterCount includes the closing paragraph separator, so an empty document counts 1
        // and the caret goes to 0; any text puts it at 1.
        caret.setPosition(std::min(1, box->document()->characterCount() - 1));
        box->setTextCursor(caret);
        return;
    }
    putOnClipboard(cursor.selection().toPlainText());
}

bool start_takh(const QString &text, QWidget *parent)
{
    // The trimmed text only decides whether there is anything to search; blanks alone stop here,
    // before any window is created.
    if (trimBlanks(text).isEmpty()) {
        info(parent,
             QStringLiteral("الرجاء تحديد الحديث المراد البحث عن تخريجه آليا ، وذلك بواسطة الفأرة ، ثم اضغط زر "
                            "تخريج آلي"),
             QStringLiteral("لا يمكن الاستمرار"), Icon::Information);
        return false;
    }
    const Services &s = services();
    // Both hooks are checked before a window is made, so a missing takhrij hook never leaves an
    // unused engine window open.
    if (!s.newFast || !s.electronicTakh)
        return false;
    QWidget *fast = s.newFast();
    if (!fast)
        return false;
    module1().gFast = fast;
    s.electronicTakh(fast, text); // the text as given, blanks and all
    return true;
}

bool open_reader(const QVariant &id, const QString &table, const QString &ref, QWidget *parent)
{
    // An empty table and a bad id get the same message; with a valid table and id 0 the reader is
    // refused.
    if (table.isEmpty() || !isRecordId(id)) {
        info(parent, QStringLiteral("لا يوجد هناك نص معروض ، اضغط مرتين على أحد نتائج البحث "),
             QStringLiteral("لا يوجد نص معروض"), Icon::Information);
        return false;
    }
    const Services &s = services();
    if (!s.newReader || !s.afterSearch)
        return false;
    QWidget *reader = s.newReader();
    if (!reader)
        return false;
    module1().gReader = reader;
    s.afterSearch(reader, table, ref, id);
    return true;
}

void show_book_card(const QString &table, QWidget *parent)
{
    // quran is matched exactly and answered with a fixed note; it never reaches the hook.
    if (table == u"quran") {
        info(parent, QStringLiteral("القرآن الكريم كتاب الله تعالى ، الذي أنزله على نبيه صلى الله عليه وسلم"),
             QStringLiteral("القرآن الكريم"), Icon::None);
        return;
    }
    if (table.isEmpty())
        return;
    // With no showBookCard registered the call does nothing.
    if (const auto &show = services().showBookCard)
        show(table);
}

QWidget *selectbook(const QString &table, const QString &shortName)
{
    const Services &s = services();
    // Both hooks are checked before a reader is created.
    if (!s.newReader || !s.childSelectbook)
        return nullptr;
    QWidget *reader = s.newReader();
    if (!reader)
        return nullptr;
    module1().gReader = reader;
    s.childSelectbook(reader, table, shortName);
    return reader;
}

} // namespace shared
