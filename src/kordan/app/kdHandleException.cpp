#include "kdHandleException.h"

#include "kdAppli.h"
#include "platform/ui/TApplication.h"

#include <exception>
#include <stdexcept>

void kdHandleException(QObject *sender)
{
    if (!g_Appli) {
        TApplication::HandleException(sender);
        return;
    }
    try {
        throw;
    } catch (const std::exception &e) {
        g_Appli->HandleException(e);
    } catch (...) {
        g_Appli->HandleException(std::runtime_error("unknown exception"));
    }
}
