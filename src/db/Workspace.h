#pragma once

#include <QString>
#include <memory>

namespace db {

class Database;

// Stands in for the engine's secured workspace: the workgroup file holds the
// account (a salted hash of its password); databases are opened through a
// workspace that was created for a valid account.
class Workspace final
{
public:
    // Checks the account (user name case-blind, password exact) against the
    // workgroup file; throws InvalidAccount, FileNotFound or NotADatabase.
    static std::unique_ptr<Workspace> create(const QString &workgroupPath, const QString &user,
                                             const QString &password);
    // Writes a new workgroup file holding one account (used by the library
    // builder); fails with DatabaseExists when the file exists.
    static void createWorkgroup(const QString &workgroupPath, const QString &user, const QString &password);

    const QString &user() const { return m_user; }
    // The shared connection of the file, checked against its password.
    std::shared_ptr<Database> openDatabase(const QString &path, const QString &password);

private:
    Workspace() = default;
    QString m_user;
};

// One shared connection per file for the life of the program: opening a file
// that is already open returns the same connection (after checking the password).
namespace Connections {
std::shared_ptr<Database> open(const QString &path, const QString &password = {});
// Creates the file and keeps its connection.
std::shared_ptr<Database> create(const QString &path, const QString &password = {});
bool isOpen(const QString &path);
// Forgets the file's connection; it closes when the last holder lets it go.
void close(const QString &path);
void closeAll();
} // namespace Connections

} // namespace db
