#pragma once
// Owner of the fault-report hook for a span of the program: installs it and,
// on destruction, removes it again unless it was already there, and puts back
// the ".RIP" file name and the "/DEBUG" flag found on construction. Nothing
// installed by one owner outlives it (one test, one application object).
#include <QString>

class TKDExceptionHookScope
{
public:
    // install false: only keeps the settings (the hook stays as it is).
    // ripFileName: where debug reports go while the scope lives; the current
    // name when empty.
    explicit TKDExceptionHookScope(bool install = true, const QString &ripFileName = QString());
    ~TKDExceptionHookScope();
    TKDExceptionHookScope(const TKDExceptionHookScope &) = delete;
    TKDExceptionHookScope &operator=(const TKDExceptionHookScope &) = delete;

private:
    bool m_wasInstalled;
    bool m_wasDebugReports;
    QString m_previousRipFileName;
};
