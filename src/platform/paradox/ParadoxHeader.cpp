/*
 * Turns the first bytes of a Paradox file into a ParadoxHeader, or throws EDatabaseError naming
 * the file and what is wrong. One function fetches just the header from a device, the other checks
 * and decodes it. Decoding goes from fixed offsets to the field descriptors, then walks the
 * variable part with a running position, so each step relies on the sizes checked before it. Field
 * names are decoded last, since the sort order that helps choose their code page is stored after
 * them.
 */
#include "ParadoxHeader.h"

#include "TableCodePage.h"
#include "ParadoxBytes.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QIODevice>
#include <QtEndian>

namespace {

constexpr int BaseHeaderSize = 0x58;
constexpr int ExtendedHeaderSize = 0x78;

// Other file types keep the short header whatever their version, so their descriptors start at
// 0x58 instead of 0x78.
bool hasExtendedHeader(int versionId, int fileType)
{
    switch (fileType) {
    case ParadoxHeader::IndexedTable:
    case ParadoxHeader::Table:
    case ParadoxHeader::SecondaryFieldIndex:
    case ParadoxHeader::IncSecondaryFieldIndex:
    case ParadoxHeader::CompositeIndex:
    case ParadoxHeader::IncCompositeIndex:
        return versionId >= 5;
    default:
        return false;
    }
}

bool fieldSizeIsValid(ParadoxFieldType type, int size)
{
    switch (type) {
    case ParadoxFieldType::Alpha:
    case ParadoxFieldType::Bytes:
        return size >= 1 && size <= 255;
    case ParadoxFieldType::Short:
        return size == 2;
    case ParadoxFieldType::Date:
    case ParadoxFieldType::Long:
    case ParadoxFieldType::Time:
    case ParadoxFieldType::AutoInc:
        return size == 4;
    case ParadoxFieldType::Money:
    case ParadoxFieldType::Number:
    case ParadoxFieldType::Timestamp:
        return size == 8;
    case ParadoxFieldType::Logical:
        return size == 1;
    case ParadoxFieldType::Bcd:
        return size >= 0 && size <= 32; // the descriptor holds the decimals
    default: // blob leaders: 10 bytes of pointer, up to 240 of leading data
        return size >= 10 && size <= 250;
    }
}

} // namespace

void throwBadParadoxFile(const QString &fileName, const QString &reason)
{
    throw EDatabaseError(QStringLiteral("Le fichier « %1 » n'est pas un fichier Paradox valide : %2.")
                             .arg(QDir::toNativeSeparators(fileName), reason));
}

QString ParadoxHeader::versionText() const
{
    if (versionId <= 3)
        return QStringLiteral("3.0");
    if (versionId == 4)
        return QStringLiteral("3.5");
    if (versionId <= 9)
        return QStringLiteral("4.x");
    if (versionId <= 11)
        return QStringLiteral("5.x");
    return QStringLiteral("7.x");
}

ParadoxHeader readParadoxHeader(const QByteArray &file, const QString &fileName)
{
    if (file.isEmpty())
        throwBadParadoxFile(fileName, QStringLiteral("le fichier est vide"));
    // ByteView gives 0 past the end, which could pass for a real value, so a file too short for
    // the base header is refused first.
    if (file.size() < BaseHeaderSize)
        throwBadParadoxFile(fileName, QStringLiteral("l'en-tête est tronqué"));
    const ByteView bytes(file);

    ParadoxHeader h;
    h.recordSize = bytes.u16(0x00);
    h.headerSize = bytes.u16(0x02);
    h.fileType = bytes.u8(0x04);
    const int blockKb = bytes.u8(0x05);
    h.recordCount = bytes.u32(0x06);
    h.fileBlocks = bytes.u16(0x0C);
    h.firstBlock = bytes.u16(0x0E);
    h.lastBlock = bytes.u16(0x10);
    // Read as signed, so 0xFFFF becomes -1 and is refused by the range checks below.
    const int fieldCount = bytes.i16(0x21);
    h.keyFieldCount = bytes.i16(0x23);
    h.versionId = bytes.u8(0x39);
    h.autoIncrement = bytes.u32(0x49);
    h.indexOutOfDate = bytes.u8(ParadoxHeader::IndexOutOfDateOffset) != 0;

    if (h.fileType > ParadoxHeader::IncCompositeIndex)
        throwBadParadoxFile(fileName, QStringLiteral("type de fichier inconnu (%1)").arg(h.fileType));
    if (h.headerSize < BaseHeaderSize || h.headerSize > file.size())
        throwBadParadoxFile(fileName, QStringLiteral("taille d'en-tête incohérente (%1 octets)").arg(h.headerSize));
    if (blockKb < 1 || blockKb > 32)
        throwBadParadoxFile(fileName, QStringLiteral("taille de bloc incohérente (%1 Ko)").arg(blockKb));
    h.blockSize = blockKb * 1024;
    // Six bytes of each block are not available to records: a 4 KB block takes a record of at most
    // 4090 bytes.
    if (h.recordSize < 1 || h.recordSize > h.blockSize - 6)
        throwBadParadoxFile(fileName, QStringLiteral("taille d'enregistrement incohérente (%1 octets)").arg(h.recordSize));
    if (fieldCount < 1 || fieldCount > 255)
        throwBadParadoxFile(fileName, QStringLiteral("nombre de champs incohérent (%1)").arg(fieldCount));
    if (h.keyFieldCount < 0 || h.keyFieldCount > fieldCount)
        throwBadParadoxFile(fileName, QStringLiteral("nombre de champs clés incohérent (%1)").arg(h.keyFieldCount));

    const bool extended = hasExtendedHeader(h.versionId, h.fileType);
    const int fieldInfo = extended ? ExtendedHeaderSize : BaseHeaderSize;
    // Must pass before 0x5C and 0x6A are read: as headerSize is already known to fit in the
    // buffer, both then lie inside it.
    if (extended && h.headerSize < ExtendedHeaderSize)
        throwBadParadoxFile(fileName, QStringLiteral("l'en-tête est tronqué"));
    h.encryption = extended ? bytes.u32(0x5C) : bytes.u32(0x25);
    h.codePage = extended ? bytes.u16(0x6A) : 0;

    // Each descriptor takes two bytes, type then size: 10 fields after an extended header need a
    // headerSize of at least 140.
    if (fieldInfo + 2 * fieldCount > h.headerSize)
        throwBadParadoxFile(fileName, QStringLiteral("définitions de champs tronquées"));
    int offset = 0;
    for (int i = 0; i < fieldCount; ++i) {
        ParadoxField f;
        const int code = bytes.u8(fieldInfo + 2 * i);
        const int size = bytes.u8(fieldInfo + 2 * i + 1);
        if (!paradoxFieldTypeFromCode(static_cast<unsigned char>(code), f.type) || !fieldSizeIsValid(f.type, size))
            throwBadParadoxFile(fileName, QStringLiteral("définition du champ %1 invalide (type %2, taille %3)")
                                              .arg(i + 1).arg(code).arg(size));
        // For BCD the size byte holds the decimals, and the value itself takes 17 bytes: a size
        // byte of 2 gives decimals 2 and puts the next field 17 bytes on.
        if (f.type == ParadoxFieldType::Bcd) {
            f.decimals = size;
            f.size = 17;
        } else {
            f.size = size;
        }
        f.offset = offset;
        offset += f.size;
        h.fields.append(f);
    }
    // Cross-checks the descriptors against the header: Alpha 10, Long and BCD need a recordSize of
    // 10 + 4 + 17 = 31, or 37 with the index tail.
    const int expected = offset + (h.hasIndexBlockTail() ? 6 : 0);
    if (expected != h.recordSize)
        throwBadParadoxFile(fileName, QStringLiteral("la taille d'enregistrement (%1) ne correspond pas aux champs (%2)")
                                          .arg(h.recordSize).arg(expected));

    // After the descriptors: the table-name pointer, then (files with field
    // names) one pointer per field, the table name, the names, the field
    // numbers and the sort-order name.
    const bool hasNames = !h.hasIndexBlockTail();
    // With 3 named fields after an extended header, the table name starts at 120 + 6 + 4 + 12 =
    // 142, and the field names at 403 from version 12 on, or at 221 before.
    int pos = fieldInfo + 2 * fieldCount + 4 + (hasNames ? 4 * fieldCount : 0);
    const int tableNameSize = h.versionId >= 12 ? 261 : 79;
    // A table name that does not fit leaves tableName empty without an error; one that fits ends
    // at its first null, or fills the slot.
    if (pos + tableNameSize <= h.headerSize) {
        const QByteArray name = bytes.slice(pos, tableNameSize);
        h.tableName = name.left(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
    }
    pos += tableNameSize;

    QList<QByteArray> names;
    if (hasNames) {
        for (int i = 0; i < fieldCount; ++i) {
            const int end = pos < h.headerSize ? int(file.indexOf('\0', pos)) : -1;
            if (end < 0 || end >= h.headerSize)
                throwBadParadoxFile(fileName, QStringLiteral("noms de champs tronqués"));
            names.append(file.mid(pos, end - pos));
            pos = end + 1;
        }
        pos += 2 * fieldCount;
        if (pos < h.headerSize) {
            const int end = int(file.indexOf('\0', pos));
            // A sort order that is empty or longer than 32 bytes is ignored, leaving sortOrderId
            // and indexName empty.
            if (end > pos && end < h.headerSize && end - pos <= 32) {
                h.sortOrderId = file.mid(pos, end - pos);
                // A composite index file names its index next.
                const int nameEnd = int(file.indexOf('\0', end + 1));
                if ((h.fileType == ParadoxHeader::CompositeIndex || h.fileType == ParadoxHeader::IncCompositeIndex)
                    && nameEnd > end + 1 && nameEnd < h.headerSize)
                    h.indexName = file.mid(end + 1, nameEnd - end - 1);
            }
        }
    }
    const TableCodePage &codePage = TableCodePage::forTable(h.codePage, h.sortOrderId);
    for (int i = 0; i < names.size(); ++i)
        h.fields[i].name = codePage.decode(names.at(i));
    return h;
}

QByteArray readParadoxHeaderBytes(QIODevice &file)
{
    // The device must stand at the start of the file. These 120 bytes already hold the header
    // size, at offset 2.
    QByteArray bytes = file.read(ExtendedHeaderSize);
    if (bytes.size() < ExtendedHeaderSize)
        return bytes;
    // For a header size of 2048 this reads 1928 bytes more; if the file ends sooner,
    // readParadoxHeader refuses the short buffer.
    const qint64 size = qFromLittleEndian<quint16>(bytes.constData() + 2);
    if (size > bytes.size())
        bytes += file.read(size - bytes.size());
    return bytes;
}
