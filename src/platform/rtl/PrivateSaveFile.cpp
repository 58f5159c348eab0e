#include "PrivateSaveFile.h"

#include "PrivateFile.h"

#include <QRandomGenerator>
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

PrivateSaveFile::PrivateSaveFile(const QString &fileName) : m_fileName(fileName)
{
}

PrivateSaveFile::~PrivateSaveFile()
{
    cancelWriting();
}

bool PrivateSaveFile::open()
{
    cancelWriting();
    // A name taken by someone else (or a link) is passed over for another.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = m_fileName + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                                         QLatin1Char('0'));
        const int fd = PrivateFile::createNew(name);
        if (fd < 0 && errno == EEXIST)
            continue;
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
    m_error = saveFileError(EEXIST);
    return false;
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
