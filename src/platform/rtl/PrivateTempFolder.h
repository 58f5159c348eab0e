#pragma once
// The user's own temporary folder: "quenor-<uid>" under $XDG_RUNTIME_DIR,
// else $TMPDIR, else /tmp; mode 0700. A folder of that name that is a
// symbolic link, not a folder, or someone else's is refused, never used:
// another user could read or plant files there.
#include "Exceptions.h"

#include <QString>

// A folder refused or not created, with the folder and the reason apart.
class EPrivateFolderError : public EInOutError
{
public:
    EPrivateFolderError(const QString &path, const QString &reason, bool notCreated);
    RTL_EXCEPTION_NAMES(EPrivateFolderError, EInOutError)
    const QString &Path() const { return m_path; }
    const QString &Reason() const { return m_reason; }
    // The folder was missing and could not be created (rather than found
    // and refused: a link, not a folder, someone else's).
    bool NotCreated() const { return m_notCreated; }

private:
    QString m_path;
    QString m_reason;
    bool m_notCreated;
};

class PrivateTempFolder
{
public:
    static PrivateTempFolder forCurrentUser();
    // baseDir is taken as given (tests).
    explicit PrivateTempFolder(const QString &baseDir);

    const QString &baseDir() const { return m_baseDir; }

    // The folder, created when missing and brought back to mode 0700 when it
    // is ours with a wider mode. Raise EPrivateFolderError naming it when
    // refused or when it cannot be created.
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
