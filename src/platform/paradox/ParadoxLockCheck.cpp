/*
 * Decides, before a write, whether another program is using a Paradox table, and throws
 * EDatabaseError when one is or when that cannot be told. The constructor lists the lock files
 * present, and ensureNotInUse keeps that list while the folder's timestamp vouches for it. Only
 * the list of paths is cached: the table's own flock and each listed file are probed afresh at
 * every check, first the table, then its lock file, then the folder's. The first refusal ends the
 * check.
 */
#include "ParadoxLockCheck.h"

#include "ParadoxLockFile.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>

namespace {

// A folder listed less than this after its last change is listed again at
// every check: a file created in the same clock tick as the listing leaves
// the folder's modification time as it was.
constexpr qint64 SettleNs = 100'000'000;

QString fileNameOf(const QString &path)
{
    return QFileInfo(path).fileName();
}

// One number, so that two times compare and subtract directly; 64 bits hold nanoseconds for about
// 292 years either side of 1970.
qint64 nanoseconds(const timespec &t)
{
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

// Modification time of a folder; zero when it cannot be read, which makes
// every check list the folder again.
timespec folderModified(const QByteArray &folder)
{
    struct stat info = {};
    if (::stat(folder.constData(), &info) != 0)
        return {};
    // The later of the two, because a program can set the modification time back but not the
    // change time.
    return nanoseconds(info.st_ctim) > nanoseconds(info.st_mtim) ? info.st_ctim : info.st_mtim;
}

// NFS and SMB shares, where the client makes flock(2) of record locks.
bool onNetworkShare(const QByteArray &folder)
{
    struct statfs info = {};
    // A folder whose file system cannot be told counts as local, so its table is still probed.
    if (::statfs(folder.constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
        return true;
    default:
        return false;
    }
}

} // namespace

// The initialisers build on one another: m_encodedFolder needs m_folder, and m_probesTable needs
// m_encodedFolder. Members are initialised in the order the class declares them, so that order
// must be kept there.
ParadoxLockCheck::ParadoxLockCheck(const QString &tablePath)
    : m_tablePath(tablePath)
    , m_folder(QFileInfo(tablePath).absolutePath())
    , m_encodedFolder(QFile::encodeName(m_folder))
    , m_baseName(QFileInfo(tablePath).completeBaseName())
    , m_probesTable(!onNetworkShare(m_encodedFolder))
{
    listLockFiles();
}

// Defined here, where FileDescriptor is a complete type: the header only declares it, and
// unique_ptr needs its destructor.
ParadoxLockCheck::~ParadoxLockCheck() = default;

bool ParadoxLockCheck::tableHeldWithFlock()
{
    if (!m_probesTable)
        return false;
    if (!m_tableProbe) {
        // Without blocking: a named pipe in its place must not stop the check.
        const int fd = ::open(QFile::encodeName(m_tablePath).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return false; // the writer's own opening says why
        // Closing any descriptor of a file drops the traditional record locks the process holds on
        // it, so opening and closing the table at each check could release such a lock.
        m_tableProbe = std::make_unique<FileDescriptor>(fd);
    }
    return ParadoxLockFile::heldWithFlock(m_tableProbe->get());
}

// For "Clients.db" the filter is "Clients.LCK", which also finds "clients.lck".
QString ParadoxLockCheck::tableLockFile(const QString &tablePath)
{
    const QFileInfo info(tablePath);
    // Name filters match without regard to case unless told otherwise.
    const QStringList entries = info.absoluteDir().entryList({info.completeBaseName() + QStringLiteral(".LCK")},
                                                             QDir::Files | QDir::Hidden | QDir::System);
    return entries.isEmpty() ? QString() : info.absoluteDir().filePath(entries.first());
}

// An absent file and one that cannot be opened both give false; ensureNotInUse looks at the
// probe's state to tell them apart.
bool ParadoxLockCheck::isLockedByOther(const QString &path)
{
    return ParadoxLockFile::probe(path).isHeld();
}

void ParadoxLockCheck::listLockFiles()
{
    const QDir dir(m_folder);
    m_tableLock = tableLockFile(m_tablePath);
    m_folderLocks.clear();
    // Unsorted: sorting by name would load the locale's collation rules.
    for (const QString &name : dir.entryList({QStringLiteral("PDOXUSRS.LCK"), QStringLiteral("PARADOX.LCK")},
                                             QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        m_folderLocks.push_back(dir.filePath(name));
    // A fixed order makes the file named in a refusal the same each time: "PARADOX.LCK" comes
    // before "PDOXUSRS.LCK".
    std::sort(m_folderLocks.begin(), m_folderLocks.end());
    // Taken after the listing, with the clock read last, so that a change made during the listing
    // appears recent and causes another one.
    m_folderModified = folderModified(m_encodedFolder);
    ::clock_gettime(CLOCK_REALTIME, &m_listedAt);
}

QString ParadoxLockCheck::refusalConsequence(bool tableWritten)
{
    return tableWritten ? QStringLiteral("l'écriture dans cette table s'arrête là (ce qui y a été écrit avant reste "
                                         "écrit). Fermez l'autre programme et recommencez.")
                        : QStringLiteral("rien n'a été écrit dans cette table. Fermez l'autre programme et "
                                         "recommencez.");
}

void ParadoxLockCheck::ensureNotInUse(bool tableWritten)
{
    const timespec modified = folderModified(m_encodedFolder);
    // A folder changed at 10.00 s and listed at 10.05 s is listed again, 50 ms being under
    // SettleNs; once listed at 10.20 s, the list stands until the folder's time changes.
    if (nanoseconds(modified) == 0 || nanoseconds(modified) != nanoseconds(m_folderModified)
        || nanoseconds(m_listedAt) - nanoseconds(modified) < SettleNs)
        listLockFiles();

    const auto table = [this] { return QDir::toNativeSeparators(m_tablePath); };
    // Holds either ending, according to tableWritten.
    const QString nothingWritten = refusalConsequence(tableWritten);
    if (tableHeldWithFlock())
        throw EDatabaseError(QStringLiteral("La table « %1 » est verrouillée par un autre programme : ").arg(table())
                             + nothingWritten);
    if (!m_tableLock.isEmpty()) {
        const ParadoxLockFile lock = ParadoxLockFile::probe(m_tableLock);
        // Tested before Unreadable: a file found held stays held when reading its names then
        // fails, and being held is enough to refuse.
        if (lock.isHeld())
            throw EDatabaseError(
                QStringLiteral("La table « %1 » est utilisée par un autre programme (fichier de verrouillage « %2 ») : ")
                    .arg(table(), fileNameOf(m_tableLock))
                + nothingWritten);
        if (lock.state() == ParadoxLockFile::State::Unreadable)
            throw EDatabaseError(QStringLiteral("Le fichier de verrouillage « %1 » de la table « %2 » ne peut pas être "
                                                "lu (%3) : ")
                                     .arg(fileNameOf(m_tableLock), table(), lock.error())
                                 + nothingWritten);
    }
    for (const QString &path : m_folderLocks) {
        const ParadoxLockFile lock = ParadoxLockFile::probe(path);
        // Tested before isHeld, unlike above: with its names unread, a held file could not be said
        // to name the table or not.
        if (lock.state() == ParadoxLockFile::State::Unreadable)
            throw EDatabaseError(QStringLiteral("Le fichier de verrouillage « %1 » du dossier de la table « %2 » ne "
                                                "peut pas être lu (%3) : ")
                                     .arg(fileNameOf(path), table(), lock.error())
                                 + nothingWritten);
        // Also passes over a file deleted since the listing, which the probe reports as absent and
        // not held.
        if (!lock.isHeld())
            continue;
        // A stored "C:\DATA\CLIENTS.DB" matches the base name "Clients". The match only chooses
        // the message, since the throw below refuses the table anyway.
        if (lock.namesTable(m_baseName))
            throw EDatabaseError(QStringLiteral("La table « %1 » est ouverte par un autre utilisateur (fichier de "
                                                "verrouillage « %2 ») : ")
                                     .arg(table(), fileNameOf(path))
                                 + nothingWritten);
        throw EDatabaseError(QStringLiteral("Le dossier de la table « %1 » est utilisé par un autre programme (fichier "
                                            "de verrouillage « %2 ») : ")
                                 .arg(table(), fileNameOf(path))
                             + nothingWritten);
    }
}
