#pragma once

#include "frame/shared/Prompts.h"
#include "platform/Services.h"
#include "reader/Form1.h"
#include "support/TempProgramFolder.h"

#include <QAction>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace shared {
class StatusBar;
}

using Form1Ptr = std::unique_ptr<reader::Form1>;

// One record of a fixture book; a null QVariant stores NULL.
struct FixtureRecord
{
    qint64 id = 0;
    QVariant ketab;
    QVariant bab;
    QVariant num;
    QVariant part;
    QVariant pag;
    QVariant com;
    QVariant takh;
    QVariant hadith;
};

// The small library of the reader tests (in memory, as db_books):
//  kutub  six records over three sections, first-record order differing
//         from the sections' alphabetical order; apostrophes in a section,
//         a chapter and a part; a number shared by three records.
//  wahid  two records of one section.      faregh  no record at all.
//  nobala a few records and its index table nobala_f.
//  adab_m, gamee_sageer  one record each, for their chain panes.
//  yatim  a table that is not listed in allbooks.
std::vector<FixtureRecord> kutubRecords();

// Every test gets a fresh program folder without the sample library, fresh
// shared state, a pretended 800 x 600 screen, a prompt hook, a main-window
// stand-in with its status bar and colouring option, and the fixture library.
class ReaderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new reader opened at the first record of `table` (or at `id`).
    Form1Ptr open(const QString &table, std::optional<QVariant> id = std::nullopt);
    // The shown record's id.
    static QString shownId(const reader::Form1 &r);
    void setColouring(bool on) { italween->setChecked(on); }
    // Sends Enter to a box as a user would.
    static void pressEnter(QWidget *box);
    static void focus(QWidget *box);

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<platform::FakePlatform> fakes;
    std::unique_ptr<shared::PromptHook> prompts;
    std::unique_ptr<QWidget> mainWindow;
    shared::StatusBar *sbr = nullptr;
    QAction *italween = nullptr;
};
