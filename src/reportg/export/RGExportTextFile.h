#pragma once
// The file a text export writes, as CP1252 bytes. A new file (or one the
// export rewrites) is written beside its name and renamed into place when
// closed, so that a failed export leaves the previous file whole; an
// existing file the export appends to is opened for appending. Neither
// follows a symbolic link at the name (see PrivateFile).
#include <QByteArray>
#include <QFile>
#include <QString>

#include <memory>

class PrivateSaveFile;

class RGExportTextFile
{
public:
    // Raise EFCreateError with the system's reason when the file cannot be
    // opened.
    RGExportTextFile(const QString &fileName, bool append);
    ~RGExportTextFile();
    RGExportTextFile(const RGExportTextFile &) = delete;
    RGExportTextFile &operator=(const RGExportTextFile &) = delete;

    // Whether the file existed and is being appended to.
    bool isAppending() const { return m_appending; }
    // Buffered: a failure shows at close.
    void write(const QString &text);
    void write(QChar character);
    // Flushes and closes (renames a new file into place); false when
    // something written did not reach the file, with errorString().
    bool close();
    QString errorString() const { return m_error; }

private:
    QIODevice &device();
    // Hands the bytes gathered so far to the file.
    void writePending();

    QString m_fileName;
    bool m_appending = false;
    std::unique_ptr<PrivateSaveFile> m_newFile;
    QFile m_appendFile;
    // Bytes not yet handed to the file: one write per block, not per field.
    QByteArray m_pending;
    QString m_error;
};
