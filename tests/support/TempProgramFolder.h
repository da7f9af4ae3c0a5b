#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh program folder for one test. With withLibrary, the staged sample
// library is copied in; the program folder points at it until destruction.
class TempProgramFolder final
{
public:
    explicit TempProgramFolder(bool withLibrary = true);
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder &) = delete;
    TempProgramFolder &operator=(const TempProgramFolder &) = delete;

    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }
    static QString stagedLibrary();

private:
    QTemporaryDir m_dir;
};
