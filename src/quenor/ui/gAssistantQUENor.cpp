/*
 * Runs a step-by-step assistant that moves a company folder to new VAT rates, with the page
 * control as its screen and the data module m_donnees as its memory and step machine. A page
 * change goes through ChangerEtape: check the page being left, ask the data module for the next
 * page, select it, then prepare it. AllerAEtape replays the same steps without checks to resume a
 * saved session. Checks refuse by throwing: EAbort keeps the user on the page, EQuitterApplication
 * ends the program. FormCreate must have run before the pages are used, since it creates
 * m_donnees. Closing goes through DemanderSortie, then Terminer.
 */
#include "gAssistantQUENor.h"

#include "quenor/data/NomsChamps.h"
#include "EQuitterApplication.h"
#include "TAssistantDialogues.h"
#include "TAssistantDonneesDm.h"
#include "TGrillePage.h"
#include "TLienDocumentation.h"
#include "TexteAffiche.h"
#include "gAssistantModaleCorrespTauxConfirm.h"
#include "gAssistantModaleParamCptable.h"
#include "gAssistantModaleRapportErr.h"
#include "gAssistantModaleSortieAssistant.h"
#include "gAssistantModaleVentilationArticle.h"
#include "gAssistantQUENorOutils.h"
#include "gDocumentRessource.h"
#include "kordan/app/EKDAppli.h"
#include "kordan/app/ITConnectionManager.h"
#include "kordan/app/kdAppli.h"
#include "kordan/controls/kdBitmap.h"
#include "kordan/controls/kdButton.h"
#include "kordan/utils/kdFileUtils.h"
#include "kordan/controls/kdLookup.h"
#include "kordan/forms/kdPageC.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/CaseInsensitivePath.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/data/TField.h"
#include "quenor/data/gFichiers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

// Common start of the wait dialog titles; ChangerEtape appends the name of the phase in progress.
const QString Passage = QStringLiteral("Passage à la prochaine étape");

// The form's cursor is the hourglass while a page changes, restored in every case.
class CurseurAttente
{
public:
    // Scope guard: the destructor also runs when a check throws, so an exception cannot leave the
    // hourglass on. It unsets the form's own cursor instead of putting back a saved one, so the
    // form then follows its parent or the default.
    explicit CurseurAttente(QWidget *w) : m_w(w) { m_w->setCursor(Qt::WaitCursor); }
    ~CurseurAttente() { m_w->unsetCursor(); }

private:
    QWidget *m_w;
};

} // namespace

// Builds the widgets and hooks only; the data module does not exist until FormCreate. Services is
// moved into m_services first, so the body must read m_services and not the emptied parameter.
TfAssistantQUENor::TfAssistantQUENor(AssistantServices Services, QWidget *parent)
    : TKDForm(parent), m_services(std::move(Services)), m_attente(std::make_unique<TStWaitDialog>())
{
    setObjectName(QStringLiteral("fAssistantQUENor"));
    setWindowTitle(m_services.reglages.titre);
    m_attente->SetMode(mcbAnimateAuto);
    m_attente->SetAllowCancel(false);
    CreerComposants();
    // Adapts the form's closing hook, which answers through a reference, to FormCloseQuery, which
    // returns its answer.
    OnCloseQuery = [this](QObject *, bool &CanClose) { CanClose = FormCloseQuery(); };
    // The main window closed (its close box, Alt+F4): the program ends.
    OnClose = [this](QObject *, TCloseAction &) {
        // Terminer sets m_fin before it ends the program, so a close that Terminer itself provokes
        // does not call it a second time.
        if (!m_fin)
            Terminer();
    };
}

TfAssistantQUENor::~TfAssistantQUENor()
{
    // The grids let go of their sources before the data module goes.
    m_attente->Close();
    // m_donnees is still null if FormCreate never ran or failed early. Detaching the events first
    // keeps the data module from calling back into a form that is being destroyed.
    if (m_donnees)
        m_donnees->SetEvenements(nullptr);
    for (auto &s : m_sources)
        s->SetDataSet(nullptr);
    if (kddsModeApplicationArticle)
        kddsModeApplicationArticle->SetDataSet(nullptr);
    // Released by hand, after the sources have dropped their datasets; left to the member
    // destructors, the moment would depend on declaration order.
    m_donnees.reset();
}

// Dialogs supplied through the services win; otherwise the real ones are created at the first call
// and kept for the life of the form. The form shows its messages and modal windows through this
// object, apart from Confirmer, which asks g_Appli.
IAssistantDialogues &TfAssistantQUENor::Dialogues()
{
    if (m_services.dialogues)
        return *m_services.dialogues;
    if (!m_dialoguesReels)
        m_dialoguesReels = std::make_unique<TAssistantDialogues>();
    return *m_dialoguesReels;
}

// With no application object the answer is false, which the callers treat as a refusal: they stay
// on the page or give up the action.
bool TfAssistantQUENor::Confirmer(const QString &Message)
{
    return g_Appli && g_Appli->Confirm(Message);
}

void TfAssistantQUENor::Terminer()
{
    // Ending closes the windows: the form must not ask again nor save over
    // what the exit has just written.
    m_fin = true;
    // Three ways to end, in order of preference: the supplied callback, the application object,
    // and plain Qt when neither exists.
    if (m_services.terminer)
        m_services.terminer();
    else if (g_Appli)
        g_Appli->Terminate();
    else
        QCoreApplication::quit();
}

int TfAssistantQUENor::PageActive() const
{
    return kdpcAssistantQueNor->currentIndex();
}

void TfAssistantQUENor::SelectionnerPage(int Page)
{
    kdpcAssistantQueNor->setCurrentIndex(Page);
}

// --- page 5 cell editor and bold prices

void TfAssistantQUENor::kdgMajTarifPropComponentCellEnter(const QString &Champ, TKDLookup *L)
{
    // The list handler is cleared before the column is tested, so a lookup that served the
    // ChampNouveauTVACode cell does not bring its code list into another column.
    L->OnList = nullptr;
    L->DropDownIsVisible = true;
    if (Champ.compare(ChampNouveauTVACode, Qt::CaseInsensitive) != 0)
        return;
    // Only the new VAT code cell gets this set-up: it may be left empty, its list is filled by
    // ListeCodeTarif when asked for, and typed text is put in upper case.
    L->NullAllowed = true;
    L->SetDropDown(false);
    L->OnList = [this](QObject *) { ListeCodeTarif(); };
    L->CharCase = ecUpperCase;
}

// Tells the grid which price columns to draw in bold: the old and new prices of the side, HT or
// TTC, that the current tariff is based on.
bool TfAssistantQUENor::kdgMajTarifPropPrixGras(const QString &Champ)
{
    const bool ht = Champ.compare(QStringLiteral("AncienPxVtHt"), Qt::CaseInsensitive) == 0
        || Champ.compare(QStringLiteral("PxVtHt"), Qt::CaseInsensitive) == 0;
    const bool ttc = Champ.compare(QStringLiteral("AncienPxVtTtc"), Qt::CaseInsensitive) == 0
        || Champ.compare(QStringLiteral("PxVtTtc"), Qt::CaseInsensitive) == 0;
    // Other columns leave here, so below this point exactly one of ht and ttc is true and ht alone
    // is enough for the comparison. For PxVtTtc on a TTC tariff, ht is false and TarifCourantHT()
    // is false: they are equal, so the price is bold. On an HT tariff the same column stays plain.
    if (!ht && !ttc)
        return false;
    return m_donnees->TarifCourantHT() == ht;
}

// --- creation and show

void TfAssistantQUENor::FormCreate()
{
    // The base class goes first, then the wait dialog covers the rest: version, data module, grids
    // and connection test. If one of them throws, the dialog is closed and the exception goes on
    // to the caller.
    TKDForm::FormCreate();
    m_attente->SetProgressTitle(m_services.reglages.titreCourt);
    m_attente->SetProgressText(QStringLiteral("Initialisation en cours..."));
    m_attente->Show();
    try {
        // The services may name another file to read the version from; an empty name means the
        // running executable.
        const QString programme = m_services.fichierProgramme.isEmpty() ? QCoreApplication::applicationFilePath()
                                                                          : m_services.fichierProgramme;
        m_versionProgramme = GetVersionFichier(programme);
        // Base caption, kept because later pages append the company to it or return to it. With
        // the version 2.1 the title is followed by " (v. 2.1)"; with no version found, the title
        // stands alone.
        m_captionBase = m_versionProgramme.isEmpty()
                            ? m_services.reglages.titre
                            : m_services.reglages.titre + QStringLiteral(" (v. ") + m_versionProgramme
                                  + QLatin1Char(')');
        setWindowTitle(m_captionBase);
        m_donnees = m_services.creerDonnees ? m_services.creerDonnees() : std::make_unique<TAssistantDonneesDm>();
        // The form is registered as listener before the grids are wired, so events the data module
        // raises from here on find it.
        m_donnees->SetEvenements(this);
        BrancherGrilles();

        bool connecte = false;
        // A supplied test replaces the real connection attempt; both are given the documentation
        // address, so the answer concerns that document and not the network in general.
        if (m_services.connecte) {
            connecte = m_services.connecte(m_services.reglages.urlDocumentation);
        } else {
            TITConnectionManager gestionnaire;
            gestionnaire.URL = m_services.reglages.urlDocumentation;
            connecte = gestionnaire.IsConnected();
        }
        // Without a connection the four links to the online document would lead nowhere, so they
        // are hidden once here for the whole session.
        if (!connecte) {
            for (QLabel *lien : {static_cast<QLabel *>(lLienDocComplementaire),
                                 static_cast<QLabel *>(lMajTarifChoixDocComplementaire),
                                 static_cast<QLabel *>(lDerniereEtapeDocComplementaire),
                                 static_cast<QLabel *>(lAffectArticLienDocComplementaire)})
                lien->hide();
        }
        m_grillePage = nullptr;
        m_titreImpression.clear();
        m_aideGenerale = GetRepertoireTemp() + QStringLiteral("TVA_AideGen.pdf");
        EnReprise = EnReinitialisation = ChangementOptionCompte = AttenteOuverteParDossier = false;
    } catch (...) {
        m_attente->Close();
        throw;
    }
    m_attente->Close();
}

void TfAssistantQUENor::DoShow()
{
    // The form can be shown more than once, but FormShow sends the assistant to its starting step.
    // m_montre limits that to the first show, otherwise showing the window again would lose the
    // user's place.
    TKDForm::DoShow();
    if (!m_montre)
        FormShow();
}

void TfAssistantQUENor::FormShow()
{
    m_montre = true;
    // Qt can put off styling a widget until it is displayed. Forcing it now gives the form its
    // final font and style before the texts are set and the buttons placed.
    ensurePolished();
    kdbAffectArticMaJGroupeeInfosTVA->setText(TexteAffiche(QStringLiteral("Affecter un nouveau\r\ntaux à la sélection")));
    kdbAffectArticMaJGroupeeCompte->setText(TexteAffiche(QStringLiteral("Affecter un nouveau\r\ncompte à la sélection")));
    // The button flag and text are set before DisposerBoutons is called, the same order as in
    // PreparerEtape.
    m_quitterAuCoteDeSuivant = true;
    kdbQuitterEtSauver->setText(QStringLiteral("Annuler"));
    lDerniereEtapeChoix->setText(TexteAffiche(QStringLiteral(
        "-    Soit quitter l'assistant en enregistrant le paramétrage effectué jusqu'ici (Bouton \"Quitter et "
        "sauver\").\r\n      Vous devrez le relancer le moment venu, après avoir terminé la saisie, dans votre "
        "logiciel de gestion commerciale, de vos documents nécessitant\r\n      les anciens taux.\r\n\r\n-    Soit "
        "lancer votre mise à jour de TVA.")));
    lDerniereEtapeRappelSvg->setText(TexteAffiche(QStringLiteral(
        "AVANT de lancer la mise à jour, vous devez effectuer une sauvegarde de votre dossier à partir de votre "
        "logiciel de gestion\r\ncommerciale.\r\n\r\nAPRES la mise à jour, si vous souhaitez revenir à votre ancien "
        "paramétrage de TVA, vous devrez remonter une sauvegarde.")));
    DisposerBoutons();
    // A positive answer is the step to resume at; zero or less starts on the presentation page.
    const int Etape = m_donnees->OuvrirDossierUnique();
    AllerAEtape(Etape > 0 ? Etape : 0);
}

// --- navigation

void TfAssistantQUENor::ChangerEtape(bool Retour)
{
    const int Page = PageActive();
    // Going forward from the company page with a recorded step jumps straight to that step.
    // AllerAEtape does the whole move, so nothing below runs.
    if (!Retour && Page == tsChoixDuDossier && m_donnees->EtapeEnregistree() != 0) {
        AllerAEtape(m_donnees->EtapeEnregistree());
        return;
    }
    CurseurAttente curseur(this);
    TStWaitDialog &attente = *m_attente;
    attente.SetProgressTitle(Passage);
    // The wait dialog is shown and stepped only when going forward; going back still sets its
    // texts, on a hidden window.
    if (!Retour)
        attente.Show();
    try {
        attente.SetProgressTitle(Passage + QStringLiteral(" : ") + QStringLiteral("contrôle étape actuelle"));
        attente.SetProgressText(QStringLiteral("Analyse étape actuelle en cours..."));
        if (!Retour)
            attente.StepIt();
        ControlerEtape(Page, Retour);

        attente.SetProgressTitle(Passage + QStringLiteral(" : ") + QStringLiteral("préparation"));
        attente.SetProgressText(QStringLiteral("En cours..."));
        if (!Retour)
            attente.StepIt();
        const int Suivante = CalculerEtapeSuivante(Page, Retour);
        // The step machine has no page to offer in this direction: the current page stays, neither
        // reselected nor prepared again.
        if (Suivante < 0 || Suivante >= NbPages) {
            attente.Close();
            return;
        }
        SelectionnerPage(Suivante);

        attente.SetProgressTitle(Passage + QStringLiteral(" : ") + QStringLiteral("paramétrage\""));
        attente.SetProgressText(QStringLiteral("En cours..."));
        if (!Retour)
            attente.StepIt();
        // Comes after the selection because some set-up depends on the page being displayed, such
        // as giving focus to a button in PreparerEtapeDerniere.
        PreparerEtape(Suivante, Retour);
        if (!Retour)
            attente.StepIt();
    } catch (const EQuitterApplication &) {
        attente.Close();
        Terminer();
        return;
    } catch (...) {
        attente.Close();
        throw;
    }
    attente.Close();
}

// Replays the path from the presentation page to Cible, preparing the pages on the way so that the
// data module goes through the same states as in a manual run. EnReprise tells
// CalculerEtapeSuivante to ask the user nothing and to ignore the widgets meanwhile. Zero or a
// negative Cible simply shows the presentation page.
void TfAssistantQUENor::AllerAEtape(int Cible)
{
    EnReprise = true;
    try {
        if (Cible <= 0) {
            SelectionnerPage(tsPresentation);
            PreparerEtape(tsPresentation, false);
        } else {
            int Page = tsPresentation;
            // Every assignment page is a step of its own; past that the walk cannot loop.
            const int limite = NbPages + std::max(0, m_donnees->NbPagesArticles()) + 1;
            for (int pas = 0; pas < limite; ++pas) {
                const int Suivante = CalculerEtapeSuivante(Page, false);
                // The recorded step cannot be reached any more: stay on the
                // last page the step machine answered.
                if (Suivante < 0 || Suivante >= NbPages)
                    break;
                Page = Suivante;
                // The test is "at or past" because the step machine may skip the recorded page;
                // the walk then stops on the first page beyond it. This relies on page numbers
                // growing along the path. Pages before the target are prepared but not selected,
                // so the screen does not flicker through them.
                if (Page >= Cible)
                    SelectionnerPage(Page);
                PreparerEtape(Page, false);
                if (Page >= Cible)
                    break;
            }
            // The walk did not move at all, so the presentation page is set up as for a fresh
            // start. In the next branch it stopped short of the target, on a page already prepared
            // but not yet displayed.
            if (Page == tsPresentation) {
                SelectionnerPage(tsPresentation);
                PreparerEtape(tsPresentation, false);
            } else if (PageActive() != Page) {
                SelectionnerPage(Page);
            }
        }
    } catch (...) {
        // Cleared on failure too; left on, it would make later manual moves skip the ventilation
        // dialog and the reading of the tariff choice.
        EnReprise = false;
        throw;
    }
    EnReprise = false;
}

// Asks the data module for the next page after handing it what only the widgets know. The answer
// may be out of range, which both callers test.
int TfAssistantQUENor::CalculerEtapeSuivante(int Page, bool Retour)
{
    if (!EnReprise) {
        // Successive article pages share one grid, so rows selected for one VAT code must not
        // remain selected for the next.
        if (Page == kdtsAffecationNouveauTaux && m_grillePage)
            m_grillePage->ClearSelection();
        if (Page == tsMajTarifChoix)
            LireModeTarif();
    }
    const int Suivante = m_donnees->EtapeSuivante(Page, Retour);
    // The ventilation dialog introduces the article pages, so it appears only on moving forward to
    // the first one. Refusing it throws before the page is selected, and the user stays where he
    // was.
    if (!EnReprise && !Retour && Suivante == kdtsAffecationNouveauTaux && m_donnees->NumPageArticles() == 1) {
        TfModaleVentilationArticle dialogue(this);
        if (Dialogues().MontrerModale(dialogue) != mrOk)
            throw EAbort();
    }
    return Suivante;
}

// --- leave-page checks

void TfAssistantQUENor::ControlerEtape(int Page, bool Retour)
{
    switch (Page) {
    case tsChoixDuDossier:
        ControlerEtapeDossier(Retour);
        break;
    case tsCorrespondanceAnciensNvxTaux:
        ControlerEtapeCorrespondances(Retour);
        break;
    case kdtsAffecationNouveauTaux:
        ControlerEtapeAffectation(Retour);
        break;
    case tsMajTarifProp:
        ControlerEtapeTarifs(Retour);
        break;
    default:
        break;
    }
}

// The path and folder are checked in both directions, and also before a reset, which calls this
// with EnReinitialisation on to get the checks without the accounting dialog.
void TfAssistantQUENor::ControlerEtapeDossier(bool Retour)
{
    const QString chemin = lCheminDossier->text();
    if (chemin.isEmpty())
        throw EKDWarning(QStringLiteral("Vous devez sélectionner un chemin de dossier"));
    // isDir is also false for an ordinary file of that name, so such a path is refused like a
    // missing one.
    if (!QFileInfo(chemin).isDir())
        throw EKDWarning(Format(QStringLiteral("Le chemin \"%s\" n'existe pas"), {chemin}));
    const QString dossier = cbDossier->currentText();
    if (dossier.isEmpty())
        throw EKDWarning(QStringLiteral("Vous devez sélectionner un dossier dans la liste proposée"));
    // The separator is added only when the path lacks one, so the folder name never gets glued to
    // the last part of the path.
    if (!QFileInfo(kdIncludeBackslash(chemin) + dossier).isDir())
        throw EKDWarning(
            Format(QStringLiteral("Le dossier \"%s\" n'a pas été trouvé dans le répertoire \"%s\""), {dossier, chemin}));
    if (!Retour && !EnReinitialisation) {
        TfModaleParamComptable dialogue(this);
        dialogue.OnAide = [this](QWidget *) {
            OuvrirDocument(QStringLiteral("TVAAideParamCompta"),
                           GetRepertoireTemp() + QStringLiteral("TVA_Aide_ParamCompta.pdf"));
        };
        // Anything but OK here ends the program, through the handler in ChangerEtape; it does not
        // just cancel the move.
        if (Dialogues().MontrerModale(dialogue) != mrOk)
            throw EQuitterApplication(QStringLiteral("Application.Terminate"));
    }
}

void TfAssistantQUENor::ControlerEtapeCorrespondances(bool Retour)
{
    if (Retour)
        return;
    if (m_donnees->ControlerCorrespondances())
        return;
    TfModaleCorrespTaux dialogue(this);
    // OK means going back to complete the correspondences, hence EAbort; any other answer quits.
    // This is the reverse of the other dialogs, where OK lets the move go on.
    if (Dialogues().MontrerModale(dialogue) == mrOk)
        throw EAbort();
    throw EQuitterApplication(QStringLiteral("Application.Terminate"));
}

// Forward, an incomplete assignment is allowed but must be confirmed. Backward, the warning
// concerns the loss of work that changed correspondences would cause.
void TfAssistantQUENor::ControlerEtapeAffectation(bool Retour)
{
    if (!Retour) {
        const int modifiees = m_donnees->AffectationComplete();
        const int total = m_donnees->Affectation().NbArticles;
        if (modifiees >= total)
            return;
        // French keeps the singular for 0 and 1, hence the test below 2: 1 line out of 12 reads "1
        // ligne d'article sur les 12", 2 lines take the plural.
        const QString message =
            modifiees < 2 ? QStringLiteral("Vous avez modifié %s ligne d'article sur les %s pour ce code TVA.\r\n"
                                           "Voulez-vous continuer ?")
                          : QStringLiteral("Vous avez modifié %s lignes d'article sur les %s pour ce code TVA.\r\n"
                                           "Voulez-vous continuer ?");
        if (!Confirmer(Format(message, {QString::number(modifiees), QString::number(total)})))
            throw EAbort();
        return;
    }
    // From the second article page on, going back only leads to the previous article page; only
    // the first one returns to the correspondences and needs the warning.
    if (m_donnees->NumPageArticles() != 1)
        return;
    TDataSet *propositions = m_donnees->Table(TableAssistant::MajTarifProp);
    // The longer message adds that the price proposal will be replaced, which makes sense only if
    // the folder has prices and a proposal has already been filled in.
    const bool sansProposition = !m_donnees->TarifsPresents() || !tableRemplie(propositions);
    const QString message =
        sansProposition
            ? QStringLiteral(
                  "Vous allez revenir à l'étape de correspondances entre vos anciens et nouveaux taux.\r\n\r\nSi vous "
                  "modifiez des correspondances précédemment établies, les affectations des nouveaux taux aux "
                  "articles, \r\nassociées à ces correspondances modifiées, seront à refaire.\r\n\r\nVoulez-vous "
                  "continuer ?")
            : QStringLiteral(
                  "Vous allez revenir à l'étape de correspondances entre vos anciens et nouveaux taux.\r\n\r\nSi vous "
                  "modifiez des correspondances précédemment établies : \r\n    - les affectations des nouveaux "
                  "taux aux articles, associées à ces correspondances modifiées, seront à refaire.\r\n    - Une "
                  "nouvelle proposition de tarif sera calculée et remplacera l'existante.\r\n\r\nVoulez-vous "
                  "continuer ?");
    if (!Confirmer(message))
        throw EAbort();
}

void TfAssistantQUENor::ControlerEtapeTarifs(bool Retour)
{
    if (!Retour) {
        // Going forward, the data module alone judges the proposal; going back, the user is warned
        // that it may be recalculated.
        m_donnees->ControlerPropositionTarifs();
        return;
    }
    if (!Confirmer(QStringLiteral("Attention, si vous modifiez vos choix effectués dans les étapes précédentes,\r\nla "
                                  "proposition actuellement définie pour vos tarifs sera recalculée.\r\n\r\n"
                                  "Voulez-vous continuer ?")))
        throw EAbort();
}

// --- titles and page set-up

void TfAssistantQUENor::MettreAJourTitreEtape(int Page)
{
    const int n = m_donnees->NbPagesArticles();
    // After the n article pages come the tariff choice, the price preview, the documents and the
    // last step, hence n + 4; without prices only the last two remain, hence n + 2. With n = 3 and
    // prices, the documents are step 6 of 7; without prices, step 4 of 5. The last step counts in
    // the total although its heading shows no number.
    const int Total = m_donnees->TarifsPresents() ? n + 4 : n + 2;
    m_titreImpression.clear();
    switch (Page) {
    case tsPresentation:
        lTitre->setText(QStringLiteral("Bienvenue,"));
        break;
    case tsChoixDuDossier:
        lTitre->setText(QStringLiteral("Choix du dossier"));
        break;
    case tsCorrespondanceAnciensNvxTaux:
        lTitre->setText(QStringLiteral("Correspondance entre vos taux actuels et les nouveaux taux à appliquer"));
        m_titreImpression =
            QStringLiteral("Correspondance entre vos taux actuels de VENTE et les nouveaux taux à appliquer");
        break;
    case kdtsAffecationNouveauTaux: {
        const TTVAAffectation a = m_donnees->Affectation();
        const QString taux = FloatToStr(a.Taux);
        lTitre->setText(Format(QStringLiteral("Etape %d / %d : Affectation des articles du code %s - %s - %s (%s %%)"),
                               {m_donnees->NumPageArticles(), Total, a.Code, a.Libelle, a.TypeTva, taux}));
        m_titreImpression = Format(QStringLiteral("Affectation des articles du code %s - %s - %s (%s %%)"),
                                   {a.Code, a.Libelle, a.TypeTva, taux});
        break;
    }
    case tsMajTarifChoix:
        lTitre->setText(Format(QStringLiteral("Etape %d / %d : Mise à jour des tarifs : HT ou TTC ?"), {n + 1, Total}));
        break;
    case tsMajTarifProp:
        lTitre->setText(Format(QStringLiteral("Etape %d / %d : Aperçu de vos futurs tarifs"), {n + 2, Total}));
        m_titreImpression = QStringLiteral("Aperçu de vos futurs tarifs");
        break;
    case tsListeDocs:
        lTitre->setText(Format(QStringLiteral("Etape %d / %d : Liste des documents non comptabilisés contenant les "
                                              "taux de TVA avant modification"),
                               {m_donnees->TarifsPresents() ? n + 3 : n + 1, Total}));
        m_titreImpression =
            QStringLiteral("Liste des documents non comptabilisés contenant les taux de TVA avant modification");
        break;
    case tsDerniereEtape:
        lTitre->setText(
            QStringLiteral("Dernière étape : Lancement de la mise à jour des taux de TVA du dossier"));
        break;
    default:
        break;
    }
}

void TfAssistantQUENor::MettreAJourCaption()
{
    // A company without a name falls back to the base caption, so no empty quotes appear in the
    // title bar.
    const QString nom = m_donnees->GetRaisonSociale();
    if (nom.isEmpty())
        setWindowTitle(m_captionBase);
    else
        setWindowTitle(m_captionBase
                       + Format(QStringLiteral(" - Dossier %0:s - \"%1:s\""), {m_donnees->GetCodeSociete(), nom}));
}

// Puts the shared buttons and flags back to their common state, then lets the page change what it
// needs. A new page therefore starts from known values whichever page came before, in both
// directions and during a resume.
void TfAssistantQUENor::PreparerEtape(int Page, bool Retour)
{
    MettreAJourTitreEtape(Page);
    if (Page == tsPresentation)
        setWindowTitle(m_captionBase);
    else if (Page >= tsCorrespondanceAnciensNvxTaux)
        MettreAJourCaption();

    imgSouris->show();
    kdbSupprParamUtilitaire->hide();
    m_quitterAuCoteDeSuivant = false;
    m_precedentALaPlaceDeSuivant = false;
    // This text is also read as a state: pmTravailPopup compares the button with it to decide
    // whether saving is offered. The presentation page replaces it with "Annuler", which removes
    // the menu entry.
    kdbQuitterEtSauver->setText(TexteQuitterEtSauver);
    kdbQuitterEtSauver->Glyph()->SetBitmapName(QStringLiteral("I_FERMER"));
    lQuitterSauverExplication->show();
    kdbAffectArticCopierListe->hide();
    kdbSuivant->setVisible(Page != tsDerniereEtape);
    kdbPrecedent->show();
    // Null means the page has no list to copy or print; pages with a list set it again in their
    // own set-up.
    m_grillePage = nullptr;

    switch (Page) {
    case tsPresentation:
        m_quitterAuCoteDeSuivant = true;
        kdbQuitterEtSauver->setText(QStringLiteral("Annuler"));
        kdbQuitterEtSauver->Glyph()->SetBitmapName(QStringLiteral("I_ANNULER"));
        lQuitterSauverExplication->hide();
        kdbPrecedent->hide();
        imgSouris->hide();
        break;
    case tsChoixDuDossier:
        PreparerEtapeDossier();
        break;
    case tsCorrespondanceAnciensNvxTaux:
        PreparerEtapeCorrespondances();
        break;
    case kdtsAffecationNouveauTaux:
        PreparerEtapeAffectation();
        break;
    case tsMajTarifChoix:
        PreparerEtapeChoixTarif();
        break;
    case tsMajTarifProp:
        PreparerEtapePropositionTarif();
        break;
    case tsListeDocs:
        PreparerEtapeDocuments();
        break;
    case tsDerniereEtape:
        PreparerEtapeDerniere();
        break;
    default:
        break;
    }
    // Must stay after the switch, since the cases change the placement flags and the visibility of
    // the buttons.
    DisposerBoutons();
}

// Lists the company folders under the displayed path and opens one of them. An Index outside the
// new list falls back to the first: 4 in a list of 3 folders gives 0.
void TfAssistantQUENor::RemplirDossiers(int Index)
{
    const QStringList dossiers = m_donnees->ListerDossiers(lCheminDossier->text());
    cbDossier->clear();
    cbDossier->addItems(dossiers);
    // With no folder to open, the name and caption are cleared so that they do not go on showing
    // the previous company.
    if (dossiers.isEmpty()) {
        lRaisonSociale->clear();
        setWindowTitle(m_captionBase);
        return;
    }
    cbDossier->setCurrentIndex(Index >= 0 && Index < dossiers.size() ? Index : 0);
    // Called directly because filling an empty combo box already selects its first entry: setting
    // index 0 afterwards changes nothing and would signal nothing.
    cbDossierChange();
}

void TfAssistantQUENor::PreparerEtapeDossier()
{
    lCheminDossier->setText(m_donnees->GetCheminDonnees());
    kdbSupprParamUtilitaire->show();
    // Read before RemplirDossiers, which empties the combo box and would lose the user's position;
    // -1, when nothing was selected, becomes the first entry.
    const int precedent = cbDossier->currentIndex();
    RemplirDossiers(precedent >= 0 ? precedent : 0);
}

// Shows only what the company uses: the purchase side if purchases are managed, and the code
// columns where several codes exist, since a single code tells the user nothing.
void TfAssistantQUENor::PreparerEtapeCorrespondances()
{
    const bool achats = m_donnees->AchatsGeres();
    pCorrespTauxMiddle->setVisible(achats);
    gbCorrespTauxAc->setVisible(achats);
    const bool codesVente = m_donnees->PlusieursCodesVente();
    kdgCorrespTvaVt->SetColonneVisible(QStringLiteral("AncienCode"), codesVente);
    kdgCorrespTvaVt->SetColonneVisible(QStringLiteral("NouveauCode"), codesVente);
    // The purchase codes are looked at only if purchases are managed, otherwise both columns are
    // hidden.
    const bool codesAchat = achats && m_donnees->PlusieursCodesAchat();
    kdgCorrespTvaAc->SetColonneVisible(QStringLiteral("AncienCode"), codesAchat);
    kdgCorrespTvaAc->SetColonneVisible(QStringLiteral("NouveauCode"), codesAchat);
    kdgCorrespTvaVt->Rafraichir();
    kdgCorrespTvaAc->Rafraichir();
    // Copying and printing act on the sales grid alone, which agrees with the word VENTE in this
    // page's print title.
    m_grillePage = kdgCorrespTvaVt;
}

// One grid serves the successive article pages, so its columns and wording are set again at each
// entry from the VAT code being handled.
void TfAssistantQUENor::PreparerEtapeAffectation()
{
    kdbAffectArticCopierListe->show();
    const TTVAAffectation a = m_donnees->Affectation();
    kdgAffectArtic->SetColonneVisible(QStringLiteral("STvaCode"), a.PlusieursSituations);
    kdgAffectArtic->SetColonneVisible(QStringLiteral("PaysCode"), a.PlusieursPays);
    kdgAffectArtic->SetColonneVisible(QStringLiteral("FamArtLib"), m_donnees->FamillesDisponibles());
    // The type is compared as exact text; anything other than "Vente" gets the purchase wording.
    const bool vente = a.TypeTva == QStringLiteral("Vente");
    cbAffectArticAfficherCpte->setText(vente ? QStringLiteral("Afficher les comptes de vente")
                                             : QStringLiteral("Afficher les comptes d'achat"));
    kdgAffectArtic->SetTitreColonne(QStringLiteral("NouveauCompte"),
                                    vente ? QStringLiteral("Compte de vente") : QStringLiteral("Compte d'achat"));
    m_grillePage = kdgAffectArtic;
    cbAffectArticAfficherCpte->setVisible(!m_donnees->FamilleTypeV());
    kdgAffectArtic->Rafraichir();
    AfficherLigneCourante(lAffectArticCpteurIdxCourant, kdgAffectArtic->DataSet());
}

void TfAssistantQUENor::PreparerEtapeChoixTarif()
{
    switch (m_donnees->ModeTarif()) {
    case 1:
        rbMajTarifChoixMajHT->setChecked(true);
        break;
    case 2:
        rbMajTarifChoixMajTTC->setChecked(true);
        break;
    // Mode 3 and any value other than 1 or 2 select the third button, so one choice is checked
    // even before a mode has been stored. LireModeTarif does the reverse and writes 3 when neither
    // of the first two is checked.
    default:
        rbMajTarifChoixMajParCatar->setChecked(true);
        break;
    }
}

void TfAssistantQUENor::LireModeTarif()
{
    if (rbMajTarifChoixMajTTC->isChecked())
        m_donnees->SetModeTarif(2);
    else if (rbMajTarifChoixMajHT->isChecked())
        m_donnees->SetModeTarif(1);
    else
        m_donnees->SetModeTarif(3);
}

void TfAssistantQUENor::PreparerEtapePropositionTarif()
{
    // Copies the chosen mode as the calculated one at each entry to the page, during a resume as
    // well.
    m_donnees->SetModeTarifCalcule(m_donnees->ModeTarif());
    kdbAffectArticCopierListe->show();
    m_grillePage = kdgMajTarifProp;
    kdgMajTarifProp->Rafraichir();
    AfficherLigneCourante(lMajPropTarifCpteurIdxCourant, kdgMajTarifProp->DataSet());
}

void TfAssistantQUENor::PreparerEtapeDocuments()
{
    kdbAffectArticCopierListe->show();
    m_grillePage = kdgListeDocs;
    const QString avertissement = m_donnees->AvertissementDocuments();
    lListeDocsAvertissement->setText(TexteAffiche(avertissement));
    // The label disappears when there is no warning, so it leaves no blank area with a meaning the
    // user would look for.
    lListeDocsAvertissement->setVisible(!avertissement.isEmpty());
    kdgListeDocs->Rafraichir();
    AfficherLigneCourante(lListeDocsCpteurIdxCourant, kdgListeDocs->DataSet());
}

void TfAssistantQUENor::PreparerEtapeDerniere()
{
    m_precedentALaPlaceDeSuivant = true;
    // isVisible is true only when the parents are displayed too, so the focus is taken only once
    // this page is the selected one.
    if (kdbDerniereEtapeLancerMaJ->isVisible() && kdbDerniereEtapeLancerMaJ->isEnabled())
        kdbDerniereEtapeLancerMaJ->setFocus();
}

// Shows the position as in "N° de ligne courante : 3 / 40"; an empty table clears the label, so no
// leftover position stays on screen.
void TfAssistantQUENor::AfficherLigneCourante(QLabel *Libelle, TDataSet *DataSet)
{
    if (tableRemplie(DataSet))
        Libelle->setText(QStringLiteral("N° de ligne courante : ") + QString::number(DataSet->RecNo())
                         + QStringLiteral(" / ") + QString::number(DataSet->RecordCount()));
    else
        Libelle->clear();
}

// --- company folder

void TfAssistantQUENor::cbDossierChange()
{
    if (!cbDossier->currentText().isEmpty()) {
        // Opening goes through the data module; the form itself changes the name and caption only
        // when no folder is selected.
        m_donnees->OuvrirDossier(cbDossier->currentText());
    } else {
        lRaisonSociale->clear();
        setWindowTitle(m_captionBase);
    }
}

void TfAssistantQUENor::bParcourirDossierApplicationClick()
{
    // The browser starts where the company folders are, else where the
    // application is installed.
    QString depart = lCheminDossier->text();
    if (depart.isEmpty())
        depart = m_donnees->GetCheminDonnees();
    if (depart.isEmpty())
        depart = m_donnees->RepertoireProgramme();
    QString choix = Dialogues().ChoisirRepertoire(
        this, QStringLiteral("Sélectionnez le répertoire d'installation de votre application"), depart);
    // An empty answer means the user gave up: the path and the folder list stay as they were.
    if (choix.isEmpty())
        return;
    // If the chosen path does not mention this folder, a subfolder of that name is looked for
    // whatever its case, and used if it is a directory. A folder containing "velkpxf" is thus
    // replaced by that subfolder; one without it is kept as chosen.
    if (!choix.toUpper().contains(QStringLiteral("VELKPXF"))) {
        const QString sousDossier = CaseInsensitivePath::resolve(choix, QStringLiteral("Velkpxf"));
        if (!sousDossier.isEmpty() && QFileInfo(sousDossier).isDir())
            choix = sousDossier;
    }
    lCheminDossier->setText(choix);
    m_donnees->SetCheminDonnees(choix);
    // The list belongs to a new path, so the old position means nothing and the first folder is
    // taken.
    RemplirDossiers(0);
}

// --- quitting, saving, reset

void TfAssistantQUENor::TerminerSaisieEtape(int Page, bool Annuler)
{
    // The tariff choice is not in the data module until read from the radio buttons, so it is
    // fetched before the page's input is closed.
    if (Page == tsMajTarifChoix)
        LireModeTarif();
    m_donnees->TerminerSaisie(Page, Annuler);
}

// Returns true when the assistant may close. Without confirmation it acts as if the user had
// answered yes, which makes it a plain save for the menu entry.
bool TfAssistantQUENor::DemanderSortie(bool AvecConfirmation)
{
    const int Page = PageActive();
    // No company work has begun on the presentation page, so it closes without a question and
    // without saving.
    if (Page == tsPresentation)
        return true;
    if (Page == tsDerniereEtape) {
        if (AvecConfirmation) {
            TfModaleSortieAssistant dialogue(this, m_services.reglages.titre);
            if (Dialogues().MontrerModale(dialogue) != mrOk)
                return false;
        }
        m_donnees->SauverParametrage();
        return true;
    }
    TModalResult Reponse = mrYes;
    if (AvecConfirmation)
        Reponse = Dialogues().ConfirmerOuiNonAnnuler(
            this, QStringLiteral("Vous allez quitter l'") + m_services.reglages.titreMinuscule()
                      + QStringLiteral(".\r\n\r\nVoulez-vous enregistrer le paramétrage défini dans cet étape ?"));
    // Yes closes the page's input, then saves, in that order so that the last edits are included.
    // No drops the input of this page and skips the save. Cancel does neither, and the false
    // returned below keeps the form open.
    if (Reponse == mrYes) {
        TerminerSaisieEtape(Page, false);
        m_donnees->SauverParametrage();
    } else if (Reponse == mrNo) {
        TerminerSaisieEtape(Page, true);
    }
    return Reponse != mrCancel;
}

bool TfAssistantQUENor::FormCloseQuery()
{
    // The program is ending (an exit already decided, or the application
    // object ending it after a fault): the form closes without a word.
    if (m_fin || (g_Appli && g_Appli->Terminating()))
        return true;
    return DemanderSortie(true);
}

void TfAssistantQUENor::kdbQuitterEtSauverClick()
{
    // The question has been answered here; Terminer sets m_fin, so FormCloseQuery does not ask it
    // again when the window closes.
    if (DemanderSortie(true))
        Terminer();
}

void TfAssistantQUENor::miSauverParamClick()
{
    // The answer is ignored because the user stays on the page: only the save is wanted.
    DemanderSortie(false);
}

void TfAssistantQUENor::kdbSupprParamUtilitaireClick()
{
    if (!Confirmer(Format(QStringLiteral("Êtes-vous sûr de vouloir supprimer l'ensemble de vos choix et valeurs "
                                         "définies pour le dossier \"%0:s\" ?"),
                          {m_donnees->Dossier()})))
        return;
    // Makes ControlerEtapeDossier test the path and folder but skip the accounting dialog. A
    // failed test throws, so the reset below is not reached.
    EnReinitialisation = true;
    try {
        ControlerEtapeDossier(false);
    } catch (...) {
        // The flag must come down here as well, or the next move forward would skip the accounting
        // dialog.
        EnReinitialisation = false;
        throw;
    }
    // Cleared before the reset, which then runs under normal conditions.
    EnReinitialisation = false;
    m_donnees->ReinitialiserParametrage();
}

// --- pop-up menu, copy, help

void TfAssistantQUENor::pmTravailPopup()
{
    const int Page = PageActive();
    miSauverParam->setVisible(kdbQuitterEtSauver->text().compare(TexteQuitterEtSauver, Qt::CaseInsensitive) == 0);
    const bool affectation = Page == kdtsAffecationNouveauTaux;
    miSelectionnerTout->setVisible(affectation);
    miDeselectionnerTout->setVisible(affectation);
    miInverserSelection->setVisible(affectation);
    miAffectArticMaJGroupee->setVisible(affectation);
    miAffectArticMaJGroupeeCompte->setVisible(affectation && cbAffectArticAfficherCpte->isChecked());
    // Tests visibility relative to the navigation panel, so the answer reflects the button's own
    // state even if a window above the panel is hidden.
    miCopierListe->setVisible(kdbAffectArticCopierListe->isVisibleTo(pBoutonNavigation));
    miImprimerGrid->setVisible(m_grillePage != nullptr);
}

void TfAssistantQUENor::kdbAffectArticCopierListeClick()
{
    if (!m_grillePage)
        return;
    m_grillePage->CopyAllToClipboard();
    Dialogues().Information(this, QStringLiteral("Votre liste a été exportée vers le presse-papier.\r\n\r\nPour "
                                                 "l'utiliser, il faut la \"coller\" (CTRL+V) dans un éditeur de "
                                                 "texte ou un tableur."));
}

// Gives the resource and its target path to the shared helper; the opening itself comes back
// through Dialogues(), so supplied dialogs handle documents too.
void TfAssistantQUENor::OuvrirDocument(const QString &Ressource, const QString &Chemin)
{
    OuvrirDocumentRessource(this, Ressource, Chemin,
                            [this](QWidget *Fenetre, const QString &Fichier) { Dialogues().OuvrirDocument(Fenetre, Fichier); });
}

void TfAssistantQUENor::kdbAideClick()
{
    OuvrirDocument(QStringLiteral("TVAAideGenerale"), m_aideGenerale);
}

void TfAssistantQUENor::kdbListeDocsAideModifClick()
{
    OuvrirDocument(QStringLiteral("TVAAideModifLigneDoc"), GetRepertoireTemp() + QStringLiteral("TVA_AideModifLigneDoc.pdf"));
}

void TfAssistantQUENor::lLienDocComplementaireClick()
{
    Dialogues().OuvrirDocument(this, m_services.reglages.urlDocumentation);
}

// --- page 6 order

void TfAssistantQUENor::kdgListeDocsTitleClick(const QString &Champ)
{
    // Sorts the document list on the clicked column if it has an index, then moves the bold title
    // to that column.
    TDataSet *documents = kdgListeDocs->DataSet();
    if (documents && documents->Active()) {
        static const QStringList tries = {QStringLiteral("Typdoc"), QStringLiteral("Nr"),   QStringLiteral("Dt"),
                                          QStringLiteral("Tiers"),  QStringLiteral("MtHt"), QStringLiteral("MtTtc"),
                                          QStringLiteral("MtRDu")};
        for (const QString &t : tries) {
            if (t.compare(Champ, Qt::CaseInsensitive) == 0) {
                // Only an in-memory dataset has these indexes; with any other kind the order stays
                // unchanged. The index name is built from the spelling in the list and not from
                // the clicked name: "mtht" gives "I_Tris_MtHt".
                if (auto *memoire = dynamic_cast<TMemDataSet *>(documents)) {
                    memoire->SetIndexName(QStringLiteral("I_Tris_") + t);
                    kdgListeDocs->Rafraichir();
                }
                break;
            }
        }
    }
    // Visible columns other than the clicked one lose their bold title, so a single heading stands
    // out among them.
    for (const ColonneGrille &c : kdgListeDocs->Colonnes())
        if (c.visible || c.champ.compare(Champ, Qt::CaseInsensitive) == 0)
            kdgListeDocs->SetTitreGras(c.champ, c.champ.compare(Champ, Qt::CaseInsensitive) == 0);
}

// --- the update

void TfAssistantQUENor::kdbDerniereEtapeLancerMaJClick()
{
    // The report window is built before the update starts but displayed only if there is something
    // to report.
    TfAssistantRapportErreur dialogue(this);
    dialogue.Rapport()->DebuterRapport(
        Format(QStringLiteral("Résultat de la mise à jour de TVA dans le dossier \"%s\""), {m_donnees->Dossier()}));
    m_donnees->LancerMiseAJour();
    const QStringList journal = m_donnees->Journal();
    for (const QString &ligne : journal)
        dialogue.Rapport()->Journal().Add(ligne);
    dialogue.Rapport()->TerminerRapport(QString());
    // The data module's journal decides the outcome: empty means success, so a message is shown
    // and the program ends. With at least one line, the report opens instead and the assistant
    // stays open after it.
    if (journal.isEmpty()) {
        Dialogues().Information(
            this, m_donnees->MultiSites()
                      ? QStringLiteral("La mise à jour de l'intégralité des taux de TVA s'est bien déroulée.\r\nN'oubliez "
                                       "pas de renvoyer votre nouveau paramétrage sur chacun de vos sites distants.\r\n"
                                       "\r\nCliquez sur OK pour fermer l'assistant de mise à jour.")
                      : QStringLiteral("La mise à jour de l'intégralité des taux de TVA s'est bien déroulée.\r\n\r\n"
                                       "Cliquez sur OK pour fermer l'assistant de mise à jour."));
        Terminer();
        return;
    }
    Dialogues().MontrerModale(dialogue);
}
