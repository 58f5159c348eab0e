// The update over a generated company folder of 100,000 articles and
// 500,000 price rows (range(0) = 2: twice both) in which every CPTAR row and
// every TARIF row changes: new codes and accounts, new prices excluding tax.
// UpdateOutOfKeyOrder does the same on a TARIF whose rows are not in key
// order in the file (the generator's order), so that each post goes to
// another part of the file.
// Each iteration starts from a fresh copy of the folder and a module whose
// pending changes are filled outside the timing; the timed part is one
// LancerMiseAJour (pre-checks, every post, archive, reset).
//
// UpdateWithTvaIndex runs the same update twice per iteration, on a copy of
// the folder without secondary index and on one whose TARIF has an index on
// TVA (which every post changes); "ratio_to_no_index" is the median of the
// ratios of the two times.
//
// ScanTarif is the yardstick: one full scan of TARIF through the engine
// (open, every row, every field read in its own type, as a client reads it),
// the file in the page cache. Each update is paired with the best of two
// scans of its folder made just before it, as the speed of a shared machine
// drifts within a minute; "ratio_to_scan" is the median of the pairs' ratios
// (update time over scan time), "update_s" and "scan_s" the median times.
// "rows_ratio_to_scan" is the same for the part up to the last row's progress
// (CPTAR and TARIF written, before the archive and the reset of the wizard's
// tables); then the posts an update made, the resident memory before it and
// the peak during it (KB, from VmHWM after resetting it), and the peak of the
// whole process; "update_user_s" and "update_sys_s" are the median CPU times
// of the update in the program and in the kernel.
//
// UPDATE_BENCH_DIVISOR=N divides the folder's sizes by N, for runs under a
// profiler. UPDATE_BENCH_DIR, when set, keeps the generated folders there
// between runs (the updates still work on copies).
#include "CatYardstick.h"
#include "ClientFieldRead.h"
#include "MiseAJourScenario.h"
#include "PxlibPrimaryIndex.h"
#include "PxlibTableWriter.h"

#include "platform/data/TField.h"
#include "platform/paradox/ParadoxSecondaryIndex.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TTable.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <map>
#include <sys/resource.h>

using namespace fixtures;
using namespace miseajour;

namespace {

int diviseurTailles()
{
    static const int diviseur = std::max(1, qEnvironmentVariableIntValue("UPDATE_BENCH_DIVISOR"));
    return diviseur;
}

const int Articles = 100000 / diviseurTailles();
const int LignesTarif = 500000 / diviseurTailles();

QDir base()
{
    static QTemporaryDir dir;
    const QString kept = qEnvironmentVariable("UPDATE_BENCH_DIR");
    return QDir(kept.isEmpty() ? dir.path() : kept);
}

void ecrireTarif(const QString &dossier, const QList<QVariantList> &lignes)
{
    const QString fichier = ParadoxTable::locate(dossier, QStringLiteral("TARIF"));
    QFile::remove(fichier);
    QFile::remove(QDir(dossier).filePath(QStringLiteral("TARIF.PX")));
    const TableDef &table = CompanySchema::table(QStringLiteral("Tarif"));
    std::vector<PxlibTableWriter::Column> colonnes;
    std::vector<QByteArray> noms;
    for (const FieldDef &champ : table.fields)
        noms.push_back(champ.name.toLatin1());
    for (size_t i = 0; i < table.fields.size(); ++i) {
        const FieldDef &champ = table.fields[i];
        const char type = champ.type == FieldType::Alpha ? 'A'
                          : champ.type == FieldType::Date ? 'D'
                          : champ.type == FieldType::Money ? '$'
                                                           : 'N';
        colonnes.push_back({noms[i].constData(), type, champ.recordSize()});
    }
    const qint64 jour1 = QDate(1, 1, 1).toJulianDay() - 1;
    PxlibTableWriter ecrivain(fichier, colonnes, table.keyFieldCount, 1252, int(lignes.size()));
    for (const QVariantList &ligne : lignes) {
        for (int c = 0; c < int(colonnes.size()); ++c) {
            const QVariant &v = ligne.at(c);
            if (v.isNull())
                continue;
            switch (colonnes[size_t(c)].type) {
            case 'A': ecrivain.setAlpha(c, v.toString().toLatin1()); break;
            case 'D': ecrivain.setDate(c, long(v.toDate().toJulianDay() - jour1)); break;
            default: ecrivain.setDouble(c, v.toDouble()); break;
            }
        }
        ecrivain.append();
    }
}

// The company folder for a size factor, written once.
const QString &modele(int facteur, bool ordreCles = true)
{
    static std::map<std::pair<int, bool>, QString> dossiers;
    auto &dossier = dossiers[{facteur, ordreCles}];
    const QString racine = base().filePath(QStringLiteral("modele-%1-%2%3")
                                               .arg(diviseurTailles())
                                               .arg(facteur)
                                               .arg(ordreCles ? "" : "-desordre"));
    // Written last: a folder without it is incomplete.
    const QString complet = QDir(racine).filePath(QStringLiteral("complet"));
    if (dossier.isEmpty() && QFile::exists(complet))
        dossier = QDir(racine).filePath(CompanyFolderGenerator::folderName(optionsScenario(Articles).code));
    if (dossier.isEmpty()) {
        QDir(racine).removeRecursively();
        CompanyOptions options = optionsScenario(Articles * facteur);
        options.documentCount = 0;
        CompanyData donnees = CompanyFolderGenerator(11).build(options);
        QList<QVariantList> &tarif = donnees.rows(QStringLiteral("Tarif"));
        if (tarif.size() < LignesTarif * facteur)
            qFatal("the generator gave %lld price rows", static_cast<long long>(tarif.size()));
        tarif.erase(tarif.begin() + LignesTarif * facteur, tarif.end());
        // The fixtures' writer keeps a primary index of two levels, too few
        // for this many price rows: TARIF is written with pxlib, its .PX
        // with pxlib's header and the engine's blocks.
        // Its rows go in key order, as a keyed table keeps them, unless asked
        // otherwise.
        QList<QVariantList> lignesTarif = tarif;
        const int cles = ordreCles ? CompanySchema::table(QStringLiteral("Tarif")).keyFieldCount : 0;
        std::stable_sort(lignesTarif.begin(), lignesTarif.end(), [cles](const QVariantList &a, const QVariantList &b) {
            // A blank field (null or empty) comes first, as its bytes (all zero) do.
            const auto blanc = [](const QVariant &v) { return v.isNull() || v.toString().isEmpty(); };
            for (int c = 0; c < cles; ++c) {
                if (blanc(a.at(c)) || blanc(b.at(c))) {
                    if (blanc(a.at(c)) != blanc(b.at(c)))
                        return blanc(a.at(c));
                    continue;
                }
                const QPartialOrdering ordre = QVariant::compare(a.at(c), b.at(c));
                if (ordre != QPartialOrdering::Equivalent)
                    return ordre == QPartialOrdering::Less;
            }
            return false;
        });
        tarif.clear();
        dossier = CompanyFolderGenerator::writeData(racine, donnees, options);
        donnees = CompanyData();
        ecrireTarif(dossier, lignesTarif);
        // With its primary index: a writer refuses a keyed table without one.
        writeLargePrimaryIndex(ParadoxTable::locate(dossier, QStringLiteral("TARIF")),
                               QDir(dossier).filePath(QStringLiteral("TARIF.PX")));
        QFile marque(complet);
        if (!marque.open(QIODevice::WriteOnly))
            qWarning("cannot write %s", qPrintable(complet));
        malloc_trim(0);
    }
    return dossier;
}

void copierDossier(const QString &de, const QString &vers)
{
    QDir().mkpath(vers);
    for (const QFileInfo &f : QDir(de).entryInfoList(QDir::Files)) {
        QFile::remove(QDir(vers).filePath(f.fileName()));
        QFile::copy(f.filePath(), QDir(vers).filePath(f.fileName()));
    }
}

// Every CPTAR row to new codes and accounts, every TARIF row to new prices
// excluding tax and a new code, read from the folder itself.
void remplirToutChange(UpdateDm &dm, const QString &dossier)
{
    dm.sansRegles([&] {
        const ParadoxTable cptar(ParadoxTable::locate(dossier, QStringLiteral("CPTAR")));
        TDataSet *changements = dm.cdsCptar();
        changements->DisableControls();
        for (int r = 0; r < cptar.recordCount(); ++r)
            changements->AppendRecord({cptar.value(r, 0), cptar.value(r, 1), cptar.value(r, 2),
                                       QStringLiteral("707600"), QStringLiteral("V6"), QStringLiteral("A6"),
                                       QStringLiteral("607600")});
        changements->EnableControls();

        const ParadoxTable tarif(ParadoxTable::locate(dossier, QStringLiteral("TARIF")));
        const auto v = [&](int r, const char *nom) { return tarif.value(r, tarif.fieldIndex(QString::fromLatin1(nom))); };
        const auto plus = [&](int r, const char *nom) { return Variant(v(r, nom).toDouble() + 0.01); };
        TDataSet *propositions = dm.cdsMajTarifProp();
        propositions->DisableControls();
        for (int r = 0; r < tarif.recordCount(); ++r)
            propositions->AppendRecord({v(r, "Artic"), v(r, "Unite"), v(r, "DtDeb"), v(r, "Catar"), v(r, "Clien"),
                                        v(r, "QtBasse"), v(r, "Devise"), v(r, "PxRevient"), Variant::Null(),
                                        v(r, "TVA"), v(r, "CoefPr"), v(r, "TxRem"), plus(r, "PxBaseHt"),
                                        v(r, "PxBaseTtc"), v(r, "MtRem"), plus(r, "PxVtHt"), v(r, "PxVtTtc"),
                                        QStringLiteral("V6"), 20.0, Variant::Null(), Variant::Null(),
                                        Variant::Null(), Variant::Null()});
        propositions->EnableControls();
    });
}

// The yardstick: one scan of TARIF through the engine (open, every row,
// every field read in its own type, as bench/paradox's TarifScan reads it),
// the file in the page cache. Seconds.
double scanTarif(const QString &dossier, int &lignes)
{
    const QString fichier = ParadoxTable::locate(dossier, QStringLiteral("TARIF"));
    bench::catSeconds(fichier, 0);
    QElapsedTimer chrono;
    chrono.start();
    TTable table;
    table.SetDatabaseName(dossier);
    table.SetTableName(QStringLiteral("TARIF"));
    table.Open();
    std::vector<const TField *> champs;
    for (int f = 0; f < table.FieldCount(); ++f)
        champs.push_back(table.Fields(f));
    lignes = 0;
    for (table.First(); !table.Eof(); table.Next()) {
        for (const TField *champ : champs)
            bench::readAsClient(*champ);
        ++lignes;
    }
    table.Close();
    return double(chrono.nsecsElapsed()) / 1e9;
}

double median(std::vector<double> valeurs)
{
    if (valeurs.empty())
        return 0;
    std::sort(valeurs.begin(), valeurs.end());
    const size_t milieu = valeurs.size() / 2;
    return valeurs.size() % 2 ? valeurs[milieu] : (valeurs[milieu - 1] + valeurs[milieu]) / 2;
}

qint64 statusKb(const char *cle)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &ligne : status.readAll().split('\n'))
        if (ligne.startsWith(cle))
            return ligne.mid(qstrlen(cle)).trimmed().split(' ').first().toLongLong();
    return -1;
}

double secondesCpu(const timeval &temps)
{
    return double(temps.tv_sec) + double(temps.tv_usec) / 1e6;
}

// Linux: writing 5 resets the peak resident size (VmHWM) to the current one.
void remettrePicMemoire()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

void ScanTarif(benchmark::State &state)
{
    const QString dossier = modele(int(state.range(0)));
    int lignes = 0;
    std::vector<double> secondes;
    for (auto _ : state) {
        secondes.push_back(scanTarif(dossier, lignes));
        state.SetIterationTime(secondes.back());
    }
    state.counters["rows"] = lignes;
    state.counters["scan_s"] = median(secondes);
}

void mettreAJour(benchmark::State &state, bool ordreCles)
{
    const int facteur = int(state.range(0));
    const QString source = modele(facteur, ordreCles);
    int lignes = 0;
    std::vector<double> scans;
    std::vector<double> secondes;
    std::vector<double> ratios;
    std::vector<double> ratiosLignes;
    std::vector<double> utilisateur;
    std::vector<double> systeme;
    qint64 avant = 0;
    qint64 pic = 0;
    int ecritures = 0;
    int tour = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString racine = base().filePath(QStringLiteral("travail-%1-%2").arg(facteur).arg(++tour));
        const QString nom = CompanyFolderGenerator::folderName(optionsScenario(Articles).code);
        copierDossier(source, QDir(racine).filePath(nom));
        WizardDataSettings reglages;
        reglages.baseTemporaire = base().filePath(QStringLiteral("tmp"));
        QDir().mkpath(reglages.baseTemporaire);
        auto dm = std::make_unique<UpdateDm>(reglages);
        dm->SetCheminDonnees(racine);
        dm->OuvrirDossier(nom);
        dm->setTarifs(true);
        remplirToutChange(*dm, QDir(racine).filePath(nom));
        ecritures = dm->cdsCptar()->RecordCount() + dm->cdsMajTarifProp()->RecordCount();
        const double scan = std::min(scanTarif(source, lignes), scanTarif(source, lignes));
        malloc_trim(0);
        avant = statusKb("VmRSS:");
        remettrePicMemoire();
        state.ResumeTiming();

        QElapsedTimer chrono;
        qint64 derniereLigne = 0;
        // The clock is read at the last row only: a read per row would be timed too.
        int lignesVues = 0;
        dm->parLigne = [&] {
            if (++lignesVues == ecritures)
                derniereLigne = chrono.nsecsElapsed();
        };
        rusage debut{};
        getrusage(RUSAGE_SELF, &debut);
        chrono.start();
        dm->LancerMiseAJour();
        const double duree = double(chrono.nsecsElapsed()) / 1e9;
        rusage fin{};
        getrusage(RUSAGE_SELF, &fin);
        utilisateur.push_back(secondesCpu(fin.ru_utime) - secondesCpu(debut.ru_utime));
        systeme.push_back(secondesCpu(fin.ru_stime) - secondesCpu(debut.ru_stime));
        scans.push_back(scan);
        secondes.push_back(duree);
        ratios.push_back(duree / scan);
        ratiosLignes.push_back(double(derniereLigne) / 1e9 / scan);

        state.PauseTiming();
        pic = std::max(pic, statusKb("VmHWM:"));
        if (dm->Journal().Count() != 0)
            state.SkipWithError("the update left journal lines");
        dm.reset();
        QDir(racine).removeRecursively();
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["posts"] = ecritures;
    state.counters["tarif_rows"] = lignes;
    state.counters["update_s"] = median(secondes);
    state.counters["update_user_s"] = median(utilisateur);
    state.counters["update_sys_s"] = median(systeme);
    state.counters["scan_s"] = median(scans);
    state.counters["ratio_to_scan"] = median(ratios);
    state.counters["rows_ratio_to_scan"] = median(ratiosLignes);
    state.counters["rss_before_kb"] = double(avant);
    state.counters["peak_rss_update_kb"] = double(pic);
    state.counters["peak_rss_process_kb"] = double(usage.ru_maxrss);
}

void UpdateEveryRowChanges(benchmark::State &state)
{
    mettreAJour(state, true);
}

void UpdateOutOfKeyOrder(benchmark::State &state)
{
    mettreAJour(state, false);
}

// One timed update on a fresh copy of source, TARIF given an index on TVA
// first when asked; seconds.
double mettreAJourCopie(benchmark::State &state, const QString &source, bool indexTva)
{
    static int tour = 0;
    const QString racine = base().filePath(QStringLiteral("index-%1").arg(++tour));
    const QString nom = CompanyFolderGenerator::folderName(optionsScenario(Articles).code);
    const QString dossier = QDir(racine).filePath(nom);
    copierDossier(source, dossier);
    if (indexTva)
        ParadoxSecondaryIndex::create(ParadoxTable(ParadoxTable::locate(dossier, QStringLiteral("TARIF"))),
                                      {QStringLiteral("TVA")});
    WizardDataSettings reglages;
    reglages.baseTemporaire = base().filePath(QStringLiteral("tmp"));
    QDir().mkpath(reglages.baseTemporaire);
    auto dm = std::make_unique<UpdateDm>(reglages);
    dm->SetCheminDonnees(racine);
    dm->OuvrirDossier(nom);
    dm->setTarifs(true);
    remplirToutChange(*dm, dossier);
    malloc_trim(0);
    QElapsedTimer chrono;
    chrono.start();
    dm->LancerMiseAJour();
    const double duree = double(chrono.nsecsElapsed()) / 1e9;
    if (dm->Journal().Count() != 0)
        state.SkipWithError("the update left journal lines");
    dm.reset();
    QDir(racine).removeRecursively();
    return duree;
}

void UpdateWithTvaIndex(benchmark::State &state)
{
    const QString source = modele(int(state.range(0)));
    std::vector<double> sans;
    std::vector<double> avec;
    std::vector<double> ratios;
    for (auto _ : state) {
        state.PauseTiming();
        sans.push_back(mettreAJourCopie(state, source, false));
        state.ResumeTiming();
        avec.push_back(mettreAJourCopie(state, source, true));
        ratios.push_back(avec.back() / sans.back());
    }
    state.counters["no_index_s"] = median(sans);
    state.counters["tva_index_s"] = median(avec);
    state.counters["ratio_to_no_index"] = median(ratios);
}

} // namespace

BENCHMARK(UpdateWithTvaIndex)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ScanTarif)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
BENCHMARK(UpdateEveryRowChanges)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(UpdateEveryRowChanges)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(UpdateOutOfKeyOrder)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
