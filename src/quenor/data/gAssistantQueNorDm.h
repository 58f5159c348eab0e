#pragma once
// The wizard's data module: company-folder discovery, the work folder, the
// notifications to the main form and the company's state. It never shows a
// window. The operations on the company's Paradox tables are declared here
// and raise until the table engine is there; they are virtual so that the
// folder logic above them can be exercised on its own.
#include "CompanyFolders.h"
#include "IAssistantQueNorEvents.h"
#include "TTVA.h"
#include "TTVAAffectation.h"
#include "WizardDataSettings.h"
#include "gArticle.h"
#include "platform/component/Component.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "platform/rtl/StringList.h"

#include <QString>
#include <memory>

class TdmAssistantQUENor : public TComponent
{
    DECLARE_CLASS(TdmAssistantQUENor, TComponent)
public:
    // Runs DataModuleCreate. Its failure goes to the application's exception
    // handler and the module stays usable; without an application object
    // the exception leaves the constructor.
    explicit TdmAssistantQUENor(TComponent *Owner, const WizardDataSettings &Settings = WizardDataSettings());
    ~TdmAssistantQUENor() override;

    // Empties (or creates) the work folder "QUENOR" in the user's private
    // temporary folder and resets the state. Raise EKDWarning "Impossible de
    // créer le répertoire ..." when the folder cannot be made, the error of
    // SupprimerFichier when a file left in it cannot be deleted.
    void DataModuleCreate();
    // Deletes the work folder with its files; never raises.
    void DataModuleDestroy();

    // Not owned; null: no event is set.
    void SetEvenements(IAssistantQueNorEvents *Evenements) { m_evenements = Evenements; }
    IAssistantQueNorEvents *Evenements() const { return m_evenements; }
    // Asks one confirmation; raise EAbort when it is answered false.
    void Confirmer(void (IAssistantQueNorEvents::*Confirmation)(bool &Continuer));
    // Tells one start or end, when events are set.
    void Notifier(void (IAssistantQueNorEvents::*Evenement)(TObject *Sender));

    // Data root and company folders.
    QString GetCheminDonnees() { return m_dossiers.GetCheminDonnees(); }
    void SetCheminDonnees(const QString &Chemin) { m_dossiers.SetCheminDonnees(Chemin); }
    void RechercherCheminDonnees() { m_dossiers.RechercherCheminDonnees(); }
    const QString &RepertoireProgramme() const { return m_dossiers.RepertoireProgramme(); }
    std::unique_ptr<TStringList> ListerDossiers(const QString &Masque, int Attributs) const
    {
        return CompanyFolders::ListerDossiers(Masque, Attributs);
    }
    bool DossierValide(const QString &Masque, const QString &Nom) const
    {
        return CompanyFolders::DossierValide(Masque, Nom);
    }
    // Opens the only company folder of the data root and answers its
    // recorded step; 0, nothing opened, when there are none or several.
    int OuvrirDossierUnique();
    // Opens a company folder of the data root (its name in any letter case).
    void OuvrirDossier(const QString &Dossier);
    // Points the session and the tables at a folder; nothing for an empty
    // path or the folder already open. DatabaseName names the folder only
    // once it opened: after a failure it is empty, and the same path is
    // tried again on the next call.
    void SetDatabaseName(const QString &Chemin);

    QString GetCodeSociete();

    static QString LibelleTypeTva(const QString &Code);
    static QString ModeTarifVersTexte(quint8 Mode);
    static quint8 TexteVersModeTarif(const QString &Texte);

    // Operations on the company's tables.
    virtual void LireParametresDossier();
    virtual bool PlusieursCodesParTaux(const QString &TypeTva);
    virtual int GetExercice();
    virtual QString GetRaisonSociale();
    // Reads the company's parameter file.
    virtual void ChargerParametrage();

    const WizardDataSettings &Settings() const { return m_settings; }
    const QString &RepertoireTravail() const { return m_repertoireTravail; }
    const QString &Dossier() const { return m_dossier; }
    const QString &DatabaseName() const { return m_databaseName; }
    int EtapeEnregistree() const { return m_etapeEnregistree; }
    quint8 ModeTarif() const { return m_modeTarif; }
    void SetModeTarif(quint8 Mode) { m_modeTarif = Mode; }
    bool AchatsGeres() const { return m_achatsGeres; }
    bool PlusieursCodesVente() const { return m_plusieursCodesVente; }
    bool PlusieursCodesAchat() const { return m_plusieursCodesAchat; }
    TTVAAffectation &Affectation() { return m_affectation; }
    TArticleList &Articles() { return m_articles; }
    TStringList &Journal() { return m_journal; }

    // Guards: while set, the module's field and dataset events do nothing.
    bool EnChargement() const { return m_enChargement; }
    bool EnTraitement() const { return m_enTraitement; }
    bool EnAffectation() const { return m_enAffectation; }
    bool EnVidage() const { return m_enVidage; }

protected:
    // Closes the previous folder's tables and points the session (work
    // folder as private and network-control directory, lock-file probe,
    // table passwords) and every table at Chemin.
    virtual void PointerTablesSurDossier(const QString &Chemin);
    // Empties the in-memory tables of the previous folder and points the
    // price-list module at Chemin.
    virtual void ViderTablesDossier(const QString &Chemin);

    // For the operations above, as they are filled in.
    int m_etapeEnregistree = 0;
    bool m_achatsGeres = false;
    bool m_enChargement = false;
    bool m_enTraitement = false;
    bool m_enAffectation = false;
    bool m_enVidage = false;
    bool m_enSaisiePrix = false;
    bool m_enChangementCode = false;

private:
    [[noreturn]] void TablesAbsentes(const char *Operation) const;
    PrivateTempFolder TemporaireUtilisateur() const;

    WizardDataSettings m_settings;
    IAssistantQueNorEvents *m_evenements = nullptr;
    CompanyFolders m_dossiers;
    QString m_repertoireTravail;
    QString m_dossier;
    QString m_databaseName;
    QString m_codeSociete;
    int m_exercice = 0;
    quint8 m_modeTarif = 3;
    bool m_plusieursCodesVente = false;
    bool m_plusieursCodesAchat = false;
    TTVAAffectation m_affectation;
    TArticleList m_articles;
    TStringList m_journal;
};
