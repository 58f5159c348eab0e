#pragma once
// The header of a Paradox file (.db table, .px primary index, .Xnn/.XGn
// secondary index, .Ynn/.YGn index blocks), read from the file's bytes with
// every offset and size checked against the file itself.
#include "ParadoxField.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

class QIODevice;

struct ParadoxHeader
{
    // Byte 4 of the file.
    enum FileType {
        IndexedTable = 0,
        PrimaryIndex = 1,
        Table = 2,
        SecondaryFieldIndex = 3,
        SecondaryIndexBlocks = 4,
        IncSecondaryFieldIndex = 5,
        CompositeIndex = 6,
        CompositeIndexBlocks = 7,
        IncCompositeIndex = 8,
    };

    int fileType = Table;
    int versionId = 0;       // byte 0x39: 3 = 3.0, 4 = 3.5, 5..9 = 4.x, 10..11 = 5.x, 12 = 7.x
    int recordSize = 0;      // bytes
    int headerSize = 0;      // bytes; the first data block starts there
    int blockSize = 0;       // bytes (1, 2, 4, 8, 16 or 32 KB)
    std::int64_t recordCount = 0; // as the header states it
    int fileBlocks = 0;
    int firstBlock = 0;      // 1-based; 0 when the table has no block
    int lastBlock = 0;
    int keyFieldCount = 0;   // leading fields that make the primary key
    std::uint32_t encryption = 0; // 0 when the file is not encrypted
    int codePage = 0;        // DOS code page; 0 when the header has none
    QByteArray sortOrderId;  // "ANSII850", "BLROM800" ...; empty when absent
    QByteArray indexName;    // composite secondary index files (.XGn): the index's name
    std::uint32_t autoIncrement = 0; // last value given to an autoincrement field
    // Byte 0x4F of an index file: set while a writer changes it in place, so
    // that an index a killed writer left half written is known to be stale.
    bool indexOutOfDate = false;
    static constexpr int IndexOutOfDateOffset = 0x4F;
    QByteArray tableName;    // as stored, without the trailing zeros
    QList<ParadoxField> fields;

    QString versionText() const; // "3.5", "4.x", "5.x", "7.x"
    bool isIndexFile() const { return fileType != IndexedTable && fileType != Table; }
    // Index-block files (.PX, .Ynn, .YGn) end each record with three 16-bit words.
    bool hasIndexBlockTail() const
    {
        return fileType == PrimaryIndex || fileType == SecondaryIndexBlocks
            || fileType == CompositeIndexBlocks;
    }
};

// Raises EDatabaseError naming fileName when the bytes are not a sound header.
// Field names are decoded from the code page the header states.
ParadoxHeader readParadoxHeader(const QByteArray &file, const QString &fileName);
// What readParadoxHeader needs of a file open at its start: the header as
// long as it says it is (at most 64 KB), or all there is of a shorter file.
// Reads no more: a table's first 64 KB take fresh pages that cost more
// than the few bytes of its header.
QByteArray readParadoxHeaderBytes(QIODevice &file);

// French message "Le fichier ... n'est pas un fichier Paradox valide : reason".
[[noreturn]] void throwBadParadoxFile(const QString &fileName, const QString &reason);
