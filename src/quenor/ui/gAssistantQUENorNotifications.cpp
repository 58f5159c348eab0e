// The data module's notifications: its confirmations and the progress shown
// in the wait dialog.
#include "gAssistantQUENor.h"

#include "gAssistantModaleConfigReseau.h"
#include "gAssistantQUENorOutils.h"
#include "kordan/app/kdAppli.h"
#include "platform/rtl/SysUtils.h"

#include <QComboBox>
#include <QLabel>

void TfAssistantQUENor::OnConfirmerModifCorrespondance(bool &Continuer)
{
    const bool sansProposition =
        !m_donnees->TarifsPresents() || !tableRemplie(m_donnees->Table(TableAssistant::MajTarifProp));
    Continuer = Confirmer(
        sansProposition
            ? QStringLiteral("Vous allez modifier une correspondance avec des affectations d'articles déjà réalisées "
                             "pour celle-ci.\r\nLes affectations d'articles seront à refaire.\r\n\r\nVoulez-vous "
                             "continuer ?")
            : QStringLiteral("Vous allez modifier une correspondance avec des affectations d'articles déjà réalisées "
                             "pour celle-ci.\r\nLes affectations d'articles seront à refaire.\r\nUne nouvelle "
                             "proposition de tarifs sera également calculée et remplacera l'existante.\r\n\r\n"
                             "Voulez-vous continuer ?"));
}

void TfAssistantQUENor::OnConfirmerModifAffectation(bool &Continuer)
{
    Continuer = Confirmer(QStringLiteral("Vous allez modifier une affectation de taux pour un article.\r\nUne nouvelle "
                                         "proposition de tarifs sera calculée et remplacera l'existante.\r\n\r\n"
                                         "Voulez-vous continuer ?"));
}

void TfAssistantQUENor::OnConfirmerConfigReseau(bool &Continuer)
{
    TfModaleConfigReseau dialogue(this);
    Continuer = Dialogues().MontrerModale(dialogue) == mrOk;
}

void TfAssistantQUENor::OnConfirmerSauvegarde(bool &Continuer)
{
    Continuer = g_Appli && g_Appli->ConfirmDefaultNo(QStringLiteral("Avez-vous une sauvegarde de votre dossier à jour ?"));
}

void TfAssistantQUENor::OnProgressionChargeTarif(const QString &Article, const QString &CodeTva,
                                                 const QString &Categorie)
{
    if (Article.isEmpty())
        return;
    // Called twice for each price row: the window keeps up with the rows, not
    // the reverse, and the text is joined in one piece rather than formatted.
    QString texte = QStringLiteral("Charge tarifs : Art \"") + Article + QLatin1Char('"');
    if (!CodeTva.isEmpty() || !Categorie.isEmpty())
        texte += QStringLiteral(" - TVA \"") + CodeTva + QLatin1Char('"');
    if (!Categorie.isEmpty())
        texte += QStringLiteral(" - Catég \"") + Categorie + QLatin1Char('"');
    m_attente->StepItWithText(texte);
}

void TfAssistantQUENor::OnDebutCalculProposition(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Calcul proposition tarifaire"));
    m_attente->SetProgressText(QStringLiteral("Calcul proposition tarifaire"));
    m_attente->StepIt();
}

void TfAssistantQUENor::OnDebutSuppressionAffectationDefinitive(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Suppression proposition définitive d'affectation"));
    m_attente->SetProgressText(TexteInitialisation);
    m_attente->StepIt();
}

void TfAssistantQUENor::OnDebutSuppressionParametrage(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Suppression du paramétrage lié aux correspondances"));
    m_attente->SetProgressText(TexteInitialisation);
    m_attente->Show();
    m_attente->StepIt();
}

void TfAssistantQUENor::OnDebutSuppressionProposition(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Suppression proposition tarifaire"));
    m_attente->SetProgressText(TexteInitialisation);
    m_attente->StepIt();
}

void TfAssistantQUENor::OnFinSuppression(TObject *)
{
    m_attente->Close();
}

void TfAssistantQUENor::OnProgressionSuppressionAffectation(TObject *, const QString &TypeTva,
                                                            const QString &AncienCode, int AncienTaux,
                                                            const QString &Article, const QString &Pays,
                                                            const QString &Situation)
{
    m_attente->StepItWithText(Format(QStringLiteral("Suppression affectation : %s - %s - %s - %s - %s - %s"),
                                     {AncienCode, TypeTva, QString::number(AncienTaux) + QStringLiteral(" %"), Article,
                                      Pays, Situation}));
}

void TfAssistantQUENor::OnProgressionSuppressionCptar(TObject *, const QString &Article, const QString &Pays,
                                                      const QString &Situation)
{
    m_attente->StepItWithText(Format(QStringLiteral("Suppression Cptar : %s - %s - %s"), {Article, Pays, Situation}));
}

void TfAssistantQUENor::OnProgressionSuppressionTarif(TObject *, const QString &Article, const QString &Categorie,
                                                      const QString &CodeTva)
{
    m_attente->StepItWithText(Format(QStringLiteral("Suppression tarif : %s - %s - %s"), {Article, Categorie, CodeTva}));
}

void TfAssistantQUENor::OnDebutMiseAJour(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Traitement de mise à jour"));
    m_attente->Show();
    m_attente->SetProgressText(TexteInitialisation);
    m_attente->StepIt();
}

void TfAssistantQUENor::OnFinMiseAJour(TObject *)
{
    m_attente->Close();
}

void TfAssistantQUENor::OnProgressionMajCptar(TObject *, const QString &Article, const QString &Pays,
                                              const QString &Situation)
{
    m_attente->StepItWithText(
        Format(QStringLiteral("Mise à jour CPTAR : Art %s - Pays %s - Situation TVA %s"), {Article, Pays, Situation}));
}

void TfAssistantQUENor::OnProgressionMajTarif(TObject *, const QString &Article, const QString &Categorie,
                                              const QString &CodeTva)
{
    if (!Categorie.isEmpty())
        m_attente->StepItWithText(
            Format(QStringLiteral("Mise à jour TARIF : Art %s - Categ %s - TVA %s"), {Article, Categorie, CodeTva}));
    else
        m_attente->StepItWithText(Format(QStringLiteral("Mise à jour TARIF : Art %s - TVA %s"), {Article, CodeTva}));
}

void TfAssistantQUENor::OnProgressionAffectationMultiple(TObject *, const QString &Article, const QString &Pays,
                                                         const QString &Situation)
{
    m_attente->StepItWithText(
        Format(QStringLiteral("Mise à jour Art %s - Pays %s - Situation %s"), {Article, Pays, Situation}));
}

void TfAssistantQUENor::OnDebutAffectationMultiple(TObject *)
{
    m_attente->SetProgressTitle(QStringLiteral("Affectation multiple"));
    m_attente->Show();
    m_attente->SetProgressText(TexteInitialisation);
    m_attente->StepIt();
}

void TfAssistantQUENor::OnFinAffectationMultiple(TObject *)
{
    m_attente->Close();
}

void TfAssistantQUENor::OnDossierOuvert(TObject *)
{
    if (cbDossier->currentIndex() >= 0 || !cbDossier->currentText().isEmpty()) {
        lRaisonSociale->setText(m_donnees->GetRaisonSociale());
        MettreAJourCaption();
    } else {
        lRaisonSociale->clear();
        setWindowTitle(m_captionBase);
    }
}

void TfAssistantQUENor::OnDebutOuvertureDossier(TObject *)
{
    if (!m_attente->IsShowing()) {
        m_attente->SetProgressTitle(QStringLiteral("Informations dossier"));
        m_attente->Show();
        AttenteOuverteParDossier = true;
    }
    m_attente->SetProgressText(QStringLiteral("Chargement en cours..."));
}

void TfAssistantQUENor::OnFinOuvertureDossier(TObject *)
{
    if (AttenteOuverteParDossier) {
        AttenteOuverteParDossier = false;
        m_attente->Close();
    }
}

void TfAssistantQUENor::OnDebutLectureParametrage(TObject *)
{
    m_attente->SetProgressText(QStringLiteral("Initialisation paramétrage"));
}

void TfAssistantQUENor::OnLectureElement(TObject *, const QString &Texte)
{
    m_attente->SetProgressText(Format(QStringLiteral("Chargement élément %s"), {Texte}));
}
