#pragma once
// Doubles for the main form's tests: a data module whose step machine,
// company and checks are answered by script, the operator's answers to the
// form's dialogs, and the application object's confirmations. Each records
// what it was asked, in order.
#include "kordan/ScriptedAppliUi.h"
#include "kordan/app/kdAppli.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/DateTime.h"
#include "quenor/data/gArticle.h"
#include "quenor/ui/IAssistantDialogues.h"
#include "quenor/ui/ISourceListes.h"
#include "quenor/ui/gAssistantListeCodesTauxTVA.h"
#include "quenor/ui/gAssistantListeCompte.h"
#include "quenor/ui/IAssistantDonnees.h"
#include "quenor/ui/TexteAffiche.h"
#include "quenor/ui/gAssistantModaleAnc.h"
#include "quenor/ui/gAssistantQUENor.h"
#include "kordan/TestAppli.h"

#include <QDir>
#include <QLabel>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>

class ScriptedListes : public ISourceListes
{
public:
    QList<LigneListeTva> codes;
    QList<LigneListeCompte> comptes;
    QStringList demandes;

    QList<LigneListeTva> CodesTva(const QString &CodeSociete, int Exercice, int TypeListe,
                                  const std::optional<QStringList> &CodesAutorises) override
    {
        demandes << QStringLiteral("CodesTva %1 %2 %3 %4")
                        .arg(CodeSociete)
                        .arg(Exercice)
                        .arg(TypeListe)
                        .arg(CodesAutorises ? QStringLiteral("[") + CodesAutorises->join(QLatin1Char(',')) + QLatin1Char(']')
                                            : QStringLiteral("tous"));
        return codes;
    }
    QList<LigneListeCompte> Comptes(const QString &CodeSociete, int Exercice, int TypeCompte, bool Tous) override
    {
        demandes << QStringLiteral("Comptes %1 %2 %3 %4").arg(CodeSociete).arg(Exercice).arg(TypeCompte).arg(Tous);
        return comptes;
    }
};

class ScriptedDonnees : public IAssistantDonnees
{
public:
    ScriptedListes listes;
    // The article assignment table: code, country, situation, old code and rate.
    TMemDataSet articles;
    QStringList nouveauxCodes;
    QStringList calls;
    QString racine;
    QStringList dossiers;
    QString dossier;
    int etapeUnique = 0;      // answer of OuvrirDossierUnique
    int etapeEnregistree = 0; // answer of EtapeEnregistree
    int pagesArticles = 0;    // assignment pages
    int pageCourante = 0;     // ordinal of the assignment page shown
    bool tarifs = true;
    bool achats = false;
    bool correspondancesCompletes = true;
    int affectees = 0;
    TTVAAffectation affectation;
    QStringList journal;
    quint8 modeTarif = 0;
    std::function<void()> miseAJour;

    ScriptedDonnees()
    {
        affectation.Code = QStringLiteral("V1");
        affectation.Libelle = QStringLiteral("Normal");
        affectation.TypeTva = QStringLiteral("Vente");
        affectation.Taux = 19.6;
        affectation.NbArticles = 3;
        for (const char *f : {"ArticCode", "PaysCode", "STvaCode", "AncienTVACode"})
            articles.FieldDefs().Add(QString::fromLatin1(f), ftString, 20);
        articles.FieldDefs().Add(QStringLiteral("AncienTVATaux"), ftFloat);
        articles.CreateDataSet();
    }

    void SetEvenements(IAssistantQueNorEvents *) override {}
    int OuvrirDossierUnique() override
    {
        calls << QStringLiteral("OuvrirDossierUnique");
        return etapeUnique;
    }
    void OuvrirDossier(const QString &Dossier) override
    {
        calls << QStringLiteral("OuvrirDossier ") + Dossier;
        dossier = Dossier;
    }
    QString GetCheminDonnees() override { return racine; }
    void SetCheminDonnees(const QString &Chemin) override { racine = Chemin; }
    QString RepertoireProgramme() override { return programme; }
    QString programme;
    QStringList ListerDossiers(const QString &) override { return dossiers; }
    QString Dossier() override { return dossier; }
    QString GetCodeSociete() override { return QStringLiteral("DEMO"); }
    QString GetRaisonSociale() override { return QStringLiteral("Société de démonstration"); }
    int Exercice() override { return 2026; }
    TDateTime maintenant = EncodeDate(2026, 3, 14);
    TDateTime Maintenant() override { return maintenant; }
    int EtapeEnregistree() override { return etapeEnregistree; }
    // Forward: 0, 1, 2, the assignment pages, 4 and 5 with price lists, 6, 7.
    int EtapeSuivante(int Page, bool Retour) override
    {
        calls << QStringLiteral("EtapeSuivante %1%2").arg(Page).arg(Retour ? QStringLiteral(" retour") : QString());
        const int apresArticles = tarifs ? 4 : 6;
        if (!Retour) {
            switch (Page) {
            case 2:
                return pagesArticles > 0 ? (pageCourante = 1, 3) : apresArticles;
            case 3:
                return pageCourante < pagesArticles ? (++pageCourante, 3) : apresArticles;
            case 7:
                return -1;
            default:
                return Page + 1;
            }
        }
        switch (Page) {
        case 3:
            return pageCourante > 1 ? (--pageCourante, 3) : 2;
        case 4:
        case 6:
            if (Page == 6 && tarifs)
                return 5;
            return pagesArticles > 0 ? (pageCourante = pagesArticles, 3) : 2;
        default:
            return std::max(0, Page - 1);
        }
    }
    void SauverParametrage() override { calls << QStringLiteral("SauverParametrage"); }
    void ReinitialiserParametrage() override { calls << QStringLiteral("ReinitialiserParametrage"); }
    void TerminerSaisie(int Page, bool Annuler) override
    {
        calls << QStringLiteral("TerminerSaisie %1 %2").arg(Page).arg(Annuler ? QStringLiteral("annuler")
                                                                              : QStringLiteral("poster"));
    }
    bool ControlerCorrespondances() override { return correspondancesCompletes; }
    int AffectationComplete() override { return affectees; }
    void ControlerPropositionTarifs() override { calls << QStringLiteral("ControlerPropositionTarifs"); }
    QString avertissementDocuments;
    QString AvertissementDocuments() override { return avertissementDocuments; }
    void LancerMiseAJour() override
    {
        calls << QStringLiteral("LancerMiseAJour");
        if (miseAJour)
            miseAJour();
    }
    QStringList Journal() override { return journal; }
    int NbPagesArticles() override { return pagesArticles; }
    int NumPageArticles() override { return pageCourante; }
    TTVAAffectation Affectation() override { return affectation; }
    bool FamillesDisponibles() override { return true; }
    bool TarifsPresents() override { return tarifs; }
    bool AchatsGeres() override { return achats; }
    bool PlusieursCodesVente() override { return false; }
    bool PlusieursCodesAchat() override { return false; }
    bool FamilleTypeV() override { return false; }
    bool MultiSites() override { return false; }
    QString SymboleMonnaie() override { return QStringLiteral("€"); }
    quint8 ModeTarif() override { return modeTarif; }
    void SetModeTarif(quint8 Mode) override
    {
        calls << QStringLiteral("SetModeTarif %1").arg(Mode);
        modeTarif = Mode;
    }
    void SetModeTarifCalcule(quint8) override {}
    TDataSet *Table(TableAssistant Quelle) override
    {
        return Quelle == TableAssistant::AffectArtic ? &articles : nullptr;
    }
    void AffecterCodeTaux(const QString &TypeTva, const QString &Code, double Taux, const QString &ChampCode,
                          const QString &ChampTaux, int Cible, TArticleList *Articles) override
    {
        QString texte = QStringLiteral("AffecterCodeTaux %1 %2 %3 %4 %5 %6")
                            .arg(TypeTva, Code)
                            .arg(Taux)
                            .arg(ChampCode, ChampTaux)
                            .arg(Cible);
        if (Articles)
            for (int i = 0; i < Articles->Count(); ++i)
                texte += QStringLiteral(" %1x%2").arg(Articles->Items(i)->Code).arg(Articles->Items(i)->Correspondances.Count());
        calls << texte;
    }
    void AffecterCompte(const QString &TypeTva, const QString &Compte, const QString &ChampCompte, int Cible,
                        TArticleList *Articles) override
    {
        calls << QStringLiteral("AffecterCompte %1 %2 %3 %4 %5")
                     .arg(TypeTva, Compte, ChampCompte)
                     .arg(Cible)
                     .arg(Articles ? Articles->Count() : -1);
    }
    void RecopierLignePrecedente() override { calls << QStringLiteral("RecopierLignePrecedente"); }
    // Categories whose prices are kept excluding tax; the row drawn is the
    // proposals' current one.
    QStringList categoriesHT;
    TMemDataSet *propositions = nullptr;
    bool TarifCourantHT() override
    {
        return !propositions || !propositions->Active()
            || categoriesHT.contains(propositions->FieldByName(QStringLiteral("Catar"))->AsString());
    }
    QStringList ListeNouveauxCodes() override { return nouveauxCodes; }
    ISourceListes *SourceListes() override { return &listes; }
};

class ScriptedDialogues : public IAssistantDialogues
{
public:
    // Each dialog shown: its caption, then its explanation text.
    QStringList modales;
    QStringList textes;
    std::deque<TModalResult> reponsesModales; // empty: OK
    std::deque<TModalResult> reponsesOuiNonAnnuler;
    QStringList questions;
    QStringList informations;
    QStringList documents;
    QString repertoire;

    TModalResult ConfirmerOuiNonAnnuler(QWidget *, const QString &Message) override
    {
        questions << Message;
        if (reponsesOuiNonAnnuler.empty())
            return mrCancel;
        const TModalResult r = reponsesOuiNonAnnuler.front();
        reponsesOuiNonAnnuler.pop_front();
        return r;
    }
    void Information(QWidget *, const QString &Message) override { informations << Message; }
    TModalResult MontrerModale(TfAssistantModaleAnc &Dialogue) override
    {
        Dialogue.FormShow();
        modales << Dialogue.windowTitle();
        textes << (Dialogue.Explication() ? Dialogue.Explication()->text() : QString());
        if (reponsesModales.empty())
            return mrOk;
        const TModalResult r = reponsesModales.front();
        reponsesModales.pop_front();
        return r;
    }
    // Each pick list shown: its caption; the first row is chosen on OK.
    TModalResult MontrerListe(TForm &Liste) override
    {
        if (auto *codes = dynamic_cast<TListeCodeTauxTVA *>(&Liste))
            codes->FormShow();
        if (auto *comptes = dynamic_cast<TListeComptes *>(&Liste))
            comptes->OuvrirListe();
        listes << Liste.windowTitle();
        return reponsesModales.empty() ? mrOk : [this] {
            const TModalResult r = reponsesModales.front();
            reponsesModales.pop_front();
            return r;
        }();
    }
    QStringList listes;
    QString ChoisirRepertoire(QWidget *, const QString &, const QString &Depart) override
    {
        departs << Depart;
        return repertoire;
    }
    // The folders the browser was opened in.
    QStringList departs;
    void OuvrirDocument(QWidget *, const QString &Chemin) override { documents << Chemin; }
};

// A main form over scripted doubles, created (FormCreate run) but not shown.
struct AssistantScripte
{
    QTemporaryDir racine;
    ScriptedDonnees *donnees = nullptr; // owned by the form
    ScriptedDialogues dialogues;
    ScriptedAppliUi ui;
    int terminaisons = 0;
    bool connecte = true;
    std::optional<kdtest::AppliScope> application;
    // After the application object: the form goes first.
    std::unique_ptr<TfAssistantQUENor> form;

    AssistantScripte()
    {
        QDir(racine.path()).mkpath(QStringLiteral("DEMO.KPX"));
        application.emplace(racine.path(), ui);
    }
    TfAssistantQUENor &creer()
    {
        AssistantServices s;
        s.creerDonnees = [this] {
            auto d = std::make_unique<ScriptedDonnees>();
            d->racine = racine.path();
            d->dossiers = {QStringLiteral("DEMO.KPX")};
            donnees = d.get();
            return d;
        };
        s.dialogues = &dialogues;
        s.connecte = [this](const QString &) { return connecte; };
        s.terminer = [this] { ++terminaisons; };
        form = std::make_unique<TfAssistantQUENor>(std::move(s));
        form->ensurePolished();
        return *form;
    }
};
