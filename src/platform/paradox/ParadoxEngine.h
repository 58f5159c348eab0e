#pragma once
// The database engine of the process: Paradox tables, local SQL and
// sessions. It is part of the program, so starting it only marks it
// started, and it needs no configuration file; its version is the
// interface level it offers, which callers check against the oldest one
// they accept.
#include <QMap>
#include <QString>

class ParadoxEngine
{
public:
    struct Version
    {
        int major;
        int minor;
        int release;
        int build;
    };
    // The engine interface this one answers to: tables, local SQL, sessions
    // with private and network directories and table passwords.
    static constexpr Version version{5, 2, 0, 0};

    // Idempotent; true when this call started it.
    static bool start();
    // Sessions stay as they are; their owner closes them first. The
    // configuration goes back to its defaults, read again at the next start.
    static void shutdown();
    static bool isStarted();

    // The folder holding the engine's code: the program's own, with a
    // trailing "/".
    static QString libraryFolder();

    // The engine's configuration entries under a path such as
    // "\SYSTEM\INIT\"; empty before the start. Only the entries with a
    // meaning here exist, held in memory (nothing is read from or written
    // to a file):
    // - "\SYSTEM\INIT\" "LOCAL SHARE": always "TRUE", as the engine reads
    //   each row again before changing it and honours the other programs'
    //   locks;
    // - "\SYSTEM\INIT\" "LANGDRIVER": the engine's own language driver;
    // - "\DRIVERS\PARADOX\INIT\" "LANGDRIVER": the driver of the Paradox
    //   tables whose header names no code page: their text is read in its
    //   code page ("intl850", CP850, by default);
    // - "\DRIVERS\PARADOX\INIT\" "NET DIR": the network-control folder of
    //   the sessions that set none (empty by default).
    static QMap<QString, QString> configuration(const QString &path);
    // Changes one of the entries above; false, with nothing changed, for an
    // entry the engine does not have, "LOCAL SHARE" other than "TRUE", or a
    // language driver whose code page the engine does not know.
    static bool setConfiguration(const QString &path, const QString &name, const QString &value);

    // The code page of tables whose header names none (see above), as
    // TableCodePage::forNumber takes it (-1: HP Roman-8).
    static int defaultParadoxCodePage();
    // "NET DIR" of the Paradox driver.
    static QString netDir();
};
