#pragma once
// The library's handler of the exceptions the platform application catches
// inside a host (a command handler's, an event handler's): the framework's
// application object handles them when there is one; without one they go to
// the debugger output, since a message box would open over the host's
// windows and wait there.
#include <QObject>

class Exception;

void HandleApplicationException(QObject *Sender, const Exception &E);
// Installs it on the platform application (InitializeLibrary), or takes it
// off (FinalizeLibrary).
void InstallApplicationExceptionHandler();
void RemoveApplicationExceptionHandler();
