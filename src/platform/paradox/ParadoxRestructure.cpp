/*
 * Rewrites a whole Paradox table with another level, block size or language driver, its primary
 * and secondary indexes with it. The table is locked, a HeaderPlan is worked out from its header
 * and the options, and the new files are built from it in a work folder beside the table. Once
 * they are on the disk, a list of their names is renamed into that folder: this is the commit.
 * Before it the table's own files are untouched and the folder can be thrown away; after it the
 * moves must be completed, by finishParadoxRestructure if the process stopped halfway.
 */
#include "ParadoxRestructure.h"

#include "ParadoxCipher.h"
#include "ParadoxHeader.h"
#include "ParadoxIndexBlocks.h"
#include "ParadoxLanguageDriver.h"
#include "ParadoxLockCheck.h"
#include "ParadoxPasswordKey.h"
#include "ParadoxSecondaryIndex.h"
#include "ParadoxTableFiles.h"
#include "ParadoxTable.h"
#include "TableCodePage.h"
#include "platform/rtl/DiagnosticLog.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/HugePages.h"
#include "platform/rtl/PrivateFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <numeric>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Header sizes are rounded up to a multiple of this: 2,049 bytes of content give a header of
// 4,096.
constexpr int RestructureHeaderUnit = 0x800;
// Where the two-byte entries of the fields start. Four bytes and then four bytes a field follow
// them, so with 10 fields the table name starts at 120 + 20 + 4 + 40 = 184.
constexpr int ExtendedFieldInfo = 0x78;
constexpr int MaxBlocks = 0xFFFF;
// Index headers are a few KB (255 fields at most).
constexpr qint64 IndexHeaderLimit = 0x10000;
// Appended to the table's full path, which puts the work folder next to the table: moving a file
// into place is then a rename and not a copy.
const QLatin1String WorkSuffix(".restructuration");
const QLatin1String LockName("verrou");
// The list of files to move, one name a line. Its presence under this name is what tells a
// committed restructure from an abandoned one.
const QLatin1String MovesName("termine");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

QString workFolderOf(const QString &tablePath)
{
    return tablePath + WorkSuffix;
}

[[noreturn]] void refuse(const QString &tablePath, const QString &reason)
{
    throw EDatabaseError(QStringLiteral("Restructuration de la table « %1 » impossible : %2.").arg(native(tablePath), reason));
}

[[noreturn]] void throwIoError(const QString &tablePath, const QString &file, const QString &what, int error)
{
    refuse(tablePath, QStringLiteral("%1 de « %2 » : %3").arg(what, native(file), QString::fromLocal8Bit(std::strerror(error))));
}

// The file of folder named name without regard to case; empty when none.
QString existingFile(const QString &folder, const QString &name)
{
    // The search reports a missing file by raising; callers here treat absence as an ordinary case
    // and test for an empty path.
    try {
        return ParadoxTable::locate(folder, name);
    } catch (const EDatabaseError &) {
        return {};
    }
}

// A rename or a new file survives a system crash only once its folder is flushed too. This is done
// as far as the system allows: a failure is not reported.
void syncFolder(const QString &folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// A new file holding bytes, on the disk when this returns. Never made
// through a link or over a file someone put in the work folder.
void writeSynced(const QString &tablePath, const QString &path, const QByteArray &bytes, mode_t mode)
{
    const int fd = PrivateFile::createNew(path, mode);
    if (fd < 0)
        refuse(tablePath, PrivateFile::createError(path, errno));
    const FileDescriptor owner(fd);
    const char *at = bytes.constData();
    qint64 left = bytes.size();
    // One write may store fewer bytes than asked, so the loop goes on from where it stopped. An
    // interrupted call is repeated, and a write that stores nothing without an error is reported
    // as a full disk rather than tried for ever.
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throwIoError(tablePath, path, QStringLiteral("écriture"), n < 0 ? errno : ENOSPC);
        at += n;
        left -= n;
    }
    while (::fdatasync(fd) != 0)
        if (errno != EINTR)
            throwIoError(tablePath, path, QStringLiteral("enregistrement sur le disque"), errno);
}

// A negative limit reads the whole file; otherwise at most limit bytes are returned, fewer when
// the file is shorter.
QByteArray readFile(const QString &tablePath, const QString &path, qint64 limit = -1)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        refuse(tablePath, QStringLiteral("le fichier « %1 » est illisible").arg(native(path)));
    return limit < 0 ? file.readAll() : file.read(limit);
}

// Moves the files named in the work folder's list into folder, then
// removes the work folder. Files already moved are skipped.
void moveIntoPlace(const QString &work, const QString &folder, const QStringList &names)
{
    for (const QString &name : names) {
        const QByteArray from = QFile::encodeName(QDir(work).filePath(name));
        const QByteArray to = QFile::encodeName(QDir(folder).filePath(name));
        // A name missing from the work folder counts as moved by an earlier, interrupted run,
        // which is what makes it possible to run the same list again. Any other failure stops here
        // with the list still in the work folder, so a later call can resume.
        if (::rename(from.constData(), to.constData()) != 0 && errno != ENOENT)
            throw EDatabaseError(QStringLiteral("Le fichier « %1 » n'a pas pu être mis en place : %2.")
                                     .arg(native(QDir(folder).filePath(name)), QString::fromLocal8Bit(std::strerror(errno))));
    }
    // The renames must be on the disk before the list goes: in the other order a crash could lose
    // some of them together with the means to redo them.
    syncFolder(folder);
    QDir(work).removeRecursively();
}

// The files a restructure of tablePath committed to move; only files of
// that table, in its folder, are taken from the list.
QStringList movesOf(const QString &work, const QString &tablePath)
{
    QFile list(QDir(work).filePath(MovesName));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    // With the dot included, a table CLIENTS.DB accepts CLIENTS.PX but not CLIENTS2.DB. Names with
    // a slash are dropped as well, so that a move cannot lead out of the folder.
    const QString base = QFileInfo(tablePath).completeBaseName() + QLatin1Char('.');
    QStringList names;
    for (const QString &name : QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (!name.contains(QLatin1Char('/')) && name.startsWith(base, Qt::CaseInsensitive))
            names << name;
    return names;
}

// The version number written when the level changes. Level 7, the one other level planFor lets
// through, takes the default branch.
int versionOfLevel(int level)
{
    switch (level) {
    case 4:
        return 9;
    case 5:
        return 11;
    default:
        return 12;
    }
}

// The lowest level that holds a field of this type.
int levelOfField(ParadoxFieldType type)
{
    switch (type) {
    case ParadoxFieldType::Long:
    case ParadoxFieldType::Time:
    case ParadoxFieldType::Timestamp:
    case ParadoxFieldType::AutoInc:
    case ParadoxFieldType::Bcd:
    case ParadoxFieldType::Bytes:
    case ParadoxFieldType::Logical:
        return 5;
    default:
        return 4;
    }
}

bool isSingleByte(const TableCodePage &page)
{
    char16_t c = 0;
    return page.decodeInto("A", 1, &c);
}

// What the new files' headers say.
struct HeaderPlan
{
    // Filled by planFor and then only read: the table, the .PX and the secondary indexes all take
    // their values from the same plan, so their headers agree. The two code pages are borrowed,
    // not owned.
    int versionId = 0;
    int blockKb = 0;
    int sortOrder = 0;
    int codePage = 0;
    QByteArray sortOrderId;
    const TableCodePage *from = nullptr;
    const TableCodePage *to = nullptr;
    QString tablePath; // for messages

    // Compares the addresses of the page objects. Two language drivers that share a page object
    // therefore change the sort order without any text being converted.
    bool convertsText() const { return from != to; }
    QByteArray convert(const QByteArray &text) const
    {
        if (!convertsText())
            return text;
        // A character the new page lacks refuses the restructure instead of being replaced, since
        // the original text would be lost once the new file takes the old one's place.
        bool lossless = true;
        const QString decoded = from->decode(text);
        QByteArray out = to->encode(decoded, &lossless);
        if (!lossless)
            refuse(tablePath, QStringLiteral("le texte « %1 » n'existe pas dans la page de code %2").arg(decoded, to->name()));
        return out;
    }
};

// The header of a table or secondary index file (extended, level 4 and up)
// as plan says: the table name's room follows the level (261 bytes at
// level 7, 79 below), names are converted to the new code page.
QByteArray relayoutHeader(const QByteArray &old, const ParadoxHeader &h, const HeaderPlan &plan, const QString &fileName)
{
    // Everything after the table name shifts when its room changes size, so the header is taken
    // apart and put together again: at follows the old layout while out grows in the new one.
    // Going from version 11 to 12, for example, the field names start 261 - 79 = 182 bytes further
    // on.
    const int n = int(h.fields.size());
    const int pointers = ExtendedFieldInfo + 2 * n + 4 + 4 * n;
    const int oldNameRoom = h.versionId >= 12 ? 261 : 79;
    const int newNameRoom = plan.versionId >= 12 ? 261 : 79;
    if (pointers + oldNameRoom > h.headerSize)
        throwBadParadoxFile(fileName, QStringLiteral("l'en-tête est tronqué"));
    QByteArray out = old.left(pointers);
    QByteArray tableName = old.mid(pointers, oldNameRoom);
    // Growing pads the name with zeros and shrinking cuts it. The last byte is then forced to zero
    // so that a cut name still ends inside its room.
    tableName.resize(newNameRoom, '\0');
    tableName[newNameRoom - 1] = '\0';
    out += tableName;

    int at = pointers + oldNameRoom;
    // The names are zero-terminated and of varying length, so each one has to be walked to find
    // the next, and the data behind them. A name running past the header's stated size means a
    // damaged file.
    for (int i = 0; i < n; ++i) {
        const int end = int(old.indexOf('\0', at));
        if (end < 0 || end >= h.headerSize)
            throwBadParadoxFile(fileName, QStringLiteral("noms de champs tronqués"));
        out += plan.convert(old.mid(at, end - at)) + '\0';
        at = end + 1;
    }
    // Two bytes a field follow the names and are carried over as they are.
    out += old.mid(at, 2 * n);
    at += 2 * n;
    out += plan.sortOrderId + '\0';
    // A composite index names itself after the sort-order name.
    const int end = at < h.headerSize ? int(old.indexOf('\0', at)) : -1;
    // Here at stands on the old sort-order name and end on its terminator, so the index name
    // starts at end + 1. An empty name, or one not terminated inside the header, is left out.
    if ((h.fileType == ParadoxHeader::CompositeIndex || h.fileType == ParadoxHeader::IncCompositeIndex) && end >= at
        && end < h.headerSize) {
        const int nameEnd = int(old.indexOf('\0', end + 1));
        if (nameEnd > end + 1 && nameEnd < h.headerSize)
            out += plan.convert(old.mid(end + 1, nameEnd - end - 1)) + '\0';
    }
    // The size is rounded up and the rest filled with zeros before the fixed fields are set,
    // because the size stored at 0x02 must be the padded one: the data blocks start right there.
    const int headerSize = int((out.size() + RestructureHeaderUnit - 1) / RestructureHeaderUnit) * RestructureHeaderUnit;
    out.resize(headerSize, '\0');
    char *head = out.data();
    putHeaderWord(head + 0x02, headerSize);
    head[0x05] = char(plan.blockKb);
    head[0x29] = char(plan.sortOrder);
    head[0x39] = char(plan.versionId);
    head[0x58] = head[0x5A] = char(plan.versionId);
    head[0x59] = head[0x5B] = 1;
    putHeaderWord(head + 0x6A, plan.codePage);
    return out;
}

// Holds the work folder's lock while a restructure writes there; removes
// the folder unless the moves were committed.
class WorkFolder
{
public:
    // mkdir fails on a name that exists, so of two restructures starting together only one gets
    // the folder, whatever the checks before it saw. The lock then held on a file inside lets
    // finishParadoxRestructure tell a folder in use from one left by a killed process, whose lock
    // the system has released.
    WorkFolder(const QString &tablePath) : m_tablePath(tablePath), m_path(workFolderOf(tablePath))
    {
        if (PrivateFile::isSymbolicLink(m_path))
            refuse(tablePath, PrivateFile::createError(m_path, EEXIST));
        if (QFileInfo::exists(m_path))
            refuse(tablePath, QStringLiteral("une autre restructuration de la table est en cours"));
        if (!QDir().mkdir(m_path))
            throwIoError(tablePath, m_path, QStringLiteral("création"), errno ? errno : EACCES);
        m_created = true;
        const QString lock = filePath(LockName);
        m_lock = PrivateFile::createNew(lock);
        if (m_lock < 0)
            refuse(tablePath, PrivateFile::createError(lock, errno));
        if (::flock(m_lock, LOCK_EX | LOCK_NB) != 0)
            throwIoError(tablePath, lock, QStringLiteral("verrouillage"), errno);
    }
    ~WorkFolder()
    {
        // After a commit the folder stays even when a move failed: it holds files that are not in
        // place yet and the list needed to move them.
        if (m_created && !m_committed)
            QDir(m_path).removeRecursively();
        if (m_lock >= 0)
            ::close(m_lock);
    }
    WorkFolder(const WorkFolder &) = delete;
    WorkFolder &operator=(const WorkFolder &) = delete;

    QString filePath(const QString &name) const { return QDir(m_path).filePath(name); }

    // From here the new files are the table's, whatever happens.
    void commit(const QStringList &names)
    {
        // The list is written under a temporary name and renamed when complete, so a crash leaves
        // either no list or a whole one. The first folder flush puts the new files' entries on the
        // disk before the list can name them, the second makes the commit itself last.
        const QString list = filePath(MovesName);
        const QString pending = list + QStringLiteral(".nouveau");
        writeSynced(m_tablePath, pending, names.join(QLatin1Char('\n')).toUtf8(), 0600);
        syncFolder(m_path);
        if (::rename(QFile::encodeName(pending).constData(), QFile::encodeName(list).constData()) != 0)
            throwIoError(m_tablePath, list, QStringLiteral("création"), errno);
        syncFolder(m_path);
        // Set before the first move: from then on an exception must not make the destructor delete
        // files that have replaced, or are about to replace, the table's own.
        m_committed = true;
        moveIntoPlace(m_path, QFileInfo(m_tablePath).absolutePath(), names);
    }

private:
    QString m_tablePath;
    QString m_path;
    int m_lock = -1;
    bool m_created = false;
    bool m_committed = false;
};

// The rows of table in the order the new file holds them: the table's own
// records, or a converted copy of them when plan converts text.
class NewRows
{
public:
    NewRows(const ParadoxTable &table, const HeaderPlan &plan);
    // i is the position in the new file. Converted rows are already stored in that order, the
    // others are reached through m_order. The pointer is good only while this object and the table
    // live.
    const char *row(int i) const
    {
        return m_converted.isEmpty() ? m_table.recordData(m_order[size_t(i)])
                                     : m_converted.constData() + qsizetype(i) * m_size;
    }

private:
    void convert(const HeaderPlan &plan);

    const ParadoxTable &m_table;
    qsizetype m_size;
    std::vector<int> m_order;
    QByteArray m_converted;
};

NewRows::NewRows(const ParadoxTable &table, const HeaderPlan &plan)
    : m_table(table), m_size(table.header().recordSize)
{
    if (table.header().keyFieldCount > 0) {
        m_order = table.recordsInKeyOrder();
    } else {
        m_order.resize(size_t(table.recordCount()));
        std::iota(m_order.begin(), m_order.end(), 0);
    }
    if (plan.convertsText())
        convert(plan);
}

void NewRows::convert(const HeaderPlan &plan)
{
    const ParadoxHeader &h = m_table.header();
    const size_t size = size_t(m_size);
    const int rows = int(m_order.size());
    QByteArray bytes(qsizetype(size) * rows, Qt::Uninitialized);
    // The rows are copied in the new order first, so that the conversion works in place, field by
    // field, and leaves the loaded table as it is.
    for (int r = 0; r < rows; ++r)
        std::memcpy(bytes.data() + size * size_t(r), m_table.recordData(m_order[size_t(r)]), size);
    for (const ParadoxField &f : h.fields) {
        if (f.type != ParadoxFieldType::Alpha)
            continue;
        for (int r = 0; r < rows; ++r) {
            char *at = bytes.data() + size * size_t(r) + f.offset;
            // A text that fills its field has no terminator, hence the bounded length.
            const int length = int(::strnlen(at, size_t(f.size)));
            const QByteArray converted = plan.convert(QByteArray(at, length));
            if (converted.size() > f.size)
                refuse(plan.tablePath, QStringLiteral("le texte du champ « %1 » dépasse sa taille dans la page de code %2")
                                           .arg(f.name, plan.to->name()));
            // Clears the whole field first, so that no byte of a longer old text remains behind a
            // shorter new one.
            std::memset(at, 0, size_t(f.size));
            std::memcpy(at, converted.constData(), size_t(converted.size()));
        }
    }
    m_converted = bytes;
    if (h.keyFieldCount == 0)
        return;
    // Converted keys may order otherwise.
    const ParadoxField &last = h.fields.at(h.keyFieldCount - 1);
    // The key is made of the first fields of the record and is compared as one run of bytes. With
    // key fields of 4 and 20 bytes at offsets 0 and 4, the first 24 bytes count.
    const size_t keyLength = size_t(last.offset + last.size);
    std::vector<int> byKey(static_cast<size_t>(rows));
    std::iota(byKey.begin(), byKey.end(), 0);
    const char *base = bytes.constData();
    std::stable_sort(byKey.begin(), byKey.end(), [&](int a, int b) {
        return std::memcmp(base + size * size_t(a), base + size * size_t(b), keyLength) < 0;
    });
    // bytes and m_converted share one buffer until data() is called here, which gives m_converted
    // its own copy. base keeps pointing at the unsorted rows, so no row is overwritten before it
    // has been read.
    for (size_t i = 0; i < byKey.size(); ++i)
        std::memcpy(m_converted.data() + i * size, base + size * size_t(byKey[i]), size);
}

// The refusals of a table that cannot be written (damaged, in use by
// another program, read-only, protected by a password none of passwords
// gives), then a lock on its file that keeps out this program's writers
// (see ParadoxRecordWriter) until the lock goes.
class TableWriteLock
{
public:
    TableWriteLock(const ParadoxTable &table, const QStringList &passwords)
    {
        const QString path = table.fileName();
        const ParadoxHeader &h = table.header();
        if (!table.damage().isEmpty())
            refuse(path, QStringLiteral("la table est endommagée (%1)").arg(table.damage()));
        // A key of 0 means an unprotected table. Otherwise one password must give the very key in
        // the header; empty passwords are passed over.
        if (h.encryption != 0
            && std::none_of(passwords.begin(), passwords.end(), [&h](const QString &password) {
                   return !password.isEmpty() && paradoxPasswordKey(password) == h.encryption;
               }))
            refuse(path, QStringLiteral("la table est protégée par un mot de passe que la session ne connaît pas"));
        refuseLinkedTableFiles(path);
        ParadoxLockCheck(path).ensureNotInUse();
        // Opening for writing would not show this for a privileged process, which the permission
        // bits do not stop. When the call itself fails, the open below reports the problem.
        struct stat mode = {};
        if (::stat(QFile::encodeName(path).constData(), &mode) == 0 && (mode.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            refuse(path, QStringLiteral("la table est en lecture seule"));
        m_fd = openTableFileInPlace(path);
        if (m_fd < 0)
            throwIoError(path, path, QStringLiteral("ouverture"), errno);
        // Start and length are left at zero, which covers the whole file however long it grows.
        // The request does not wait: a lock held elsewhere refuses the restructure at once.
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(m_fd, F_OFD_SETLK, &lock) != 0)
            refuse(path, QStringLiteral("un autre programme est en train de l'écrire"));
    }
    ~TableWriteLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    TableWriteLock(const TableWriteLock &) = delete;
    TableWriteLock &operator=(const TableWriteLock &) = delete;

private:
    int m_fd = -1;
};

HeaderPlan planFor(const ParadoxTable &table, const QByteArray &headerBytes, const ParadoxRestructureOptions &options)
{
    const ParadoxHeader &h = table.header();
    const QString path = table.fileName();
    HeaderPlan plan;
    plan.tablePath = path;
    if (h.isIndexFile())
        refuse(path, QStringLiteral("ce fichier est un index, pas une table"));
    if (h.versionId < 5)
        refuse(path, QStringLiteral("les tables de niveau 3 ne sont pas prises en charge"));

    // Zero in an option keeps what the table has. An unchanged level also keeps the exact version
    // number: a table of version 10 stays at 10, while one raised from level 4 to 5 gets 11.
    const int level = options.level == 0 ? paradoxTableLevel(h.versionId) : options.level;
    if (level != 4 && level != 5 && level != 7)
        refuse(path, QStringLiteral("le niveau %1 n'existe pas (4, 5 ou 7)").arg(options.level));
    plan.versionId = level == paradoxTableLevel(h.versionId) ? h.versionId : versionOfLevel(level);
    for (const ParadoxField &f : h.fields)
        if (levelOfField(f.type) > level)
            refuse(path, QStringLiteral("le champ « %1 » demande le niveau %2 au moins").arg(f.name).arg(levelOfField(f.type)));

    const int blockSize = options.blockSize == 0 ? h.blockSize : options.blockSize;
    const int kb = blockSize / 1024;
    // The remainder is tested as well because the division rounds down: 1,536 bytes would
    // otherwise pass as 1 KB.
    if (blockSize % 1024 != 0 || (kb != 1 && kb != 2 && kb != 4 && kb != 8 && kb != 16 && kb != 32))
        refuse(path, QStringLiteral("la taille de bloc %1 n'existe pas (1024, 2048, 4096, 8192, 16384 ou 32768 octets)")
                         .arg(blockSize));
    if (kb > 4 && level < 5)
        refuse(path, QStringLiteral("une taille de bloc de %1 octets demande le niveau 5 au moins").arg(blockSize));
    // Each block starts with 6 bytes of its own, so a 4,096-byte block has 4,090 for records. This
    // check also guarantees at least one record a block, on which the division in
    // restructureParadoxTable relies.
    if (h.recordSize > blockSize - 6)
        refuse(path, QStringLiteral("des enregistrements de %1 octets ne tiennent pas dans des blocs de %2 octets")
                         .arg(h.recordSize).arg(blockSize));
    plan.blockKb = kb;

    plan.from = &table.codePage();
    plan.sortOrder = static_cast<unsigned char>(headerBytes.at(0x29));
    plan.codePage = h.codePage;
    plan.sortOrderId = h.sortOrderId;
    plan.to = plan.from;
    if (!options.languageDriver.isEmpty()
        && options.languageDriver.compare(QString::fromLatin1(h.sortOrderId), Qt::CaseInsensitive) != 0) {
        const ParadoxLanguageDriver *driver = ParadoxLanguageDriver::find(options.languageDriver);
        if (!driver)
            refuse(path, QStringLiteral("le pilote de langue « %1 » n'est pas connu du moteur").arg(options.languageDriver));
        if (driver->sortOrder < 0)
            refuse(path, QStringLiteral("le moteur ne sait pas trier selon le pilote de langue « %1 »").arg(options.languageDriver));
        plan.sortOrder = driver->sortOrder;
        plan.codePage = driver->codePage;
        plan.sortOrderId = driver->name;
        plan.to = &TableCodePage::forTable(driver->codePage, driver->name);
        if (plan.convertsText()) {
            if (!isSingleByte(*plan.from) || !isSingleByte(*plan.to))
                refuse(path, QStringLiteral("le passage de la page de code %1 à %2 n'est pas pris en charge")
                                 .arg(plan.from->name(), plan.to->name()));
            // Memo text continues in the .MB file, which a restructure does not rewrite, so a
            // change of code page would leave it in the old one.
            for (const ParadoxField &f : h.fields)
                if (f.type == ParadoxFieldType::Memo || f.type == ParadoxFieldType::FormattedMemo)
                    refuse(path, QStringLiteral("le mémo « %1 » ne peut pas être converti dans la page de code %2")
                                     .arg(f.name, plan.to->name()));
        }
    }
    return plan;
}

} // namespace

// Maps ranges of version numbers to levels: 5 to 9 give 4, 10 and 11 give 5, anything higher gives
// 7. There is no level 6.
int paradoxTableLevel(int versionId)
{
    if (versionId <= 4)
        return 3;
    if (versionId <= 9)
        return 4;
    if (versionId <= 11)
        return 5;
    return 7;
}

void restructureParadoxTable(const QString &tablePath, const ParadoxRestructureOptions &options, const QStringList &passwords)
{
    const ParadoxTable table(tablePath, passwords);
    const QString path = table.fileName();
    const QFileInfo info(path);
    const QString folder = info.absolutePath();
    const ParadoxHeader &h = table.header();
    const TableWriteLock lock(table, passwords);

    const QByteArray headerBytes = readFile(path, path, h.headerSize);
    const HeaderPlan plan = planFor(table, headerBytes, options);
    const QList<ParadoxIndexInfo> indexes = table.secondaryIndexes();
    const QString pxPath = h.keyFieldCount > 0 ? existingFile(folder, info.completeBaseName() + QStringLiteral(".PX")) : QString();

    // Data blocks, each filled.
    const int rows = table.recordCount();
    const int blockSize = plan.blockKb * 1024;
    // Records of 100 bytes in blocks of 4,096 give 4,090 / 100 = 40 a block, and 1,000 rows need
    // (1,000 + 39) / 40 = 25 blocks. An empty table gets none.
    const int perBlock = (blockSize - 6) / h.recordSize;
    const int blocks = (rows + perBlock - 1) / perBlock;
    if (blocks > MaxBlocks)
        refuse(path, QStringLiteral("%1 blocs de %2 octets dépasseraient les %3 qu'une table peut avoir")
                         .arg(blocks).arg(blockSize).arg(MaxBlocks));
    const NewRows data(table, plan);
    QByteArray file = relayoutHeader(headerBytes, h, plan, path);
    const qsizetype headerSize = file.size();
    putHeaderLong(file.data() + 0x06, rows);
    putHeaderWord(file.data() + 0x0A, blocks);
    putHeaderWord(file.data() + 0x0C, blocks);
    putHeaderWord(file.data() + 0x0E, blocks > 0 ? 1 : 0);
    putHeaderWord(file.data() + 0x10, blocks);
    // Resizing may move the buffer, so blockBase is taken only afterwards.
    file.resize(headerSize + qsizetype(blocks) * blockSize);
    adviseHugePages(file.data(), size_t(file.size()));
    const ParadoxField *lastKey = h.keyFieldCount > 0 ? &h.fields.at(h.keyFieldCount - 1) : nullptr;
    std::vector<ParadoxIndexLeaf> leaves;
    char *const blockBase = file.data() + headerSize;
    for (int b = 0; b < blocks; ++b) {
        char *block = blockBase + qsizetype(b) * blockSize;
        const int count = std::min(perBlock, rows - b * perBlock);
        // Blocks are numbered from 1 and 0 means none. Of three blocks, the first holds next 2 and
        // previous 0, the last next 0 and previous 2.
        putHeaderWord(block, b + 1 < blocks ? b + 2 : 0);
        putHeaderWord(block + 2, b);
        // The offset of the last record, not the number of bytes used: 40 records of 100 bytes
        // give 3,900. The count is at least 1, as no empty block is made.
        putHeaderWord(block + 4, (count - 1) * h.recordSize);
        char *at = block + 6;
        for (int i = 0; i < count; ++i, at += h.recordSize)
            std::memcpy(at, data.row(b * perBlock + i), size_t(h.recordSize));
        std::memset(at, 0, size_t(block + blockSize - at));
        // The leaf holds the key of the block's first record, the block's number and its row
        // count, for the .PX. It has to be taken before the encryption below, which works on the
        // block in place.
        if (lastKey)
            leaves.push_back({QByteArray(block + 6, lastKey->offset + lastKey->size), b + 1, count});
        if (h.encryption != 0)
            ParadoxCipher::encryptTableBlock(reinterpret_cast<unsigned char *>(block), blockSize, h.encryption, b + 1);
    }

    // Made only now, so that the refusals of the plan and of the text conversion come before
    // anything is created on the disk.
    WorkFolder work(path);
    QStringList moves{info.fileName()};
    // The new files keep the table's mode.
    const mode_t mode = PrivateFile::modeOf(path);
    writeSynced(path, work.filePath(info.fileName()), file, mode);

    if (!pxPath.isEmpty()) {
        const QByteArray px = readFile(path, pxPath);
        const ParadoxHeader pxHeader = readParadoxHeader(px, pxPath);
        QByteArray pxHead = px.left(pxHeader.headerSize);
        pxHead[0x29] = char(plan.sortOrder);
        pxHead[0x39] = char(plan.versionId);
        // Encrypted with the key its header states, as the table's blocks are.
        const QByteArray newPx = buildParadoxBlockIndex(pxHead, pxHeader, leaves);
        const QString name = QFileInfo(pxPath).fileName();
        writeSynced(path, work.filePath(name), newPx, mode);
        moves << name;
    }

    // Each secondary index: its header as plan says, then its entries and
    // block index rebuilt from the new rows.
    for (const ParadoxIndexInfo &index : indexes) {
        const QString xPath = QDir(folder).filePath(index.fileName);
        const QByteArray x = readFile(path, xPath, IndexHeaderLimit);
        const ParadoxHeader xHeader = readParadoxHeader(x, xPath);
        if (xHeader.versionId < 5)
            refuse(path, QStringLiteral("l'index « %1 » est au format de niveau 3").arg(native(xPath)));
        if (xHeader.recordSize > blockSize - 6)
            refuse(path, QStringLiteral("les entrées de l'index « %1 » ne tiennent pas dans des blocs de %2 octets")
                             .arg(native(xPath)).arg(blockSize));
        QByteArray xHead = relayoutHeader(x.left(xHeader.headerSize), xHeader, plan, xPath);
        std::memset(xHead.data() + 0x06, 0, 0x10); // counts and blocks: none yet
        std::memset(xHead.data() + 0x16, 0, 0x0B); // run-time pointers, root and levels
        writeSynced(path, work.filePath(index.fileName), xHead, mode);
    }
    if (!indexes.isEmpty()) {
        // Opened from the work folder, so the indexes are rebuilt there against the new rows and
        // block numbers, while the live ones stay as they were. Their headers, written above, have
        // to exist first.
        const ParadoxTable written(work.filePath(info.fileName()), table);
        for (const ParadoxIndexInfo &index : indexes) {
            ParadoxSecondaryIndex rebuilt(written, index);
            rebuilt.rebuild();
            // The .Y keeps the name it had, in its case.
            const QString yName = QFileInfo(rebuilt.blockIndexFileName()).fileName();
            // On a file system that tells case apart, a new .Y spelt otherwise would land beside
            // the old one instead of replacing it, leaving a stale index in the folder.
            const QString oldY = existingFile(folder, yName);
            const QString keptName = oldY.isEmpty() ? yName : QFileInfo(oldY).fileName();
            if (keptName != yName && !QFile::rename(work.filePath(yName), work.filePath(keptName)))
                throwIoError(path, work.filePath(keptName), QStringLiteral("création"), EIO);
            moves << index.fileName << keptName;
        }
    }
    work.commit(moves);
}

void finishParadoxRestructure(const QString &tablePath)
{
    const QString work = workFolderOf(tablePath);
    struct stat status = {};
    // lstat looks at the name itself and does not follow a link. When nothing is there, no
    // restructure was interrupted.
    if (::lstat(QFile::encodeName(work).constData(), &status) != 0)
        return;
    // Only a folder a restructure made: through a link planted in its place
    // the list of moves would be someone else's, and the removal would
    // empty the folder it leads to.
    if (!S_ISDIR(status.st_mode)) {
        DiagnosticLog::write(QStringLiteral("« %1 » n'est pas un dossier de restructuration : il est laissé en place.")
                                 .arg(native(work)));
        return;
    }
    try {
        const QStringList moves = movesOf(work, tablePath);
        if (!moves.isEmpty()) {
            moveIntoPlace(work, QFileInfo(tablePath).absolutePath(), moves);
            DiagnosticLog::write(QStringLiteral("La restructuration interrompue de la table « %1 » a été achevée.")
                                     .arg(native(tablePath)));
            return;
        }
        // Still locked: a restructure is writing there.
        const int lock = ::open(QFile::encodeName(QDir(work).filePath(LockName)).constData(), O_RDWR | O_CLOEXEC);
        const FileDescriptor owner(lock);
        // The lock is free once the process that held it has ended. Without a list nothing had
        // been moved, so the folder can be dropped and the table stays as it was.
        if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) != 0)
            return;
        QDir(work).removeRecursively();
    } catch (const EDatabaseError &e) {
        // A failure is noted and not passed on to the caller. A committed list is still in the
        // folder then, and the next call tries the remaining moves again.
        DiagnosticLog::write(e.Message());
    }
}
