/*
 * Compares the indexes of a table with its rows and words what differs as a French message. The
 * primary check walks rows and index entries side by side, one entry for each run of rows in the
 * same block; secondary indexes are left to ParadoxSecondaryIndex. A difference is returned as
 * text, whereas an unreadable or malformed file raises EDatabaseError, which checkParadoxIndexes
 * turns into text as well.
 */
#include "ParadoxIndexCheck.h"

#include "ParadoxHeader.h"
#include "ParadoxIndexBlocks.h"
#include "ParadoxSecondaryIndex.h"
#include "ParadoxTable.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace {

QString primaryIndexName(const ParadoxTable &table)
{
    // completeBaseName drops only the last suffix: a.b.db gives a.b.PX.
    return QFileInfo(table.fileName()).completeBaseName() + QStringLiteral(".PX");
}

} // namespace

QString primaryIndexFile(const ParadoxTable &table)
{
    if (table.header().keyFieldCount == 0)
        return {};
    const QDir folder = QFileInfo(table.fileName()).absoluteDir();
    const QString wanted = primaryIndexName(table);
    // Searches the folder listing so that clients.px is found for CLIENTS.PX even where the file
    // system tells cases apart; the path returned has the spelling on disk.
    for (const QString &entry : folder.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    return {};
}

QString primaryIndexDisagreement(const ParadoxTable &table, bool rowOrder)
{
    const ParadoxHeader &h = table.header();
    if (h.keyFieldCount == 0)
        return {};
    const QFileInfo info(table.fileName());
    const QString path = primaryIndexFile(table);
    if (path.isEmpty())
        return QStringLiteral("l'index primaire « %1 » est absent")
            .arg(QDir::toNativeSeparators(info.absoluteDir().filePath(primaryIndexName(table))));
    const QString name = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("L'index « %1 » est introuvable ou illisible.").arg(name));
    const QByteArray bytes = file.readAll();
    const ParadoxHeader ph = readParadoxHeader(bytes, path);
    // Some writers list the three trailing words as fields too.
    bool fits = ph.fileType == ParadoxHeader::PrimaryIndex && ph.fields.size() >= h.keyFieldCount;
    // The size test above keeps at(i) in range. Types and sizes must match, or the byte
    // comparisons below would mean nothing.
    for (int i = 0; fits && i < h.keyFieldCount; ++i)
        fits = ph.fields.at(i).type == h.fields.at(i).type && ph.fields.at(i).size == h.fields.at(i).size;
    if (!fits)
        throwBadParadoxFile(path, QStringLiteral("ses champs ne sont pas la clé de la table « %1 »")
                                      .arg(QDir::toNativeSeparators(table.fileName())));
    const int tableBlocks = int((info.size() - h.headerSize) / h.blockSize);
    const std::vector<ParadoxIndexLeaf> leaves = readParadoxIndexLeaves(bytes, ph, path, tableBlocks);

    const ParadoxField &last = h.fields.at(h.keyFieldCount - 1);
    // Key fields lead the record, so the key is its first keyLength bytes, compared as stored.
    const int keyLength = last.offset + last.size;
    size_t leaf = 0;
    for (int r = 0; r < table.recordCount();) {
        // Compares a block's first row with the last row of the block before; the inner loop
        // covers the rows within a block. Equal keys count as out of order too, since a primary
        // key has no duplicates.
        if (rowOrder && r > 0 && std::memcmp(table.recordData(r - 1), table.recordData(r), size_t(keyLength)) >= 0)
            return QStringLiteral("les enregistrements %1 et %2 de la table ne sont pas dans l'ordre de la clé")
                .arg(r)
                .arg(r + 1);
        // With a header and blocks of 2048 bytes, a record at offset 6150 gives 4102 / 2048 = 2,
        // hence block 3.
        const int block = int((table.recordOffset(r) - h.headerSize) / h.blockSize) + 1;
        int count = 1;
        while (r + count < table.recordCount()
               && int((table.recordOffset(r + count) - h.headerSize) / h.blockSize) + 1 == block)
            ++count;
        if (leaf >= leaves.size())
            return QStringLiteral("l'index « %1 » ne mène pas au bloc %2 de la table").arg(name).arg(block);
        const ParadoxIndexLeaf &entry = leaves[leaf];
        // The key's length is tested before memcmp, which would otherwise read past a shorter key.
        if (entry.block != block || entry.count != count || entry.key.size() < keyLength
            || std::memcmp(entry.key.constData(), table.recordData(r), size_t(keyLength)) != 0)
            return QStringLiteral("l'entrée %1 de l'index « %2 » ne correspond pas au bloc %3 de la table")
                .arg(leaf + 1)
                .arg(name)
                .arg(block);
        ++leaf;
        // The rest of the block, for the order check.
        for (int i = 1; rowOrder && i < count; ++i)
            if (std::memcmp(table.recordData(r + i - 1), table.recordData(r + i), size_t(keyLength)) >= 0)
                return QStringLiteral("les enregistrements %1 et %2 de la table ne sont pas dans l'ordre de la clé")
                    .arg(r + i)
                    .arg(r + i + 1);
        r += count;
    }
    // The rows are used up, so an entry left over leads to a block the walk did not meet.
    if (leaf != leaves.size())
        return QStringLiteral("l'index « %1 » mène à plus de blocs que la table n'en a").arg(name);
    return {};
}

std::vector<ParadoxIndexCheck> checkParadoxIndexes(const ParadoxTable &table)
{
    std::vector<ParadoxIndexCheck> checks;
    if (table.header().keyFieldCount > 0) {
        ParadoxIndexCheck primary;
        primary.fileName = primaryIndexName(table);
        // Caught for each index on its own, so that one bad file becomes its own problem text and
        // the others are still checked.
        try {
            primary.problem = primaryIndexDisagreement(table);
        } catch (const EDatabaseError &e) {
            primary.problem = e.Message();
        }
        checks.push_back(primary);
    }
    for (const ParadoxIndexInfo &info : table.secondaryIndexes()) {
        ParadoxIndexCheck check;
        check.fileName = info.fileName;
        check.maintained = info.maintained;
        try {
            const ParadoxSecondaryIndex index(table, info);
            check.problem = index.disagreement();
        } catch (const EDatabaseError &e) {
            check.problem = e.Message();
        }
        checks.push_back(check);
    }
    return checks;
}
