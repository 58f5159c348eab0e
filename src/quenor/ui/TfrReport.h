#pragma once
// The journal's frame: a read-only plain-text view with a pop-up menu to
// copy, save or print the journal.
#include "kordan/forms/kdFrame.h"
#include "quenor/data/IJournalAffichage.h"
#include "quenor/data/TJournalList.h"

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QPlainTextEdit;

class TfrReport : public TKDFrame, public IJournalAffichage
{
    Q_OBJECT

public:
    explicit TfrReport(QWidget *parent = nullptr);
    ~TfrReport() override;

    void DebuterRapport(const QString &Titre);
    // Past LimiteAffichage lines the view is rebuilt: the first lines, "...",
    // the last ten and the length; then the closing block.
    void TerminerRapport(const QString &Texte);
    int LimiteAffichage() const { return m_journal->LimiteAffichage(); }
    TJournalList &Journal() { return *m_journal; }

    // Copies the view's text (not the whole journal) to the clipboard.
    void miReportCopyClipboardClick();
    // Saves the whole journal under the name the save dialog gives.
    void miReportSaveClick();
    // Prints the view on the default printer, the job titled with the
    // frame's own text; errors go to the application's handler.
    void miReportPrintClick();

    // The save dialog ("Enregistrer le rapport", "Rapport.txt"); answers an
    // empty name when cancelled. Tests replace it.
    std::function<QString(QWidget *parent)> DemanderFichier;
    // What the save dialog offers: text files, then all files.
    static QString FiltreFichiers();

    QPlainTextEdit *reRapport = nullptr;
    QMenu *pmRapport = nullptr;
    QAction *miReportCopyClipboard = nullptr;
    QAction *miReportSave = nullptr;
    QAction *miReportPrint = nullptr;

    // The journal's view.
    void AjouterLigne(const QString &Ligne) override;
    void Vider() override;
    bool EnDestruction() const override { return m_enDestruction; }

private:
    std::unique_ptr<TJournalList> m_journal;
    bool m_enDestruction = false;
};
