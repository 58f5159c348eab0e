#pragma once
// A text file of the event log or of its trace, written line by line in
// CP1252 with CR LF endings. The file is created new, private to the user
// (mode 0600, never through a symbolic link).
#include <QString>

#include <memory>

class QFile;

class TRGEventLogWriter
{
public:
    // Creates FileName, which must not exist. Raise EInOutError naming the
    // file when it cannot be created.
    explicit TRGEventLogWriter(const QString &FileName);
    ~TRGEventLogWriter();
    TRGEventLogWriter(const TRGEventLogWriter &) = delete;
    TRGEventLogWriter &operator=(const TRGEventLogWriter &) = delete;

    const QString &FileName() const { return m_fileName; }
    // Raise EInOutError naming the file when writing fails.
    void WriteLine(const QString &Line);
    void Flush();
    // Flushes and closes; later writes raise.
    void Close();

private:
    QString m_fileName;
    std::unique_ptr<QFile> m_file;
};
