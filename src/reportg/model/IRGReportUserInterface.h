#pragma once
// The report side's one user-interface seam: the program answers it with the
// framework's dialogs, tests by script. Later parts of the model add their
// questions here.
#include <QString>

enum class TRGMessageKind { Information, Warning, Error };

class IRGReportUserInterface
{
public:
    virtual ~IRGReportUserInterface() = default;
    // A modal message box with an OK button.
    virtual void ShowMessage(const QString &text, const QString &caption, TRGMessageKind kind) = 0;
};

// The interface in force: the one installed last, else one that writes the
// messages to the diagnostic log (a program without windows).
IRGReportUserInterface &rgUserInterface();
// Installs ui (not owned; nullptr restores the default). Returns the previous one.
IRGReportUserInterface *rgSetUserInterface(IRGReportUserInterface *ui);
