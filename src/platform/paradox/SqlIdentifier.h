#pragma once
#include <QString>

// A name as a double-quoted SQLite identifier, so that table and column
// names from files never change what a statement does.
inline QString quotedSqlIdentifier(const QString &name)
{
    QString inner = name;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}
