#pragma once
// The data module with the company's tables answered by script: a TVA
// table, the codes CPTAR uses, and the operations of the other pages
// recorded by name. The in-memory tables and their events are the real ones.
#include "LignesTvaScript.h"
#include "quenor/data/gAssistantQueNorDm.h"

#include <QDir>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

class ScriptedCompanyDm : public TdmAssistantQUENor, public IAssistantQueNorEvents
{
public:
    explicit ScriptedCompanyDm(const WizardDataSettings &settings) : TdmAssistantQUENor(nullptr, settings)
    {
        SetEvenements(this);
    }

    QList<LigneTva> tva;                 // the company's VAT codes for the open year
    QMap<QString, QStringList> cptar;    // "Vt"/"Ac" -> codes used by the article rows
    QStringList calls;                   // operations and notifications, in order
    bool confirmation = true;            // answer to OnConfirmerModifCorrespondance
    int pagesCertains = 0;               // assignment pages the correspondences give
    int pageCourante = 0;                // 1-based assignment page shown, 0 none
    QList<int> fichiers;                 // steps written to the parameter file
    bool fichierReel = false;            // SauverParametrage writes the real file
    // article -> family code, short label, family label
    QMap<QString, QStringList> artic;

    void setAchats(bool value) { m_achatsGeres = value; }
    void setTarifs(bool value) { m_tarifsPresents = value; }
    void setEtape(int value) { m_etapeEnregistree = value; }
    // Runs f as the module's own writes: no field or dataset rule applies.
    void sansRegles(const std::function<void()> &f)
    {
        m_enTraitement = true;
        try {
            f();
        } catch (...) {
            m_enTraitement = false;
            throw;
        }
        m_enTraitement = false;
    }

    int GetExercice() override { return 2026; }

    void OnConfirmerModifCorrespondance(bool &Continuer) override
    {
        calls << QStringLiteral("Confirmer");
        Continuer = confirmation;
    }
    void OnDebutSuppressionParametrage(TObject *) override { calls << QStringLiteral("DebutSuppression"); }
    void OnProgressionSuppressionAffectation(TObject *, const QString &TypeTva, const QString &AncienCode,
                                             int AncienTaux, const QString &Article, const QString &,
                                             const QString &) override
    {
        calls << QStringLiteral("Affectation %1 %2 %3 %4").arg(TypeTva, AncienCode).arg(AncienTaux).arg(Article);
    }
    void OnFinSuppression(TObject *) override { calls << QStringLiteral("FinSuppression"); }
    void OnDebutSuppressionProposition(TObject *) override { calls << QStringLiteral("DebutProposition"); }
    void OnDebutSuppressionAffectationDefinitive(TObject *) override { calls << QStringLiteral("DebutCptar"); }

protected:
    QStringList CodesTvaCptar(const QString &Cote) override
    {
        calls << QStringLiteral("CodesTvaCptar ") + Cote;
        return cptar.value(Cote);
    }
    bool ChercherTva(const QString &Code, LigneTva &Ligne) override { return lignestva::chercher(tva, Code, Ligne); }
    QStringList CodesDepuisTaux(double Taux, const QString &TypeTva) override
    {
        return lignestva::codesDepuisTaux(tva, Taux, TypeTva);
    }
    QList<double> TauxDepuisCodeTva(const QString &Code, const QString &TypeTva) override
    {
        return lignestva::tauxDepuisCode(tva, Code, TypeTva);
    }

    // The assignment pages as a plain list of pagesCertains pages.
    int PageArticlesSuivante(int Page, bool Retour) override
    {
        calls << QStringLiteral("PageArticlesSuivante %1").arg(Page);
        const int apres = TarifsPresents() ? 4 : 6;
        if (!Retour && Page == 2)
            return pagesCertains > 0 ? (pageCourante = 1, 3) : apres;
        if (!Retour && Page == 3)
            return pageCourante < pagesCertains ? (++pageCourante, 3) : apres;
        if (Page == 3)
            return pageCourante > 1 ? (--pageCourante, 3) : 2;
        return pagesCertains > 0 ? (pageCourante = pagesCertains, 3) : 2;
    }
    void AnalyserPageArticles() override { calls << QStringLiteral("AnalyserPageArticles"); }
    void CalculerPropositionTarifs() override { calls << QStringLiteral("CalculerPropositionTarifs"); }
    void ChargerDocuments() override { calls << QStringLiteral("ChargerDocuments"); }
    // As the writer does: the file keeps the step recorded so far, which is then cleared.
    void SauverParametrage() override
    {
        if (fichierReel) {
            TdmAssistantQUENor::SauverParametrage();
            return;
        }
        fichiers << m_etapeEnregistree;
        m_etapeEnregistree = 0;
    }
    bool ChercherArticle(const QString &Code, QString &FamArtCode, QString &ArticLib, QString &FamArtLib) override
    {
        if (!artic.contains(Code))
            return false;
        FamArtCode = artic[Code].value(0);
        ArticLib = artic[Code].value(1);
        FamArtLib = artic[Code].value(2);
        return true;
    }
    // The parameter file lives in the data root only: never on the desktop.
    QStringList DossiersParametrage() override { return {GetCheminDonnees() + QLatin1Char('/')}; }
    void PointerTablesSurDossier(const QString &) override {}
    void ViderTablesDossier(const QString &) override {}

public:
    void LireParametresDossier() override {}
    bool PlusieursCodesParTaux(const QString &) override { return false; }
};

// A private temporary base for the module's work folder.
struct ScriptedDmFolder
{
    QTemporaryDir dir;
    WizardDataSettings settings = [this] {
        WizardDataSettings s;
        s.baseTemporaire = dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(s.baseTemporaire);
        return s;
    }();
};
