#pragma once
// Checks every index of a table against its rows: the primary index (.PX)
// and each secondary index (.Xnn/.XGn with its .Ynn/.YGn).
#include <QString>
#include <vector>

class ParadoxTable;

struct ParadoxIndexCheck
{
    QString fileName;        // the index file checked, without folder
    // false for a secondary index the format leaves to be rebuilt when used
    // (which a table without a primary key may have): its problem says how
    // far it is behind the rows, and is no fault.
    bool maintained = true;
    QString problem;         // empty when the index agrees with the rows; otherwise why not (French)
};

std::vector<ParadoxIndexCheck> checkParadoxIndexes(const ParadoxTable &table);

// The table's .PX, matched without regard to case; empty when the table has
// no key or its .PX is absent.
QString primaryIndexFile(const ParadoxTable &table);

// Empty when the .PX leads to every data block of the table in turn (its
// first key and its count of records) and the blocks hold the rows in key
// order; otherwise what differs first. Empty for a table without a key.
// Without rowOrder, the order of the rows is not checked: only what the
// .PX itself says.
QString primaryIndexDisagreement(const ParadoxTable &table, bool rowOrder = true);
