#include "TKDExceptionHookScope.h"

#include "ExRsHook.h"

TKDExceptionHookScope::TKDExceptionHookScope(bool install, const QString &ripFileName)
    : m_wasInstalled(IsExceptionHookInstalled()), m_wasDebugReports(DebugReports()), m_previousRipFileName(RipFileName())
{
    if (!ripFileName.isEmpty())
        SetRipFileName(ripFileName);
    if (install)
        InstallExceptionHook();
}

TKDExceptionHookScope::~TKDExceptionHookScope()
{
    if (!m_wasInstalled)
        UninstallExceptionHook();
    ClearLastReport();
    SetDebugReports(m_wasDebugReports);
    SetRipFileName(m_previousRipFileName);
}
