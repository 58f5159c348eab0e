// Writes a demonstration installation of the commercial-management application: a Wine prefix
// whose registry and KPX.INI lead to a data root with generated company folders.
#include "fixtures/DataRootWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include <cstdio>
#include <exception>

namespace {

// Converts to the locale's 8-bit encoding, so accented text and paths follow the terminal's
// settings rather than a fixed UTF-8.
void print(const QString &line)
{
    // The temporary byte array lives until the end of this statement, which keeps the pointer
    // valid for the call.
    std::fputs(line.toLocal8Bit().constData(), stdout);
    std::fputc('\n', stdout);
}

// Returns the exit status as well as printing, so that main can end with it directly: 2 for a bad
// command line, against 1 for a failed write.
int usage()
{
    std::fputs("Usage : democompany <dossier> [--graine N] [--articles N] [--tarifs N] [--documents N]"
               " [--societes N]\n"
               "  --graine     graine des données (même graine, mêmes données ; 1 par défaut)\n"
               "  --articles   articles par société (12 par défaut)\n"
               "  --tarifs     lignes de tarif par article et par unité (3 par défaut)\n"
               "  --documents  documents par société (6 par défaut)\n"
               "  --societes   nombre de sociétés (1 par défaut, au plus 9)\n",
               stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // With the program's name dropped, the folder is at index 0 and the options start at 1.
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.first().startsWith(QLatin1Char('-')))
        return usage();

    qulonglong seed = 1;
    int articles = 12, prices = 3, documents = 6, companies = 1;
    // Options come as name and value pairs: in "demo --articles 50 --graine 7", i takes 1 then 3.
    // An option given twice keeps its last value.
    for (int i = 1; i < args.size(); i += 2) {
        bool ok = i + 1 < args.size();
        // The next argument is read only when there is one; text such as "12x" clears ok too,
        // whatever the option's name.
        const qulonglong value = ok ? args[i + 1].toULongLong(&ok) : 0;
        if (!ok) {
            std::fprintf(stderr, "Valeur manquante ou incorrecte pour %s\n", args[i].toLocal8Bit().constData());
            return usage();
        }
        // Each bound is part of its condition, so "--tarifs 21" falls through to the final else
        // like an unknown name, and the casts to int cannot overflow.
        if (args[i] == QLatin1String("--graine"))
            seed = value;
        else if (args[i] == QLatin1String("--articles") && value <= 20000)
            articles = int(value);
        else if (args[i] == QLatin1String("--tarifs") && value >= 1 && value <= 20)
            prices = int(value);
        else if (args[i] == QLatin1String("--documents") && value <= 20000)
            documents = int(value);
        else if (args[i] == QLatin1String("--societes") && value >= 1 && value <= 9)
            companies = int(value);
        else {
            std::fprintf(stderr, "Option ou valeur non reconnue : %s\n", args[i].toLocal8Bit().constData());
            return usage();
        }
    }

    std::vector<fixtures::CompanyOptions> options;
    for (int c = 1; c <= companies; ++c) {
        fixtures::CompanyOptions o;
        // The first code has no number: three companies give DEMO, DEMO2 and DEMO3.
        o.code = c == 1 ? QStringLiteral("DEMO") : QStringLiteral("DEMO%1").arg(c);
        o.articleCount = articles;
        o.priceRowsPerArticle = prices;
        o.documentCount = documents;
        options.push_back(o);
    }
    try {
        const fixtures::DataRootLayout layout = fixtures::DataRootWriter::write(args.first(), options, seed);
        print(QStringLiteral("Installation écrite dans : %1").arg(layout.prefix));
        print(QStringLiteral("Dossier du programme : %1 (%2)").arg(layout.windowsProgramFolder, layout.programFolder));
        print(QStringLiteral("Racine des données : %1 (%2)").arg(layout.windowsDataRoot, layout.dataRoot));
        for (const QString &folder : layout.companyFolders)
            print(QStringLiteral("Dossier société : %1").arg(folder));
        print(QStringLiteral("Pour que l'assistant la trouve : export WINEPREFIX=\"%1\"").arg(layout.prefix));
    } catch (const std::exception &e) {
        // Only exceptions derived from std::exception end here, with status 1.
        std::fprintf(stderr, "Échec de l'écriture : %s\n", e.what());
        return 1;
    }
    return 0;
}
