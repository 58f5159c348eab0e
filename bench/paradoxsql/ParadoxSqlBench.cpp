// One query of the wizard's shape, CPTAR joined with TVA and ARTIC and
// filtered on the article's state and the old codes, over a generated company
// folder of 100,000 articles (about 125,000 accounting rows). Each iteration
// opens the query, which reads the three tables and holds the result rows.
// Peak memory (max RSS, KB) is reported as a counter.
#include "fixtures/CompanyFolderGenerator.h"
#include "platform/paradox/TQuery.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

namespace {

constexpr int Articles = 100000;

const QString &companyFolder()
{
    static QTemporaryDir dir;
    static const QString folder = [] {
        fixtures::CompanyOptions options;
        options.articleCount = Articles;
        options.withTarif = false;
        options.documentCount = 0;
        return fixtures::CompanyFolderGenerator(11).write(dir.path(), options);
    }();
    return folder;
}

void ArticleJoinQuery(benchmark::State &state)
{
    const QString folder = companyFolder();
    int rows = 0;
    for (auto _ : state) {
        TQuery query;
        query.SetDatabaseName(folder);
        query.SQL().SetText(QStringLiteral(
            "SELECT CP.TvaVt as AncienTVACode, T.Tx as AncienTVATaux, A.FamAr as FamArtCode, A.FamAr as FamArtLib, "
            " CP.Artic as ArticCode, A.LibCourt as ArticLib, CP.Pays as PaysCode, CP.STva as STvaCode, CP.CptVt as "
            "AncienCompte FROM CPTAR CP INNER JOIN Tva T ON Tva.Code = TvaVt INNER JOIN Artic A ON A.Code = CP.Artic "
            "WHERE T.Exo = :EXO AND A.Sup != '2'AND A.Type != 'L'AND A.Type != 'P'AND A.Type != 'T'AND CP.TvaVt  "
            "IN ('V1','V2','V3')"));
        query.ParamByName(QStringLiteral("EXO"))->SetAsInteger(3);
        query.Open();
        rows = query.RecordCount();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = rows;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_kb"] = double(usage.ru_maxrss);
}

} // namespace

BENCHMARK(ArticleJoinQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
