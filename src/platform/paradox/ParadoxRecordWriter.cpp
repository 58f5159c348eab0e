#include "ParadoxRecordWriter.h"
#include "platform/rtl/FileDescriptor.h"

#include "TableCodePage.h"
#include "ParadoxBlobWriter.h"
#include "ParadoxCipher.h"
#include "ParadoxIndexCheck.h"
#include "ParadoxLockCheck.h"
#include "ParadoxPasswordKey.h"
#include "ParadoxTableFiles.h"
#include "platform/rtl/DiagnosticLog.h"
#include "ParadoxSecondaryIndex.h"
#include "ParadoxTable.h"
#include "ParadoxValueCodec.h"
#include "platform/rtl/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 ChangeCounterOffset = 0x2D;
// Blocks an unflushed run keeps read back: SlotCount slots of SlotBlocks
// blocks that follow one another in the file (16 MB at most, with blocks
// of 32 KB). A run seldom keeps to the file's order, but it goes forward:
// the blocks next to the one it needs are read in the same call.
constexpr int SlotBlocks = 8;
constexpr int SlotCount = 64;
// A run that comes back to blocks it already read back and gave up, as
// many times as there are slots, goes all over the file (a table whose rows
// are not in the order of the posts): the copies are then widened to hold
// the whole file, up to this size, so that each block is read back once.
// Kept well below a large table's size: the update stays in memory that
// does not grow with the table, and a run that still misses reads back a
// slot at a time, which costs less than it looks (the pages are cached).
constexpr qint64 MaxBlockCopyBytes = qint64(32) << 20;
// How long a post waits for another writer of this program to finish its
// batch before refusing: 20 tries 50 ms apart.
constexpr int LockTries = 20;
constexpr auto LockRetryDelay = std::chrono::milliseconds(50);
// How long flushed posts may leave the index files they wrote unflushed
// (see the header).
constexpr auto IndexFlushInterval = std::chrono::seconds(1);


QString nativeName(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

[[noreturn]] void throwIoError(const QString &path, const QString &what, int error)
{
    throw EDatabaseError(QStringLiteral("Écriture impossible dans la table « %1 » (%2) : %3.")
                             .arg(nativeName(path), what, QString::fromLocal8Bit(std::strerror(error))));
}

// A read of the table that fell short: the file cut by another program
// since the session opened is told apart from a failure of the system.
[[noreturn]] void throwReadFailure(int fd, const QString &path, qint64 offset, qint64 length)
{
    const int error = errno;
    struct stat file = {};
    if (::fstat(fd, &file) == 0 && file.st_size < offset + length)
        throw EDatabaseError(QStringLiteral("La table « %1 » a été raccourcie par un autre programme pendant son "
                                            "écriture : rien de plus n'y a été écrit.")
                                 .arg(nativeName(path)));
    throwIoError(path, QStringLiteral("lecture"), error ? error : EIO);
}

void pwriteAll(int fd, const char *buffer, qint64 length, qint64 offset, const QString &path)
{
    if (!::pwriteAll(fd, buffer, length, offset))
        throwIoError(path, QStringLiteral("écriture"), errno);
}

} // namespace

struct ParadoxRecordWriter::Data
{
    const ParadoxTable *table = nullptr;
    QString path;
    std::unique_ptr<FileDescriptor> fd;
    std::unique_ptr<ParadoxLockCheck> lockCheck;
    // The primary key's fields, with the .PX file's name.
    std::vector<std::pair<int, QString>> indexedFields;
    // The secondary indexes the format keeps up to date on every change;
    // those a post moved an entry of are written at the next flush.
    std::vector<std::unique_ptr<ParadoxSecondaryIndex>> indexes;
    std::vector<ParadoxSecondaryIndex *> moved; // by the post in progress
    QByteArray record; // the record being posted, as it will be stored
    int posts = 0;
    int written = 0;              // posts that reached the file
    int lost = 0;                 // posts abandoned by a refusal (see abandonHeldPosts)
    bool syncEachPost = true;
    bool inSession = false;
    bool unsynced = false;        // posts written since the last flush
    int uncounted = 0;            // posts written that the header's counter does not count yet
    bool counterMoved = false;    // the counter was written since the last flush
    int postsSinceLockCheck = 0;
    // When the index files last reached the disk; long ago before the first time.
    std::chrono::steady_clock::time_point indexesFlushedAt;
    bool encrypted = false; // a protected table, whose key a password gave
    std::unique_ptr<ParadoxBlobWriter> blobs; // made by the first post of a memo or blob
    // Unflushed runs: data blocks read back in this session, holding this
    // writer's posts into them until they are written. The file's blocks
    // are taken SlotBlocks at a time, the n-th group going to slot n modulo
    // SlotCount.
    struct Slot
    {
        qint64 start = -1; // offset of the blocks held, -1 for none
        qint64 length = 0; // bytes held (fewer at the end of the file)
        // Byte spans (offset in the slot, length) of the posts not yet
        // written, and how many posts they hold.
        std::vector<std::pair<int, int>> pending;
        int pendingPosts = 0;
    };
    qint64 slotSize = 0;
    qint64 slotCount = SlotCount;
    qint64 fileSize = 0; // when the session opened
    QByteArray blocks;
    std::vector<Slot> blockCopies;
    // By group of SlotBlocks blocks: read back in this session; and how
    // many groups were read back a second time (see MaxBlockCopyBytes).
    std::vector<char> groupsRead;
    qint64 groupsReadAgain = 0;
    QByteArray scratch; // a span being written
    void forgetBlocks()
    {
        for (Slot &s : blockCopies) {
            s.start = -1;
            s.pending.clear();
            s.pendingPosts = 0;
        }
    }
    // The slot of the blocks around the record at offset, their offset in
    // the file and their bytes.
    Slot &slot(const ParadoxHeader &h, qint64 offset, qint64 &start, char *&bytes)
    {
        if (blockCopies.empty()) {
            slotSize = qint64(SlotBlocks) * h.blockSize;
            blocks.resize(qsizetype(slotCount * slotSize));
            blockCopies.resize(size_t(slotCount));
        }
        const qint64 group = (offset - h.headerSize) / slotSize;
        start = h.headerSize + group * slotSize;
        const qint64 index = group % slotCount;
        bytes = blocks.data() + index * slotSize;
        return blockCopies[size_t(index)];
    }
};

ParadoxRecordWriter::ParadoxRecordWriter(const ParadoxTable &table, const QStringList &passwords)
    : d(std::make_unique<Data>())
{
    d->table = &table;
    d->path = table.fileName();
    const ParadoxHeader &h = table.header();
    if (h.isIndexFile())
        throw EDatabaseError(
            QStringLiteral("Le fichier « %1 » est un index : seules les tables s'écrivent.").arg(nativeName(d->path)));
    // Posts compare with the rows as read: the table keeps them from now on.
    table.holdRows();
    if (h.encryption != 0) {
        const bool known = std::any_of(passwords.begin(), passwords.end(), [&h](const QString &password) {
            return !password.isEmpty() && paradoxPasswordKey(password) == h.encryption;
        });
        if (!known)
            throw EDatabaseError(QStringLiteral("La table « %1 » est protégée par un mot de passe que la session "
                                                "ne connaît pas : rien n'a été écrit.")
                                     .arg(nativeName(d->path)));
        d->encrypted = true;
    }

    const QFileInfo info(d->path);
    for (int f = 0; f < h.keyFieldCount && f < table.fieldCount(); ++f)
        d->indexedFields.emplace_back(f, info.completeBaseName() + QStringLiteral(".PX"));

    refuseLinkedTableFiles(d->path);
    d->lockCheck = std::make_unique<ParadoxLockCheck>(d->path);
    beginSession();
    openIndexes();
}

namespace {

// A damaged or missing index refuses the writer before its first write:
// nothing is written beside an index the engine would read wrong. The error
// log keeps the refusal, as it keeps a damaged table found on reading.
[[noreturn]] void refuseAndNote(const QString &refusal)
{
    DiagnosticLog::write(refusal);
    throw EDatabaseError(refusal);
}

[[noreturn]] void refuseDamagedIndex(const QString &index, const QString &table, QString problem)
{
    if (problem.endsWith(QLatin1Char('.')))
        problem.chop(1);
    refuseAndNote(QStringLiteral("L'index « %1 » de la table « %2 » est endommagé (%3) : rien n'a été écrit dans "
                                 "cette table.")
                      .arg(QDir::toNativeSeparators(index), nativeName(table), problem));
}

} // namespace

void ParadoxRecordWriter::openIndexes()
{
    // Under the session's lock: no other writer of this program changes
    // the table meanwhile. An index that cannot be read refuses the writer.
    const ParadoxTable &table = *d->table;
    // The indexes are checked against the rows the file holds now, which
    // the caller's copy of the table may be behind.
    std::unique_ptr<ParadoxTable> onDisk;
    const auto rowsOnDisk = [&]() -> const ParadoxTable & {
        if (!onDisk)
            onDisk = std::make_unique<ParadoxTable>(d->path, table);
        if (onDisk->header().recordSize != table.header().recordSize || onDisk->fields().size() != table.fields().size())
            throw EDatabaseError(QStringLiteral("La structure de la table « %1 » a changé depuis son ouverture : "
                                                "rien n'a été écrit.")
                                     .arg(nativeName(d->path)));
        return *onDisk;
    };
    // Posts never change the primary index (keys stay), but one that is
    // missing, cannot be read or does not lead to the table's blocks refuses
    // the writer as a damaged table does: the engine finds a keyed table's
    // rows through it. The rows' order is the table's business.
    const QString primary = primaryIndexFile(table);
    if (table.header().keyFieldCount > 0 && primary.isEmpty()) {
        const QFileInfo info(d->path);
        refuseAndNote(QStringLiteral("L'index primaire « %1 » de la table « %2 » est absent : rien n'a été écrit dans "
                                     "cette table.")
                          .arg(QDir::toNativeSeparators(
                                   info.absoluteDir().filePath(info.completeBaseName() + QStringLiteral(".PX"))),
                               nativeName(d->path)));
    }
    if (!primary.isEmpty()) {
        QString problem;
        try {
            problem = primaryIndexDisagreement(rowsOnDisk(), false);
        } catch (const EDatabaseError &e) {
            problem = e.Message();
        }
        if (!problem.isEmpty())
            refuseDamagedIndex(primary, d->path, problem);
    }
    for (const ParadoxIndexInfo &info : table.secondaryIndexes()) {
        // The format leaves the others to whoever uses them next: they are
        // not even read (a table without a primary key may have them).
        if (!info.maintained)
            continue;
        std::unique_ptr<ParadoxSecondaryIndex> index;
        try {
            index = std::make_unique<ParadoxSecondaryIndex>(table, info);
        } catch (const EDatabaseError &e) {
            refuseDamagedIndex(QFileInfo(d->path).absoluteDir().filePath(info.fileName), d->path, e.Message());
        }
        // A process killed in the middle of a post leaves an index behind its
        // table, or one marked out of date, or a chain it could not finish.
        const QString disagreement = index->disagreement(&rowsOnDisk());
        if (!disagreement.isEmpty()) {
            index->rebuild(onDisk.get());
            DiagnosticLog::write(QStringLiteral("L'index « %1 » de la table « %2 » ne correspondait pas à ses lignes "
                                               "(%3) : il a été reconstruit.")
                                    .arg(QDir::toNativeSeparators(index->fileName()), nativeName(d->path), disagreement));
        }
        d->indexes.push_back(std::move(index));
    }
}

ParadoxRecordWriter::~ParadoxRecordWriter()
{
    if (!d->fd)
        return;
    try {
        // A refused lock check raises here: neither the held rows nor the
        // indexes that would follow them are written.
        sync();
        writeIndexes();
        flushIndexes();
    } catch (...) {
        // A destructor reports nothing.
    }
    if (d->unsynced)
        ::fdatasync(d->fd->get());
    // Closing the descriptor drops its lock.
}

void ParadoxRecordWriter::checkLockFiles()
{
    try {
        d->lockCheck->ensureNotInUse(d->written > 0);
    } catch (...) {
        abandonHeldPosts();
        throw;
    }
    d->postsSinceLockCheck = 0;
}

void ParadoxRecordWriter::abandonHeldPosts()
{
    for (const Data::Slot &slot : d->blockCopies) {
        d->lost += slot.pendingPosts;
        d->posts -= slot.pendingPosts;
    }
    d->forgetBlocks();
    // Their records may still point to the memo blocks they replaced.
    if (d->blobs)
        d->blobs->forgetReplaced();
    // The counter is left short of the posts already written, as a killed
    // process leaves it: writing it now would be a write too.
    d->uncounted = 0;
}

void ParadoxRecordWriter::beginSession()
{
    // Read again with the table: it may have been reloaded since.
    if (!d->table->damage().isEmpty())
        throw EDatabaseError(QStringLiteral("La table « %1 » est endommagée (%2) : elle ne peut pas être modifiée, "
                                            "rien n'a été écrit.")
                                 .arg(nativeName(d->path), d->table->damage()));
    checkLockFiles();
    // A file nobody may write (the read-only attribute) is not written,
    // even by a user the system would let through.
    struct stat mode = {};
    if (::stat(QFile::encodeName(d->path).constData(), &mode) == 0 && (mode.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
        throw EDatabaseError(QStringLiteral("La table « %1 » est en lecture seule : elle ne peut pas être modifiée.")
                                 .arg(nativeName(d->path)));
    if (!d->fd) {
        const int fd = openTableFileInPlace(d->path);
        if (fd < 0)
            throwIoError(d->path, QStringLiteral("ouverture"), errno);
        d->fd = std::make_unique<FileDescriptor>(fd);
    }

    struct stat file = {};
    if (::fstat(d->fd->get(), &file) != 0)
        throwIoError(d->path, QStringLiteral("lecture"), errno);
    d->fileSize = file.st_size;

    // An open-file-description lock belongs to this writer alone, so two
    // writers in one process exclude each other as two processes do.
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    for (int attempt = 1;; ++attempt) {
        if (::fcntl(d->fd->get(), F_OFD_SETLK, &lock) == 0)
            break;
        if (errno != EAGAIN && errno != EACCES && errno != EINTR)
            throwIoError(d->path, QStringLiteral("verrouillage"), errno);
        if (attempt == LockTries)
            throw EDatabaseError(QStringLiteral("La table « %1 » est verrouillée par un autre programme : ")
                                     .arg(nativeName(d->path))
                                 + ParadoxLockCheck::refusalConsequence(d->written > 0));
        std::this_thread::sleep_for(LockRetryDelay);
    }
    d->inSession = true;
    d->counterMoved = false;
    d->forgetBlocks();
    d->groupsRead.clear();
    d->groupsReadAgain = 0;
}

void ParadoxRecordWriter::endSession()
{
    if (!d->inSession)
        return;
    const auto release = qScopeGuard([this] {
        struct flock unlock = {};
        unlock.l_type = F_UNLCK;
        unlock.l_whence = SEEK_SET;
        ::fcntl(d->fd->get(), F_OFD_SETLK, &unlock);
        d->inSession = false;
        d->forgetBlocks();
    });
    sync();
    writeIndexes();
    if (!d->syncEachPost || std::chrono::steady_clock::now() - d->indexesFlushedAt >= IndexFlushInterval)
        flushIndexes();
}

void ParadoxRecordWriter::checkWritable()
{
    if (d->inSession)
        checkLockFiles();
    else
        beginSession();
}

bool ParadoxRecordWriter::inSession() const
{
    return d->inSession;
}

void ParadoxRecordWriter::setSyncEachPost(bool syncEachPost)
{
    d->syncEachPost = syncEachPost;
    if (syncEachPost) {
        sync();
        d->forgetBlocks(); // flushed posts do not keep them up to date
    }
}

bool ParadoxRecordWriter::syncEachPost() const
{
    return d->syncEachPost;
}

void ParadoxRecordWriter::writeCounter()
{
    // The counter is read from the file each time: the header is the
    // file's, not this writer's.
    const int fd = d->fd->get();
    char counter = 0;
    if (!preadAll(fd, &counter, 1, ChangeCounterOffset))
        throwIoError(d->path, QStringLiteral("lecture de l'en-tête"), EIO);
    counter = char(static_cast<unsigned char>(counter) + d->uncounted);
    d->unsynced = true;
    pwriteAll(fd, &counter, 1, ChangeCounterOffset, d->path);
    d->uncounted = 0;
    d->counterMoved = true;
}

void ParadoxRecordWriter::writeEncryptedBlocks(size_t index)
{
    Data::Slot &slot = d->blockCopies[index];
    char *bytes = d->blocks.data() + qsizetype(index) * d->slotSize;
    // Each data block the posts touch: read as stored, decrypted, the posts'
    // own bytes laid over it, encrypted again, and the 256-byte pieces that
    // changed written; the copy then holds what the file holds.
    const ParadoxHeader &h = d->table->header();
    const int fd = d->fd->get();
    QByteArray stored(h.blockSize, Qt::Uninitialized);
    QByteArray plain(h.blockSize, Qt::Uninitialized);
    for (qint64 low = 0; low < slot.length; low += h.blockSize) {
        const qint64 high = low + h.blockSize;
        const bool touched = std::any_of(slot.pending.begin(), slot.pending.end(), [&](const std::pair<int, int> &span) {
            return span.first < high && span.first + span.second > low;
        });
        if (!touched)
            continue;
        const qint64 start = slot.start + low;
        const int blockNumber = int((start - h.headerSize) / h.blockSize) + 1;
        if (!preadAll(fd, stored.data(), stored.size(), start))
            throwIoError(d->path, QStringLiteral("lecture"), EIO);
        std::memcpy(plain.data(), stored.constData(), size_t(h.blockSize));
        auto *data = reinterpret_cast<unsigned char *>(plain.data());
        ParadoxCipher::decryptTableBlock(data, h.blockSize, h.encryption, blockNumber);
        for (const auto &[at, length] : slot.pending) {
            const qint64 from = std::max<qint64>(at, low);
            const qint64 to = std::min<qint64>(at + length, high);
            if (from < to)
                std::memcpy(plain.data() + (from - low), bytes + from, size_t(to - from));
        }
        std::memcpy(bytes + low, plain.constData(), size_t(h.blockSize));
        ParadoxCipher::encryptTableBlock(data, h.blockSize, h.encryption, blockNumber);
        int first = -1;
        int last = -1;
        for (int piece = 0; piece < h.blockSize / 256; ++piece) {
            if (std::memcmp(plain.constData() + piece * 256, stored.constData() + piece * 256, 256) == 0)
                continue;
            if (first < 0)
                first = piece;
            last = piece;
        }
        if (first < 0)
            continue;
        d->unsynced = true;
        pwriteAll(fd, plain.constData() + first * 256, qint64(last - first + 1) * 256, start + first * 256, d->path);
    }
}

void ParadoxRecordWriter::writeBlock(size_t index)
{
    Data::Slot &slot = d->blockCopies[index];
    char *bytes = d->blocks.data() + qsizetype(index) * d->slotSize;
    if (slot.pending.empty())
        return;
    if (d->encrypted) {
        try {
            writeEncryptedBlocks(index);
        } catch (...) {
            d->forgetBlocks(); // what the file holds is unknown
            throw;
        }
        d->uncounted += slot.pendingPosts;
        d->written += slot.pendingPosts;
        slot.pending.clear();
        slot.pendingPosts = 0;
        return;
    }
    int from = slot.pending.front().first;
    int to = from;
    for (const auto &[at, length] : slot.pending) {
        from = std::min(from, at);
        to = std::max(to, at + length);
    }
    // The span is read again and only the posts' own bytes are laid over it,
    // so that a change another program made meanwhile between them stays.
    const int fd = d->fd->get();
    d->scratch.resize(to - from);
    char *span = d->scratch.data();
    try {
        errno = 0;
        if (!preadAll(fd, span, to - from, slot.start + from))
            throwReadFailure(fd, d->path, slot.start + from, to - from);
        for (const auto &[at, length] : slot.pending)
            std::memcpy(span + (at - from), bytes + at, size_t(length));
        d->unsynced = true;
        ParadoxTable::aboutToWrite(*d->table, slot.start + from, to - from);
        pwriteAll(fd, span, to - from, slot.start + from, d->path);
        d->table->written(slot.start + from, to - from);
    } catch (...) {
        d->forgetBlocks(); // what the file holds is unknown
        throw;
    }
    std::memcpy(bytes + from, span, size_t(to - from));
    d->uncounted += slot.pendingPosts;
    d->written += slot.pendingPosts;
    slot.pending.clear();
    slot.pendingPosts = 0;
}

bool ParadoxRecordWriter::noteGroupReadBack(qint64 blockStart)
{
    const ParadoxHeader &h = d->table->header();
    const qint64 group = (blockStart - h.headerSize) / d->slotSize;
    if (group < 0)
        return false;
    if (d->groupsRead.empty())
        d->groupsRead.assign(size_t((d->fileSize - h.headerSize) / d->slotSize + 1), 0);
    if (size_t(group) >= d->groupsRead.size())
        return false;
    char &read = d->groupsRead[size_t(group)];
    if (!read) {
        read = 1;
        return false;
    }
    return ++d->groupsReadAgain >= d->slotCount;
}

bool ParadoxRecordWriter::widenBlockCopies()
{
    const ParadoxHeader &h = d->table->header();
    const qint64 wanted = std::min((d->fileSize - h.headerSize) / d->slotSize + 1, MaxBlockCopyBytes / d->slotSize);
    d->groupsReadAgain = 0;
    if (wanted <= d->slotCount)
        return false;
    // The slots change places: the posts they hold go to the file first,
    // as when their slots are given up, and the file announces them.
    writePendingBlocks();
    if (d->uncounted > 0 && !d->counterMoved)
        writeCounter();
    d->forgetBlocks();
    // Sized before the count changes: a failed allocation leaves the copies as they were.
    d->blocks.resize(qsizetype(wanted * d->slotSize));
    d->blockCopies.resize(size_t(wanted));
    d->slotCount = wanted;
    return true;
}

void ParadoxRecordWriter::writePendingBlocks()
{
    // In file order, for the disk's sake.
    std::vector<std::pair<qint64, size_t>> order;
    for (size_t i = 0; i < d->blockCopies.size(); ++i)
        if (!d->blockCopies[i].pending.empty())
            order.emplace_back(d->blockCopies[i].start, i);
    std::sort(order.begin(), order.end());
    for (const auto &[start, i] : order)
        writeBlock(i);
}

void ParadoxRecordWriter::sync()
{
    // Nothing reaches the file once a program is seen using the table.
    if (d->uncounted > 0
        || std::any_of(d->blockCopies.begin(), d->blockCopies.end(), [](const Data::Slot &s) { return !s.pending.empty(); }))
        checkLockFiles();
    writePendingBlocks();
    if (d->uncounted > 0)
        writeCounter();
    d->counterMoved = false;
    if (d->unsynced) {
        while (::fdatasync(d->fd->get()) != 0) {
            if (errno != EINTR)
                throwIoError(d->path, QStringLiteral("enregistrement sur le disque"), errno);
        }
        d->unsynced = false;
    }
    // The blocks of the memos the posts replaced, once no record on the disk points to them.
    if (d->blobs)
        d->blobs->freeReplaced();
    // The indexes after the rows they list are on the disk: at each flushed
    // post, but only at the session's end in a run of unflushed posts (a
    // run cut short leaves indexes the next writer rebuilds).
    if (d->syncEachPost)
        writeIndexes();
}

void ParadoxRecordWriter::writeIndexes()
{
    for (const auto &index : d->indexes)
        index->write();
}

void ParadoxRecordWriter::flushIndexes()
{
    for (const auto &index : d->indexes)
        index->flush();
    d->indexesFlushedAt = std::chrono::steady_clock::now();
}

void ParadoxRecordWriter::rebuildIndex(const QString &index)
{
    if (!d->inSession)
        beginSession();
    else
        checkLockFiles();
    // A maintained one is in hand: it was checked when the writer opened.
    for (const auto &held : d->indexes)
        if (QFileInfo(held->fileName()).fileName().compare(index, Qt::CaseInsensitive) == 0) {
            held->write();
            return;
        }
    for (const ParadoxIndexInfo &info : d->table->secondaryIndexes()) {
        if (info.fileName.compare(index, Qt::CaseInsensitive) != 0 && info.name.compare(index, Qt::CaseInsensitive) != 0)
            continue;
        const ParadoxTable onDisk(d->path, *d->table);
        ParadoxSecondaryIndex(*d->table, info).rebuild(&onDisk);
        return;
    }
    throw EDatabaseError(QStringLiteral("La table « %1 » n'a pas d'index « %2 ».").arg(nativeName(d->path), index));
}

int ParadoxRecordWriter::postCount() const
{
    return d->posts;
}

int ParadoxRecordWriter::lostPostCount() const
{
    return d->lost;
}

void ParadoxRecordWriter::encodeRecord(int record, const char *readBytes, const std::vector<FieldValue> &values)
{
    const ParadoxTable &table = *d->table;
    if (record < 0 || record >= table.recordCount())
        throw EDatabaseError(QStringLiteral("L'enregistrement %1 n'existe pas dans la table « %2 ».")
                                 .arg(record + 1)
                                 .arg(nativeName(d->path)));
    const int recordSize = table.header().recordSize;
    if (d->record.size() != recordSize) [[unlikely]]
        d->record.resize(recordSize);
    char *out = d->record.data();
    std::memcpy(out, readBytes, size_t(recordSize));
    for (const FieldValue &change : values) {
        const int f = change.field;
        const Variant &value = *change.value;
        if (f < 0 || f >= table.fieldCount())
            throw EDatabaseError(QStringLiteral("Le champ n° %1 n'existe pas dans la table « %2 ».")
                                     .arg(f + 1)
                                     .arg(nativeName(d->path)));
        const ParadoxField &field = table.fields().at(f);
        if (field.isBlob()) {
            encodeBlob(record, readBytes, field, f, value, out + field.offset);
            continue;
        }
        if (field.type == ParadoxFieldType::Alpha && !value.isNull() && !value.isEmpty()) {
            // Encoded once, in a copy of the field: its length is checked
            // before the record changes.
            char text[256];
            std::memset(text, 0, size_t(field.size)); // no more is written nor copied
            QString converted;
            const QString *given = value.stringIfText();
            if (!given)
                given = &(converted = value.toString());
            const qsizetype length = table.codePage().encodeInto(*given, text, field.size);
            if (length > field.size)
                throw EDatabaseError(QStringLiteral("La valeur du champ « %1 » de la table « %2 » dépasse sa "
                                                    "taille (%3 caractères au plus).")
                                         .arg(field.name, nativeName(d->path))
                                         .arg(field.size));
            std::memcpy(out + field.offset, text, size_t(field.size));
            continue;
        }
        ParadoxValueCodec::encodeInto(field, value, table.codePage(), out + field.offset);
    }
}

void ParadoxRecordWriter::encodeBlob(int record, const char *readBytes, const ParadoxField &field, int f,
                                      const Variant &value, char *out)
{
    const ParadoxTable &table = *d->table;
    // An unchanged value keeps its block.
    Variant old;
    table.readValue(readBytes, record, f, old);
    const bool null = value.isNull() || value.isEmpty();
    if (null ? old.isNull() || old.isEmpty() : !old.isNull() && old.toString() == value.toString())
        return;
    // Memos are text in the table's code page; other blobs, bytes one to one in the text.
    QByteArray bytes;
    if (!null) {
        const QString text = value.toString();
        bytes = field.type == ParadoxFieldType::Memo || field.type == ParadoxFieldType::FormattedMemo
            ? table.codePage().encode(text)
            : text.toLatin1();
    }
    if (!d->blobs) {
        if (table.blobFileName().isEmpty())
            throw EDatabaseError(QStringLiteral("La table « %1 » n'a pas de fichier de mémos.").arg(nativeName(d->path)));
        d->blobs = std::make_unique<ParadoxBlobWriter>(table.blobFileName(), d->encrypted ? table.header().encryption : 0);
    }
    d->blobs->encode(field, bytes, readBytes + field.offset, out);
}

void ParadoxRecordWriter::checkIndexes(const char *oldRecord, const char *newRecord, int first, int last)
{
    d->moved.clear();
    for (const auto &index : d->indexes)
        if (index->entryChanges(oldRecord, newRecord))
            d->moved.push_back(index.get());
    const QList<ParadoxField> &fields = d->table->fields();
    for (const auto &[f, index] : d->indexedFields) {
        const ParadoxField &field = fields.at(f);
        if (field.offset > last || field.offset + field.size <= first
            || std::memcmp(oldRecord + field.offset, newRecord + field.offset, size_t(field.size)) == 0)
            continue;
        throw EDatabaseError(QStringLiteral("Le champ « %1 » de la table « %2 » appartient à la clé primaire (« %3 ») : "
                                            "sa modification n'est pas prise en charge, rien n'a été écrit.")
                                 .arg(field.name, nativeName(d->path), index));
    }
}

void ParadoxRecordWriter::postEncrypted(qint64 offset, const char *readBytes, const char *newRecord, int first,
                                        int last)
{
    const ParadoxHeader &h = d->table->header();
    const int fd = d->fd->get();
    const qint64 block = (offset - h.headerSize) / h.blockSize;
    const qint64 start = h.headerSize + block * h.blockSize;
    QByteArray stored(h.blockSize, Qt::Uninitialized);
    if (!preadAll(fd, stored.data(), stored.size(), start))
        throwIoError(d->path, QStringLiteral("lecture"), EIO);
    QByteArray plain = stored;
    auto *bytes = reinterpret_cast<unsigned char *>(plain.data());
    ParadoxCipher::decryptTableBlock(bytes, h.blockSize, h.encryption, int(block + 1));
    const qint64 at = offset - start;
    if (std::memcmp(plain.constData() + at, readBytes, size_t(h.recordSize)) != 0)
        throw EDatabaseError(QStringLiteral("L'enregistrement de la table « %1 » a été modifié par un autre "
                                            "utilisateur : rien n'a été écrit. Relisez-le et recommencez.")
                                 .arg(nativeName(d->path)));
    std::memcpy(plain.data() + at + first, newRecord + first, size_t(last - first + 1));
    ParadoxCipher::encryptTableBlock(bytes, h.blockSize, h.encryption, int(block + 1));
    // Only the 256-byte pieces that changed are written: the others encrypt to what they were.
    int from = -1;
    int to = -1;
    for (int piece = 0; piece < h.blockSize / 256; ++piece) {
        if (std::memcmp(plain.constData() + piece * 256, stored.constData() + piece * 256, 256) == 0)
            continue;
        if (from < 0)
            from = piece;
        to = piece;
    }
    if (from < 0)
        return;
    d->unsynced = true;
    pwriteAll(fd, plain.constData() + from * 256, qint64(to - from + 1) * 256, start + from * 256, d->path);
}

bool ParadoxRecordWriter::readBackEquals(qint64 offset, const char *readBytes)
{
    // Reading the whole record back also brings every page the write will
    // touch into memory, so the write that follows never waits between two
    // pages.
    const int fd = d->fd->get();
    const ParadoxHeader &h = d->table->header();
    if (d->syncEachPost) {
        QByteArray onDisk(h.recordSize, Qt::Uninitialized);
        errno = 0;
        if (!preadAll(fd, onDisk.data(), onDisk.size(), offset))
            throwReadFailure(fd, d->path, offset, h.recordSize);
        return std::memcmp(onDisk.constData(), readBytes, size_t(h.recordSize)) == 0;
    }
    // In a run of unflushed posts the record's whole data block is read back
    // once in the session; the posts that follow into it compare with that
    // copy, which holds this writer's own posts.
    qint64 blockStart = 0;
    char *block = nullptr;
    Data::Slot *held = &d->slot(h, offset, blockStart, block);
    if (held->start != blockStart && noteGroupReadBack(blockStart) && widenBlockCopies())
        held = &d->slot(h, offset, blockStart, block);
    Data::Slot &slot = *held;
    if (slot.start != blockStart) {
        if (!slot.pending.empty()) {
            writeBlock(size_t(&slot - d->blockCopies.data()));
            // The file announces a change as soon as it holds one.
            if (!d->counterMoved)
                writeCounter();
        }
        slot.start = -1;
        const qint64 length = std::min<qint64>(d->slotSize, d->fileSize - blockStart);
        if (length <= 0)
            return false;
        errno = 0;
        if (!preadAll(fd, block, length, blockStart))
            throwReadFailure(fd, d->path, blockStart, length);
        // A protected table's copies hold its blocks decrypted.
        if (d->encrypted)
            for (qint64 at = 0; at + h.blockSize <= length; at += h.blockSize)
                ParadoxCipher::decryptTableBlock(reinterpret_cast<unsigned char *>(block + at), h.blockSize, h.encryption,
                                                 int((blockStart + at - h.headerSize) / h.blockSize) + 1);
        slot.start = blockStart;
        slot.length = length;
    }
    return offset - blockStart + h.recordSize <= slot.length
        && std::memcmp(block + (offset - blockStart), readBytes, size_t(h.recordSize)) == 0;
}

QByteArray ParadoxRecordWriter::updateFields(int record, const QByteArray &readBytes,
                                             const std::map<int, Variant> &values)
{
    if (readBytes.size() != d->table->header().recordSize && record >= 0 && record < d->table->recordCount())
        throw EDatabaseError(QStringLiteral("L'enregistrement lu ne correspond pas à la table « %1 ».")
                                 .arg(nativeName(d->path)));
    std::vector<FieldValue> changes;
    for (const auto &[f, value] : values)
        changes.push_back({f, &value});
    // A record out of the table is refused before its bytes are read.
    const char *stored = updateFields(record, record >= 0 && record < d->table->recordCount() ? readBytes.constData() : nullptr,
                                      changes);
    return QByteArray(stored, readBytes.size());
}

const char *ParadoxRecordWriter::updateFields(int record, const char *readBytes, const std::vector<FieldValue> &values)
{
    // Memo blocks planned for a post that does not reach the file leave nothing behind.
    auto abandonBlobs = qScopeGuard([this] {
        if (d->blobs)
            d->blobs->abandonPost();
    });
    encodeRecord(record, readBytes, values);
    const char *newRecord = d->record.constData();
    const int size = int(d->record.size());
    int first = 0;
    int last = size - 1;
    // Eight bytes at a time, then byte by byte, from either end.
    const auto word = [](const char *p) {
        std::uint64_t w = 0;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    while (first + 8 <= size && word(newRecord + first) == word(readBytes + first))
        first += 8;
    while (first <= last && newRecord[first] == readBytes[first])
        ++first;
    if (first > last)
        return newRecord;
    while (last >= 7 && word(newRecord + last - 7) == word(readBytes + last - 7))
        last -= 8;
    while (newRecord[last] == readBytes[last])
        --last;
    checkIndexes(readBytes, newRecord, first, last);
    if (!d->inSession)
        beginSession();
    else if (d->syncEachPost || d->postsSinceLockCheck >= LockCheckInterval)
        checkLockFiles();
    ++d->postsSinceLockCheck;

    const int fd = d->fd->get();
    const qint64 offset = d->table->recordOffset(record);
    if (d->encrypted && d->syncEachPost) {
        // The record's new memo blocks are on the disk before the record points to them.
        if (d->blobs)
            d->blobs->writePlanned();
        postEncrypted(offset, readBytes, newRecord, first, last);
        abandonBlobs.dismiss();
        if (d->blobs)
            d->blobs->commitPost();
        const qint64 dataBlock = (offset - d->table->header().headerSize) / d->table->header().blockSize + 1;
        for (ParadoxSecondaryIndex *index : d->moved)
            index->moveEntry(readBytes, newRecord, int(dataBlock));
        ++d->posts;
        ++d->uncounted;
        writeCounter();
        sync();
        return newRecord;
    }
    if (!readBackEquals(offset, readBytes))
        throw EDatabaseError(QStringLiteral("L'enregistrement %1 de la table « %2 » a été modifié par un autre "
                                            "utilisateur : rien n'a été écrit. Relisez-le et recommencez.")
                                 .arg(record + 1)
                                 .arg(nativeName(d->path)));

    if (d->blobs) {
        d->blobs->writePlanned();
        d->blobs->commitPost();
    }
    abandonBlobs.dismiss();
    // The entries move in memory; the index files are written after the
    // rows, at the flush.
    const qint64 dataBlock = (offset - d->table->header().headerSize) / d->table->header().blockSize + 1;
    for (ParadoxSecondaryIndex *index : d->moved)
        index->moveEntry(readBytes, newRecord, int(dataBlock));
    ++d->posts;
    if (!d->syncEachPost) {
        // Held in the block read back until the block is written.
        const ParadoxHeader &h = d->table->header();
        qint64 blockStart = 0;
        char *block = nullptr;
        Data::Slot &slot = d->slot(h, offset, blockStart, block);
        const int at = int(offset - blockStart);
        std::memcpy(block + at, newRecord, size_t(size));
        const std::pair<int, int> span(at + first, last - first + 1);
        if (!slot.pending.empty() && slot.pending.back().first + slot.pending.back().second == span.first)
            slot.pending.back().second += span.second;
        else
            slot.pending.push_back(span);
        ++slot.pendingPosts;
        return newRecord;
    }

    // The record first, then the counter: a reader that sees the new counter
    // finds the new record. One write for the whole span: a kill can only cut
    // it at a page boundary (see the header).
    d->unsynced = true;
    ParadoxTable::aboutToWrite(*d->table, offset + first, last - first + 1);
    pwriteAll(fd, newRecord + first, last - first + 1, offset + first, d->path);
    d->table->written(offset + first, last - first + 1);
    ++d->uncounted;
    ++d->written;
    writeCounter();
    sync();
    return newRecord;
}
