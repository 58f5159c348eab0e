#pragma once
// The user's own temporary folder: "quenor-<uid>" under $XDG_RUNTIME_DIR,
// else $TMPDIR, else /tmp; mode 0700. A folder of that name that is a
// symbolic link, not a folder, or someone else's is refused, never used:
// another user could read or plant files there.
#include <QString>

class PrivateTempFolder
{
public:
    static PrivateTempFolder forCurrentUser();
    // baseDir is taken as given (tests).
    explicit PrivateTempFolder(const QString &baseDir);

    const QString &baseDir() const { return m_baseDir; }

    // The folder, created when missing and brought back to mode 0700 when it
    // is ours with a wider mode. Raise EInOutError naming it when refused or
    // when it cannot be created.
    QString path() const;
    // A folder inside it ("QUENOR"), created and checked the same way. A name
    // holding "/" or equal to "." or ".." raises EInOutError.
    QString subFolder(const QString &name) const;
    // Deletes the files of the sub-folder and leaves its sub-folders. Raise
    // EInOutError naming the first file that cannot be deleted.
    void removeFilesIn(const QString &name) const;
    // Deletes the sub-folder with everything in it, when it exists; links
    // inside are removed, never followed.
    void removeSubFolder(const QString &name) const;

private:
    QString m_baseDir;
};
