/*
 * Passes exceptions caught by the platform application to g_Appli, or to the debugger output when
 * there is none. g_Appli is read at each exception, so the handler may be installed before that
 * object exists.
 */
#include "kdApplicationException.h"

#include "platform/rtl/DebugOutput.h"

#include "kordan/app/kdAppli.h"
#include "platform/rtl/Exception.h"
#include "platform/ui/TApplication.h"

void HandleApplicationException(QObject *Sender, const Exception &E)
{
    Q_UNUSED(Sender);
    if (g_Appli) {
        g_Appli->HandleException(E);
        return;
    }
    OutputDebugString(QStringLiteral("Exception %1 : %2").arg(QLatin1String(E.ClassName()), E.Message()));
}

void InstallApplicationExceptionHandler()
{
    TApplication::SetOnException(&HandleApplicationException);
}

void RemoveApplicationExceptionHandler()
{
    TApplication::SetOnException({});
}
