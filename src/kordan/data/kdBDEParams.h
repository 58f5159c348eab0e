#pragma once
// The optional parameters of a Paradox table (block size, level, language
// driver): read from the open table, rewritten through a restructure of
// the table (see ParadoxRestructure).
#include <QString>
#include <QStringList>

class TTable;

// One optional parameter of an open table, as decimal text for the
// numbers: "LANGDRIVER" (the driver's name, at most 32 characters),
// "LEVEL" (3, 4, 5 or 7) or "BLOCK SIZE" (in KB). Raises EDatabaseError
// "Table is not opened" on a closed table, Exception "GetoptData : ..."
// (message 1023) for another name.
void GetOptData(TTable *table, const QString &name, QString &value);

// Rewrites the table with the optional parameters params lists, one to
// three lines "BLOCK SIZE=<bytes>", "LEVEL=<level>", "LANGDRIVER=<name>".
// The table must be open, exclusively, on a Paradox data file; it is
// closed, restructured, and opened again in every case, also when the
// restructure fails (whose EDatabaseError then propagates).
void RestructureTableOptData(TTable *table, const QStringList &params);

// The optional parameters of one table, read from it on every access.
class TKDBDEParams
{
public:
    explicit TKDBDEParams(TTable &table) : m_table(table) {}

    // Bytes.
    int GetBlockSize() const;
    QString GetLangDriver() const;
    int GetLevel() const;
    // Rewrites the table's optional parameters with the three values read
    // from the table itself; source is not consulted.
    void Assign(const TKDBDEParams *source);

private:
    TTable &m_table;
};
