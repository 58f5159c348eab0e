// Price proposals for a folder of N/5 articles and N TARIF rows (five per
// article: base price, quantity break and the three categories), against one
// full scan of TARIF through the table engine. Four articles in five change
// code for all articles, the fifth article by article; every proposal post
// runs the base-price propagation as the wizard does. Counters: proposals,
// indirect rows and peak resident memory (MB). Run one size per process
// (--benchmark_filter) for a peak that belongs to that size.
// TARIFS_BENCH_DIR, when set, keeps the company folders written there between
// runs (profiling the proposals without writing the folder first);
// TARIFS_BENCH_ROWS, when set, runs that size alone (e.g. a small one under callgrind).
#include "CorrespondancesVente.h"
#include "ProposalTable.h"
#include "PxlibTableWriter.h"
#include "TarifTable.h"
#include "fixtures/CompanyFolderGenerator.h"
#include "kordan/data/kdDB.h"
#include "kordan/data/kdTable.h"
#include "platform/data/TField.h"
#include "quenor/data/gMajTarifDm.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <map>
#include <memory>

namespace {

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

QString racine()
{
    static QTemporaryDir dir;
    const QString gardee = qEnvironmentVariable("TARIFS_BENCH_DIR");
    return gardee.isEmpty() ? dir.path() : gardee;
}

QByteArray codeArticle(int i)
{
    return QByteArray("ART") + QByteArray::number(i).rightJustified(7, '0');
}

// The company folder with `rows` TARIF rows, written on first use.
QString dossier(int rows)
{
    static std::map<int, QString> dossiers;
    auto &chemin = dossiers[rows];
    if (!chemin.isEmpty())
        return chemin;
    fixtures::CompanyOptions options;
    options.code = QStringLiteral("B%1").arg(rows / 1000);
    options.articleCount = 0;
    options.documentCount = 0;
    options.priceRounding = 0.05;
    // A kept folder is whole once its TARIF index is written, the last file.
    const QString marque = QStringLiteral("%1/%2.complet").arg(racine()).arg(options.code);
    if (QFile::exists(marque)) {
        QFile f(marque);
        f.open(QIODevice::ReadOnly);
        chemin = QString::fromUtf8(f.readAll());
        return chemin;
    }
    chemin = fixtures::CompanyFolderGenerator(1).write(racine(), options);
    const QDir d(chemin);
    for (const char *nom : {"ARTIC.db", "ARTIC.PX", "TARIF.db", "TARIF.PX"})
        QFile::remove(d.filePath(QLatin1String(nom)));

    const int articles = rows / 5;
    {
        PxlibTableWriter artic(d.filePath(QStringLiteral("ARTIC.db")),
                               {{"Code", 'A', 15}, {"FamAr", 'A', 15}, {"LibCourt", 'A', 60}, {"Type", 'A', 1},
                                {"Sup", 'I', 4}},
                               1, 1252, articles);
        for (int i = 0; i < articles; ++i) {
            artic.setAlpha(0, codeArticle(i));
            artic.setAlpha(1, "ALIM");
            artic.setAlpha(2, "Article de démonstration " + QByteArray::number(i % 1000));
            artic.setAlpha(3, "M");
            artic.setInteger(4, 0);
            artic.append();
        }
    }
    // In key order: the rows without category (-1, then 10), then GROS, PUB, REV.
    auto tarif = bench::openTarifTable(d.filePath(QStringLiteral("TARIF.db")), rows);
    for (int i = 0; i < articles; ++i) {
        const double ht = 10 + i % 90;
        for (const bench::TarifRowKind &kind : bench::TarifRowKinds)
            bench::appendTarifRow(*tarif, codeArticle(i), kind, ht, 1.196, i % 5 == 4 ? "V3" : "V1");
    }
    tarif.reset();
    QFile f(marque);
    if (f.open(QIODevice::WriteOnly))
        f.write(chemin.toUtf8());
    return chemin;
}

void Propositions(benchmark::State &state)
{
    const int rows = int(state.range(0));
    const QString chemin = dossier(rows);
    // V1 changes for all articles; V3 article by article.
    TKDClientDataSet correspondances;
    tarifs::correspondancesVente(correspondances);
    TArticleList articles;
    for (int i = 4; i < rows / 5; i += 5) {
        tarifs::ajouterArticleV3VersV7(articles, QString::fromLatin1(codeArticle(i)));
    }
    int propositions = 0;
    int indirectes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TDmMiseAJourTarif module(nullptr);
        module.SetDatabaseName(chemin);
        module.SetCodeSociete(QStringLiteral("B%1").arg(rows / 1000));
        module.SetExercice(3);
        auto p = bench::proposalTable();
        auto ind = bench::proposalTable();
        p->AfterPost = [&module, &p, &ind](TDataSet *) { module.ApresValidationLigne(p.get(), ind.get()); };
        state.ResumeTiming();
        module.LireParametres();
        module.CalculerProposition(articles, TDmMiseAJourTarif::MaintienHT, p.get(), &correspondances, ind.get());
        propositions = p->RecordCount();
        indirectes = ind->RecordCount();
        state.PauseTiming();
        p.reset();
        ind.reset();
        state.ResumeTiming();
    }
    state.counters["propositions"] = propositions;
    state.counters["indirectes"] = indirectes;
    state.counters["pic_Mo"] = peakRssMb();
}

// Every row of TARIF read in key order, two fields each.
void ParcoursTarif(benchmark::State &state)
{
    const QString chemin = dossier(int(state.range(0)));
    int lus = 0;
    for (auto _ : state) {
        TKDTable tarif;
        tarif.SetDatabaseName(chemin);
        tarif.SetTableName(QStringLiteral("TARIF"));
        tarif.Open();
        TField *artic = tarif.FieldByName(QStringLiteral("Artic"));
        TField *tva = tarif.FieldByName(QStringLiteral("TVA"));
        lus = 0;
        for (tarif.First(); !tarif.Eof(); tarif.Next()) {
            benchmark::DoNotOptimize(artic->AsString());
            benchmark::DoNotOptimize(tva->AsString());
            ++lus;
        }
    }
    state.counters["lignes"] = lus;
    state.counters["pic_Mo"] = peakRssMb();
}

} // namespace

void Tailles(benchmark::internal::Benchmark *b)
{
    const int choisie = qEnvironmentVariableIntValue("TARIFS_BENCH_ROWS");
    if (choisie > 0) {
        b->Arg(choisie);
        return;
    }
    b->Arg(500000)->Arg(1000000);
}

BENCHMARK(Propositions)->Apply(Tailles)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ParcoursTarif)->Apply(Tailles)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
