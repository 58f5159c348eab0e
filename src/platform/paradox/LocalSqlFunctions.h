#pragma once
// The engine's text functions on a SQLite connection, in place of SQLite's
// ASCII-only ones: UPPER and LOWER change accented letters too ("é" -> "É"),
// and LIKE ignores letter case for every letter, "%" and "_" as wildcards
// and an optional ESCAPE character.
struct sqlite3;

// Returns SQLite's result code.
int registerLocalSqlFunctions(sqlite3 *db);

class QString;
// LIKE's matching, without regard to case; escape is 0 for none.
bool localSqlLike(const QString &pattern, const QString &text, char16_t escape);
