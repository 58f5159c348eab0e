#pragma once
// Rewrites a Paradox table with another block size, level or language
// driver: every row, the primary index (.PX) and every secondary index
// (.Xnn/.XGn with their .Ynn/.YGn, rebuilt by ParadoxSecondaryIndex) are
// written to new files in a work folder beside the table
// ("<TABLE>.DB.restructuration"), flushed to the disk, and only then moved
// into place. The move is a run of renames, so the work folder first gets
// the list of the files to move ("termine"): a process killed during the
// renames leaves that list, and the next opening of the table
// (ParadoxTable) finishes the moves before it reads. Killed before the list
// is written, it leaves the old files whole, and the work folder is
// removed at the next opening. A reader thus always sees the old table or
// the new one, never a mix.
//
// The memo file (.MB) is not rewritten: rows keep their places in it.
// A new block size fills every data block; a keyed table keeps its rows in
// key order.
#include <QString>
#include <QStringList>

struct ParadoxRestructureOptions
{
    // Bytes: 1024, 2048, 4096, 8192, 16384 or 32768 (8 KB and more from
    // level 5 on); 0 keeps the table's.
    int blockSize = 0;
    // 4, 5 or 7; 0 keeps the table's.
    int level = 0;
    // A driver ParadoxLanguageDriver knows, or the table's own; empty keeps
    // the table's. Text fields are converted to the driver's code page.
    QString languageDriver;
};

// Raises EDatabaseError (French, naming the table) before any file of the
// table changes: a table a writer would refuse (damaged, in use by another
// program, read-only, protected by a password none of passwords gives,
// being written by another writer of this program, whose lock it then
// keeps out until the end), an index file given as the table, a table of
// level 3, a value the format does not allow, a field the level cannot
// hold, a driver the engine does not know or cannot sort by, a text the
// new code page cannot hold, a memo to convert to another code page, an
// index file whose header cannot be read, a failure of the system while
// writing (a full disk): the work folder is then removed. The old indexes'
// entries are not read: the new ones are built from the rows.
void restructureParadoxTable(const QString &tablePath, const ParadoxRestructureOptions &options,
                             const QStringList &passwords = {});

// Finishes the moves of a restructure killed while making them, or removes
// the work folder of one killed earlier (when no process still works in
// it). Nothing happens when the table has no work folder. Failures are
// written to the error log (DiagnosticLog), never raised.
void finishParadoxRestructure(const QString &tablePath);

// The table level of a header's version (3, 4, 5 or 7).
int paradoxTableLevel(int versionId);
