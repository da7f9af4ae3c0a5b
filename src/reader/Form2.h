#pragma once

#include "core/books/BookCard.h"
#include "ui/DesignLayout.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace core::books {
class Library;
}
namespace ui {
class Frame;
class StatusBar;
} // namespace ui

namespace reader {

// The book card `Form2`: the publication data of one book of allbooks, and
// two buttons that walk through the other books in the table's order.
// Created for one opening (fitted, centred, rs_card at the first row) and
// released when it closes.
class Form2 final : public QDialog
{
    Q_OBJECT

public:
    // Throws db::Error when the book list cannot be read.
    Form2(core::books::Library &library, ui::Frame &frame, QWidget *parent = nullptr);
    ~Form2() override;

    // The book whose table name is `name`; an unknown name leaves the first book.
    void goto_book(const QString &name);
    // Writes the current book's ten fields into their boxes.
    void view();

    // The boxes of core::books::BookCard::fields(), in that order.
    std::vector<QLineEdit *> boxes;
    QLabel *heading = nullptr;
    QPushButton *Command1 = nullptr; // "الكتاب السابق": the next row
    QPushButton *Command2 = nullptr; // "الكتاب التالي": the previous row
    ui::StatusBar *sbr = nullptr;
    QWidget *Dbback = nullptr;

private:
    void build();

    std::unique_ptr<core::books::BookCard> rs_card;
    ui::DesignLayout m_layout{this};
};

} // namespace reader
