#pragma once

#include "core/books/Library.h"
#include "desktop/Services.h"
#include "reader/Form1.h"
#include "support/FakeFrame.h"
#include "support/TempProgramFolder.h"
#include "ui/Prompts.h"

#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

class QMdiSubWindow;

using Form1Ptr = std::unique_ptr<reader::Form1>;

// Every test gets a fresh program folder without the sample library, a
// pretended 800 x 600 screen, a prompt hook, a main-window stand-in and a
// library whose books are the fixture books (tests/core/books/BookFixture.h).
class ReaderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A new reader opened at the first record of `table` (or at `id`).
    Form1Ptr open(const QString &table, std::optional<QVariant> id = std::nullopt);
    // The shown record's id.
    static QString shownId(const reader::Form1 &r);
    void setColouring(bool on) { frame->colours = on; }
    // The document window frame of a reader in the frame's area.
    static QMdiSubWindow *documentOf(const reader::Form1 &r);
    // Sends Enter to a box as a user would.
    static void pressEnter(QWidget *box);
    static void focus(QWidget *box);

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<desktop::FakePlatform> fakes;
    std::unique_ptr<ui::PromptHook> prompts;
    std::unique_ptr<FakeFrame> frame;
    std::unique_ptr<core::books::Library> library;
};
