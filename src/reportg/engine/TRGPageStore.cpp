/*
 * Keeps page drawings in one scratch file reached through a single descriptor. Write appends a
 * serialized drawing and returns a Place, the index the caller must keep and hand to Read to get
 * the drawing back. Both work through m_buffer and m_fd, so their calls must not overlap. Apart
 * from the file, NoteRestored and Forget maintain a queue of pages holding a drawing read back, so
 * that the oldest can be told to release theirs.
 */
#include "TRGPageStore.h"

#include "TRGPageInfo.h"
#include "platform/print/PageRecordBytes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateFile.h"
#include "platform/rtl/PrivateTempFolder.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

TRGPageStore::TRGPageStore() = default;

TRGPageStore::~TRGPageStore()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

void TRGPageStore::open()
{
    QString folder;
    try {
        folder = PrivateTempFolder::forCurrentUser().path();
    } catch (const EInOutError &e) {
        throw EInOutError(QStringLiteral("Impossible de garder les pages de l'impression : %1").arg(e.Message()));
    }
    const int fd = PrivateFile::createScratchBeside(folder + QStringLiteral("/pages"), &m_fileName);
    if (fd < 0)
        throw EInOutError(QStringLiteral("Impossible de garder les pages de l'impression : %1.")
                              .arg(PrivateFile::createError(m_fileName, errno)));
    // Only this descriptor reaches the file from here on.
    ::unlink(QFile::encodeName(m_fileName).constData());
    // Set last, so a failed open leaves m_fd at -1 and the next Write tries again.
    m_fd = fd;
}

void TRGPageStore::failWrite(int error) const
{
    throw EInOutError(QStringLiteral("Impossible d'écrire les pages de l'impression dans « %1 » : %2. "
                                     "Libérez de la place sur le disque, puis relancez l'impression.")
                          .arg(QDir::toNativeSeparators(m_fileName), systemError(error)));
}

TRGPageStore::Place TRGPageStore::Write(const PageRecord &record)
{
    if (m_fd < 0)
        open();
    // resize keeps the buffer's room from page to page; clear would free it.
    m_buffer.resize(0);
    PageRecordBytes::write(record, m_buffer);
    const char *bytes = m_buffer.constData();
    qint64 left = m_buffer.size();
    qint64 offset = m_end;
    // pwrite may take fewer bytes than asked, so the loop goes on from where it stopped.
    while (left > 0) {
        const ssize_t n = ::pwrite(m_fd, bytes, size_t(left), offset);
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 sets no errno; it is reported as a full disk.
        if (n <= 0)
            failWrite(n < 0 ? errno : ENOSPC);
        bytes += n;
        left -= n;
        offset += n;
    }
    Place place;
    place.Offset = m_end;
    place.Size = m_buffer.size();
    place.Header = record.header();
    place.Images = record.images();
    place.Records = record.records();
    // m_end moves only once the whole drawing is written, so the next Write overwrites what a
    // failed one left. With m_end at 5000 and 1200 bytes, Offset is 5000 and m_end becomes 6200.
    m_end = offset;
    return place;
}

std::unique_ptr<PageRecord> TRGPageStore::Read(const Place &place)
{
    m_buffer.resize(place.Size);
    char *bytes = m_buffer.data();
    qint64 left = place.Size;
    qint64 offset = place.Offset;
    while (left > 0) {
        const ssize_t n = ::pread(m_fd, bytes, size_t(left), offset);
        if (n < 0 && errno == EINTR)
            continue;
        // A return of 0 means the file ends before the place does, reported as EIO.
        if (n <= 0)
            throw EInOutError(QStringLiteral("Impossible de relire les pages de l'impression dans « %1 » : %2.")
                                  .arg(QDir::toNativeSeparators(m_fileName), systemError(n < 0 ? errno : EIO)));
        bytes += n;
        left -= n;
        offset += n;
    }
    std::unique_ptr<PageRecord> record =
        PageRecordBytes::read(m_buffer.constData(), m_buffer.size(), place.Header, place.Images, place.Records);
    if (!record)
        throw EInOutError(QStringLiteral("Impossible de relire les pages de l'impression dans « %1 » : "
                                         "le fichier est endommagé.")
                              .arg(QDir::toNativeSeparators(m_fileName)));
    return record;
}

void TRGPageStore::NoteRestored(TRGPageInfo *page)
{
    // Removing the page first keeps it in the queue once and moves it to the young end.
    Forget(page);
    m_restored.push_back(page);
    while (m_restored.size() > RestoredPagesKept) {
        // The page leaves the queue before it is told, so a Forget made during the release finds
        // nothing to erase.
        TRGPageInfo *oldest = m_restored.front();
        m_restored.pop_front();
        oldest->ReleaseRestoredMetafile();
    }
}

void TRGPageStore::Forget(TRGPageInfo *page)
{
    const auto found = std::find(m_restored.begin(), m_restored.end(), page);
    if (found != m_restored.end())
        m_restored.erase(found);
}
