#pragma once
// The Wine prefix the Windows programs of this machine are installed in:
// its registry files and its drive letters.
#include <QString>

class WinePrefix
{
public:
    // $WINEPREFIX when set, else ~/.wine. The folder need not exist.
    static WinePrefix fromEnvironment();
    explicit WinePrefix(const QString &dir);

    const QString &dir() const { return m_dir; }
    // HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER.
    QString systemRegistryFile() const;
    QString userRegistryFile() const;

    // "C:\Prog\KPX" -> the Linux path of that folder through the prefix's
    // dosdevices/c: link (drive letters in either case, "\" or "/" between
    // names); names are matched without regard to case as far as they exist
    // and kept as written past that. An absolute Linux path comes back as
    // given. Empty for anything else (no drive, a drive the prefix lacks, UNC).
    QString toLinuxPath(const QString &windowsPath) const;

    // The way back: the Windows path of a Linux path through the drive
    // whose folder holds it (the deepest such drive: "c:" before "z:" -> "/").
    // Empty when no drive of the prefix holds it.
    QString toWindowsPath(const QString &linuxPath) const;

private:
    QString m_dir;
};
