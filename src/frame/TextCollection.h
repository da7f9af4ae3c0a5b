#pragma once

#include <QString>

#include <optional>

namespace frame {

// The collected-text file `dfr.doc`: texts gathered from readers one after
// another, for one later copy to the clipboard. It lies in the user's own
// data folder, is UTF-8 with CR LF line ends, readable only by the user, and
// is never opened through a symbolic link.
class TextCollection final
{
public:
    struct Entry
    {
        QString text; // the reader's shown text
        QString ref;  // the book's short name
        QString part;
        QString pag;
    };

    static QString path();
    // Tests keep the file in their own folder; an empty path restores the default.
    static void setFolder(const QString &folder);

    // The five lines one collection appends.
    static QString linesOf(const Entry &entry);

    // Appends one collection, creating the file when missing. False with a
    // description in *error when the file cannot be written.
    static bool append(const Entry &entry, QString *error = nullptr);

    // The whole collection, or nothing when there is none or it cannot be read.
    static std::optional<QString> read();

    // Deletes the file; errors are ignored.
    static void remove();
};

} // namespace frame
