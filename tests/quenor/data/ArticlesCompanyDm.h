#pragma once
// The data module on a generated company folder: the article pages and their
// queries run on the folder's Paradox files; the TVA look-ups of the other
// pages answer from the rows the folder was written with; opening the
// folder touches no session and no parameter file. Notifications are
// recorded by name.
#include "LignesTvaScript.h"
#include "fixtures/CompanyData.h"
#include "fixtures/CompanyFolderGenerator.h"
#include "quenor/data/gAssistantQueNorDm.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>

class ArticlesCompanyDm : public TdmAssistantQUENor, public IAssistantQueNorEvents
{
public:
    explicit ArticlesCompanyDm(const WizardDataSettings &settings) : TdmAssistantQUENor(nullptr, settings)
    {
        SetEvenements(this);
    }

    QList<LigneTva> tva; // the company's VAT codes of the open year
    int exercice = 3;
    QStringList calls;
    bool confirmation = true; // answer to OnConfirmerModifAffectation
    int confirmations = 0;

    // Opens the company folder written under root, with the VAT codes of its open year.
    void ouvrir(const QString &root, const fixtures::CompanyData &data)
    {
        tva.clear();
        const auto rows = data.rows(QStringLiteral("Tva"));
        for (int i = 0; i < rows.size(); ++i) {
            if (data.value(QStringLiteral("Tva"), i, QStringLiteral("Socie")).toString() != data.companyCode
                || data.value(QStringLiteral("Tva"), i, QStringLiteral("Exo")).toInt() != exercice)
                continue;
            const auto value = [&](const char *f) {
                return data.value(QStringLiteral("Tva"), i, QString::fromLatin1(f));
            };
            tva.append({value("Code").toString(), value("Tx").toDouble(), value("TypTva").toString(),
                        value("Lib").toString(), value("Cpte").toString()});
        }
        SetCheminDonnees(root);
        OuvrirDossier(fixtures::CompanyFolderGenerator::folderName(data.companyCode));
    }

    void setAchats(bool value) { m_achatsGeres = value; }
    void setTarifs(bool value) { m_tarifsPresents = value; }
    // Runs f as the module's own writes: no field or dataset rule applies.
    void sansRegles(const std::function<void()> &f)
    {
        const bool avant = m_enTraitement;
        m_enTraitement = true;
        try {
            f();
        } catch (...) {
            m_enTraitement = avant;
            throw;
        }
        m_enTraitement = avant;
    }

    using TdmAssistantQUENor::AnalyserPageArticles;
    using TdmAssistantQUENor::EnregistrerModifCptar;
    using TdmAssistantQUENor::PageArticlesSuivante;
    using TdmAssistantQUENor::PreparerRequeteArticles;

    int GetExercice() override { return exercice; }
    void LireParametresDossier() override {}
    bool PlusieursCodesParTaux(const QString &) override { return false; }
    void ChargerParametrage() override {}

    void OnConfirmerModifAffectation(bool &Continuer) override
    {
        ++confirmations;
        Continuer = confirmation;
    }
    void OnDebutAffectationMultiple(TObject *) override { calls << QStringLiteral("Debut"); }
    void OnFinAffectationMultiple(TObject *) override { calls << QStringLiteral("Fin"); }
    void OnProgressionAffectationMultiple(TObject *, const QString &Article, const QString &Pays,
                                          const QString &Situation) override
    {
        calls << QStringLiteral("%1 %2 %3").arg(Article, Pays, Situation);
    }

protected:
    bool ChercherTva(const QString &Code, LigneTva &Ligne) override { return lignestva::chercher(tva, Code, Ligne); }
    QStringList CodesDepuisTaux(double Taux, const QString &TypeTva) override
    {
        return lignestva::codesDepuisTaux(tva, Taux, TypeTva);
    }
    QList<double> TauxDepuisCodeTva(const QString &Code, const QString &TypeTva) override
    {
        return lignestva::tauxDepuisCode(tva, Code, TypeTva);
    }
    void PointerTablesSurDossier(const QString &) override {}
    void ViderTablesDossier(const QString &) override {}
    void SauverParametrage() override {}
};
