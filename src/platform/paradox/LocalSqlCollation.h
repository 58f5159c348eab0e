#pragma once
// How local SQL compares text: as the engine's key look-ups do, on the bytes
// each text has in the table's code page. So "=" is exact (letter case and
// accents count) and "<", ORDER BY and GROUP BY follow the order of the
// stored keys: "Z" < "a" < "é" < "É" in CP850. Text columns of the Paradox
// virtual tables are declared with the collation of their table's code page.
#include <QString>

class TableCodePage;
struct sqlite3;

// The name of the collation of a code page, for a column declaration
// ("PARADOX_CP850"); it is registered on every connection that went
// through registerLocalSqlCollations.
QString localSqlCollationName(const TableCodePage &codePage);

// Lets the connection create those collations when a statement names one.
// Returns SQLite's result code.
int registerLocalSqlCollations(sqlite3 *db);

// The comparison itself, on UTF-8 texts: negative, 0 or positive.
int compareInCodePage(const TableCodePage &codePage, const char *a, int aLength, const char *b, int bLength);
