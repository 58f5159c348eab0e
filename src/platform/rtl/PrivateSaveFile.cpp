#include "PrivateSaveFile.h"

#include "PrivateFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace {

QString saveFileError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

PrivateSaveFile::PrivateSaveFile(const QString &fileName, LinkAtName link) : m_fileName(fileName), m_link(link)
{
}

PrivateSaveFile::~PrivateSaveFile()
{
    cancelWriting();
}

bool PrivateSaveFile::open()
{
    cancelWriting();
    if (m_link == LinkAtName::Refuse && PrivateFile::isSymbolicLink(m_fileName)) {
        m_error = PrivateFile::createError(m_fileName, EEXIST);
        return false;
    }
    QString name;
    const int fd = PrivateFile::createBeside(m_fileName, &name);
    if (fd < 0) {
        m_error = saveFileError(errno);
        return false;
    }
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        ::unlink(QFile::encodeName(name).constData());
        m_error = m_file.errorString();
        return false;
    }
    m_newName = name;
    return true;
}

bool PrivateSaveFile::commit()
{
    if (m_newName.isEmpty())
        return false;
    const bool written = m_file.error() == QFileDevice::NoError && m_file.flush() && ::fsync(m_file.handle()) == 0;
    if (!written) {
        m_error = m_file.error() != QFileDevice::NoError ? m_file.errorString() : saveFileError(errno);
        cancelWriting();
        return false;
    }
    m_file.close();
    // A link planted since open is refused as one found then.
    if (m_link == LinkAtName::Refuse && PrivateFile::isSymbolicLink(m_fileName)) {
        m_error = PrivateFile::createError(m_fileName, EEXIST);
        cancelWriting();
        return false;
    }
    if (std::rename(QFile::encodeName(m_newName).constData(), QFile::encodeName(m_fileName).constData()) != 0) {
        m_error = saveFileError(errno);
        cancelWriting();
        return false;
    }
    m_newName.clear();
    return true;
}

void PrivateSaveFile::cancelWriting()
{
    m_file.close();
    if (m_newName.isEmpty())
        return;
    ::unlink(QFile::encodeName(m_newName).constData());
    m_newName.clear();
}
