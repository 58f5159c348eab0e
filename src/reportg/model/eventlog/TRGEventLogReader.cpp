/*
 * Cuts a log held whole in memory into lines: each read moves a cursor through the bytes, unless a
 * pushed-back line is waiting, which goes first.
 */
#include "TRGEventLogReader.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"

#include <QFile>

TRGEventLogReader::TRGEventLogReader(const QString &FileName) : m_fileName(FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EInOutError(QStringLiteral("Impossible de lire le fichier %1").arg(FileName));
    // readAll does not report a failure itself; error() tells a broken read from a complete file.
    m_bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(QStringLiteral("Erreur de lecture du fichier %1").arg(FileName));
}

TRGEventLogReader::TRGEventLogReader(const QString &FileName, const QByteArray &Bytes)
    : m_fileName(FileName), m_bytes(Bytes)
{
}

bool TRGEventLogReader::NextLine(QString &Line)
{
    if (m_hasPushedBack) {
        m_hasPushedBack = false;
        Line = m_pushedBack;
        return true;
    }
    if (m_position >= m_bytes.size())
        return false;
    qsizetype end = m_bytes.indexOf('\n', m_position);
    // Taken before end steps back over the CR: for "a\r\nb", next is 3 while end goes from 2 to 1.
    const qsizetype next = end < 0 ? m_bytes.size() : end + 1;
    if (end < 0)
        end = m_bytes.size();
    // The first test keeps an empty line from looking at a byte before its start.
    if (end > m_position && m_bytes.at(end - 1) == '\r')
        --end;
    Line = CodePage::cp1252().decode(m_bytes.constData() + m_position, end - m_position);
    m_position = next;
    ++m_lineCount;
    return true;
}

void TRGEventLogReader::PushBack(const QString &Line)
{
    m_pushedBack = Line;
    m_hasPushedBack = true;
}
