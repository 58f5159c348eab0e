#include "ParadoxBlobWriter.h"

#include "ParadoxCipher.h"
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
constexpr char MbSingleValue = 2;
constexpr char MbSmallValues = 3;
constexpr char MbFreeBlock = 4;
constexpr int MbSmallValueEntries = 64;
constexpr int MbEntryTable = 12;
// A block's head and entry table lie in its first two 256-byte pieces.
constexpr int MbHeadBytes = 512;
static_assert(MbEntryTable + 5 * MbSmallValueEntries <= MbHeadBytes);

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
    std::vector<std::uint32_t> replacing; // the post's replaced values (their places)
    std::vector<std::uint32_t> replaced;  // of committed posts, to give back

    int file()
    {
        if (fd)
            return fd->get();
        const int opened = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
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
    if (d->end < 0)
        d->file();
    QByteArray block(qsizetype(chunks) * MbChunkSize, '\0');
    char *head = block.data();
    head[0] = MbSingleValue;
    putLittle(head + 1, std::uint64_t(chunks), 2);
    putLittle(head + 3, std::uint64_t(value.size()), 4);
    putLittle(head + 7, std::uint64_t(modification & 0xFFFF), 2);
    std::memcpy(head + MbSingleValueHead, value.constData(), size_t(value.size()));
    if (d->key != 0)
        ParadoxCipher::encryptBlobFile(reinterpret_cast<unsigned char *>(block.data()), block.size(), d->key);
    const qint64 offset = d->end;
    d->end += block.size();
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
}

void ParadoxBlobWriter::commitPost()
{
    d->replaced.insert(d->replaced.end(), d->replacing.begin(), d->replacing.end());
    d->replacing.clear();
    d->planned.clear();
}

void ParadoxBlobWriter::abandonPost()
{
    // Blocks planned and not written leave no trace; their room is taken
    // again by the next ones.
    qint64 start = d->end;
    for (const Data::Planned &block : d->planned)
        start = std::min(start, block.offset);
    d->end = start;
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
        d->changeHead(qint64(place & 0xFFFFFF00u), [entry](char *head) {
            if (entry == 0xFF && head[0] == MbSingleValue) {
                head[0] = MbFreeBlock;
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
