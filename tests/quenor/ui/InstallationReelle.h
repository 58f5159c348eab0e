#pragma once
// The wizard as the program runs it, over a generated installation (found
// through WINEPREFIX) with one company: its real data module, its real
// dialogs and the application object's own quit. Nothing is replaced.
#include "fixtures/DataRootWriter.h"
#include "kordan/app/kdAppli.h"
#include "platform/rtl/EnvironmentGuard.h"
#include "platform/ui/testing/UiTesting.h"
#include "quenor/data/WizardDataSettings.h"
#include "quenor/ui/TAssistantAppliUi.h"
#include "quenor/ui/TAssistantDonneesDm.h"
#include "quenor/ui/gAssistantQUENor.h"
#include "kordan/TestAppli.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <memory>
#include <vector>

struct InstallationReelle
{
    // A small company with two documents, sales VAT only.
    static fixtures::CompanyOptions optionsParDefaut(const QString &Code = QStringLiteral("DEMO"))
    {
        fixtures::CompanyOptions options = fixtures::CompanyOptions::small(Code);
        options.documentCount = 2;
        options.purchasesManaged = false;
        return options;
    }

    QTemporaryDir tmp;
    fixtures::DataRootLayout disposition;
    WizardDataSettings reglages;
    TAssistantAppliUi ui;
    std::unique_ptr<EnvironmentGuard> prefixe;
    // Last: the application object goes first.
    std::optional<kdtest::AppliScope> application;

    // Companies: the first is "DEMO", the one the files below belong to.
    explicit InstallationReelle(const std::vector<fixtures::CompanyOptions> &societes = {optionsParDefaut()})
    {
        disposition = fixtures::DataRootWriter::write(tmp.filePath(QStringLiteral("prefixe")), societes);
        prefixe = std::make_unique<EnvironmentGuard>("WINEPREFIX", disposition.prefix.toUtf8());
        reglages.baseTemporaire = tmp.filePath(QStringLiteral("temp"));
        QDir().mkpath(reglages.baseTemporaire);
        application.emplace(tmp.path(), ui);
    }

    std::unique_ptr<TfAssistantQUENor> lancer()
    {
        AssistantServices s;
        s.creerDonnees = [this] { return std::make_unique<TAssistantDonneesDm>(reglages); };
        s.connecte = [](const QString &) { return false; };
        auto form = std::make_unique<TfAssistantQUENor>(std::move(s));
        UiTesting::activate(form.get());
        return form;
    }

    // A parameter file recording step Etape: 7 % (V3) becomes 10 % (V7) for
    // every article ("Tous"; Mode "Certains": article by article), prices
    // keep their amounts excluding tax.
    void ecrireParametrage(int Etape, const QByteArray &Mode = "Tous") const
    {
        QFile fichier(fichierParametrage());
        if (!fichier.open(QIODevice::WriteOnly))
            return;
        fichier.write(QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<Dossier NrEtape=")") + QByteArray::number(Etape) + R"(" ModeMajTarifCourant="PrixHT" ModeMajDernierTarifCalcule="None">
    <Correspondances>
        <Correspondance AncienCode="V3" AncienTaux="7" NouveauTaux="10" NouveauCode="V7" ModeApplicationArticles=")" + Mode + R"(" TypeTva="Vente"/>
    </Correspondances>
    <Affectations/>
    <Tarifs/>
</Dossier>
)");
    }

    QString fichierParametrage() const
    {
        return disposition.dataRoot + QStringLiteral("/QUENorParam_SDEMO.KPX.xml");
    }
    QByteArray contenuParametrage() const
    {
        QFile f(fichierParametrage());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The step recorded in the parameter file; -1 without one.
    int etapeEnregistree() const
    {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("NrEtape=\"([0-9]+)\"")).match(QString::fromUtf8(contenuParametrage()));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }
};

// A click as the operator gives it, then the events it caused.
inline void cliquerBouton(QWidget *Bouton)
{
    UiTesting::mouseClick(Bouton);
    QApplication::processEvents();
}
