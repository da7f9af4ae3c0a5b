/*
 * Keeps one collection file, dfr.doc, in the application data folder or in a folder set through
 * setFolder, and appends each Entry to it as CRLF-ended lines. Every open goes through
 * openNoFollow, which refuses a symbolic link in the file's place and anything but a regular file.
 * append narrows the folder to its owner and the file to owner read-write. read returns the whole
 * file as UTF-8, or nothing.
 */
#include "frame/TextCollection.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace frame {

namespace {

QString &folderOverride()
{
    static QString folder;
    return folder;
}

QString folder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// Opens the file itself, never a link in its place, and only a regular file.
// Without blocking: a FIFO in its place would wait for a peer forever.
int openNoFollow(const QString &name, int flags, QString *error)
{
    const QByteArray native = QFile::encodeName(name);
    // A file created here gets owner read and write only; O_NOFOLLOW makes the open fail when the
    // last part of the path is a symbolic link.
    const int fd = ::open(native.constData(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (error)
            *error = systemError();
        return -1;
    }
    struct stat st
    {
    };
    // The type is checked on the open descriptor, so the file tested is the same file that will be
    // used.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error)
            *error = QStringLiteral("not a regular file");
        ::close(fd);
        return -1;
    }
    return fd;
}

QString crlf(QString text)
{
    // Order matters: CRLF pairs become LF first, so the last pass turns "a\r\nb\rc" into
    // "a\r\nb\r\nc" and never doubles a carriage return.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar(0x2029), QLatin1Char('\n')); // a rich-text box's paragraph end
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return text;
}

} // namespace

QString TextCollection::path()
{
    return folder() + QStringLiteral("/dfr.doc");
}

void TextCollection::setFolder(const QString &f)
{
    folderOverride() = f;
}

QString TextCollection::linesOf(const Entry &e)
{
    const QString end = QStringLiteral("\r\n");
    // An entry is its text, a labelled line with e.ref, a labelled line with e.part and e.pag
    // joined by " / ", then two lines holding one space each, every line ended by CRLF.
    return crlf(e.text) + end + QStringLiteral("المرجع :") + QStringLiteral("   ") + e.ref + end +
           QStringLiteral("الجزء والصفحة :") + QStringLiteral("   ") + e.part + QStringLiteral(" / ") +
           e.pag + end + QStringLiteral(" ") + end + QStringLiteral(" ") + end;
}

bool TextCollection::append(const Entry &entry, QString *error)
{
    const QString dir = folder();
    if (dir.isEmpty() || !QDir().mkpath(dir)) {
        if (error)
            *error = QStringLiteral("cannot create the folder %1").arg(dir);
        return false;
    }
    // The folder is narrowed to owner read, write and search even when it already existed.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const int fd = openNoFollow(path(), O_WRONLY | O_APPEND | O_CREAT, error);
    if (fd < 0)
        return false;
    ::fchmod(fd, S_IRUSR | S_IWUSR); // an older file keeps no wider rights
    const QByteArray bytes = linesOf(entry).toUtf8();
    qsizetype written = 0;
    // write may take fewer bytes than asked, so the loop continues from the written offset; EINTR
    // repeats the same call.
    while (written < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = systemError();
            ::close(fd);
            return false;
        }
        written += n;
    }
    if (::close(fd) != 0) {
        if (error)
            *error = systemError();
        return false;
    }
    return true;
}

std::optional<QString> TextCollection::read()
{
    const int fd = openNoFollow(path(), O_RDONLY, nullptr);
    // A missing file, a link or a non-regular file all give nullopt, and so does a failed read.
    if (fd < 0)
        return std::nullopt;
    QByteArray bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        bytes.append(buffer, n);
    }
    ::close(fd);
    return QString::fromUtf8(bytes);
}

// Any failure of unlink, a missing file included, is ignored.
void TextCollection::remove()
{
    // unlink removes a link itself, never what it points to.
    ::unlink(QFile::encodeName(path()).constData());
}

} // namespace frame
