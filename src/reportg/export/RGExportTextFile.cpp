/*
 * Encodes export text to CP1252 and gathers it in m_pending, which goes to the file in blocks of
 * at least 64 KB and once more on close. The constructor picks one of two targets, a
 * PrivateSaveFile or a QFile opened for appending, and device() hides which. The destructor writes
 * nothing pending, so close() must be called and its result checked.
 */
#include "RGExportTextFile.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateFile.h"
#include "platform/rtl/PrivateSaveFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <unistd.h>

RGExportTextFile::RGExportTextFile(const QString &fileName, bool append) : m_fileName(fileName)
{
    // Appending to a file that does not exist yet falls through to the new-file path, and
    // isAppending() then answers false.
    m_appending = append && QFileInfo::exists(fileName);
    if (m_appending) {
        const int fd = PrivateFile::openForAppend(fileName);
        if (fd < 0)
            throw EFCreateError(PrivateFile::createError(fileName, errno));
        // Once open succeeds the QFile owns fd and closes it; when it fails, fd must be closed
        // here.
        if (!m_appendFile.open(fd, QIODevice::WriteOnly | QIODevice::Append, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            throw EFCreateError(m_appendFile.errorString());
        }
        return;
    }
    m_newFile = std::make_unique<PrivateSaveFile>(fileName, PrivateSaveFile::LinkAtName::Refuse);
    if (!m_newFile->open())
        throw EFCreateError(m_newFile->errorString());
}

RGExportTextFile::~RGExportTextFile() = default;

QIODevice &RGExportTextFile::device()
{
    return m_newFile ? m_newFile->device() : static_cast<QIODevice &>(m_appendFile);
}

namespace {

constexpr qsizetype PendingBlock = 64 * 1024;

} // namespace

void RGExportTextFile::write(const QString &text)
{
    // Most export text is ASCII, the same bytes in CP1252.
    for (const QChar c : text) {
        // The scan appends nothing, so meeting a non-ASCII character late, as in "abcé", can still
        // encode the whole text without doubling "abc".
        if (c.unicode() >= 0x80) {
            m_pending.append(CodePage::cp1252().encode(text));
            if (m_pending.size() >= PendingBlock)
                writePending();
            return;
        }
    }
    for (const QChar c : text)
        m_pending.append(char(c.unicode()));
    if (m_pending.size() >= PendingBlock)
        writePending();
}

void RGExportTextFile::write(QChar character)
{
    // Does not test the block size; the next string write or close() hands these bytes over.
    if (character.unicode() < 0x80)
        m_pending.append(char(character.unicode()));
    else
        m_pending.append(CodePage::cp1252().encode(QString(character)));
}

void RGExportTextFile::writePending()
{
    device().write(m_pending);
    m_pending.truncate(0);
}

bool RGExportTextFile::close()
{
    // Must come before the commit or flush below, or the last partial block would be lost.
    if (!m_pending.isEmpty() && (m_newFile || m_appendFile.isOpen()))
        writePending();
    if (m_newFile) {
        const bool committed = m_newFile->commit();
        if (!committed)
            m_error = m_newFile->errorString();
        m_newFile.reset();
        return committed;
    }
    // Nothing is open, as on a second call, so there is nothing left to do.
    if (!m_appendFile.isOpen())
        return true;
    // A device that cannot be synchronised (EINVAL) took the bytes as written.
    const bool written = m_appendFile.error() == QFileDevice::NoError && m_appendFile.flush()
                         && (::fsync(m_appendFile.handle()) == 0 || errno == EINVAL);
    // The message is taken before the file is closed. The device's own error comes first; errno
    // serves when fsync failed.
    if (!written)
        m_error = m_appendFile.error() != QFileDevice::NoError ? m_appendFile.errorString()
                                                                 : QString::fromLocal8Bit(std::strerror(errno));
    m_appendFile.close();
    return written;
}
