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
    // Sessions stay as they are; their owner closes them first.
    static void shutdown();
    static bool isStarted();

    // The folder holding the engine's code: the program's own, with a
    // trailing "/".
    static QString libraryFolder();

    // The engine's configuration entries under a path such as
    // "\SYSTEM\INIT\"; empty before the start. Only the entries with a
    // meaning here exist: "LOCAL SHARE" is "TRUE" as the engine reads each
    // row again before changing it and honours the other programs' locks.
    static QMap<QString, QString> configuration(const QString &path);
};
