#pragma once

#include "frame/shared/Prompts.h"
#include "frame/shared/Services.h"
#include "platform/Services.h"
#include "support/TempProgramFolder.h"

#include <QTemporaryDir>
#include <QTextEdit>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// One row of the fixture's allbooks; a null QVariant stores NULL.
struct BookRow
{
    QString type;
    QVariant order_id;
    QVariant Short;
    QString secret;
};

// The small library of the frame tests: three other works and two hadith books.
std::vector<BookRow> sampleBooks();

// Writes book2.dll and zumrek.dll with the given allbooks rows into the folder.
void writeLibrary(const TempProgramFolder &folder, const std::vector<BookRow> &books);
// A settings file as shipped: font, quick print off, no dialog and no level chosen.
void writeSettings(const TempProgramFolder &folder, const QString &text);
QString shippedSettings();

// Every test starts from a fresh program folder, fresh shared state, a
// pretended 800 x 600 screen and a prompt hook, and the collected-text file
// in a folder of its own.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<platform::FakePlatform> fakes;
    std::unique_ptr<shared::PromptHook> prompts;
    std::unique_ptr<QTemporaryDir> userData;
    std::vector<int> ended; // exit codes the end handler saw
};

// A reader stand-in: a text box, a reference, part and page.
class FakeReader final : public QTextEdit, public shared::ReaderText
{
public:
    explicit FakeReader(const QString &text, const QString &ref = QStringLiteral("البخاري"),
                        const QString &part = QStringLiteral("1"), const QString &pag = QStringLiteral("23"));
    QString shownText() const override { return toPlainText(); }
    QString selectedText() const override;
    QString refText() const override { return m_ref; }
    QString partCaption() const override { return m_part; }
    QString pagCaption() const override { return m_pag; }

    void selectRange(int from, int to);

private:
    QString m_ref, m_part, m_pag;
};
