/*
 * Writes a PDF under a temporary name and moves it over the target at the end. The order is open,
 * paint on writer(), then commit; discard or destruction before that deletes the temporary file.
 */
#include "PdfDocumentFile.h"

#include <QFileInfo>
#include <QPdfWriter>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// std::rename replaces an existing file on POSIX systems, where QFile::rename would refuse.
bool renamePdfInto(const QString &from, const QString &to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

} // namespace

PdfDocumentFile::PdfDocumentFile(const QString &target) : m_target(target)
{
}

PdfDocumentFile::~PdfDocumentFile()
{
    discard();
}

bool PdfDocumentFile::open()
{
    const QFileInfo info(m_target);
    if (m_target.isEmpty() || info.isDir() || m_target.endsWith(QLatin1Char('/'))) {
        m_error = QStringLiteral("%1 est un dossier").arg(m_target);
        return false;
    }
    // Placed in the target's own folder, since a rename cannot cross file systems.
    m_partial = std::make_unique<QTemporaryFile>(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                                                 QStringLiteral(".XXXXXX"));
    if (!m_partial->open()) {
        m_error = m_partial->errorString();
        m_partial.reset();
        return false;
    }
    m_writer = std::make_unique<QPdfWriter>(m_partial.get());
    m_writer->setCreator(QStringLiteral("Quenor"));
    return true;
}

bool PdfDocumentFile::commit(const std::vector<PdfOutlineItem> &outline)
{
    if (!m_partial)
        return false;
    // The writer points at the file, so it goes first.
    m_writer.reset();
    m_partial->flush();
    m_partial->close();
    // Checked after closing, as buffered bytes may reach the disk only then.
    if (m_partial->error() != QFileDevice::NoError) {
        m_error = m_partial->errorString();
        return false;
    }
    QString written = m_partial->fileName();
    std::unique_ptr<QTemporaryFile> withOutline;
    if (!outline.empty()) {
        withOutline = std::make_unique<QTemporaryFile>(m_partial->fileName() + QStringLiteral("-XXXXXX"));
        if (!withOutline->open()) {
            m_error = withOutline->errorString();
            return false;
        }
        // Only the name is needed from here on: writePdfOutline is given paths.
        withOutline->close();
        if (!writePdfOutline(written, withOutline->fileName(), outline, &m_error))
            return false;
        written = withOutline->fileName();
    }
    // The new file is private to its writer until it takes the target's name.
    QFile::setPermissions(written, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    if (!renamePdfInto(written, m_target)) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // The file that was moved must not be removed by its old name. With an outline, m_partial
    // keeps auto-remove and deletes the version without one.
    if (withOutline)
        withOutline->setAutoRemove(false);
    else
        m_partial->setAutoRemove(false);
    m_partial.reset();
    return true;
}

void PdfDocumentFile::discard()
{
    m_writer.reset();
    m_partial.reset();
}
