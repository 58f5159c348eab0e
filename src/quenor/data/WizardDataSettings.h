#pragma once
// Settings of the wizard's data module that the program supplies.
#include <QString>

struct WizardDataSettings
{
    // The two passwords the commercial-management application puts on its
    // protected tables, registered on the session when a folder opens: the
    // first on the module's session, the second on the default one. Empty:
    // none registered. They come from the installation, never from the code.
    QString motDePasseTables1;
    QString motDePasseTables2;
    // Folder in which the user's private temporary folder is made; empty:
    // the usual place (see PrivateTempFolder).
    QString baseTemporaire;
    // Executable of the commercial-management application: while a copy of
    // it runs (under Wine, seen by this name), no update starts.
    QString programmeGestion = QStringLiteral("KP.Application.exe");
    // Largest parameter file read (bytes); a larger one is refused and kept.
    qint64 tailleMaximaleParametrage = 64LL * 1024 * 1024;
};
