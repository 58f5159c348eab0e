#pragma once
// Paradox tables as SQLite virtual tables, for local SQL. The module is
// registered with the folder it serves; SQL names a table by its file name
// only, never by a path:
//   CREATE VIRTUAL TABLE temp."TVA" USING paradox(TVA)
// Read-only. Columns keep the field names; A, M, F are TEXT; S, I, + and L
// (0/1) INTEGER; N, $ and # REAL; D, T, @ TEXT as "yyyy-MM-dd", "HH:mm:ss"
// (".zzz" when there are milliseconds) and both joined by a blank; Y, B, O, G BLOB.
// A, M and F compare in the table's code-page byte order (LocalSqlCollation).
// Equality on the leading primary-key fields is answered from the key index.
#include <QString>
#include <QStringList>

struct sqlite3;

// Registers the module "paradox" on db; the tables are looked up in folder
// without regard to case, a protected one opened with one of passwords.
// Returns SQLite's result code.
int registerParadoxSqlModule(sqlite3 *db, const QString &folder, const QStringList &passwords = QStringList());
