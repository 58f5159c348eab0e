// "Suivant" clicked on page 4 (prices excluding or including tax) of the
// wizard over a generated company of 2,000 and 20,000 articles, until page 5
// shows the price proposals' grid painted. The wizard is the program's own:
// its real data module on the Paradox files, resumed on page 4 from a
// parameter file where every sales code changes for all articles; each
// iteration starts a fresh wizard (not timed), so that every click computes
// the proposals. Counters: proposal rows, and seconds per thousand articles
// (linear when it stays flat from 2,000 to 20,000).
#include "fixtures/DataRootWriter.h"
#include "kordan/ScriptedAppliUi.h"
#include "kordan/TestAppli.h"
#include "kordan/controls/kdButton.h"
#include "platform/data/TDataSet.h"
#include "platform/rtl/EnvironmentGuard.h"
#include "platform/ui/testing/UiTesting.h"
#include "quenor/data/WizardDataSettings.h"
#include "quenor/ui/TAssistantDonneesDm.h"
#include "quenor/ui/TGrillePage.h"
#include "quenor/ui/gAssistantQUENor.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>

namespace {

// A data root with one company of the given size, found through WINEPREFIX.
struct Installation
{
    QTemporaryDir tmp;
    fixtures::DataRootLayout disposition;
    WizardDataSettings reglages;

    explicit Installation(int Articles)
    {
        fixtures::CompanyOptions options;
        options.code = QStringLiteral("DEMO");
        options.articleCount = Articles;
        options.priceRowsPerArticle = 3;
        options.documentCount = 6;
        options.purchasesManaged = false;
        disposition = fixtures::DataRootWriter::write(tmp.filePath(QStringLiteral("prefixe")), {options});
        reglages.baseTemporaire = tmp.filePath(QStringLiteral("temp"));
        QDir().mkpath(reglages.baseTemporaire);
    }

    // The step recorded: page 4, every old sales rate to its new one for all articles.
    void ecrireParametrage() const
    {
        QFile fichier(disposition.dataRoot + QStringLiteral("/QUENorParam_SDEMO.KPX.xml"));
        if (!fichier.open(QIODevice::WriteOnly))
            throw std::runtime_error("parameter file");
        fichier.write(R"(<?xml version="1.0" encoding="UTF-8" standalone="no"?>
<Dossier NrEtape="4" ModeMajTarifCourant="PrixHT" ModeMajDernierTarifCalcule="None">
    <Correspondances>
        <Correspondance AncienCode="V1" AncienTaux="19,6" NouveauTaux="20" NouveauCode="V6" ModeApplicationArticles="Tous" TypeTva="Vente"/>
        <Correspondance AncienCode="V3" AncienTaux="7" NouveauTaux="10" NouveauCode="V7" ModeApplicationArticles="Tous" TypeTva="Vente"/>
    </Correspondances>
    <Affectations/>
    <Tarifs/>
</Dossier>
)");
    }
};

// Generated once per size: writing 20,000 articles is not what is measured.
Installation &installation(int Articles)
{
    static std::map<int, std::unique_ptr<Installation>> installations;
    auto &i = installations[Articles];
    if (!i)
        i = std::make_unique<Installation>(Articles);
    return *i;
}

void BM_SuivantVersPropositions(benchmark::State &state)
{
    const int articles = int(state.range(0));
    Installation &inst = installation(articles);
    EnvironmentGuard prefixe("WINEPREFIX", inst.disposition.prefix.toUtf8());
    ScriptedAppliUi ui;
    kdtest::AppliScope application(inst.tmp.path(), ui);
    int lignes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        inst.ecrireParametrage();
        AssistantServices s;
        s.creerDonnees = [&inst] { return std::make_unique<TAssistantDonneesDm>(inst.reglages); };
        s.connecte = [](const QString &) { return false; };
        auto f = std::make_unique<TfAssistantQUENor>(std::move(s));
        UiTesting::activate(f.get());
        if (f->PageActive() != TfAssistantQUENor::tsMajTarifChoix) {
            state.SkipWithError("the wizard did not resume on page 4");
            break;
        }
        state.ResumeTiming();

        UiTesting::mouseClick(f->kdbSuivant);
        // The grid paints on the event loop's turn after the click.
        QApplication::processEvents();

        state.PauseTiming();
        TDataSet *propositions = f->kdgMajTarifProp->DataSet();
        if (f->PageActive() != TfAssistantQUENor::tsMajTarifProp || !propositions || propositions->IsEmpty()) {
            state.SkipWithError("no proposals on page 5");
            break;
        }
        lignes = propositions->RecordCount();
        f.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = lignes;
    state.counters["s_per_1000_articles"] =
        benchmark::Counter(double(state.iterations()) * articles / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SuivantVersPropositions)
    ->Arg(2000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ComputeStatistics("min", [](const std::vector<double> &v) { return *std::min_element(v.begin(), v.end()); });

} // namespace
