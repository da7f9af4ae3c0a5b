/*
 * Parses the UTF-8 tab-separated source files into TsvTable rows and reads plain line lists.
 * readUtf8 loads and decodes a whole file and splitLines cuts it into LF or CRLF lines;
 * TsvTable::read takes the first non-empty line as header, maps each column name to its position,
 * and stores each later non-empty line as a Row of QVariants with its 1-based file line. value and
 * where then look fields up by name and build the 'path:line: ' prefix of error messages.
 */
#include "Tsv.h"

#include "Library.h"

#include <QFile>
#include <QStringDecoder>

namespace libbuilder {

namespace {

QString readUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BuildError(QStringLiteral("%1: cannot read the file (%2)").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // Without this the first header name would start with the mark, and a required column such as
    // id would be reported missing.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder decoder(QStringDecoder::Utf8);
    QString text = decoder(bytes);
    // Any invalid byte sequence fails the whole file rather than being replaced.
    if (decoder.hasError())
        throw BuildError(QStringLiteral("%1: the file is not valid UTF-8").arg(path));
    return text;
}

QStringList splitLines(const QString &text)
{
    // Splitting on LF and then chopping a CR handles both line endings; a final newline leaves an
    // empty last line, which callers skip.
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    return lines;
}

} // namespace

TsvTable TsvTable::read(const QString &path, const QStringList &requiredColumns)
{
    TsvTable table;
    table.m_path = path;
    const QStringList lines = splitLines(readUtf8(path));
    // Leading empty lines are skipped, but the header's reported line still counts them.
    int headerLine = 0;
    while (headerLine < lines.size() && lines[headerLine].isEmpty())
        ++headerLine;
    if (headerLine == lines.size())
        throw BuildError(
            QStringLiteral("%1: the file is empty; its first line must name the columns").arg(path));

    const QStringList header = lines[headerLine].split(QLatin1Char('\t'));
    for (int i = 0; i < header.size(); ++i) {
        if (table.m_columns.contains(header[i]))
            throw BuildError(QStringLiteral("%1:%2: column '%3' is named twice")
                                 .arg(path)
                                 .arg(headerLine + 1)
                                 .arg(header[i]));
        // Maps the name to its field position in every row.
        table.m_columns.insert(header[i], i);
    }
    for (const QString &column : requiredColumns) {
        if (!table.m_columns.contains(column))
            throw BuildError(
                QStringLiteral("%1:%2: column '%3' is missing").arg(path).arg(headerLine + 1).arg(column));
    }

    for (int i = headerLine + 1; i < lines.size(); ++i) {
        if (lines[i].isEmpty())
            continue;
        const QStringList fields = lines[i].split(QLatin1Char('\t'));
        // The count must match exactly, so a stray trailing tab adds an empty field and fails the
        // row.
        if (fields.size() != header.size())
            throw BuildError(QStringLiteral("%1:%2: expected %3 fields, found %4")
                                 .arg(path)
                                 .arg(i + 1)
                                 .arg(header.size())
                                 .arg(fields.size()));
        Row row;
        row.line = i + 1;
        row.values.reserve(fields.size());
        for (const QString &f : fields)
            row.values.append(f == QLatin1String("\\N") ? QVariant() : QVariant(f));
        table.m_rows.push_back(std::move(row));
    }
    return table;
}

QVariant TsvTable::value(const Row &row, const QString &column) const
{
    // A name missing from the header maps to 0 through QHash::value, which is why callers must ask
    // only for required columns.
    return row.values.at(m_columns.value(column));
}

QString TsvTable::where(const Row &row) const
{
    return QStringLiteral("%1:%2: ").arg(m_path).arg(row.line);
}

QStringList readLines(const QString &path)
{
    QStringList lines = splitLines(readUtf8(path));
    // Drops empty lines only; a line of spaces is kept.
    lines.removeAll(QString());
    return lines;
}

} // namespace libbuilder
