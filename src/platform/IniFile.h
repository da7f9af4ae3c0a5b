#pragma once

#include <QString>

#include <vector>

namespace platform {

// The settings file in the private-profile form: "[section]" lines, each
// followed by "key=value" lines; lines starting with ";" are comments.
// Section and key names match without regard to Latin case; values are kept
// exactly, apart from surrounding blanks and one pair of surrounding double
// quotes, which the reader strips as the private-profile reader always did.

// Longest value read_ini returns: the old reader's buffer held 255 characters
// with the terminating NUL.
inline constexpr int IniMaxValueLength = 254;

// The value of key in section of file, or empty text when the file, the
// section or the key is missing or the file cannot be read. Never fails.
QString read_ini(const QString &section, const QString &key, const QString &file);

// Writes key=value into section of file. Creates the file and the section
// when missing (a new section goes to the end), replaces an existing key's
// line in place and keeps every other line byte for byte. Keeps the file's
// line endings (CRLF or LF; LF for a new file) and a UTF-8 byte-order mark.
// The file is replaced whole, from a copy written and synced beside it
// ("<name>.XXXXXX"): a write that fails anywhere (a full disk, a quota) leaves
// it byte for byte as it was.
// Returns false with a description in *error when the write failed or the
// names or value cannot be stored (a line break, "]" in a section, "=" in a
// key, an empty name).
bool write_ini(const QString &section, const QString &key, const QString &value, const QString &file,
               QString *error = nullptr);

struct IniEntry
{
    QString key;
    QString value;
};

// Writes every entry into section of file as write_ini writes one, in one
// replacement of the file: every name and value is checked first, and when
// one is refused nothing is written.
bool write_ini_section(const QString &section, const std::vector<IniEntry> &entries, const QString &file,
                       QString *error = nullptr);

// Removes what a writer of `file` that was killed half-way left beside it
// (its temporary copies, "<name>.XXXXXX"). Only while no other copy of the
// program can be writing: after the single-instance lock is taken.
void removeStaleWrites(const QString &file);

} // namespace platform
