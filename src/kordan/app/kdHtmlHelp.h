#pragma once
// The help system behind the framework's HTML Help viewer, which the
// application registers with its help file (TKDAppli::RegisterHtmlHelp).
// Nothing in this program registers one.
class IKDHtmlHelp
{
public:
    virtual ~IKDHtmlHelp() = default;
    // True once the system was initialised (it showed help).
    virtual bool IsInitialized() const = 0;
    // Closes every help window the system opened.
    virtual void CloseAll() = 0;
    // Tells the system that the program no longer needs it.
    virtual void ShutDown() = 0;
};

// Shuts the application's viewer down: when it has a help system, all help
// windows are closed (unless a managed host runs the module, and only when
// the system was initialised), then the system is told to shut down and
// released; the help file stays. Runs when the application object is freed.
void kdCloseHtmlHelp();
