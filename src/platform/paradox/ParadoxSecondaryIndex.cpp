#include "ParadoxSecondaryIndex.h"

#include "ParadoxBytes.h"
#include "ParadoxCipher.h"
#include "ParadoxHeader.h"
#include "ParadoxIndexBlocks.h"
#include "ParadoxKeyIndex.h"
#include "ParadoxTableFiles.h"
#include "TableCodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int HintSize = 2;
// Block indexes (.Y) use 2 KB blocks, as the engine's own do.
constexpr int BlockIndexBlockKb = 2;
constexpr int HeaderUnit = 0x800;
// Headers are a few KB (255 fields at most).
constexpr qint64 HeaderReadLimit = 0x10000;

QString nativeIndexPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void throwIndexIoError(const QString &path, const QString &what, int error)
{
    throw EDatabaseError(QStringLiteral("Écriture impossible dans l'index « %1 » (%2) : %3.")
                             .arg(nativeIndexPath(path), what, QString::fromLocal8Bit(std::strerror(error))));
}

void pwriteIndex(int fd, const char *bytes, qint64 length, qint64 offset, const QString &path)
{
    if (!::pwriteAll(fd, bytes, length, offset))
        throwIndexIoError(path, QStringLiteral("écriture"), errno);
}

void flushIndexFile(int fd, const QString &path)
{
    while (::fdatasync(fd) != 0) {
        if (errno != EINTR)
            throwIndexIoError(path, QStringLiteral("enregistrement sur le disque"), errno);
    }
}

// Writes bytes to a new file beside path, flushes it and renames it over
// path: a reader, or a process killed meanwhile, sees the old file or the
// new. The new file is made under a name no one can guess, never through a
// link planted in the folder, with the mode of the table's own file.
void replaceIndexFile(const QString &path, const QByteArray &bytes, const ParadoxTable &table)
{
    QString temporary;
    const int fd = PrivateFile::createBeside(path, &temporary, PrivateFile::modeOf(table.fileName()));
    if (fd < 0)
        throw EDatabaseError(QStringLiteral("Écriture impossible dans l'index « %1 » : %2.")
                                 .arg(nativeIndexPath(path), PrivateFile::createError(temporary, errno)));
    const QByteArray name = QFile::encodeName(temporary);
    {
        const FileDescriptor owner(fd);
        try {
            pwriteIndex(fd, bytes.constData(), bytes.size(), 0, temporary);
            flushIndexFile(fd, temporary);
        } catch (...) {
            ::unlink(name.constData());
            throw;
        }
    }
    if (::rename(name.constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        throwIndexIoError(path, QStringLiteral("remplacement"), error);
    }
    // The rename itself reaches the disk with the folder.
    const int dir = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

int openIndexForWriting(const QString &path)
{
    const int fd = openTableFileInPlace(path);
    if (fd < 0)
        throwIndexIoError(path, QStringLiteral("ouverture"), errno);
    return fd;
}

// The file's first limit bytes (all of it by default).
QByteArray readIndexFile(const QString &path, qint64 limit = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("L'index « %1 » est introuvable ou illisible.").arg(nativeIndexPath(path)));
    return limit < 0 ? file.readAll() : file.read(limit);
}

// The .Y name of an .X file: the same with Y for X, in the same case.
QString blockIndexName(const QString &indexFileName)
{
    QString name = indexFileName;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && dot + 1 < name.size())
        name[dot + 1] = name.at(dot + 1) == QLatin1Char('x') ? QLatin1Char('y') : QLatin1Char('Y');
    return name;
}

QString findIndexFile(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    for (const QString &entry : dir.entryList(QDir::Files | QDir::Hidden))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return dir.filePath(name);
}

// An index file read whole that is not one of table's (made for another
// layout of it, say): sound as a file, so not called invalid.
[[noreturn]] void throwUnlikeTable(const QString &path, const ParadoxTable &table, const QString &reason)
{
    throw EDatabaseError(QStringLiteral("L'index « %1 » ne correspond pas à la table « %2 » : %3.")
                             .arg(nativeIndexPath(path), nativeIndexPath(table.fileName()), reason));
}

bool hasExtendedIndexHeader(int versionId)
{
    return versionId >= 5;
}

} // namespace

struct ParadoxSecondaryIndex::Data
{
    const ParadoxTable *table = nullptr;
    QString path;
    QString blockIndexPath;
    QByteArray headerBytes; // the .X header as on disk
    ParadoxHeader header;
    QByteArray blockIndexHeaderBytes; // the .Y header; empty when there is no .Y
    ParadoxHeader blockIndexHeader;
    std::vector<int> sources; // the table's field for each .X field but the hint
    // What building an entry copies: (entry offset, record offset, length),
    // fields that follow one another in both taken in one copy.
    struct CopyRun
    {
        int to;
        int from;
        int length;
    };
    std::vector<CopyRun> copyRuns;
    int entrySize = 0;
    int keyLength = 0;
    int perBlock = 0;
    struct Block
    {
        int number = 0;
        QByteArray entries;
        bool dirty = false;
    };
    std::vector<Block> blocks; // in chain order
    std::vector<int> freeBlocks;
    int fileBlocks = 0;
    int headerBlocks = 0; // as the header on disk states them
    bool headerDirty = false;
    std::vector<ParadoxIndexLeaf> leaves; // what the .Y holds
    // Once this object wrote the .Y, its blocks as written, decrypted (laid
    // out for leaves, one leaf a block of the chain in turn); empty before.
    QByteArray blockIndexPlain;
    // The first leaf a post moved (a block split or left the chain) since
    // the .Y was written: the leaves from there on are all taken again.
    size_t leavesMovedFrom = SIZE_MAX;
    // Both files, opened at the first write in place and kept open until
    // one is replaced.
    std::unique_ptr<FileDescriptor> indexFile;
    std::unique_ptr<FileDescriptor> blockIndexFile;
    QByteArray oldEntry; // the entries a post moves
    QByteArray newEntry;
    // The blocks the last post's entries were taken from and put into:
    // posts in key order keep coming back to them.
    size_t lastSource = 0;
    size_t lastTarget = 0;
    bool blockIndexReadable = true;
    QByteArray blockIndexBytes; // the .Y as on disk (encrypted as stored)
    // Why the files must be rebuilt before use (a chain that cannot be
    // read, the mark of an interrupted write, a .Y that cannot be read);
    // empty when they were read whole.
    QString stale;
    bool unflushed = false; // written in place since the last flush()

    int openedIndex(std::unique_ptr<FileDescriptor> &file, const QString &path)
    {
        if (!file)
            file = std::make_unique<FileDescriptor>(openIndexForWriting(path));
        return file->get();
    }

    int entryCount(const Block &b) const { return int(b.entries.size() / entrySize); }
    const char *entry(const Block &b, int i) const { return b.entries.constData() + qsizetype(i) * entrySize; }
    // The block whose entries may hold key: the last whose first key is not after it.
    size_t locate(const char *key) const
    {
        const auto after = std::upper_bound(blocks.begin(), blocks.end(), key, [this](const char *k, const Block &b) {
            return !b.entries.isEmpty() && std::memcmp(k, b.entries.constData(), size_t(keyLength)) < 0;
        });
        return after == blocks.begin() ? 0 : size_t(after - blocks.begin()) - 1;
    }
    // The same, trying hint and the block after it before a search: each
    // is the answer when key is not before its first key (or it is the
    // first block) and is before the next block's.
    size_t locate(const char *key, size_t hint) const
    {
        const auto before = [this, key](size_t b) {
            return !blocks[b].entries.isEmpty() && std::memcmp(key, blocks[b].entries.constData(), size_t(keyLength)) < 0;
        };
        for (size_t b = hint; b < blocks.size() && b <= hint + 1; ++b)
            if ((b == 0 || !before(b)) && (b + 1 == blocks.size() || before(b + 1)))
                return b;
        return locate(key);
    }
    // Position of key in block b (first entry not before it).
    int position(const Block &b, const char *key) const
    {
        int low = 0;
        int high = entryCount(b);
        while (low < high) {
            const int mid = (low + high) / 2;
            if (std::memcmp(entry(b, mid), key, size_t(keyLength)) < 0)
                low = mid + 1;
            else
                high = mid;
        }
        return low;
    }
};

ParadoxSecondaryIndex::ParadoxSecondaryIndex() : d(std::make_unique<Data>()) {}

ParadoxSecondaryIndex::ParadoxSecondaryIndex(const ParadoxTable &table, const ParadoxIndexInfo &info)
    : d(std::make_unique<Data>())
{
    d->table = &table;
    const QString folder = QFileInfo(table.fileName()).absolutePath();
    d->path = QDir(folder).filePath(info.fileName);
    load(findIndexFile(folder, blockIndexName(info.fileName)));
}

ParadoxSecondaryIndex::~ParadoxSecondaryIndex() = default;

void ParadoxSecondaryIndex::load(const QString &blockIndexPath)
{
    const ParadoxTable &table = *d->table;
    d->blockIndexPath = blockIndexPath;
    // The header only: the entries are read by the table reader below.
    const QByteArray bytes = readIndexFile(d->path, HeaderReadLimit);
    d->header = readParadoxHeader(bytes, d->path);
    const ParadoxHeader &h = d->header;
    d->headerBytes = bytes.left(h.headerSize);
    if (h.fileType != ParadoxHeader::SecondaryFieldIndex && h.fileType != ParadoxHeader::IncSecondaryFieldIndex
        && h.fileType != ParadoxHeader::CompositeIndex && h.fileType != ParadoxHeader::IncCompositeIndex)
        throwBadParadoxFile(d->path, QStringLiteral("ce n'est pas un index secondaire"));
    const int fieldCount = int(h.fields.size());
    const ParadoxField &hint = h.fields.last();
    if (fieldCount < 2 || hint.type != ParadoxFieldType::Short || h.keyFieldCount != fieldCount - 1)
        throwBadParadoxFile(d->path, QStringLiteral("ses champs ne sont pas ceux d'un index secondaire"));
    // Only an index the format leaves to be rebuilt when used may lack the
    // primary key (the engine writes those for tables without one).
    if (table.header().keyFieldCount == 0 && isMaintained())
        throwUnlikeTable(d->path, table, QStringLiteral("il est tenu à jour, mais la table n'a pas de clé primaire"));
    for (int i = 0; i + 1 < fieldCount; ++i) {
        const ParadoxField &x = h.fields.at(i);
        const int f = table.fieldIndex(x.name);
        if (f < 0 || table.fields().at(f).type != x.type || table.fields().at(f).size != x.size)
            throwUnlikeTable(d->path, table, QStringLiteral("son champ « %1 » n'est pas un champ de la table").arg(x.name));
        d->sources.push_back(f);
    }
    for (int k = 0; k < table.header().keyFieldCount; ++k)
        if (std::find(d->sources.begin(), d->sources.end(), k) == d->sources.end())
            throwUnlikeTable(d->path, table, QStringLiteral("la clé primaire de la table n'y figure pas"));
    d->entrySize = h.recordSize;
    d->keyLength = h.recordSize - HintSize;
    d->perBlock = (h.blockSize - 6) / h.recordSize;
    for (size_t i = 0; i < d->sources.size(); ++i) {
        const ParadoxField &from = table.fields().at(d->sources[i]);
        const int to = h.fields.at(qsizetype(i)).offset;
        Data::CopyRun *last = d->copyRuns.empty() ? nullptr : &d->copyRuns.back();
        if (last && last->to + last->length == to && last->from + last->length == from.offset)
            last->length += from.size;
        else
            d->copyRuns.push_back({to, from.offset, from.size});
    }

    d->fileBlocks = int((QFileInfo(d->path).size() - h.headerSize) / h.blockSize);
    d->headerBlocks = h.fileBlocks;
    if (h.indexOutOfDate)
        d->stale = QStringLiteral("l'index « %1 » est marqué comme en cours d'écriture : une écriture a été "
                                  "interrompue")
                       .arg(nativeIndexPath(d->path));

    // The chain, read as the table reader reads any Paradox file. One read
    // in part (a write killed half way) is only rebuilt: written back, it
    // would lose what it could not read.
    const ParadoxTable file(d->path, table);
    if (!file.damage().isEmpty() && d->stale.isEmpty())
        d->stale = QStringLiteral("l'index « %1 » est endommagé (%2)").arg(nativeIndexPath(d->path), file.damage());
    for (int e = 0; file.damage().isEmpty() && e < file.recordCount(); ++e) {
        const qint64 offset = file.recordOffset(e);
        const int number = int((offset - h.headerSize) / h.blockSize) + 1;
        if (d->blocks.empty() || d->blocks.back().number != number)
            d->blocks.push_back({number, {}, false});
        d->blocks.back().entries.append(file.recordData(e), h.recordSize);
    }
    if (d->blocks.empty())
        d->blocks.push_back({h.firstBlock > 0 ? h.firstBlock : 1, {}, false});

    if (!QFileInfo::exists(blockIndexPath)) {
        d->blockIndexReadable = false;
        return;
    }
    const QByteArray y = readIndexFile(blockIndexPath);
    d->blockIndexHeader = readParadoxHeader(y, blockIndexPath);
    const ParadoxHeader &yh = d->blockIndexHeader;
    const int expectedType = h.fileType == ParadoxHeader::SecondaryFieldIndex
            || h.fileType == ParadoxHeader::IncSecondaryFieldIndex
        ? ParadoxHeader::SecondaryIndexBlocks
        : ParadoxHeader::CompositeIndexBlocks;
    bool fits = yh.fileType == expectedType && yh.fields.size() == h.keyFieldCount;
    for (int i = 0; fits && i < h.keyFieldCount; ++i)
        fits = yh.fields.at(i).type == h.fields.at(i).type && yh.fields.at(i).size == h.fields.at(i).size;
    if (!fits)
        throwBadParadoxFile(blockIndexPath, QStringLiteral("ses champs ne sont pas ceux de l'index « %1 »")
                                                .arg(nativeIndexPath(d->path)));
    d->blockIndexHeaderBytes = y.left(yh.headerSize);
    d->blockIndexBytes = y;
    try {
        d->leaves = readParadoxIndexLeaves(y, yh, blockIndexPath, d->fileBlocks);
    } catch (const EDatabaseError &e) {
        // The .Y is made from the .X alone: rebuilt with it.
        d->blockIndexReadable = false;
        if (d->stale.isEmpty())
            d->stale = e.Message();
    }
}

const QString &ParadoxSecondaryIndex::fileName() const
{
    return d->path;
}

const QString &ParadoxSecondaryIndex::blockIndexFileName() const
{
    return d->blockIndexPath;
}

bool ParadoxSecondaryIndex::isMaintained() const
{
    return d->header.fileType == ParadoxHeader::IncSecondaryFieldIndex
        || d->header.fileType == ParadoxHeader::IncCompositeIndex;
}

void ParadoxSecondaryIndex::buildEntry(const char *record, int dataBlock, char *out) const
{
    for (const Data::CopyRun &run : d->copyRuns)
        std::memcpy(out + run.to, record + run.from, size_t(run.length));
    putParadoxShort(out + d->keyLength, dataBlock);
}

QByteArray ParadoxSecondaryIndex::expectedEntries(const ParadoxTable &table) const
{
    const ParadoxHeader &th = table.header();
    const int rows = table.recordCount();
    const size_t size = size_t(d->entrySize);
    QByteArray entries(qsizetype(size) * rows, Qt::Uninitialized);
    for (int r = 0; r < rows; ++r)
        buildEntry(table.recordData(r), int((table.recordOffset(r) - th.headerSize) / th.blockSize) + 1,
                   entries.data() + size * size_t(r));
    // Sorted on all but the hint, as the primary key is (the key makes each entry unique).
    ParadoxRecordOffsets offsets(static_cast<size_t>(rows));
    for (size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = std::uint32_t(i * size);
    const char *base = entries.constData();
    const ParadoxKeyIndex index(reinterpret_cast<const unsigned char *>(base), offsets, d->keyLength);
    const std::vector<int> &order = index.order();
    QByteArray sorted(entries.size(), Qt::Uninitialized);
    for (size_t i = 0; i < order.size(); ++i)
        std::memcpy(sorted.data() + size * i, base + size * size_t(order[i]), size);
    return sorted;
}

bool ParadoxSecondaryIndex::holdsEntriesOf(const ParadoxTable &table) const
{
    const int rows = table.recordCount();
    if (d->header.recordCount != rows)
        return false;
    // The entries in file order, each after the one before it.
    std::vector<const char *> entries;
    entries.reserve(size_t(rows));
    for (const Data::Block &b : d->blocks)
        for (int i = 0; i < d->entryCount(b); ++i)
            entries.push_back(d->entry(b, i));
    if (entries.size() != size_t(rows))
        return false;
    const size_t keyLength = size_t(d->keyLength);
    for (size_t i = 1; i < entries.size(); ++i)
        if (std::memcmp(entries[i - 1], entries[i], keyLength) >= 0)
            return false;
    // Each row's entry found in them, none twice. Rows come in key order,
    // so the entry after the one a row of the same indexed values found is
    // mostly the next one's: those places are tried before a search.
    const ParadoxHeader &th = table.header();
    std::vector<char> found(entries.size(), 0);
    QByteArray wanted(d->entrySize, Qt::Uninitialized);
    constexpr int Recent = 4;
    size_t recent[Recent] = {};
    int nextRecent = 0;
    for (int r = 0; r < rows; ++r) {
        buildEntry(table.recordData(r), int((table.recordOffset(r) - th.headerSize) / th.blockSize) + 1, wanted.data());
        size_t at = entries.size();
        for (int k = 0; k < Recent && at == entries.size(); ++k) {
            const size_t next = recent[k] + 1;
            if (next < entries.size() && std::memcmp(entries[next], wanted.constData(), keyLength) == 0) {
                at = next;
                recent[k] = next;
            }
        }
        if (at == entries.size()) {
            const auto place = std::lower_bound(entries.begin(), entries.end(), wanted.constData(),
                                                [keyLength](const char *entry, const char *key) {
                                                    return std::memcmp(entry, key, keyLength) < 0;
                                                });
            if (place == entries.end() || std::memcmp(*place, wanted.constData(), keyLength) != 0)
                return false;
            at = size_t(place - entries.begin());
            recent[nextRecent] = at;
            nextRecent = (nextRecent + 1) % Recent;
        }
        if (found[at] || std::memcmp(entries[at] + keyLength, wanted.constData() + keyLength, size_t(HintSize)) != 0)
            return false;
        found[at] = 1;
    }
    return true;
}

QString ParadoxSecondaryIndex::disagreement(const ParadoxTable *rows) const
{
    if (!d->stale.isEmpty())
        return d->stale;
    const QString name = nativeIndexPath(d->path);
    // The usual case, a sound index, costs no sort; a disagreement is
    // then looked for as below, to say where.
    if (holdsEntriesOf(rows ? *rows : *d->table))
        return blockIndexDisagreement();
    const QByteArray expected = expectedEntries(rows ? *rows : *d->table);
    const qsizetype count = expected.size() / d->entrySize;
    if (d->header.recordCount != count)
        return QStringLiteral("l'index « %1 » annonce %2 entrées pour %3 lignes").arg(name).arg(d->header.recordCount).arg(count);
    qsizetype at = 0;
    for (const Data::Block &b : d->blocks) {
        if (at + b.entries.size() > expected.size())
            return QStringLiteral("l'index « %1 » a plus d'entrées que la table n'a de lignes").arg(name);
        if (std::memcmp(b.entries.constData(), expected.constData() + at, size_t(b.entries.size())) != 0) {
            qsizetype e = 0;
            while (std::memcmp(b.entries.constData() + e, expected.constData() + at + e, size_t(d->entrySize)) == 0)
                e += d->entrySize;
            return QStringLiteral("l'entrée %1 de l'index « %2 » ne correspond pas aux lignes de la table")
                .arg((at + e) / d->entrySize + 1)
                .arg(name);
        }
        at += b.entries.size();
    }
    if (at != expected.size())
        return QStringLiteral("l'index « %1 » a moins d'entrées que la table n'a de lignes").arg(name);
    return blockIndexDisagreement();
}

QString ParadoxSecondaryIndex::blockIndexDisagreement() const
{
    if (!d->blockIndexReadable)
        return QStringLiteral("le fichier « %1 » est absent").arg(nativeIndexPath(d->blockIndexPath));
    const QString yName = nativeIndexPath(d->blockIndexPath);
    std::vector<const Data::Block *> chain;
    for (const Data::Block &b : d->blocks)
        if (!b.entries.isEmpty())
            chain.push_back(&b);
    if (d->leaves.size() != chain.size())
        return QStringLiteral("le fichier « %1 » mène à %2 blocs de l'index, qui en a %3")
            .arg(yName)
            .arg(d->leaves.size())
            .arg(chain.size());
    for (size_t i = 0; i < chain.size(); ++i) {
        const ParadoxIndexLeaf &leaf = d->leaves[i];
        const Data::Block &b = *chain[i];
        if (leaf.block != b.number || leaf.count != d->entryCount(b) || leaf.key.size() != d->keyLength
            || std::memcmp(leaf.key.constData(), b.entries.constData(), size_t(d->keyLength)) != 0)
            return QStringLiteral("l'entrée %1 du fichier « %2 » ne correspond pas au bloc %3 de l'index")
                .arg(i + 1)
                .arg(yName)
                .arg(b.number);
    }
    return {};
}

bool ParadoxSecondaryIndex::entryChanges(const char *oldRecord, const char *newRecord) const
{
    const QList<ParadoxField> &fields = d->table->fields();
    for (const int f : d->sources) {
        const ParadoxField &field = fields.at(f);
        if (std::memcmp(oldRecord + field.offset, newRecord + field.offset, size_t(field.size)) != 0)
            return true;
    }
    return false;
}

void ParadoxSecondaryIndex::moveEntry(const char *oldRecord, const char *newRecord, int dataBlock)
{
    // Buffers kept between posts: a post allocates nothing but a split block.
    QByteArray &oldEntry = d->oldEntry;
    QByteArray &newEntry = d->newEntry;
    oldEntry.resize(d->entrySize);
    newEntry.resize(d->entrySize);
    buildEntry(oldRecord, dataBlock, oldEntry.data());
    buildEntry(newRecord, dataBlock, newEntry.data());

    // Out of its block first: nothing changes when it is not there.
    size_t from = d->locate(oldEntry.constData(), d->lastSource);
    d->lastSource = from;
    Data::Block *source = &d->blocks[from];
    const int at = d->position(*source, oldEntry.constData());
    if (at >= d->entryCount(*source)
        || std::memcmp(d->entry(*source, at), oldEntry.constData(), size_t(d->keyLength)) != 0)
        throw EDatabaseError(QStringLiteral("L'index « %1 » n'a pas d'entrée pour l'enregistrement modifié : "
                                            "rien n'a été écrit.")
                                 .arg(nativeIndexPath(d->path)));
    source->entries.remove(qsizetype(at) * d->entrySize, d->entrySize);
    source->dirty = true;
    d->headerDirty = true;
    if (source->entries.isEmpty() && d->blocks.size() > 1) {
        // An emptied block leaves the chain; its neighbours now link to each other.
        d->freeBlocks.push_back(source->number);
        d->blocks.erase(d->blocks.begin() + qsizetype(from));
        d->leavesMovedFrom = std::min(d->leavesMovedFrom, from);
        if (from > 0)
            d->blocks[from - 1].dirty = true;
        if (from < d->blocks.size())
            d->blocks[from].dirty = true;
    }

    const size_t to = d->locate(newEntry.constData(), d->lastTarget);
    d->lastTarget = to;
    Data::Block &target = d->blocks[to];
    const int position = d->position(target, newEntry.constData());
    target.entries.insert(qsizetype(position) * d->entrySize, newEntry.constData(), d->entrySize);
    target.dirty = true;
    if (d->entryCount(target) <= d->perBlock)
        return;
    // A full block is split in two halves, the second in a free block or a new one at the end.
    Data::Block half;
    if (!d->freeBlocks.empty()) {
        half.number = d->freeBlocks.back();
        d->freeBlocks.pop_back();
    } else {
        half.number = ++d->fileBlocks;
    }
    // Entries added at a block's end (posts in key order) leave it full;
    // others split it in halves.
    const bool atEnd = position == d->entryCount(target) - 1;
    const qsizetype keep = qsizetype(atEnd ? d->perBlock : d->entryCount(target) / 2) * d->entrySize;
    half.entries = target.entries.mid(keep);
    target.entries.truncate(keep);
    half.dirty = true;
    d->blocks.insert(d->blocks.begin() + qsizetype(to) + 1, std::move(half));
    d->leavesMovedFrom = std::min(d->leavesMovedFrom, to + 1);
    if (to + 2 < d->blocks.size())
        d->blocks[to + 2].dirty = true;
}

bool ParadoxSecondaryIndex::hasUnwrittenChanges() const
{
    return d->headerDirty;
}

QByteArray ParadoxSecondaryIndex::blockBytes(size_t index) const
{
    const Data::Block &b = d->blocks[index];
    QByteArray bytes(d->header.blockSize, '\0');
    char *out = bytes.data();
    putHeaderWord(out, index + 1 < d->blocks.size() ? d->blocks[index + 1].number : 0);
    putHeaderWord(out + 2, index > 0 ? d->blocks[index - 1].number : 0);
    putHeaderWord(out + 4, b.entries.isEmpty() ? -d->entrySize : int(b.entries.size()) - d->entrySize);
    std::memcpy(out + 6, b.entries.constData(), size_t(b.entries.size()));
    if (d->header.encryption != 0)
        ParadoxCipher::encryptTableBlock(reinterpret_cast<unsigned char *>(out), d->header.blockSize,
                                         d->header.encryption, b.number);
    return bytes;
}

void ParadoxSecondaryIndex::markOutOfDate(int fd, bool outOfDate)
{
    const char mark = outOfDate ? 1 : 0;
    pwriteIndex(fd, &mark, 1, ParadoxHeader::IndexOutOfDateOffset, d->path);
    d->headerBytes[ParadoxHeader::IndexOutOfDateOffset] = mark;
    d->header.indexOutOfDate = outOfDate;
}

void ParadoxSecondaryIndex::write()
{
    if (!d->headerDirty)
        return;
    // Most blocks changed (a run that moved most entries): the index is
    // written anew, packed as a fresh build packs it, so that it never grows
    // with the blocks splits leave half full.
    const size_t dirty = size_t(std::count_if(d->blocks.begin(), d->blocks.end(), [](const Data::Block &b) { return b.dirty; }));
    if (d->blocks.size() > 2 && dirty * 2 > d->blocks.size()) {
        QByteArray entries;
        entries.reserve(qsizetype(d->header.recordCount) * d->entrySize);
        for (const Data::Block &b : d->blocks)
            entries += b.entries;
        writeEntries(entries);
        return;
    }

    const ParadoxHeader &h = d->header;
    const int fd = d->openedIndex(d->indexFile, d->path);
    // Marked out of date before the first changed block and cleared last:
    // a process killed in between leaves an index every reader and writer
    // knows to be stale (the .Y with it).
    markOutOfDate(fd, true);
    d->unflushed = true;
    // New blocks at the end first, then those that link to them: the chain
    // never leads to a block not written yet.
    std::vector<size_t> order;
    for (size_t i = 0; i < d->blocks.size(); ++i)
        if (d->blocks[i].dirty)
            order.push_back(i);
    // The .Y's leaves over the blocks changed, before their marks go.
    size_t leavesBefore = 0;
    const std::vector<size_t> changedLeaves = takeChangedLeaves(order, &leavesBefore);
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
        return (d->blocks[a].number > d->headerBlocks) > (d->blocks[b].number > d->headerBlocks);
    });
    for (const size_t i : order) {
        const QByteArray bytes = blockBytes(i);
        pwriteIndex(fd, bytes.constData(), bytes.size(), h.headerSize + qint64(d->blocks[i].number - 1) * h.blockSize,
                  d->path);
        d->blocks[i].dirty = false;
    }
    updateBlockIndex(changedLeaves, leavesBefore);
    // The header, with the mark cleared, in one write: the last.
    char *head = d->headerBytes.data();
    putHeaderLong(head + 0x06, d->header.recordCount);
    putHeaderWord(head + 0x0A, d->fileBlocks);
    putHeaderWord(head + 0x0C, d->fileBlocks);
    putHeaderWord(head + 0x0E, d->blocks.front().number);
    putHeaderWord(head + 0x10, d->blocks.back().number);
    head[ParadoxHeader::IndexOutOfDateOffset] = 0;
    pwriteIndex(fd, head, ParadoxHeader::IndexOutOfDateOffset + 1, 0, d->path);
    d->header.indexOutOfDate = false;
    d->headerBlocks = d->fileBlocks;
    d->headerDirty = false;
}

void ParadoxSecondaryIndex::flush()
{
    if (!d->unflushed)
        return;
    flushIndexFile(d->openedIndex(d->indexFile, d->path), d->path);
    flushIndexFile(d->openedIndex(d->blockIndexFile, d->blockIndexPath), d->blockIndexPath);
    d->unflushed = false;
}

std::vector<ParadoxIndexLeaf> ParadoxSecondaryIndex::currentLeaves() const
{
    std::vector<ParadoxIndexLeaf> leaves;
    for (const Data::Block &b : d->blocks)
        if (!b.entries.isEmpty())
            leaves.push_back({b.entries.left(d->keyLength), b.number, d->entryCount(b)});
    return leaves;
}

std::vector<size_t> ParadoxSecondaryIndex::takeChangedLeaves(const std::vector<size_t> &dirtyBlocks, size_t *leavesBefore)
{
    *leavesBefore = d->leaves.size();
    const size_t movedFrom = std::min(d->leavesMovedFrom, d->blocks.size());
    d->leavesMovedFrom = SIZE_MAX;
    // Each block a leaf of the .Y already written, in chain order; when not
    // (never written here, or no block left with an entry) it is built anew.
    if (d->blockIndexPlain.isEmpty() || d->blocks.front().entries.isEmpty() || movedFrom > d->leaves.size()) {
        d->blockIndexPlain.clear();
        return {};
    }
    std::vector<size_t> changed;
    for (const size_t i : dirtyBlocks) {
        if (i >= movedFrom)
            break;
        if (i >= d->leaves.size()) {
            d->blockIndexPlain.clear();
            return {};
        }
        const Data::Block &b = d->blocks[i];
        ParadoxIndexLeaf &leaf = d->leaves[i];
        if (std::memcmp(leaf.key.constData(), b.entries.constData(), size_t(d->keyLength)) != 0)
            std::memcpy(leaf.key.data(), b.entries.constData(), size_t(d->keyLength));
        leaf.count = d->entryCount(b);
        changed.push_back(i);
    }
    const size_t before = d->leaves.size();
    d->leaves.resize(movedFrom);
    for (size_t i = movedFrom; i < d->blocks.size(); ++i) {
        const Data::Block &b = d->blocks[i];
        d->leaves.push_back({b.entries.left(d->keyLength), b.number, d->entryCount(b)});
    }
    for (size_t i = movedFrom; i < std::max(before, d->leaves.size()); ++i)
        changed.push_back(i);
    return changed;
}

void ParadoxSecondaryIndex::updateBlockIndex(const std::vector<size_t> &changedLeaves, size_t leavesBefore)
{
    if (d->blockIndexPlain.isEmpty()) {
        writeBlockIndex(currentLeaves(), false);
        return;
    }
    const std::optional<std::vector<int>> written = updatePlainParadoxBlockIndex(
        d->blockIndexPlain, d->blockIndexHeader, leavesBefore, d->leaves, changedLeaves);
    if (!written) {
        // Another number of blocks: the whole .Y anew.
        writeBlockIndex(std::move(d->leaves), true);
        return;
    }
    const int fd = d->openedIndex(d->blockIndexFile, d->blockIndexPath);
    const ParadoxHeader &yh = d->blockIndexHeader;
    QByteArray block;
    for (const int number : *written) {
        if (number == 0) {
            pwriteIndex(fd, d->blockIndexPlain.constData(), yh.headerSize, 0, d->blockIndexPath);
            continue;
        }
        const qint64 at = yh.headerSize + qint64(number - 1) * yh.blockSize;
        block = d->blockIndexPlain.mid(at, yh.blockSize);
        encryptParadoxBlocks(block.data(), block.size(), yh, number);
        pwriteIndex(fd, block.constData(), block.size(), at, d->blockIndexPath);
    }
}

void ParadoxSecondaryIndex::writeBlockIndex(std::vector<ParadoxIndexLeaf> leaves, bool whole)
{
    const QByteArray plain = buildPlainParadoxBlockIndex(d->blockIndexHeaderBytes, d->blockIndexHeader, leaves);
    QByteArray bytes = plain;
    encryptParadoxBlocks(bytes.data() + d->blockIndexHeader.headerSize, bytes.size() - d->blockIndexHeader.headerSize,
                         d->blockIndexHeader, 1);
    if (whole || !d->blockIndexReadable || bytes.size() != d->blockIndexBytes.size()) {
        replaceIndexFile(d->blockIndexPath, bytes, *d->table);
        d->blockIndexFile.reset();
    } else {
        // The same blocks: those that changed are written in place, under
        // the .X's mark.
        const int fd = d->openedIndex(d->blockIndexFile, d->blockIndexPath);
        const qsizetype blockSize = d->blockIndexHeader.blockSize;
        for (qsizetype at = 0; at < bytes.size();) {
            const qsizetype length = std::min(at == 0 ? qsizetype(d->blockIndexHeader.headerSize) : blockSize, bytes.size() - at);
            if (std::memcmp(bytes.constData() + at, d->blockIndexBytes.constData() + at, size_t(length)) != 0)
                pwriteIndex(fd, bytes.constData() + at, length, at, d->blockIndexPath);
            at += length;
        }
        d->unflushed = true;
    }
    // From now on the .Y is brought up to date block by block from plain.
    d->blockIndexBytes.clear();
    d->blockIndexPlain = plain;
    d->leaves = std::move(leaves);
    d->leavesMovedFrom = SIZE_MAX;
    d->blockIndexReadable = true;
}

void ParadoxSecondaryIndex::rebuild(const ParadoxTable *rows)
{
    writeEntries(expectedEntries(rows ? *rows : *d->table));
}

void ParadoxSecondaryIndex::writeEntries(const QByteArray &entries)
{
    const qsizetype count = entries.size() / d->entrySize;
    const ParadoxHeader &h = d->header;
    std::vector<Data::Block> blocks;
    const qsizetype chunk = qsizetype(d->perBlock) * d->entrySize;
    for (qsizetype at = 0; at < entries.size() || blocks.empty(); at += chunk)
        blocks.push_back({int(blocks.size()) + 1, entries.mid(at, chunk), false});
    d->blocks = std::move(blocks);
    d->freeBlocks.clear();
    d->lastSource = 0;
    d->lastTarget = 0;
    d->fileBlocks = int(d->blocks.size());
    d->header.recordCount = count;
    d->header.indexOutOfDate = false;

    QByteArray file = d->headerBytes;
    char *head = file.data();
    putHeaderLong(head + 0x06, count);
    putHeaderWord(head + 0x0A, d->fileBlocks);
    putHeaderWord(head + 0x0C, d->fileBlocks);
    putHeaderWord(head + 0x0E, 1);
    putHeaderWord(head + 0x10, d->fileBlocks);
    head[ParadoxHeader::IndexOutOfDateOffset] = 0;
    d->headerBytes = file;
    for (size_t i = 0; i < d->blocks.size(); ++i)
        file += blockBytes(i);
    replaceIndexFile(d->path, file, *d->table);
    d->indexFile.reset();
    d->headerBlocks = d->fileBlocks;
    d->headerDirty = false;
    d->stale.clear();

    if (d->blockIndexHeaderBytes.isEmpty()) {
        // No .Y to start from: one like the engine's, over the .X fields but the hint.
        QByteArray y(HeaderUnit, '\0');
        char *yh = y.data();
        const int fields = h.keyFieldCount;
        putHeaderWord(yh + 0x00, d->keyLength + 6);
        putHeaderWord(yh + 0x02, HeaderUnit);
        yh[0x04] = char(h.fileType == ParadoxHeader::SecondaryFieldIndex || h.fileType == ParadoxHeader::IncSecondaryFieldIndex
                            ? ParadoxHeader::SecondaryIndexBlocks
                            : ParadoxHeader::CompositeIndexBlocks);
        yh[0x05] = char(BlockIndexBlockKb);
        putHeaderWord(yh + 0x21, fields);
        yh[0x29] = d->headerBytes.at(0x29);
        // A block index has the short header: its key, if any, sits at 0x25.
        putHeaderLong(yh + 0x25, h.encryption);
        yh[0x39] = char(h.versionId);
        for (int i = 0; i < fields; ++i) {
            yh[0x58 + 2 * i] = d->headerBytes.at((hasExtendedIndexHeader(h.versionId) ? 0x78 : 0x58) + 2 * i);
            yh[0x58 + 2 * i + 1] = d->headerBytes.at((hasExtendedIndexHeader(h.versionId) ? 0x78 : 0x58) + 2 * i + 1);
        }
        const QByteArray name = QFileInfo(d->blockIndexPath).fileName().toLatin1();
        std::memcpy(yh + 0x58 + 2 * fields + 4, name.constData(), size_t(std::min<qsizetype>(name.size(), 78)));
        d->blockIndexHeaderBytes = y;
        d->blockIndexHeader = readParadoxHeader(y, d->blockIndexPath);
    }
    writeBlockIndex(currentLeaves(), true);
}

QString ParadoxSecondaryIndex::create(const ParadoxTable &table, const QStringList &fields, const QString &compositeName)
{
    const ParadoxHeader &th = table.header();
    const QString tableName = nativeIndexPath(table.fileName());
    if (th.keyFieldCount == 0)
        throw EDatabaseError(QStringLiteral("La table « %1 » n'a pas de clé primaire : elle ne peut pas avoir "
                                            "d'index secondaire.")
                                 .arg(tableName));
    // The indexed fields, then the key fields they leave out, then the hint.
    std::vector<int> sources;
    for (const QString &name : fields) {
        const int f = table.fieldIndex(name);
        if (f < 0 || table.fields().at(f).isBlob())
            throw EDatabaseError(QStringLiteral("La table « %1 » n'a pas de champ « %2 » à indexer.").arg(tableName, name));
        sources.push_back(f);
    }
    if (sources.empty())
        throw EDatabaseError(QStringLiteral("Un index de la table « %1 » doit porter sur un champ au moins.").arg(tableName));
    const size_t indexed = sources.size();
    for (int k = 0; k < th.keyFieldCount; ++k)
        if (std::find(sources.begin(), sources.end(), k) == sources.end())
            sources.push_back(k);

    const QFileInfo info(table.fileName());
    const bool lower = info.suffix() == info.suffix().toLower();
    QString suffix;
    if (compositeName.isEmpty()) {
        suffix = QStringLiteral("X%1").arg(sources.front() + 1, 2, 16, QLatin1Char('0')).toUpper();
    } else {
        const QString digits = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        for (const QChar c : digits) {
            const QString candidate = QStringLiteral("XG") + c;
            if (!QFileInfo::exists(findIndexFile(info.absolutePath(), info.completeBaseName() + QLatin1Char('.') + candidate))) {
                suffix = candidate;
                break;
            }
        }
    }
    const QString fileName = info.completeBaseName() + QLatin1Char('.') + (lower ? suffix.toLower() : suffix);
    const QString path = info.absoluteDir().filePath(fileName);
    if (suffix.isEmpty() || QFileInfo::exists(findIndexFile(info.absolutePath(), fileName)))
        throw EDatabaseError(QStringLiteral("L'index « %1 » existe déjà.").arg(nativeIndexPath(path)));

    QFile tableFile(table.fileName());
    if (!tableFile.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("La table « %1 » est introuvable ou illisible.").arg(tableName));
    const QByteArray tableHeader = tableFile.read(th.headerSize);
    const int fieldInfo = hasExtendedIndexHeader(th.versionId) ? 0x78 : 0x58;
    const int count = int(sources.size()) + 1;
    QByteArray descriptors;
    QList<QByteArray> names;
    int recordSize = HintSize;
    for (const int f : sources) {
        const ParadoxField &field = table.fields().at(f);
        descriptors += tableHeader.mid(fieldInfo + 2 * f, 2);
        names << table.codePage().encode(field.name);
        recordSize += field.size;
    }
    descriptors += QByteArray("\x03\x02", 2); // the hint: a short
    names << QByteArray("Blk Num");

    QByteArray header = tableHeader.left(fieldInfo);
    header.resize(fieldInfo, '\0');
    char *h = header.data();
    std::memset(h + 0x06, 0, 0x10);  // counts and blocks: none yet
    std::memset(h + 0x16, 0, 0x0B);  // run-time pointers, root and levels
    std::memset(h + 0x30, 0, 0x08);
    std::memset(h + 0x49, 0, 0x07);  // autoincrement, free block, the out-of-date mark
    putHeaderWord(h + 0x00, recordSize);
    h[0x04] = char(compositeName.isEmpty() ? ParadoxHeader::IncSecondaryFieldIndex : ParadoxHeader::IncCompositeIndex);
    h[0x14] = 0;
    h[0x15] = char(sources.front() + 1);
    putHeaderWord(h + 0x21, count);
    putHeaderWord(h + 0x23, count - 1);
    if (fieldInfo > 0x58)
        putHeaderWord(h + 0x68, count); // the table's key stays at 0x25 or 0x5C: a protected table's index is too
    header += descriptors;
    header += QByteArray(4 + 4 * count, '\0');
    QByteArray ownName = fileName.toLatin1();
    const int tableNameSize = th.versionId >= 12 ? 261 : 79;
    ownName.resize(tableNameSize, '\0');
    header += ownName;
    for (const QByteArray &name : names)
        header += name + '\0';
    for (int i = 0; i < count; ++i) {
        char number[2];
        putHeaderWord(number, size_t(i) < indexed ? sources[size_t(i)] + 1 : i + 1);
        header += QByteArray(number, 2);
    }
    header += (th.sortOrderId.isEmpty() ? QByteArray("ascii") : th.sortOrderId) + '\0';
    if (!compositeName.isEmpty())
        header += table.codePage().encode(compositeName) + '\0';
    const int headerSize = int((header.size() + HeaderUnit - 1) / HeaderUnit) * HeaderUnit;
    header.resize(headerSize, '\0');
    putHeaderWord(header.data() + 0x02, headerSize);
    replaceIndexFile(path, header, table);

    ParadoxIndexInfo created;
    created.fileName = fileName;
    try {
        ParadoxSecondaryIndex index(table, created);
        index.rebuild();
    } catch (...) {
        QFile::remove(path);
        throw;
    }
    return path;
}
