#pragma once

#include <QVariant>

#include <memory>
#include <vector>

namespace db {
class Database;
}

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

// The small library of the book tests, in memory:
//  kutub  six records over three sections, first-record order differing
//         from the sections' alphabetical order; apostrophes in a section,
//         a chapter and a part; a number shared by three records.
//  wahid  two records of one section.      faregh  no record at all.
//  nobala a few records and its index table nobala_f.
//  adab_m, gamee_sageer  one record each, for their chain panes.
//  quran  one record.
//  yatim  a table that is not listed in allbooks.
std::shared_ptr<db::Database> fixtureBooks();
std::vector<FixtureRecord> kutubRecords();
