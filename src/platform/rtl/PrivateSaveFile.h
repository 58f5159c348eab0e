#pragma once
// Replaces a file of the user's own (see PrivateFile) only with complete
// content: written to a new file beside it (mode 0600, made with O_EXCL so
// that no link is followed), flushed to the disk, then renamed over it. A
// symbolic link at the file's name is replaced, never written through, or
// refused where the caller asks (a file whose name the user chose).
#include <QFile>
#include <QString>

class PrivateSaveFile
{
public:
    enum class LinkAtName { Replace, Refuse };
    explicit PrivateSaveFile(const QString &fileName, LinkAtName link = LinkAtName::Replace);
    // Removes the new file unless committed.
    ~PrivateSaveFile();
    PrivateSaveFile(const PrivateSaveFile &) = delete;
    PrivateSaveFile &operator=(const PrivateSaveFile &) = delete;

    // Creates the new file beside the target; false with errorString().
    bool open();
    // Where the content goes once open.
    QIODevice &device() { return m_file; }
    // Flushes and renames over the target; false (the target untouched)
    // when a write failed or the system refuses.
    bool commit();
    void cancelWriting();
    QString errorString() const { return m_error; }

private:
    QString m_fileName;
    LinkAtName m_link;
    QString m_newName;
    QFile m_file;
    QString m_error;
};
