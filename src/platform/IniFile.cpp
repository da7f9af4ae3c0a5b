#include "platform/IniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

const QByteArray Bom("\xEF\xBB\xBF");

// One physical line: its bytes without terminator, and the terminator itself
// (empty on a last line without one). Untouched lines are written back as
// they were read, even when they are not valid UTF-8.
struct Line
{
    QByteArray content;
    QByteArray eol;
};

struct IniText
{
    bool bom = false;
    std::vector<Line> lines;
    QByteArray eol = "\n"; // style for new lines
};

IniText split(QByteArray bytes)
{
    IniText text;
    if (bytes.startsWith(Bom)) {
        text.bom = true;
        bytes.remove(0, Bom.size());
    }
    qsizetype start = 0;
    bool styleKnown = false;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        if (nl < 0) {
            text.lines.push_back({bytes.mid(start), {}});
            break;
        }
        qsizetype end = nl;
        if (end > start && bytes.at(end - 1) == '\r')
            --end;
        Line line{bytes.mid(start, end - start), bytes.mid(end, nl + 1 - end)};
        if (!styleKnown) {
            text.eol = line.eol;
            styleKnown = true;
        }
        text.lines.push_back(std::move(line));
        start = nl + 1;
    }
    return text;
}

// The blanks the private-profile reader strips: ASCII white space only, so
// that no Arabic or other text at the ends of a value is touched.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'\t' || u == u'\r' || u == u'\n' || u == u'\v' || u == u'\f';
}

QString stripBlanks(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s.at(b)))
        ++b;
    while (e > b && isBlank(s.at(e - 1)))
        --e;
    return s.mid(b, e - b);
}

QChar foldLatin(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') ? QChar(char16_t(u + (u'a' - u'A'))) : c;
}

bool sameName(const QString &a, const QString &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (foldLatin(a.at(i)) != foldLatin(b.at(i)))
            return false;
    }
    return true;
}

enum class Kind { Other, Section, Key };

struct Parsed
{
    Kind kind = Kind::Other;
    QString name;         // section or key name, stripped
    QString value;        // raw value after "=", unstripped
    qsizetype prefix = 0; // bytes of the line up to and including "="
};

Parsed parse(const QByteArray &content)
{
    Parsed p;
    const QString line = QString::fromUtf8(content);
    const QString body = stripBlanks(line);
    if (body.isEmpty() || body.startsWith(u';'))
        return p;
    if (body.startsWith(u'[')) {
        const qsizetype close = body.indexOf(u']');
        if (close > 0) {
            p.kind = Kind::Section;
            p.name = stripBlanks(body.mid(1, close - 1));
            return p;
        }
        // A header without "]" is read as an ordinary line, as the old reader did.
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0)
        return p;
    p.kind = Kind::Key;
    p.name = stripBlanks(line.left(eq));
    p.value = line.mid(eq + 1);
    p.prefix = content.indexOf('=') + 1;
    return p;
}

QString valueOf(const QString &raw)
{
    QString v = stripBlanks(raw);
    if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"'))
        v = v.mid(1, v.size() - 2);
    if (v.size() > IniMaxValueLength) {
        v.truncate(IniMaxValueLength);
        // Never leave half of a surrogate pair behind.
        if (!v.isEmpty() && v.back().isHighSurrogate())
            v.chop(1);
    }
    return v;
}

// Index of the first header naming section, or nullopt.
std::optional<std::size_t> findSection(const IniText &text, const QString &section)
{
    for (std::size_t i = 0; i < text.lines.size(); ++i) {
        const Parsed p = parse(text.lines[i].content);
        if (p.kind == Kind::Section && sameName(p.name, section))
            return i;
    }
    return std::nullopt;
}

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

bool hasLineBreak(const QString &s)
{
    return s.contains(u'\n') || s.contains(u'\r');
}

// Puts k=value into the section sec of text: an existing key's line in
// place, else a new line after the section's last filled line, else a new
// section at the end.
void setKey(IniText &text, const QString &sec, const QString &k, const QString &value)
{
    const QByteArray valueBytes = value.toUtf8();
    const QByteArray keyLine = k.toUtf8() + '=' + valueBytes;
    auto ensureEol = [&text](std::size_t i) {
        if (text.lines[i].eol.isEmpty())
            text.lines[i].eol = text.eol;
    };

    if (const auto start = findSection(text, sec)) {
        std::size_t lastFilled = *start; // last non-blank line of the section
        for (std::size_t i = *start + 1; i < text.lines.size(); ++i) {
            const Parsed p = parse(text.lines[i].content);
            if (p.kind == Kind::Section)
                break;
            if (p.kind == Kind::Key && sameName(p.name, k)) {
                // Keep the line's own spelling of the key and its spacing.
                Line &line = text.lines[i];
                line.content = line.content.left(p.prefix) + valueBytes;
                return;
            }
            if (!stripBlanks(QString::fromUtf8(text.lines[i].content)).isEmpty())
                lastFilled = i;
        }
        ensureEol(lastFilled);
        text.lines.insert(text.lines.begin() + std::ptrdiff_t(lastFilled + 1), Line{keyLine, text.eol});
        return;
    }
    if (!text.lines.empty())
        ensureEol(text.lines.size() - 1);
    text.lines.push_back({'[' + sec.toUtf8() + ']', text.eol});
    text.lines.push_back({keyLine, text.eol});
}

// The temporary copy's name: the file's name, a dot and six letters or
// digits, the form removeStaleWrites knows.
QString temporaryName(const QString &target)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + u'.';
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    return name;
}

// The system's reason alone: the message that tells it names the file and
// what failed in the user's language, and the reason comes in it too where
// Qt has it translated; an English sentence around it read in two directions.
QString writeFailure(int code)
{
    return qt_error_string(code);
}

// Replaces file with bytes or leaves it as it was. The whole text goes into
// a new file beside it, every write and the sync to the disk checked, and
// only then is it renamed over the file. A buffered QSaveFile would not do:
// a flush that fails on a full disk goes unseen and the empty copy replaces
// the file.
bool replaceFile(const QString &file, const QByteArray &bytes, QString *error)
{
    const QFileInfo info(file);
    // A link stays a link: its target is replaced.
    const QString target =
        info.isSymLink() && !info.canonicalFilePath().isEmpty() ? info.canonicalFilePath() : file;
    struct stat old = {};
    const bool exists = ::stat(QFile::encodeName(target).constData(), &old) == 0;

    QByteArray copy;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        copy = QFile::encodeName(temporaryName(target));
        // Nobody else reads the copy of an existing file before it has that file's permissions.
        fd = ::open(copy.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                    exists ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        setError(error, writeFailure(errno));
        return false;
    }
    const auto fail = [&](int code) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(copy.constData());
        setError(error, writeFailure(code));
        return false;
    };
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0)
        return fail(errno);
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        done += n;
    }
    if (::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::rename(copy.constData(), QFile::encodeName(target).constData()) != 0)
        return fail(errno);
    // The rename itself reaches the disk with the folder; the file is replaced either way.
    const int dir = ::open(QFile::encodeName(QFileInfo(target).absolutePath()).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}

} // namespace

QString read_ini(const QString &section, const QString &key, const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const IniText text = split(f.readAll());
    const QString wantSection = stripBlanks(section);
    const QString wantKey = stripBlanks(key);
    const auto start = findSection(text, wantSection);
    if (!start)
        return {};
    for (std::size_t i = *start + 1; i < text.lines.size(); ++i) {
        const Parsed p = parse(text.lines[i].content);
        if (p.kind == Kind::Section)
            break;
        if (p.kind == Kind::Key && sameName(p.name, wantKey))
            return valueOf(p.value);
    }
    return {};
}

bool write_ini(const QString &section, const QString &key, const QString &value, const QString &file,
               QString *error)
{
    return write_ini_section(section, {{key, value}}, file, error);
}

bool write_ini_section(const QString &section, const std::vector<IniEntry> &entries, const QString &file,
                       QString *error)
{
    const QString sec = stripBlanks(section);
    // Names and values that would change the file's structure are refused,
    // all of them before anything is written: written as given they would
    // create other sections or keys.
    if (sec.isEmpty() || sec.contains(u']') || hasLineBreak(sec)) {
        setError(error, QStringLiteral("Invalid settings section name \"%1\".").arg(section));
        return false;
    }
    for (const IniEntry &entry : entries) {
        const QString k = stripBlanks(entry.key);
        if (k.isEmpty() || k.contains(u'=') || k.startsWith(u'[') || k.startsWith(u';') || hasLineBreak(k)) {
            setError(error, QStringLiteral("Invalid settings key name \"%1\".").arg(entry.key));
            return false;
        }
        if (hasLineBreak(entry.value)) {
            setError(error,
                     QStringLiteral("The value of settings key \"%1\" holds a line break.").arg(entry.key));
            return false;
        }
    }

    IniText text;
    if (QFileInfo::exists(file)) {
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly)) {
            setError(error,
                     QStringLiteral("Cannot read the settings file %1: %2").arg(file, in.errorString()));
            return false;
        }
        text = split(in.readAll());
    }
    for (const IniEntry &entry : entries)
        setKey(text, sec, stripBlanks(entry.key), entry.value);

    QByteArray out;
    if (text.bom)
        out += Bom;
    for (const Line &line : text.lines)
        out += line.content + line.eol;

    return replaceFile(file, out, error);
}

void removeStaleWrites(const QString &file)
{
    const QFileInfo info(file);
    const QDir dir = info.absoluteDir();
    // The temporary copy of an atomic write: the name, a dot and six letters or digits.
    const QRegularExpression copy(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    for (const QFileInfo &entry : dir.entryInfoList({info.fileName() + QStringLiteral(".*")},
                                                    QDir::Files | QDir::Hidden | QDir::System)) {
        if (copy.match(entry.fileName()).hasMatch() && !entry.isSymLink())
            QFile::remove(entry.absoluteFilePath());
    }
}

} // namespace platform
