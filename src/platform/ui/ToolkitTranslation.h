#pragma once
// The toolkit's own texts in French: the dialogs and menus that Qt draws
// itself (the folder browser, the edit's context menu, the print dialog,
// message box buttons) read their texts through the translator installed
// here. The translation files are the system's ("qtbase_fr.qm" in the
// toolkit's translation folder, from the Debian package
// qt6-translations-l10n).
#include <QString>

class QTranslator;

class ToolkitTranslation
{
public:
    // Installs the French translation of the toolkit on the running
    // application, once per application. False
    // when no translation file could be loaded: the toolkit then speaks
    // its own language and nothing else changes.
    static bool Install();
    // The folder searched for the translation files.
    static QString Folder();
};
