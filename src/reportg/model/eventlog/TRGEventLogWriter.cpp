/*
 * Writes lines through a QFile opened on a descriptor that PrivateFile creates. Lines may wait in
 * QFile's buffer, so a write error can surface only in Flush or Close.
 */
#include "TRGEventLogWriter.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <unistd.h>

TRGEventLogWriter::TRGEventLogWriter(const QString &FileName) : m_fileName(FileName)
{
    const int fd = PrivateFile::createNew(FileName);
    if (fd < 0)
        throw EInOutError(QStringLiteral("Impossible de créer le fichier %1 : %2")
                              .arg(FileName, QString::fromLocal8Bit(std::strerror(errno))));
    m_file = std::make_unique<QFile>();
    // Once open succeeds, QFile closes the descriptor; when it fails, that is still up to this
    // constructor.
    if (!m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw EInOutError(QStringLiteral("Impossible de créer le fichier %1").arg(FileName));
    }
}

TRGEventLogWriter::~TRGEventLogWriter() = default;

void TRGEventLogWriter::WriteLine(const QString &Line)
{
    QByteArray bytes = CodePage::cp1252().encode(Line);
    bytes.append("\r\n");
    // A short write counts as a failure: "abc" must report 5 bytes, CR LF included.
    if (!m_file->isOpen() || m_file->write(bytes) != bytes.size())
        throw EInOutError(QStringLiteral("Erreur d'écriture dans le fichier %1").arg(m_fileName));
}

void TRGEventLogWriter::Flush()
{
    if (m_file->isOpen() && !m_file->flush())
        throw EInOutError(QStringLiteral("Erreur d'écriture dans le fichier %1").arg(m_fileName));
}

void TRGEventLogWriter::Close()
{
    if (!m_file->isOpen())
        return;
    // The result is kept so that the file is closed before the error is raised; a second Close
    // then does nothing.
    const bool flushed = m_file->flush();
    m_file->close();
    if (!flushed)
        throw EInOutError(QStringLiteral("Erreur d'écriture dans le fichier %1").arg(m_fileName));
}
