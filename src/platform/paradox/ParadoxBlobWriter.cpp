#include "ParadoxBlobWriter.h"

#include "ParadoxCipher.h"
#include "ParadoxTableFiles.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int MbChunkSize = 4096;   // unit of the .MB file's blocks
constexpr int MbPointerSize = 10;   // after the leader: place, length, modification number
constexpr int MbSingleValueHead = 9; // type, chunks, length, modification number
constexpr char MbFileHeader = 0;
constexpr char MbSingleValue = 2;
constexpr char MbSmallValues = 3;
constexpr char MbFreeBlock = 4;
constexpr int MbSmallValueEntries = 64;
constexpr int MbEntryTable = 12;
// A block's head and entry table lie in its first two 256-byte pieces.
constexpr int MbHeadBytes = 512;
static_assert(MbEntryTable + 5 * MbSmallValueEntries <= MbHeadBytes);
// The file's header names a free block the engine fills next: a kind byte
// (3 for a free block), then its place in 256-byte units.
constexpr int MbHeaderFreePlace = 0x38;
constexpr char MbHeaderFreeBlockKind = 3;

int littleWord(const char *at)
{
    return static_cast<unsigned char>(at[0]) | (static_cast<unsigned char>(at[1]) << 8);
}

std::uint32_t littleLong(const char *at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(at[i]);
    return v;
}

void putLittle(char *at, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        at[i] = char((value >> (8 * i)) & 0xFF);
}

[[noreturn]] void throwBlobIoError(const QString &path, const QString &what, int error)
{
    throw EDatabaseError(QStringLiteral("Écriture impossible dans le fichier de mémos « %1 » (%2) : %3.")
                             .arg(QDir::toNativeSeparators(path), what, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace

struct ParadoxBlobWriter::Data
{
    QString path;
    std::uint32_t key = 0;
    std::unique_ptr<FileDescriptor> fd;
    qint64 end = -1; // where the next block goes; -1 before the file is opened
    struct Planned
    {
        qint64 offset;
        QByteArray bytes;
    };
    std::vector<Planned> planned;      // the post's new blocks
    struct FreeBlock
    {
        qint64 offset;
        int chunks;
    };
    // The free blocks (type 4) a new value may take, once the file was read
    // for them; the one the file's header names is left to the engine.
    std::vector<FreeBlock> freeBlocks;
    bool freeBlocksRead = false;
    // What the post's planned blocks took, given back if it is abandoned
    // before they are written: free blocks, and the end of the file from
    // appendedFrom on (-1: none).
    std::vector<FreeBlock> taking;
    qint64 appendedFrom = -1;
    std::vector<std::uint32_t> replacing; // the post's replaced values (their places)
    std::vector<std::uint32_t> replaced;  // of committed posts, to give back

    int file()
    {
        if (fd)
            return fd->get();
        const int opened = openTableFileInPlace(path);
        if (opened < 0)
            throwBlobIoError(path, QStringLiteral("ouverture"), errno);
        fd = std::make_unique<FileDescriptor>(opened);
        struct stat info = {};
        if (::fstat(opened, &info) != 0)
            throwBlobIoError(path, QStringLiteral("lecture"), errno);
        // Blocks start on a chunk: a file cut inside one grows from the next.
        end = (qint64(info.st_size) + MbChunkSize - 1) / MbChunkSize * MbChunkSize;
        return opened;
    }
    void write(const char *bytes, qint64 length, qint64 offset)
    {
        if (!::pwriteAll(file(), bytes, length, offset))
            throwBlobIoError(path, QStringLiteral("écriture"), errno);
    }
    bool read(char *bytes, qint64 length, qint64 offset)
    {
        return ::preadAll(file(), bytes, length, offset);
    }
    // The first MbHeadBytes of the block at offset, decrypted; false past the end.
    bool readHead(char *head, qint64 offset)
    {
        if (!read(head, MbHeadBytes, offset))
            return false;
        if (key != 0)
            ParadoxCipher::decryptBlobFile(reinterpret_cast<unsigned char *>(head), MbHeadBytes, key);
        return true;
    }
    // Walks the blocks from the file's header on, each after the chunks the
    // one before states, to its free ones. The walk stops at the first
    // block it cannot make sense of: nothing after it is taken.
    void readFreeBlocks()
    {
        freeBlocksRead = true;
        file();
        char head[MbHeadBytes];
        qint64 engineNext = -1;
        for (qint64 offset = 0; offset + MbChunkSize <= end && readHead(head, offset);) {
            const char type = head[0];
            const int chunks = littleWord(head + 1);
            if (chunks == 0 || offset + qint64(chunks) * MbChunkSize > end
                || (offset == 0) != (type == MbFileHeader)
                || (type != MbFileHeader && type != MbSingleValue && type != MbSmallValues && type != MbFreeBlock))
                return;
            if (type == MbFileHeader && head[MbHeaderFreePlace] == MbHeaderFreeBlockKind)
                engineNext = qint64(littleLong(head + MbHeaderFreePlace) & 0xFFFFFF00u);
            if (type == MbFreeBlock && offset != engineNext)
                freeBlocks.push_back({offset, chunks});
            offset += qint64(chunks) * MbChunkSize;
        }
    }
    // Takes room for a block of chunks: the smallest free block that holds
    // it, its rest left free, or the end of the file. Returns its offset.
    qint64 take(int chunks)
    {
        if (!freeBlocksRead)
            readFreeBlocks();
        auto best = freeBlocks.end();
        for (auto b = freeBlocks.begin(); b != freeBlocks.end(); ++b)
            if (b->chunks >= chunks && (best == freeBlocks.end() || b->chunks < best->chunks))
                best = b;
        if (best == freeBlocks.end()) {
            const qint64 offset = end;
            end += qint64(chunks) * MbChunkSize;
            if (appendedFrom < 0)
                appendedFrom = offset;
            return offset;
        }
        const FreeBlock taken = *best;
        freeBlocks.erase(best);
        taking.push_back(taken);
        if (taken.chunks > chunks) {
            // The rest stays a free block: its head is written before the
            // value's, so that the blocks always follow one another.
            const qint64 rest = taken.offset + qint64(chunks) * MbChunkSize;
            char head[MbHeadBytes];
            if (!readHead(head, rest))
                throwBlobIoError(path, QStringLiteral("lecture"), errno ? errno : EIO);
            head[0] = MbFreeBlock;
            putLittle(head + 1, std::uint64_t(taken.chunks - chunks), 2);
            if (key != 0)
                ParadoxCipher::encryptBlobFile(reinterpret_cast<unsigned char *>(head), MbHeadBytes, key);
            planned.push_back({rest, QByteArray(head, MbHeadBytes)});
            freeBlocks.push_back({rest, taken.chunks - chunks});
        }
        return taken.offset;
    }
    void flush()
    {
        while (::fdatasync(file()) != 0)
            if (errno != EINTR)
                throwBlobIoError(path, QStringLiteral("enregistrement sur le disque"), errno);
    }
    // The first MbHeadBytes of the block at offset (its head and, for a
    // block of small values, its entry table), decrypted, given to change,
    // and written back (encrypted again) when change says it changed them.
    template <typename Change>
    void changeHead(qint64 offset, Change change)
    {
        char head[MbHeadBytes];
        if (!read(head, sizeof head, offset))
            return; // past the end: nothing to give back
        auto *bytes = reinterpret_cast<unsigned char *>(head);
        if (key != 0)
            ParadoxCipher::decryptBlobFile(bytes, sizeof head, key);
        if (!change(head))
            return;
        if (key != 0)
            ParadoxCipher::encryptBlobFile(bytes, sizeof head, key);
        write(head, sizeof head, offset);
    }
};

ParadoxBlobWriter::ParadoxBlobWriter(const QString &mbPath, std::uint32_t key) : d(std::make_unique<Data>())
{
    d->path = mbPath;
    d->key = key;
}

ParadoxBlobWriter::~ParadoxBlobWriter() = default;

void ParadoxBlobWriter::encode(const ParadoxField &field, const QByteArray &value, const char *old, char *out)
{
    const int leader = field.size - MbPointerSize;
    const std::uint32_t oldPlace = littleLong(old + leader);
    const std::uint32_t oldLength = littleLong(old + leader + 4);
    const int modification = (static_cast<unsigned char>(old[leader + 8]) | (static_cast<unsigned char>(old[leader + 9]) << 8)) + 1;
    std::memset(out, 0, size_t(field.size));
    if (oldLength > std::uint32_t(leader) && oldPlace != 0)
        d->replacing.push_back(oldPlace);
    if (value.isEmpty())
        return;
    std::memcpy(out, value.constData(), size_t(std::min<qsizetype>(leader, value.size())));
    putLittle(out + leader + 4, std::uint64_t(value.size()), 4);
    putLittle(out + leader + 8, std::uint64_t(modification & 0xFFFF), 2);
    if (value.size() <= leader)
        return;
    const qint64 chunks = (MbSingleValueHead + value.size() + MbChunkSize - 1) / MbChunkSize;
    if (chunks > 0xFFFF)
        throw EDatabaseError(QStringLiteral("La valeur du champ « %1 » est trop grande pour le fichier de mémos « %2 ».")
                                 .arg(field.name, QDir::toNativeSeparators(d->path)));
    QByteArray block(qsizetype(chunks) * MbChunkSize, '\0');
    char *head = block.data();
    head[0] = MbSingleValue;
    putLittle(head + 1, std::uint64_t(chunks), 2);
    putLittle(head + 3, std::uint64_t(value.size()), 4);
    putLittle(head + 7, std::uint64_t(modification & 0xFFFF), 2);
    std::memcpy(head + MbSingleValueHead, value.constData(), size_t(value.size()));
    if (d->key != 0)
        ParadoxCipher::encryptBlobFile(reinterpret_cast<unsigned char *>(block.data()), block.size(), d->key);
    const qint64 offset = d->take(int(chunks));
    // The place keeps its low byte for an entry number: 0xFF, a block of one value.
    putLittle(out + leader, std::uint64_t(offset) | 0xFF, 4);
    d->planned.push_back({offset, std::move(block)});
}

void ParadoxBlobWriter::writePlanned()
{
    if (d->planned.empty())
        return;
    for (const Data::Planned &block : d->planned)
        d->write(block.bytes.constData(), block.bytes.size(), block.offset);
    d->flush();
    d->planned.clear();
    d->taking.clear();
    d->appendedFrom = -1;
}

void ParadoxBlobWriter::commitPost()
{
    d->replaced.insert(d->replaced.end(), d->replacing.begin(), d->replacing.end());
    d->replacing.clear();
    d->planned.clear();
    d->taking.clear();
    d->appendedFrom = -1;
}

void ParadoxBlobWriter::abandonPost()
{
    // Blocks planned and not written leave no trace; their room is taken
    // again by the next ones: the free blocks they took, whole again (a rest
    // they left goes with them), and the end of the file.
    for (const Data::FreeBlock &taken : d->taking) {
        const qint64 takenEnd = taken.offset + qint64(taken.chunks) * MbChunkSize;
        d->freeBlocks.erase(std::remove_if(d->freeBlocks.begin(), d->freeBlocks.end(),
                                           [&](const Data::FreeBlock &b) { return b.offset > taken.offset && b.offset < takenEnd; }),
                            d->freeBlocks.end());
        d->freeBlocks.push_back(taken);
    }
    d->taking.clear();
    if (d->appendedFrom >= 0)
        d->end = d->appendedFrom;
    d->appendedFrom = -1;
    d->planned.clear();
    d->replacing.clear();
}

void ParadoxBlobWriter::forgetReplaced()
{
    d->replaced.clear();
}

void ParadoxBlobWriter::freeReplaced()
{
    if (d->replaced.empty())
        return;
    for (const std::uint32_t place : d->replaced) {
        const int entry = int(place & 0xFF);
        const qint64 offset = qint64(place & 0xFFFFFF00u);
        d->changeHead(offset, [this, entry, offset](char *head) {
            if (entry == 0xFF && head[0] == MbSingleValue) {
                head[0] = MbFreeBlock;
                // Taken again by the next value it holds.
                if (d->freeBlocksRead && littleWord(head + 1) > 0)
                    d->freeBlocks.push_back({offset, littleWord(head + 1)});
                return true;
            }
            if (entry < MbSmallValueEntries && head[0] == MbSmallValues) {
                std::memset(head + MbEntryTable + 5 * entry, 0, 5);
                return true;
            }
            return false;
        });
    }
    d->replaced.clear();
    d->flush();
}
