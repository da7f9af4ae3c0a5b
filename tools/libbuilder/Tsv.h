#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace libbuilder {

// A tab-separated source file: UTF-8 (a byte-order mark is skipped), LF or
// CRLF lines, the first line naming the columns. A field that is exactly \N
// is NULL; every other field is text as written (no other escapes). Empty
// lines are skipped.
class TsvTable final
{
public:
    // Reads path; throws BuildError for a missing or unreadable file, bad
    // UTF-8, a missing required column or a row with the wrong number of fields.
    static TsvTable read(const QString &path, const QStringList &requiredColumns);

    struct Row
    {
        int line = 0; // 1-based line in the file, for messages
        QVariantList values;
    };

    const QString &path() const { return m_path; }
    const std::vector<Row> &rows() const { return m_rows; }
    // The value of column in row; the column must be one of the required ones.
    QVariant value(const Row &row, const QString &column) const;
    // "path:line: " for messages.
    QString where(const Row &row) const;

private:
    QString m_path;
    QHash<QString, int> m_columns;
    std::vector<Row> m_rows;
};

// The lines of a UTF-8 text file, trailing CR removed, empty lines skipped.
QStringList readLines(const QString &path);

} // namespace libbuilder
