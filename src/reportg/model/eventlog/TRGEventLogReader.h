#pragma once
// A replay log read line by line, with one line pushed back: a reader that
// meets a line belonging to another question keeps it for the next one.
// Lines end with LF or CR LF; the last line may lack its ending. Bytes are
// CP1252.
#include <QByteArray>
#include <QString>

class TRGEventLogReader
{
public:
    // Reads the whole file. Raise EInOutError naming the file when it cannot
    // be read.
    explicit TRGEventLogReader(const QString &FileName);
    // A log held in memory (tests); FileName only names it in errors.
    TRGEventLogReader(const QString &FileName, const QByteArray &Bytes);

    const QString &FileName() const { return m_fileName; }
    // The pushed-back line when there is one, else the next line of the file
    // (counted); false at the end.
    bool NextLine(QString &Line);
    // Keeps Line for the next NextLine; a second push-back replaces it.
    void PushBack(const QString &Line);
    // Lines read from the file so far (the pushed-back one included).
    int LineCount() const { return m_lineCount; }

private:
    QString m_fileName;
    QByteArray m_bytes;
    qsizetype m_position = 0;
    int m_lineCount = 0;
    bool m_hasPushedBack = false;
    QString m_pushedBack;
};
