#pragma once
// The local SQL dialect of the Paradox engine, rewritten for SQLite:
//  - a table is named by its file name, bare ("Tva"), with its extension
//    ("Tva.db") or quoted ("\"Tva.db\"", 'Tva.db'); it becomes the quoted
//    base name, which is also the name of its virtual table;
//  - a column qualified with the name of a table that the statement gives an
//    alias ("FROM Tva T ... Tva.Code") is qualified with the alias;
//  - parameters ":Name" become "?n", one number per name (names compare
//    without regard to case), so their values are bound, never spliced.
// String literals, quoted identifiers and comments pass through untouched.
#include <QString>
#include <QStringList>

struct LocalSqlStatement
{
    QString sql;            // SQLite's text
    QStringList tables;     // base names of the tables, in order of first use
    QStringList parameters; // the name of ?1, ?2 ..., as first written
};

// Raises EDatabaseError for a table named with a folder.
LocalSqlStatement translateLocalSql(const QString &text);
