/*
 * Turns failures into the text and box a window shows, and answers questions about message boxes.
 * failureOf maps an exception to a Failure by its dynamic type. failureText joins what failed, the
 * file's name, the number and the detail into lines, passing the detail through withoutFolders so
 * no folder shows. failureMessage puts that text in a critical box. answersOf lists a box's
 * buttons in order, and effectiveDefault uses that list to pick a default the box really has.
 */
#include "core/host/Message.h"

#include "db/Error.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <new>
#include <stdexcept>

namespace core::host {

std::vector<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::Ok:
        return {Answer::Ok};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    }
    // Reached only for a value outside the four enumerators, such as one cast from an int; that
    // box gets a single Ok.
    return {Answer::Ok};
}

Failure failureOf(const QString &what, const QString &file, const std::exception &e)
{
    // Starts as Internal, with what() decoded from the local 8-bit encoding as the detail; the
    // checks below only replace the number, and for a db::Error the detail too.
    Failure f{what, file, FailureNumber::Internal, QString::fromLocal8Bit(e.what())};
    // A data-layer error brings its own number and description; every other kind keeps what() as
    // its detail.
    if (const auto *error = dynamic_cast<const db::Error *>(&e)) {
        f.number = error->number();
        f.detail = error->description();
    } else if (dynamic_cast<const std::bad_alloc *>(&e)) {
        f.number = FailureNumber::OutOfMemory;
    } else if (dynamic_cast<const std::out_of_range *>(&e)) {
        f.number = FailureNumber::OutOfRange;
    } else if (dynamic_cast<const std::invalid_argument *>(&e) ||
               dynamic_cast<const std::domain_error *>(&e) || dynamic_cast<const std::length_error *>(&e)) {
        // These three logic errors share one number; any exception matched by none of the checks
        // stays Internal.
        f.number = FailureNumber::InvalidArgument;
    }
    return f;
}

QString withoutFolders(QString text, const QString &file)
{
    // The folders this program knows are cut whole, blanks and all, the
    // longest first (the file's may lie inside the program folder).
    QStringList folders{platform::programFolder()};
    // Only a file given with a folder is handled, since a bare name equals its own fileName(). For
    // example, "/home/u/data/a.db" in the text becomes "a.db", and "/home/u/data" joins the
    // folders to cut.
    if (!file.isEmpty() && QFileInfo(file).fileName() != file) {
        const QFileInfo info(file);
        text.replace(file, info.fileName());
        folders << info.absolutePath();
    }
    // With "/opt/p" and "/opt/p/data", cutting the shorter one first would leave "data/" behind in
    // the text.
    std::sort(folders.begin(), folders.end(),
              [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &folder : std::as_const(folders)) {
        // A folder of one character or none is skipped; with an empty folder the pattern would be
        // a lone "/", and every slash would vanish.
        if (folder.size() > 1)
            text.replace(folder + QLatin1Char('/'), QString());
    }
    // Any other folder: from a "/" that starts a word to the last "/" of the
    // path. A blank inside a folder's name is taken in, but not after a word
    // that ends in punctuation, nor before a "/": there the sentence goes on.
    static const QRegularExpression kFolders(
        QStringLiteral("(?<![^\\s'\"(\\[=:«])/(?:(?:[^/\\s'\"]*[^/\\s'\":,;.] +)*[^/\\s'\"]+/)+"));
    // For example, "cannot open /tmp/x y/f.db" loses "/tmp/x y/" and reads "cannot open f.db". A
    // "/" inside a word, as in "a/b", is left alone.
    text.replace(kFolders, QString());
    return text;
}

QString failureText(const Failure &f)
{
    // An empty file gives an empty name, so no " : " part is added. A bare name is kept as it is.
    const QString name = QFileInfo(f.file).fileName();
    QString text = f.what;
    if (!name.isEmpty())
        text += QStringLiteral(" : ") + name;
    // Zero means no number is known, so no number line is added.
    if (f.number != 0)
        text += QStringLiteral("\nرقم الخطأ : ") + QString::number(f.number);
    // The full path is passed so it is cut to the file's name. Trimming means a detail of only
    // blanks adds no line.
    const QString detail = withoutFolders(f.detail, f.file).trimmed();
    if (!detail.isEmpty())
        text += QLatin1Char('\n') + detail;
    return text;
}

Message failureMessage(const Failure &f)
{
    Message m;
    m.text = failureText(f);
    m.title = QStringLiteral("خطأ");
    m.icon = Icon::Critical;
    return m;
}

Failure settingsWriteFailure(const QString &file, const QString &detail)
{
    // Always FileAccess, so isFileFault counts this failure as the file's own.
    return {QStringLiteral("تعذر حفظ الإعداد في ملف الإعدادات"), file, FailureNumber::FileAccess, detail};
}

bool isFileFault(int number)
{
    // Every other number, 0 included, says the fault lies in what was asked rather than in the
    // file.
    switch (number) {
    case db::ErrorCode::FileNotFound:
    case db::ErrorCode::NotADatabase:
    case db::ErrorCode::ReadOnly:
    case db::ErrorCode::InvalidPassword:
    case db::ErrorCode::DatabaseExists:
    case FailureNumber::FileAccess:
        return true;
    default:
        return false;
    }
}

Answer effectiveDefault(const Message &m)
{
    const std::vector<Answer> all = answersOf(m.buttons);
    // With YesNo buttons and the struct's default of Ok, Ok is not offered, so the answer is Yes.
    if (std::find(all.begin(), all.end(), m.defaultAnswer) != all.end())
        return m.defaultAnswer;
    // front() always has an element, because every path of answersOf returns one or more answers.
    return all.front();
}

} // namespace core::host
