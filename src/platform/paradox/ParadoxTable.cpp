#include "ParadoxTable.h"

#include "TableCodePage.h"
#include "ParadoxBlobFile.h"
#include "ParadoxCipher.h"
#include "ParadoxFileMap.h"
#include "ParadoxKeyIndex.h"
#include "ParadoxKeyLookup.h"
#include "ParadoxPasswordKey.h"
#include "ParadoxRestructure.h"
#include "ParadoxScratch.h"
#include "ParadoxValueCodec.h"
#include "platform/rtl/DiagnosticLog.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/HugePages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QtEndian>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The blocks of a table read in place, read from the file a run of them at
// a time into one buffer, which the walk over the chain, and a scan, go through.
class ParadoxTable::ReadAhead
{
public:
    // A run read from a block's start holds whole blocks (3 KB ones
    // included): a record never straddles its end.
    ReadAhead(const ParadoxFileMap *map, qint64 size, int blockSize)
        : m_map(map), m_size(size), m_blockSize(blockSize),
          m_capacity(map ? size_t(std::max<qint64>(RunBytes / blockSize, 1) * blockSize) : 0),
          m_buffer(m_capacity ? ParadoxScratch::takeRunBuffer(m_capacity) : nullptr)
    {
    }
    ~ReadAhead() { ParadoxScratch::giveBackRunBuffer(std::move(m_buffer), m_capacity); }
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;
    // The length bytes at offset; null when the file no longer holds them.
    // leaving is called before the buffer is read over.
    template<typename Leaving>
    const unsigned char *at(qint64 offset, qint64 length, Leaving leaving)
    {
        if (!m_valid || offset < m_start || offset + length > m_start + m_length) {
            leaving();
            // Reading on from inside or at the end of the last run, the runs
            // grow to the buffer's size; a jump elsewhere starts again from
            // one block, so that a chain out of file order (blocks added by
            // inserts) does not read a whole run for each of its blocks.
            const bool goingOn = m_length > 0 && offset > m_start && offset <= m_start + m_length;
            m_window = goingOn ? std::min<qint64>(m_window * 2, qint64(m_capacity)) : m_blockSize;
            m_start = offset;
            m_length = std::min<qint64>(std::max(m_window, length), m_size - offset);
            m_valid = m_length >= length && m_map->read(size_t(offset), size_t(m_length), reinterpret_cast<char *>(m_buffer.get()));
            if (!m_valid) {
                m_length = 0;
                return nullptr;
            }
        }
        return m_buffer.get() + (offset - m_start);
    }
    // Reads the file again at the next at(), after this program wrote into the run.
    void forget() { m_valid = false; }
    // The file's bytes [start(), start() + length()) are at data().
    qint64 start() const { return m_start; }
    qint64 length() const { return m_valid ? m_length : 0; }
    const unsigned char *data() const { return m_buffer.get(); }
    // Small enough to stay in the processor's cache.
    static constexpr qint64 RunBytes = 256 << 10;

private:
    const ParadoxFileMap *m_map;
    qint64 m_size;
    qint64 m_blockSize;
    size_t m_capacity;
    std::unique_ptr<unsigned char[]> m_buffer;
    qint64 m_start = 0;
    qint64 m_length = 0;
    qint64 m_window = 0; // the length of the last run read: whole blocks
    bool m_valid = false; // whether the buffer holds [m_start, m_start + m_length) as read
};

// Where the walk over the chain of data blocks is, between its blocks.
struct ParadoxTable::ChainWalk
{
    qint64 available = 0; // blocks that start in the file
    std::vector<bool> visited;
    int perBlock = 0;
    size_t keyLength = 0; // of the primary key; 0 without one
    int block = 0;        // the next block to read; 0 at the chain's end
    // The key of the record before, in the run read or in keptKey.
    const unsigned char *previousKey = nullptr;
    std::vector<unsigned char> keptKey;
    // Read in place, the blocks are read a run at a time: walked at opening
    // into the walk's own buffer, walked as read into the scan's runs.
    std::unique_ptr<ReadAhead> ownRuns;
    ReadAhead *runs = nullptr;

    // previousKey copied aside, before the run it points in is read over.
    void keepKey()
    {
        if (previousKey && previousKey != keptKey.data()) {
            std::memcpy(keptKey.data(), previousKey, keyLength);
            previousKey = keptKey.data();
        }
    }
};

struct ParadoxTable::Data
{
    QString fileName;
    QStringList passwords;       // what may open a protected table; not kept once it is open
    std::uint32_t grantedKey = 0; // the key a password gave (or the table a companion belongs to)
    // The file's bytes are base[0, size): the mapping of the file (map), or
    // bytes when the table is held in memory (a protected table, whose
    // blocks are decrypted, or rows a writer compares with, see holdRows).
    std::unique_ptr<ParadoxFileMap> map;
    // Read in place: the file, to know the writes of this program's writers
    // to it (see aboutToWrite), and the blocks copied aside, by block
    // number - 1 (null for one read in place).
    dev_t device = 0;
    ino_t inode = 0;
    bool holding = false;
    std::vector<std::unique_ptr<unsigned char[]>> blockCopies;
    unsigned copied = 0;
    // A scan's runs of blocks (see Rows::readsRuns), made at its first run.
    std::unique_ptr<ReadAhead> runs;
    bool walksAsRead = false;
    std::unique_ptr<ChainWalk> walk; // until the walk over the chain ends
    QByteArray bytes;
    const char *base = nullptr;
    qint64 size = 0;
    ParadoxHeader header;
    const TableCodePage *codePage = nullptr;
    ParadoxRecordOffsets offsets; // file offset of each record, in chain order
    // Whether the walk found each record's primary key at or above the one
    // before it, as a keyed table's records usually are.
    bool keysInChainOrder = true;
    QString damage;                     // see ParadoxTable::damage()
    std::unique_ptr<ParadoxBlobFile> blobs;
    mutable std::unique_ptr<ParadoxKeyIndex> keyIndex;
    mutable QHash<QString, std::shared_ptr<ParadoxTable>> indexFiles; // by lower-case file name

    ~Data()
    {
        keyIndex.reset(); // it reads offsets
        ParadoxScratch::giveBackOffsets(std::move(offsets));
    }

    const unsigned char *at(qint64 offset) const
    {
        return reinterpret_cast<const unsigned char *>(base) + offset;
    }
    // The file in memory from now on.
    void hold(QByteArray whole)
    {
        bytes = std::move(whole);
        base = bytes.constData();
        size = bytes.size();
    }
};

namespace {

// Smaller files are read into memory: as cheap as mapping them, and the
// table keeps the rows it read whatever another program does to the file.
constexpr qint64 InPlaceFrom = 1 << 20;

// Windows a scan keeps behind the one it reads: records read a little
// before (the previous row, a block's neighbours) stay in place.
constexpr qint64 WindowsKept = 2;

// The tables read in place that hold their rows (see holdRows), and those
// a scan reads a run of blocks of (see readRun).
std::mutex holdingMutex;
std::vector<const ParadoxTable *> holdingTables;
std::vector<const ParadoxTable *> tablesReadingRuns;

} // namespace

namespace {

// The whole file, in huge pages when large: its records are reached in no
// order (sorting, key searches).
QByteArray readWhole(QFile &file)
{
    QByteArray bytes(file.size(), Qt::Uninitialized);
    adviseHugePages(bytes.data(), size_t(bytes.size()));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.read(bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += qsizetype(n);
    }
    bytes.resize(done);
    return bytes;
}

// Whether a's first length bytes sort below b's (memcmp(a, b, length) < 0),
// compared 16 at a time in the open's walk of every record: the keys of a
// run of rows of one article agree over their first words.
inline bool keyBelow(const unsigned char *a, const unsigned char *b, size_t length)
{
    size_t i = 0;
#if defined(__SSE2__)
    if (length >= 16) {
        // The bytes of [from, i + 16) that differ, as bits from bit 0 for byte i.
        const auto differing = [&](size_t at) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i *>(a + at));
            const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i *>(b + at));
            return unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, y))) ^ 0xFFFFu;
        };
        for (; i + 16 <= length; i += 16)
            if (const unsigned bits = differing(i))
                return a[i + unsigned(__builtin_ctz(bits))] < b[i + unsigned(__builtin_ctz(bits))];
        if (i == length)
            return false;
        // The last 16 bytes, overlapping those already compared, which are equal.
        const size_t last = length - 16;
        if (const unsigned bits = differing(last)) {
            const size_t at = last + unsigned(__builtin_ctz(bits));
            return a[at] < b[at];
        }
        return false;
    }
#endif
    for (; i + 8 <= length; i += 8) {
        const quint64 x = qFromBigEndian<quint64>(a + i);
        const quint64 y = qFromBigEndian<quint64>(b + i);
        if (x != y)
            return x < y;
    }
    for (; i < length; ++i)
        if (a[i] != b[i])
            return a[i] < b[i];
    return false;
}

// The file in folder named like name, compared without regard to case.
QString findCaseInsensitive(const QString &folder, const QString &name)
{
    const QDir dir(folder);
    if (dir.exists(name))
        return dir.filePath(name);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

} // namespace

QString ParadoxTable::locate(const QString &folder, const QString &name)
{
    const QString fileName = QFileInfo(name).suffix().isEmpty() ? name + QStringLiteral(".db") : name;
    const QString path = findCaseInsensitive(folder, fileName);
    if (path.isEmpty())
        throw EDatabaseError(QStringLiteral("La table « %1 » est introuvable.")
                                 .arg(QDir::toNativeSeparators(QDir(folder).filePath(fileName))));
    return path;
}

ParadoxTable::ParadoxTable(const QString &path, const QStringList &passwords, Walk walk)
    : d(std::make_unique<Data>())
{
    d->fileName = path;
    d->passwords = passwords;
    d->walksAsRead = walk == Walk::AsRead;
    open();
}

ParadoxTable::ParadoxTable(const QString &folder, const QString &name, const QStringList &passwords)
    : d(std::make_unique<Data>())
{
    d->fileName = locate(folder, name);
    d->passwords = passwords;
    open();
}

ParadoxTable::ParadoxTable(const QString &path, const ParadoxTable &companionOf) : d(std::make_unique<Data>())
{
    d->fileName = path;
    d->grantedKey = companionOf.d->grantedKey;
    open();
}

ParadoxTable::~ParadoxTable()
{
    const std::lock_guard<std::mutex> lock(holdingMutex);
    holdingTables.erase(std::remove(holdingTables.begin(), holdingTables.end(), this), holdingTables.end());
    tablesReadingRuns.erase(std::remove(tablesReadingRuns.begin(), tablesReadingRuns.end(), this),
                            tablesReadingRuns.end());
}

void ParadoxTable::reload()
{
    open();
}

void ParadoxTable::open()
{
    // Built aside and swapped in whole: a failed reload leaves the table as it was.
    auto fresh = std::make_unique<Data>();
    fresh->fileName = d->fileName;
    fresh->walksAsRead = d->walksAsRead;
    // A restructure killed while moving its files into place is finished first.
    finishParadoxRestructure(fresh->fileName);
    QFile file(fresh->fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDatabaseError(QStringLiteral("La table « %1 » est introuvable ou illisible.")
                                 .arg(QDir::toNativeSeparators(fresh->fileName)));
    // Record offsets are 32-bit; Paradox files stay well below 2 GB.
    if (file.size() > 0x7FFFFFFF)
        throwBadParadoxFile(fresh->fileName, QStringLiteral("le fichier dépasse 2 Go"));
    // Protected tables are decrypted in memory; large others are read in
    // place. A header that cannot be read is reported as for any file, below.
    bool inPlace = false;
    if (file.size() >= InPlaceFrom) {
        try {
            inPlace = readParadoxHeader(readParadoxHeaderBytes(file), fresh->fileName).encryption == 0;
        } catch (const EDatabaseError &) {
        }
    }
    struct stat identity = {};
    if (inPlace && ::fstat(file.handle(), &identity) == 0) {
        fresh->map = ParadoxFileMap::map(file.handle(), size_t(file.size()));
        fresh->device = identity.st_dev;
        fresh->inode = identity.st_ino;
    }
    if (fresh->map) {
        fresh->base = fresh->map->data();
        fresh->size = qint64(fresh->map->size());
        fresh->header = readParadoxHeader(QByteArray::fromRawData(fresh->base, qsizetype(fresh->size)), fresh->fileName);
    } else {
        file.seek(0);
        fresh->hold(readWhole(file));
        fresh->header = readParadoxHeader(fresh->bytes, fresh->fileName);
    }
    fresh->grantedKey = d->grantedKey;
    if (fresh->header.encryption != 0 && fresh->header.encryption != fresh->grantedKey) {
        const std::uint32_t key = fresh->header.encryption;
        if (!std::any_of(d->passwords.begin(), d->passwords.end(),
                         [key](const QString &password) { return !password.isEmpty() && paradoxPasswordKey(password) == key; }))
            throw EDatabaseError(QStringLiteral("La table « %1 » est protégée par un mot de passe que la session ne "
                                                "connaît pas : elle ne peut pas être ouverte.")
                                     .arg(QDir::toNativeSeparators(fresh->fileName)));
        fresh->grantedKey = key;
    }
    d->passwords.clear();
    fresh->codePage = &TableCodePage::forTable(fresh->header.codePage, fresh->header.sortOrderId);
    std::swap(d, fresh);
    const qint64 window = std::exchange(m_rows.window, -1);
    try {
        if (d->walksAsRead)
            beginWalk();
        else
            walkBlocks();
        checkIntact();
    } catch (...) {
        std::swap(d, fresh);
        m_rows.window = window;
        throw;
    }
    m_rows.run = nullptr;
    m_rows.runStart = m_rows.runEnd = m_rows.lastCopied = 0;
    m_rows.lastInRun = -1;
    noteRows();

    if (!d->damage.isEmpty())
        DiagnosticLog::write(damageReport());

    const bool hasBlobs = std::any_of(d->header.fields.begin(), d->header.fields.end(),
                                      [](const ParadoxField &f) { return f.isBlob(); });
    if (hasBlobs) {
        const QFileInfo info(d->fileName);
        // A missing .MB is named in the case of the table's own extension.
        const bool lower = info.suffix() == info.suffix().toLower();
        const QString mbName = info.completeBaseName() + (lower ? QStringLiteral(".mb") : QStringLiteral(".MB"));
        QString mbPath = findCaseInsensitive(info.absolutePath(), mbName);
        if (mbPath.isEmpty())
            mbPath = info.absoluteDir().filePath(mbName);
        d->blobs = std::make_unique<ParadoxBlobFile>(mbPath, d->header.encryption);
    }
}

void ParadoxTable::walkBlocks() const
{
    beginWalk();
    while (walkBlock()) {
    }
    endWalk();
}

void ParadoxTable::beginWalk() const
{
    const ParadoxHeader &h = d->header;
    auto walk = std::make_unique<ChainWalk>();
    // Blocks that start in the file, the last one possibly cut by its end.
    const qint64 dataBytes = std::max<qint64>(0, d->size - h.headerSize);
    walk->available = (dataBytes + h.blockSize - 1) / h.blockSize;
    walk->visited.assign(size_t(walk->available) + 1, false);
    walk->perBlock = (h.blockSize - 6) / h.recordSize;
    d->offsets = ParadoxScratch::takeOffsets(
        size_t(std::min<qint64>(std::max<qint64>(h.recordCount, 0), walk->available * walk->perBlock)));
    // The key order is checked by the walk, while each block is read
    // anyway: a later pass over every record would read the whole file once more.
    if (h.keyFieldCount > 0 && h.keyFieldCount <= h.fields.size()) {
        const ParadoxField &last = h.fields.at(h.keyFieldCount - 1);
        walk->keyLength = size_t(last.offset + last.size);
    }
    walk->keptKey.resize(walk->keyLength);
    walk->block = h.firstBlock;
    // An empty table may keep a first block number with no block behind it.
    if (h.recordCount == 0 && (walk->block < 1 || walk->block > walk->available))
        walk->block = 0;
    // Read in place, the blocks are read from the file a run at a time,
    // not through the mapping: the walk maps no page (a scan maps each once,
    // after), and a file cut meanwhile gives a short read, not a fault.
    if (d->map) {
        if (d->walksAsRead) {
            walk->runs = &scanRuns();
        } else {
            walk->ownRuns = std::make_unique<ReadAhead>(d->map.get(), d->size, h.blockSize);
            walk->runs = walk->ownRuns.get();
        }
    }
    d->walk = std::move(walk);
}

bool ParadoxTable::walkBlock() const
{
    ChainWalk &w = *d->walk;
    const ParadoxHeader &h = d->header;
    const int block = w.block;
    if (block == 0)
        return false;
    // Reading stops at the first damage, keeping the whole records before it.
    const auto damaged = [this](const QString &what) {
        d->damage = what;
        return false;
    };
    if (block < 1 || block > w.available)
        return damaged(QStringLiteral("le bloc %1 est hors du fichier").arg(block));
    if (w.visited[size_t(block)])
        return damaged(QStringLiteral("la chaîne des blocs boucle sur le bloc %1").arg(block));
    w.visited[size_t(block)] = true;
    const qint64 start = h.headerSize + qint64(block - 1) * h.blockSize;
    const qint64 inFile = std::min<qint64>(h.blockSize, d->size - start);
    const auto cut = [&] { return damaged(QStringLiteral("le bloc %1 est coupé par la fin du fichier").arg(block)); };
    // A block is decrypted whole: a cut one is not read.
    if (inFile < 6 || (inFile < h.blockSize && h.encryption != 0))
        return cut();
    if (h.encryption != 0)
        ParadoxCipher::decryptTableBlock(reinterpret_cast<unsigned char *>(d->bytes.data()) + start, h.blockSize,
                                         h.encryption, block);
    const unsigned char *bytes = w.runs ? w.runs->at(start, inFile, [&] { w.keepKey(); }) : d->at(start);
    if (!bytes) {
        // The file was cut since it was opened.
        d->map->checkSize();
        checkIntact();
        throw EDatabaseError(QStringLiteral("La table « %1 » est illisible.").arg(QDir::toNativeSeparators(d->fileName)));
    }
    const int next = bytes[0] | (bytes[1] << 8);
    const int lastRecord = std::int16_t(bytes[4] | (bytes[5] << 8)); // offset of the last record; negative when empty
    if (lastRecord >= 0) {
        if (lastRecord % h.recordSize != 0 || lastRecord / h.recordSize >= w.perBlock)
            return damaged(QStringLiteral("le bloc %1 annonce un nombre d'enregistrements incohérent").arg(block));
        const int count = lastRecord / h.recordSize + 1;
        const int whole = int(std::min<qint64>(count, (inFile - 6) / h.recordSize));
        const size_t first = d->offsets.size();
        d->offsets.resize(first + size_t(std::max(whole, 0)));
        std::uint32_t *offset = d->offsets.data() + first;
        for (int i = 0; i < whole; ++i)
            offset[i] = std::uint32_t(start + 6 + qint64(i) * h.recordSize);
        if (w.keyLength > 0 && d->keysInChainOrder) {
            for (int i = 0; i < whole; ++i) {
                const unsigned char *key = bytes + 6 + qint64(i) * h.recordSize;
                if (w.previousKey && keyBelow(key, w.previousKey, w.keyLength)) {
                    d->keysInChainOrder = false;
                    break;
                }
                w.previousKey = key;
            }
        }
    }
    if (inFile < h.blockSize)
        return cut();
    w.block = next;
    return true;
}

void ParadoxTable::endWalk() const
{
    const ParadoxHeader &h = d->header;
    // Index files count their entries otherwise.
    if (d->damage.isEmpty() && !h.isIndexFile() && qint64(h.recordCount) != qint64(d->offsets.size()))
        d->damage = QStringLiteral("l'en-tête annonce %1 enregistrements, ses blocs en contiennent %2")
                        .arg(h.recordCount)
                        .arg(d->offsets.size());
    d->walk.reset();
}

bool ParadoxTable::walkTo(int record) const
{
    ChainWalk &w = *d->walk;
    const ParadoxHeader &h = d->header;
    ReadAhead *runs = w.runs;
    bool going = true;
    try {
        while (going && d->offsets.size() <= size_t(record))
            going = walkBlock();
        // On through the run the last block was read in: the rows read next
        // are read there, once.
        while (going && runs) {
            const qint64 start = h.headerSize + qint64(w.block - 1) * h.blockSize;
            const bool elsewhere = start < runs->start() || start + h.blockSize > runs->start() + runs->length();
            if (w.block >= 1 && w.block <= w.available && elsewhere)
                break;
            going = walkBlock();
        }
    } catch (...) {
        // The records found before the failure stay readable where they are
        // now kept; the run, which the failed read may have written over, is not.
        dropRun();
        noteRows();
        throw;
    }
    w.keepKey();
    if (!going)
        endWalk();
    if (runs && runs->length() > 0)
        noteRun(*runs);
    noteRows();
    if (!going && !d->damage.isEmpty())
        DiagnosticLog::write(damageReport());
    return size_t(record) < d->offsets.size();
}

void ParadoxTable::walkAll() const
{
    if (d->walk)
        walkTo(std::numeric_limits<int>::max());
}

const QString &ParadoxTable::damage() const
{
    walkAll();
    return d->damage;
}

QString ParadoxTable::damageReport() const
{
    walkAll();
    if (d->damage.isEmpty())
        return {};
    return QStringLiteral("La table « %1 » est endommagée : %2 ; %3 enregistrements lus avant le dommage.")
        .arg(QDir::toNativeSeparators(d->fileName), d->damage)
        .arg(d->offsets.size());
}

const QString &ParadoxTable::fileName() const
{
    return d->fileName;
}

const ParadoxHeader &ParadoxTable::header() const
{
    return d->header;
}

const QList<ParadoxField> &ParadoxTable::fields() const
{
    return d->header.fields;
}

int ParadoxTable::fieldCount() const
{
    return int(d->header.fields.size());
}

int ParadoxTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < d->header.fields.size(); ++i) {
        if (d->header.fields.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const TableCodePage &ParadoxTable::codePage() const
{
    return *d->codePage;
}

[[noreturn]] static void positionError(const ParadoxTable &table, int record, int field)
{
    if (record < 0 || record >= table.recordCount())
        throw EDatabaseError(QStringLiteral("Enregistrement %1 hors de la table « %2 » (%3 enregistrements).")
                                 .arg(record + 1).arg(QDir::toNativeSeparators(table.fileName())).arg(table.recordCount()));
    throw EDatabaseError(QStringLiteral("Champ %1 hors de la table « %2 » (%3 champs).")
                             .arg(field + 1).arg(QDir::toNativeSeparators(table.fileName())).arg(table.fieldCount()));
}

// Every read checks its position: kept apart from the error, so that it costs two compares.
static inline void checkPosition(const ParadoxTable &table, int record, int field)
{
    if (!table.hasRecord(record) || unsigned(field) >= unsigned(table.fieldCount())) [[unlikely]]
        positionError(table, record, field);
}

void ParadoxTable::checkIntact() const
{
    if (d->map && d->map->isCut()) [[unlikely]]
        throw EDatabaseError(QStringLiteral("La table « %1 » a été raccourcie par un autre programme pendant sa "
                                            "lecture : ses lignes ne peuvent plus être lues. Ouvrez-la de nouveau.")
                                 .arg(QDir::toNativeSeparators(d->fileName)));
}

void ParadoxTable::recordOutOfRange(int record) const
{
    positionError(*this, record, 0);
}

void ParadoxTable::noteRows() const
{
    m_rows.base = d->at(0);
    m_rows.offsets = d->offsets.data();
    m_rows.count = unsigned(d->offsets.size());
    m_rows.recordSize = d->header.recordSize;
    m_rows.scanReads = unsigned(std::max((qint64(1) << WindowShift) / std::max(d->header.recordSize, 1) / 2, qint64(16)));
    m_rows.map = d->map.get();
    m_rows.blockCopies = d->copied;
    m_rows.readsRuns = d->map && !d->holding;
    m_rows.walking = d->walk != nullptr;
}

const unsigned char *ParadoxTable::recordToCopy(int record) const
{
    const std::uint32_t offset = m_rows.offsets[record];
    const std::uint32_t last = m_rows.lastCopied;
    // Only a scan going forward past the run, or down the chain from the
    // run to a block elsewhere (blocks out of file order), reads another:
    // one coming back, or jumping about, reads in place, and never reads a
    // run twice. A run dropped (for what a writer of this program wrote into
    // it) is read in place until the scan has passed its end.
    const bool past = offset >= m_rows.runEnd;
    const bool forward = past && offset > last && qint64(offset - last) <= d->header.blockSize;
    const bool downTheChain = record == m_rows.lastInRun + 1 && m_rows.runStart != m_rows.runEnd
                              && (past || offset < m_rows.runStart);
    if (m_rows.readsRuns && (forward || downTheChain)) {
        if (const unsigned char *bytes = readRun(offset)) {
            m_rows.lastInRun = record;
            return bytes;
        }
    }
    const unsigned char *bytes = recordAt(record);
    // A scan in place waits on memory more than on anything else.
    prefetchAhead(bytes);
    return bytes;
}

const unsigned char *ParadoxTable::readRun(std::uint32_t offset) const
{
    const ParadoxHeader &h = d->header;
    const qint64 start = h.headerSize + (qint64(offset) - h.headerSize) / h.blockSize * h.blockSize;
    const qint64 end = qint64(offset) + h.recordSize;
    ReadAhead &runs = scanRuns();
    dropRun();
    if (!runs.at(start, end - start, [] {})) {
        // Shorter now: cut (which raises), or not read, when the mapping takes over.
        d->map->checkSize();
        checkIntact();
        return nullptr;
    }
    noteRun(runs);
    return m_rows.run + (offset - m_rows.runStart);
}

void ParadoxTable::noteRun(const ReadAhead &runs) const
{
    m_rows.run = runs.data();
    m_rows.runStart = std::uint32_t(runs.start());
    m_rows.runEnd = std::uint32_t(runs.start() + runs.length());
}

ParadoxTable::ReadAhead &ParadoxTable::scanRuns() const
{
    if (!d->runs) {
        d->runs = std::make_unique<ReadAhead>(d->map.get(), d->size, d->header.blockSize);
        const std::lock_guard<std::mutex> lock(holdingMutex);
        tablesReadingRuns.push_back(this);
    }
    return *d->runs;
}

void ParadoxTable::noteWindow(qint64 window, bool scanned) const
{
    // Only a scan going forward a little at a time lets go, and maps the
    // window ahead at once. A reader jumping about (a search, rows in an
    // index's order) comes back to what it read; it would pay for each jump
    // that happens to go forward the release and the mapping of megabytes
    // it reads a record or two of.
    constexpr qint64 ForwardStep = 4;
    const qint64 last = m_rows.window;
    if (scanned && last >= 0 && window > last && window - last <= ForwardStep) {
        const qint64 from = std::max<qint64>(0, last - WindowsKept);
        const qint64 to = window - WindowsKept;
        if (to > from)
            d->map->release(size_t(from) << WindowShift, size_t(to - from) << WindowShift);
        d->map->prefetch(size_t(window) << WindowShift, size_t(1) << WindowShift);
    }
    m_rows.window = window;
    m_rows.readsInWindow = 0;
}

void ParadoxTable::holdRows() const
{
    walkAll();
    if (!d->map)
        return;
    if (!d->map->checkSize())
        checkIntact();
    if (d->holding)
        return;
    const std::lock_guard<std::mutex> lock(holdingMutex);
    if (std::find(holdingTables.begin(), holdingTables.end(), this) == holdingTables.end())
        holdingTables.push_back(this);
    d->holding = true;
    // Held rows are read where they are kept: in place, or in a block's copy.
    dropRun();
    noteRows();
}

const unsigned char *ParadoxTable::copiedRecordAt(std::uint32_t offset) const
{
    const ParadoxHeader &h = d->header;
    const qint64 block = (qint64(offset) - h.headerSize) / h.blockSize;
    if (const auto &copy = d->blockCopies[size_t(block)])
        return copy.get() + (qint64(offset) - h.headerSize - block * h.blockSize);
    return m_rows.base + offset;
}

unsigned char *ParadoxTable::copyBlock(qint64 offset) const
{
    const ParadoxHeader &h = d->header;
    const qint64 block = (offset - h.headerSize) / h.blockSize;
    if (d->blockCopies.empty())
        d->blockCopies.resize(size_t((d->size - h.headerSize + h.blockSize - 1) / h.blockSize));
    std::unique_ptr<unsigned char[]> &copy = d->blockCopies[size_t(block)];
    if (!copy) {
        // Only what the file holds now is read: a cut one raises, untouched.
        if (!d->map->checkSize())
            checkIntact();
        const qint64 start = h.headerSize + block * h.blockSize;
        const qint64 inFile = std::min<qint64>(h.blockSize, d->size - start);
        auto bytes = std::make_unique_for_overwrite<unsigned char[]>(size_t(h.blockSize));
        std::memcpy(bytes.get(), d->at(start), size_t(inFile));
        std::memset(bytes.get() + inFile, 0, size_t(h.blockSize - inFile));
        checkIntact();
        copy = std::move(bytes);
        ++d->copied;
        noteRows();
    }
    return copy.get();
}

void ParadoxTable::copyBlocks(qint64 offset, qint64 length) const
{
    const ParadoxHeader &h = d->header;
    if (!d->map || length <= 0 || offset + length <= h.headerSize || offset >= d->size)
        return;
    const qint64 from = std::max<qint64>(0, (offset - h.headerSize) / h.blockSize);
    const qint64 to = (std::min(offset + length, d->size) - 1 - h.headerSize) / h.blockSize;
    for (qint64 block = from; block <= to; ++block)
        copyBlock(h.headerSize + block * h.blockSize);
}

void ParadoxTable::aboutToWrite(const ParadoxTable &writer, qint64 offset, qint64 length)
{
    const std::lock_guard<std::mutex> lock(holdingMutex);
    for (const ParadoxTable *table : holdingTables) {
        const Data &other = *table->d;
        if (!other.holding || !other.map || other.device != writer.d->device
            || other.inode != writer.d->inode)
            continue;
        try {
            table->copyBlocks(offset, length);
        } catch (const EDatabaseError &) {
            // That table's file was cut: its own reads say so.
        }
    }
    // A run read before the write would show the rows as they were, to a
    // scan and to a walk as read alike.
    for (const ParadoxTable *table : tablesReadingRuns) {
        const Data &other = *table->d;
        if (other.device != writer.d->device || other.inode != writer.d->inode || !other.runs)
            continue;
        if (offset < other.runs->start() + other.runs->length() && offset + length > other.runs->start()) {
            table->dropRun();
            other.runs->forget();
        }
    }
}

void ParadoxTable::written(qint64 offset, qint64 length) const
{
    const ParadoxHeader &h = d->header;
    if (d->copied == 0 || length <= 0 || offset + length <= h.headerSize || offset >= d->size || !d->map->checkSize())
        return;
    const qint64 from = std::max<qint64>(0, (offset - h.headerSize) / h.blockSize);
    const qint64 to = (std::min(offset + length, d->size) - 1 - h.headerSize) / h.blockSize;
    for (qint64 block = from; block <= to; ++block) {
        std::unique_ptr<unsigned char[]> &copy = d->blockCopies[size_t(block)];
        const qint64 start = h.headerSize + block * h.blockSize;
        const qint64 inFile = std::min<qint64>(h.blockSize, d->size - start);
        // A copy that still differs holds what the file no longer does (or not yet).
        if (!copy || std::memcmp(copy.get(), d->at(start), size_t(inFile)) != 0)
            continue;
        copy.reset();
        --d->copied;
    }
    noteRows();
}

qint64 ParadoxTable::recordOffset(int record) const
{
    checkPosition(*this, record, 0);
    return d->offsets[size_t(record)];
}

QByteArray ParadoxTable::recordBytes(int record) const
{
    checkPosition(*this, record, 0);
    QByteArray bytes(reinterpret_cast<const char *>(recordAt(record)), d->header.recordSize);
    checkIntact();
    return bytes;
}

const char *ParadoxTable::recordData(int record) const
{
    checkPosition(*this, record, 0);
    checkIntact();
    return reinterpret_cast<const char *>(recordAt(record));
}

void ParadoxTable::replaceRecord(int record, const QByteArray &bytes)
{
    checkPosition(*this, record, 0);
    if (bytes.size() != d->header.recordSize)
        throw EDatabaseError(QStringLiteral("L'enregistrement ne correspond pas à la table « %1 ».")
                                 .arg(QDir::toNativeSeparators(d->fileName)));
    replaceRecord(record, bytes.constData());
}

void ParadoxTable::replaceRecord(int record, const char *bytes)
{
    checkPosition(*this, record, 0);
    dropRun();
    const size_t size = size_t(d->header.recordSize);
    const std::uint32_t offset = d->offsets[size_t(record)];
    if (!d->map)
        std::memcpy(d->bytes.data() + offset, bytes, size);
    // Read in place, the row shows what the file holds: its block is copied
    // aside only when that differs (a post a writer still holds).
    else if (std::memcmp(recordAt(record), bytes, size) != 0) {
        if (!d->holding)
            holdRows();
        const ParadoxHeader &h = d->header;
        const qint64 inBlock = (qint64(offset) - h.headerSize) % h.blockSize;
        std::memcpy(copyBlock(offset) + inBlock, bytes, size);
        // A post already written: the block may read as the file again.
        // A record unlike the file's (a post still held) keeps the copy
        // without comparing the whole block: a batch gives one per post.
        const bool inFile = std::memcmp(d->at(offset), bytes, size) == 0;
        checkIntact();
        if (inFile)
            written(offset, qint64(size));
    }
    // A post may have moved the row in a secondary index: read them again when next used.
    if (!d->indexFiles.isEmpty()) [[unlikely]]
        d->indexFiles.clear();
    // Or put a memo in a new block of the .MB file.
    if (d->blobs) [[unlikely]]
        d->blobs->forget();
}

bool ParadoxTable::isNull(int record, int field) const
{
    checkPosition(*this, record, field);
    const ParadoxField &f = d->header.fields.at(field);
    const bool null = ParadoxValueCodec::isNull(f, recordAt(record) + f.offset);
    checkIntact();
    return null;
}

// A field's decoding error, placed in its table and record.
static EDatabaseError inRecord(const EDatabaseError &e, const QString &fileName, int record)
{
    return EDatabaseError(QStringLiteral("%1 (table « %2 », enregistrement %3)")
                              .arg(e.Message(), QDir::toNativeSeparators(fileName)).arg(record + 1));
}

Variant ParadoxTable::value(int record, int field) const
{
    Variant out;
    readValue(record, field, out);
    return out;
}

void ParadoxTable::readValue(int record, int field, Variant &out) const
{
    checkPosition(*this, record, field);
    readValue(reinterpret_cast<const char *>(recordAt(record)), record, field, out);
    checkIntact();
}

void ParadoxTable::readValue(const char *recordBytes, int record, int field, Variant &out) const
{
    if (unsigned(field) >= unsigned(fieldCount())) [[unlikely]]
        positionError(*this, 0, field);
    const ParadoxField &f = d->header.fields.at(field);
    const auto *bytes = reinterpret_cast<const unsigned char *>(recordBytes) + f.offset;
    if (!f.isBlob()) [[likely]] {
        try {
            ParadoxValueCodec::decodeInto(f, bytes, *d->codePage, out);
        } catch (const EDatabaseError &e) {
            throw inRecord(e, d->fileName, record);
        }
        return;
    }
    if (ParadoxValueCodec::isNull(f, bytes)) {
        out = Variant::Null();
        return;
    }
    const QByteArray data = d->blobs->read(f, bytes);
    if (f.type == ParadoxFieldType::Memo || f.type == ParadoxFieldType::FormattedMemo)
        out = Variant(d->codePage->decode(data));
    else
        out = Variant(QString::fromLatin1(data));
}

QByteArray ParadoxTable::rawValue(int record, int field) const
{
    checkPosition(*this, record, field);
    const ParadoxField &f = d->header.fields.at(field);
    const unsigned char *bytes = recordAt(record) + f.offset;
    QByteArray raw;
    if (f.isBlob())
        raw = ParadoxValueCodec::isNull(f, bytes) ? QByteArray() : d->blobs->read(f, bytes);
    else if (f.type == ParadoxFieldType::Alpha) {
        const void *end = std::memchr(bytes, 0, size_t(f.size));
        raw = QByteArray(reinterpret_cast<const char *>(bytes),
                         end ? int(static_cast<const unsigned char *>(end) - bytes) : f.size);
    } else
        raw = QByteArray(reinterpret_cast<const char *>(bytes), f.size);
    checkIntact();
    return raw;
}

int ParadoxTable::findKey(const QList<Variant> &keyValues) const
{
    const int record = keyIndex().find(encodeKey(keyValues));
    // The search read records in place: one cut off meanwhile read as zeros.
    checkIntact();
    return record;
}

std::vector<int> ParadoxTable::findKeyRecords(const QList<Variant> &keyValues) const
{
    std::vector<int> records = keyIndex().findAll(encodeKey(keyValues));
    checkIntact();
    return records;
}

const std::vector<int> &ParadoxTable::recordsInKeyOrder() const
{
    return keyIndex().order();
}

bool ParadoxTable::inKeyOrder() const
{
    return keyIndex().isFileOrder();
}

const ParadoxKeyIndex &ParadoxTable::keyIndex() const
{
    walkAll();
    const ParadoxHeader &h = d->header;
    if (h.keyFieldCount == 0)
        throw EDatabaseError(QStringLiteral("La table « %1 » n'a pas de clé primaire.")
                                 .arg(QDir::toNativeSeparators(d->fileName)));
    if (!d->keyIndex) {
        const ParadoxField &last = h.fields.at(h.keyFieldCount - 1);
        // The first pass over the keys reads every record in file order: a scan.
        const auto passed = [this](std::uint32_t offset) {
            if (d->map && qint64(offset >> WindowShift) != m_rows.window)
                noteWindow(qint64(offset >> WindowShift), true);
        };
        d->keyIndex = std::make_unique<ParadoxKeyIndex>(d->at(0), d->offsets, last.offset + last.size, passed,
                                                        d->keysInChainOrder);
        checkIntact();
        // The sort touched every record.
        if (d->map)
            d->map->releaseAll();
    }
    return *d->keyIndex;
}

QByteArray ParadoxTable::encodeKey(const QList<Variant> &keyValues) const
{
    const ParadoxHeader &h = d->header;
    if (keyValues.isEmpty() || keyValues.size() > h.keyFieldCount)
        throw EDatabaseError(QStringLiteral("La clé de la table « %1 » a %2 champs, %3 valeurs données.")
                                 .arg(QDir::toNativeSeparators(d->fileName)).arg(h.keyFieldCount).arg(keyValues.size()));
    QByteArray key;
    for (int i = 0; i < keyValues.size(); ++i)
        key += ParadoxValueCodec::encode(h.fields.at(i), keyValues.at(i), *d->codePage);
    return key;
}

QList<ParadoxIndexInfo> ParadoxTable::secondaryIndexes() const
{
    const QFileInfo info(d->fileName);
    const QRegularExpression pattern(
        QStringLiteral("^%1\\.(X[0-9A-F]{2}|XG[0-9A-Z])$").arg(QRegularExpression::escape(info.completeBaseName())),
        QRegularExpression::CaseInsensitiveOption);
    QList<ParadoxIndexInfo> indexes;
    const QStringList entries = info.absoluteDir().entryList(QDir::Files, QDir::Name);
    for (const QString &entry : entries) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch())
            continue;
        ParadoxIndexInfo index;
        index.fileName = entry;
        index.composite = match.captured(1).startsWith(QLatin1String("XG"), Qt::CaseInsensitive);
        QFile file(info.absoluteDir().filePath(entry));
        if (!file.open(QIODevice::ReadOnly))
            throw EDatabaseError(QStringLiteral("L'index « %1 » est illisible.")
                                     .arg(QDir::toNativeSeparators(file.fileName())));
        const ParadoxHeader h = readParadoxHeader(readParadoxHeaderBytes(file), file.fileName());
        index.maintained = h.fileType == ParadoxHeader::IncSecondaryFieldIndex || h.fileType == ParadoxHeader::IncCompositeIndex;
        for (int i = 0; i < h.keyFieldCount; ++i)
            index.fields.append(h.fields.at(i).name);
        index.name = index.composite ? TableCodePage::forTable(h.codePage, h.sortOrderId).decode(h.indexName)
                                     : index.fields.value(0);
        indexes.append(index);
    }
    return indexes;
}

const ParadoxTable &ParadoxTable::indexFile(const QString &index) const
{
    // A secondary index leads to records through the primary key, when the table has one.
    if (d->header.keyFieldCount > 0)
        keyIndex();
    for (const ParadoxIndexInfo &info : secondaryIndexes()) {
        if (info.fileName.compare(index, Qt::CaseInsensitive) != 0 && info.name.compare(index, Qt::CaseInsensitive) != 0)
            continue;
        std::shared_ptr<ParadoxTable> &file = d->indexFiles[info.fileName.toLower()];
        if (!file)
            file = std::make_shared<ParadoxTable>(QFileInfo(d->fileName).absoluteDir().filePath(info.fileName), *this);
        // The index entry ends with the table's key and a 2-byte block hint.
        if (file->fieldCount() < d->header.keyFieldCount + 2)
            throwBadParadoxFile(file->fileName(), QStringLiteral("index sans clé primaire"));
        return *file;
    }
    throw EDatabaseError(QStringLiteral("La table « %1 » n'a pas d'index « %2 ».")
                             .arg(QDir::toNativeSeparators(d->fileName), index));
}

int ParadoxTable::recordOfIndexEntry(const ParadoxTable &indexFile, int entry) const
{
    // The primary key sits just before the hint field, encoded as in the table.
    const ParadoxField &hint = indexFile.fields().last();
    const ParadoxField &last = d->header.fields.at(d->header.keyFieldCount - 1);
    const int keyLength = last.offset + last.size;
    const QByteArray key = indexFile.recordBytes(entry).mid(hint.offset - keyLength, keyLength);
    const int record = keyIndex().find(key);
    if (record < 0)
        throwBadParadoxFile(indexFile.fileName(),
                            QStringLiteral("l'entrée %1 désigne un enregistrement absent de la table").arg(entry + 1));
    return record;
}

std::vector<int> ParadoxTable::recordsInIndexOrder(const QString &index, QString *problem) const
{
    const ParadoxTable &file = indexFile(index);
    std::vector<int> records;
    const QString why = followIndex(file, records);
    if (why.isEmpty())
        return records;
    if (!problem)
        throw EDatabaseError(QStringLiteral("L'index « %1 » ne peut pas être suivi : %2.")
                                 .arg(QDir::toNativeSeparators(file.fileName()), why));
    *problem = why;
    return {};
}

QString ParadoxTable::blobFileName() const
{
    return d->blobs ? d->blobs->fileName() : QString();
}

void ParadoxTable::forgetIndexFiles() const
{
    d->indexFiles.clear();
}

QString ParadoxTable::followIndex(const ParadoxTable &file, std::vector<int> &order) const
{
    const ParadoxHeader &xh = file.header();
    if (!file.damage().isEmpty())
        return QStringLiteral("il est endommagé (%1)").arg(file.damage());
    if (xh.indexOutOfDate)
        return QStringLiteral("il est marqué comme en cours d'écriture (une écriture n'a pas abouti)");
    if (file.recordCount() != recordCount())
        return QStringLiteral("il a %1 entrées pour %2 lignes").arg(file.recordCount()).arg(recordCount());
    if (xh.recordCount != file.recordCount())
        return QStringLiteral("son en-tête annonce %1 entrées, ses blocs en ont %2").arg(xh.recordCount).arg(file.recordCount());
    // Only an index the format does not keep up to date may go without the primary key.
    if (d->header.keyFieldCount == 0
        && (xh.fileType == ParadoxHeader::IncSecondaryFieldIndex || xh.fileType == ParadoxHeader::IncCompositeIndex))
        return QStringLiteral("il est tenu à jour, mais la table n'a pas de clé primaire");
    // Every field of an entry but the block hint is the row's own.
    struct Compared
    {
        int inEntry;
        int inRecord;
        int size;
    };
    std::vector<Compared> compared;
    for (int i = 0; i + 1 < file.fieldCount(); ++i) {
        const ParadoxField &x = file.fields().at(i);
        const int f = fieldIndex(x.name);
        if (f < 0 || fields().at(f).size != x.size)
            return QStringLiteral("son champ « %1 » n'est pas un champ de la table").arg(x.name);
        compared.push_back({x.offset, fields().at(f).offset, x.size});
    }
    const auto likeRow = [&](const char *entry, int record) {
        const char *row = recordData(record);
        return std::all_of(compared.begin(), compared.end(), [&](const Compared &c) {
            return std::memcmp(entry + c.inEntry, row + c.inRecord, size_t(c.size)) == 0;
        });
    };
    const ParadoxHeader &h = d->header;
    const int hintOffset = file.fields().last().offset;
    // Without a primary key an entry leads to a row of the data block it names.
    std::vector<std::pair<int, int>> rowsOfBlock; // by block number: first row, rows
    if (h.keyFieldCount == 0) {
        for (int r = 0; r < recordCount(); ++r) {
            const size_t block = size_t((recordOffset(r) - h.headerSize) / h.blockSize) + 1;
            if (rowsOfBlock.size() <= block)
                rowsOfBlock.resize(block + 1, {0, 0});
            if (rowsOfBlock[block].second == 0)
                rowsOfBlock[block].first = r;
            ++rowsOfBlock[block].second;
        }
    }
    int keyLength = 0;
    std::optional<ParadoxKeyLookup> byKey;
    if (h.keyFieldCount > 0) {
        const ParadoxField &last = h.fields.at(h.keyFieldCount - 1);
        keyLength = last.offset + last.size;
        // Entries come in the index's order, not the key's: each is found
        // by its key's hash, as cheaply whatever the order.
        byKey.emplace(d->at(0), d->offsets, keyLength);
        checkIntact();
    }
    std::vector<char> seen(size_t(recordCount()), 0);
    order.clear();
    order.reserve(seen.size());
    // A chunk of entries at a time: their rows found together, then
    // compared while they are still in the processor's cache.
    constexpr int Chunk = 4096;
    std::vector<const char *> keys;
    std::vector<int> found;
    for (int first = 0; first < file.recordCount(); first += Chunk) {
        const int end = std::min(file.recordCount(), first + Chunk);
        if (byKey) {
            keys.clear();
            for (int e = first; e < end; ++e)
                keys.push_back(file.recordData(e) + hintOffset - keyLength);
            found.resize(keys.size());
            byKey->findEach(keys.data(), keys.size(), found.data());
        }
        for (int e = first; e < end; ++e) {
            const char *entry = file.recordData(e);
            int record = -1;
            if (byKey) {
                record = found[size_t(e - first)];
            } else {
                const char *hint = entry + hintOffset;
                const unsigned block = ((unsigned(static_cast<unsigned char>(hint[0])) << 8) | static_cast<unsigned char>(hint[1])) ^ 0x8000u;
                if (block < rowsOfBlock.size())
                    for (int r = rowsOfBlock[block].first; record < 0 && r < rowsOfBlock[block].first + rowsOfBlock[block].second; ++r)
                        if (!seen[size_t(r)] && likeRow(entry, r))
                            record = r;
            }
            if (record < 0)
                return QStringLiteral("son entrée %1 désigne une ligne absente de la table").arg(e + 1);
            if (seen[size_t(record)])
                return QStringLiteral("son entrée %1 désigne une ligne déjà désignée").arg(e + 1);
            if (!likeRow(entry, record))
                return QStringLiteral("son entrée %1 ne correspond plus à sa ligne").arg(e + 1);
            seen[size_t(record)] = 1;
            order.push_back(record);
        }
    }
    checkIntact();
    return {};
}

std::vector<int> ParadoxTable::findByIndex(const QString &index, const QList<Variant> &values) const
{
    const ParadoxTable &file = indexFile(index);
    std::vector<int> records;
    for (const int entry : file.findKeyRecords(values))
        records.push_back(recordOfIndexEntry(file, entry));
    return records;
}
