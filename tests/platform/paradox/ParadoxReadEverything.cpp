/*
 * Calls the table's readers and drops their results; the first exception ends the walk and reaches
 * the caller.
 */
#include "ParadoxReadEverything.h"

#include "platform/paradox/ParadoxTable.h"

void readEverything(const ParadoxTable &table)
{
    for (int r = 0; r < table.recordCount(); ++r) {
        for (int f = 0; f < table.fieldCount(); ++f) {
            table.value(r, f);
            table.rawValue(r, f);
        }
    }
    // The key searched for is row 0's, so an empty table has none.
    if (table.header().keyFieldCount > 0 && table.recordCount() > 0) {
        QList<Variant> key;
        bool encodable = true;
        for (int f = 0; f < table.header().keyFieldCount && encodable; ++f) {
            // One blob or Bcd key field stops the loop and cancels the search.
            encodable = !table.fields().at(f).isBlob() && table.fields().at(f).type != ParadoxFieldType::Bcd;
            key << table.value(0, f);
        }
        if (encodable)
            table.findKey(key);
    }
    for (const ParadoxIndexInfo &index : table.secondaryIndexes())
        table.recordsInIndexOrder(index.fileName);
}
