/*
 * Fetches the value of a blob field, from the record when it fits there and otherwise from the .MB
 * file. read decodes the pointer after the leader, and load brings the whole file into memory,
 * decrypted, the first time a value needs it. That copy serves later reads until forget drops it.
 * Places and lengths are checked against the file before use, and a mismatch ends in fail, which
 * throws.
 */
#include "ParadoxBlobFile.h"

#include "ParadoxBytes.h"
#include "ParadoxCipher.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>

namespace {

constexpr int ChunkSize = 4096;        // unit of the .MB file's blocks
constexpr int SingleBlob = 2;          // block holding one value
constexpr int SubAllocated = 3;        // block holding up to 64 small values
constexpr int SubAllocatedEntries = 64;
// Entries end at 12 + 5 * 64 = 332, so no value can start before that.
constexpr int EntryTable = 12;         // first 5-byte entry of a sub-allocated block

} // namespace

ParadoxBlobFile::ParadoxBlobFile(const QString &path, std::uint32_t encryption)
    : m_path(path), m_encryption(encryption)
{
}

void ParadoxBlobFile::fail(const QString &reason) const
{
    throw EDatabaseError(QStringLiteral("Le fichier de mémos « %1 » est endommagé : %2.")
                             .arg(QDir::toNativeSeparators(m_path), reason));
}

void ParadoxBlobFile::load()
{
    if (m_loaded)
        return;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("Le fichier de mémos « %1 » est introuvable ou illisible.")
                                 .arg(QDir::toNativeSeparators(m_path)));
    m_bytes = file.readAll();
    if (m_encryption != 0)
        ParadoxCipher::decryptBlobFile(reinterpret_cast<unsigned char *>(m_bytes.data()), m_bytes.size(),
                                       m_encryption);
    // Set last, so that a load that threw is tried again at the next value.
    m_loaded = true;
}

QByteArray ParadoxBlobFile::read(const ParadoxField &field, const unsigned char *leader)
{
    // The field's size includes the 10-byte pointer and must be at least that; the rest is the
    // leader.
    const int inRecord = field.size - 10;
    const unsigned char *pointer = leader + inRecord;
    const std::uint32_t location = std::uint32_t(pointer[0]) | (std::uint32_t(pointer[1]) << 8)
        | (std::uint32_t(pointer[2]) << 16) | (std::uint32_t(pointer[3]) << 24);
    const std::uint32_t length = std::uint32_t(pointer[4]) | (std::uint32_t(pointer[5]) << 8)
        | (std::uint32_t(pointer[6]) << 16) | (std::uint32_t(pointer[7]) << 24);
    if (length == 0)
        return {};
    // A value no longer than the leader lives only in the record.
    if (length <= std::uint32_t(inRecord))
        return QByteArray(reinterpret_cast<const char *>(leader), int(length));

    load();
    const ByteView mb(m_bytes);
    // The place packs two things: 0x3005 is entry 5 of the block at 0x3000, and 0x30FF is the
    // single value of that same block.
    const qint64 block = location & 0xFFFFFF00u;
    const int index = location & 0xFF;
    // Offset 0 is the file's own header, never a value. Having the whole first chunk in the file
    // also covers the entry table and the small values read below.
    if (block == 0 || !mb.contains(block, ChunkSize))
        fail(QStringLiteral("bloc à l'offset %1 hors du fichier").arg(block));
    const int type = mb.u8(block);
    if (index == 0xFF) {
        if (type != SingleBlob)
            fail(QStringLiteral("bloc à l'offset %1 de type %2 au lieu de %3").arg(block).arg(type).arg(SingleBlob));
        const qint64 blockLength = qint64(mb.u16(block + 1)) * ChunkSize;
        const std::uint32_t stored = mb.u32(block + 3);
        // The 9 bytes are the block's head: type, chunk count, length and modification number. A
        // value of 5000 bytes needs 5009, hence two chunks. It can run past the chunk checked
        // above, so its full extent is checked here.
        if (stored != length || qint64(length) + 9 > blockLength || !mb.contains(block + 9, length))
            fail(QStringLiteral("longueur incohérente (%1 octets) au bloc de l'offset %2").arg(length).arg(block));
        return mb.slice(block + 9, length);
    }
    if (type != SubAllocated)
        fail(QStringLiteral("bloc à l'offset %1 de type %2 au lieu de %3").arg(block).arg(type).arg(SubAllocated));
    if (index >= SubAllocatedEntries)
        fail(QStringLiteral("entrée %1 hors du bloc de l'offset %2").arg(index).arg(block));
    const qint64 entry = block + EntryTable + 5 * index;
    // Starts and sizes are counted in units of 16 bytes: a start of 21 is byte 336 of the block,
    // the first possible one after the entries.
    const qint64 start = qint64(mb.u8(entry)) * 16;
    const qint64 paragraphs = mb.u8(entry + 1);
    // The value must start after the entry table, fit its units (1000 bytes need 63) and end
    // within the chunk.
    if (start < EntryTable + 5 * SubAllocatedEntries || qint64(length) > paragraphs * 16
        || start + qint64(length) > ChunkSize)
        fail(QStringLiteral("entrée %1 incohérente au bloc de l'offset %2").arg(index).arg(block));
    return mb.slice(block + start, length);
}
