#pragma once
// Base of the export generators (text, XML, RTF), which write the export
// file of a generation: the export they write for, the file being written
// and whether an export is under way. Not streamed.
#include <QString>

#include <functional>

class TRGExport;
class TControl;
class IRGXMLCloseContext;

class TRGExportCustomGenerator
{
public:
    // export_ is kept, not owned.
    explicit TRGExportCustomGenerator(TRGExport *export_);
    virtual ~TRGExportCustomGenerator();
    TRGExportCustomGenerator(const TRGExportCustomGenerator &) = delete;
    TRGExportCustomGenerator &operator=(const TRGExportCustomGenerator &) = delete;

    // Starts writing fileName. The base raises Exception
    // "TRGExportCustomGenerator.BeginExport error" while an export is under
    // way; a generator then chooses the file (ChooseFileName), opens it and
    // calls exportStarted.
    virtual void BeginExport(QString &fileName);
    // Closes the file and calls exportEnded.
    virtual void EndExport() = 0;
    // The base raises Exception; the RTF generator writes the data.
    virtual void AppendData(const QString &data);
    // Writes the export text of one field control.
    virtual void AppendToFile(TControl *control, int index) = 0;
    // A group starts a new output file: see the .cpp. Raise
    // ERGExportInvalidFilenameError for a name the export-name rule refuses
    // (nothing ended, nothing deleted) and ERGException "Impossible d'écrire
    // dans le fichier '%s'" when the switch fails.
    virtual void ChangeFile(const QString &fileName, bool moveCurrent);
    // Closes a record or an XML container.
    virtual void CloseContainer(IRGXMLCloseContext *context, bool flag) = 0;

    // Keeps a fileName that has a file part; otherwise asks for one in a
    // save dialog offering extension, starting in fileName's folder. Raise
    // ERGExportError "Erreur lors de l'exportation." when cancelled.
    static void ChooseFileName(QString &fileName, const QString &extension);

    TRGExport *Export() const { return m_export; }
    bool IsExporting() const { return m_exporting; }
    // The file being written; empty when none.
    const QString &FileName() const { return m_fileName; }

protected:
    // Runs open, the opening of a BeginExport, on fileName. An
    // ERGExportError (the dialog cancelled) goes on as it is; any other
    // failure is shown, with its cause, then raised as the abort
    // ERGExportInvalidFilenameError "Annulation de l'exportation de la forme
    // courante" for an empty name, else "Impossible d'écrire dans le fichier
    // '%s'".
    static void OpenForExport(QString &fileName, const std::function<void(QString &)> &open);
    // Creates the folders of the file fileName; raise EFCreateError when one
    // cannot be made.
    static void CreateFolders(const QString &fileName);
    // The name of the file without its folders ("/" or "\" separated).
    static QString FilePart(const QString &fileName);

    void exportStarted(const QString &fileName);
    void exportEnded();

private:
    TRGExport *m_export;
    QString m_fileName;
    bool m_exporting = false;
};
