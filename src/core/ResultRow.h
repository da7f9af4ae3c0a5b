#pragma once

#include <QString>

namespace core {

// One listed result, as the engines list it and the result windows, saved
// sets and printing read it: the grid's columns 1 to 10.
struct ResultRow
{
    qint32 number = 0; // 1: the result's number
    QString extract;   // 2: the text around the search word, markup included
    QString part;      // 3
    QString pag;       // 4
    QString takh;      // 5
    QString title;     // 6: the book's title (the reference)
    QString id;        // 7: the record's id
    QString table;     // 8: the book table
    QString word1;     // 9: a saved set's search texts
    QString word2;     // 10

    friend bool operator==(const ResultRow &, const ResultRow &) = default;
};

} // namespace core
