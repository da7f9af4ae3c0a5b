#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Error numbers follow the engine the stored files were designed for, so the
// start-up's fatal message shows the number a user of the old program knows.
namespace ErrorCode {
inline constexpr int FileNotFound = 3024;      // could not find file
inline constexpr int NotADatabase = 3049;      // damaged or not a database
inline constexpr int TableNotFound = 3078;     // cannot find the input table
inline constexpr int TableExists = 3010;       // table already exists
inline constexpr int NoCurrentRecord = 3021;   // no current record
inline constexpr int FieldNotFound = 3265;     // item not found in this collection
inline constexpr int InvalidPassword = 3031;   // not a valid password
inline constexpr int InvalidAccount = 3029;    // not a valid account name or password
inline constexpr int BadPattern = 3075;        // syntax error in query expression
inline constexpr int InvalidName = 3125;       // not a valid name
inline constexpr int TypeMismatch = 13;        // a text that is not a number
inline constexpr int Overflow = 6;             // a number out of range
inline constexpr int UpdateWithoutEdit = 3020; // Update without AddNew or Edit
inline constexpr int EngineError = 3146;       // any other engine failure
inline constexpr int DatabaseExists = 3204;    // database already exists
inline constexpr int RecordDeleted = 3167;     // record is deleted
inline constexpr int ReadOnly = 3027;          // cannot update: read-only
inline constexpr int InvalidArgument = 3001;   // invalid argument
inline constexpr int DuplicateKey = 3022;      // duplicate value in a unique index
} // namespace ErrorCode

// Every failure of the data layer: a number and a description, as the
// program's messages show them. A description names a file by its name
// alone: its folders tell the user nothing and may be long or private.
class Error : public std::runtime_error
{
public:
    Error(int number, const QString &description);

    int number() const noexcept { return m_number; }
    const QString &description() const noexcept { return m_description; }

private:
    int m_number = 0;
    QString m_description;
};

} // namespace db
