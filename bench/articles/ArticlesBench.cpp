// The "Certains" pages of a company folder with many articles: the article
// rows loaded from CPTAR through the local SQL engine, every page visited and
// analysed; then the pending CPTAR changes built from them. The folder is
// generated once (ARTICLES_COUNT articles, 100,000 by default) in a private
// temporary folder. Counters: article rows per second and the peak resident
// memory of the process.
#include "fixtures/CompanyFolderGenerator.h"
#include "platform/data/TField.h"
#include "quenor/data/ArticlesCompanyDm.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>

namespace {

const int Articles = std::getenv("ARTICLES_COUNT") ? std::atoi(std::getenv("ARTICLES_COUNT")) : 100000;

long peakRssKb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Company
{
    QTemporaryDir dir;
    fixtures::CompanyOptions options;
    fixtures::CompanyData data;
    WizardDataSettings settings;

    Company()
    {
        options.articleCount = Articles;
        options.documentCount = 0;
        options.withTarif = false;
        data = fixtures::CompanyFolderGenerator().build(options);
        fixtures::CompanyFolderGenerator::writeData(dir.filePath(QStringLiteral("donnees")), data, options);
        settings.baseTemporaire = dir.filePath(QStringLiteral("tmp"));
        QDir().mkpath(settings.baseTemporaire);
    }

    // A module on the folder with every old code but the exempt ones applied article by article.
    std::unique_ptr<ArticlesCompanyDm> ouvrir()
    {
        auto dm = std::make_unique<ArticlesCompanyDm>(settings);
        dm->setAchats(true);
        dm->ouvrir(dir.filePath(QStringLiteral("donnees")), data);
        const struct
        {
            TDataSet *table;
            const char *type;
            double ancienTaux;
            const char *ancienCode;
            double nouveauTaux;
            const char *nouveauCode;
        } lignes[] = {{dm->cdsCorrespTauxTvaVt(), "ve", 19.6, "V1", 20, "V6"},
                      {dm->cdsCorrespTauxTvaVt(), "ve", 5.5, "V2", 10, "V7"},
                      {dm->cdsCorrespTauxTvaVt(), "ve", 7, "V3", 10, "V7"},
                      {dm->cdsCorrespTauxTvaVt(), "ve", 2.1, "V4", 10, "V7"},
                      {dm->cdsCorrespTauxTvaAc(), "ac", 19.6, "A1", 20, "A6"},
                      {dm->cdsCorrespTauxTvaAc(), "ac", 5.5, "A2", 10, "A7"},
                      {dm->cdsCorrespTauxTvaAc(), "ac", 7, "A3", 10, "A7"},
                      {dm->cdsCorrespTauxTvaAc(), "ac", 2.1, "A4", 10, "A7"}};
        dm->sansRegles([&] {
            for (const auto &l : lignes)
                l.table->AppendRecord({l.ancienTaux, l.ancienCode, l.nouveauTaux, l.nouveauCode, l.type,
                                       Variant::Null(), Variant::Null(), QStringLiteral("Certains")});
        });
        return dm;
    }
};

Company &company()
{
    static Company c;
    return c;
}

// Forward from the correspondences, then through every page but the last, each analysed.
void BM_ChargerEtAnalyserPages(benchmark::State &state)
{
    Company &c = company();
    int lignes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ArticlesCompanyDm> dm = c.ouvrir();
        state.ResumeTiming();
        int page = dm->PageArticlesSuivante(2, false);
        while (page == 3) {
            dm->AnalyserPageArticles();
            if (dm->NumPageArticles() == dm->cdsNavigationAffectArtic()->RecordCount())
                break;
            page = dm->PageArticlesSuivante(3, false);
        }
        state.PauseTiming();
        dm->cdsAffectArtic()->CancelRange();
        lignes = dm->cdsAffectArtic()->RecordCount();
        dm.reset();
        state.ResumeTiming();
    }
    state.counters["lignes"] = lignes;
    state.counters["lignes/s"] = benchmark::Counter(double(lignes) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["pic_Mo"] = double(peakRssKb()) / 1024.0;
}
BENCHMARK(BM_ChargerEtAnalyserPages)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every row given its new code, then the move past the last page that builds cdsCptar and Articles.
void BM_PreparerModifCptar(benchmark::State &state)
{
    Company &c = company();
    int modifs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ArticlesCompanyDm> dm = c.ouvrir();
        dm->PageArticlesSuivante(2, false);
        TKDClientDataSet *articles = dm->cdsAffectArtic();
        articles->CancelRange();
        dm->sansRegles([&] {
            for (articles->First(); !articles->Eof(); articles->Next()) {
                articles->Edit();
                articles->FieldByName(QStringLiteral("NouveauTVACode"))->SetAsString(QStringLiteral("V7"));
                articles->FieldByName(QStringLiteral("NouveauTVATaux"))->SetAsFloat(10);
                articles->Post();
            }
        });
        const int pages = dm->cdsNavigationAffectArtic()->RecordCount();
        for (int i = 1; i < pages; ++i)
            dm->PageArticlesSuivante(3, false);
        state.ResumeTiming();
        dm->PageArticlesSuivante(3, false);
        state.PauseTiming();
        modifs = dm->cdsCptar()->RecordCount();
        dm.reset();
        state.ResumeTiming();
    }
    state.counters["modifs"] = modifs;
    state.counters["pic_Mo"] = double(peakRssKb()) / 1024.0;
}
BENCHMARK(BM_PreparerModifCptar)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
