// pxdump: prints a Paradox table's header facts, then its rows as CSV (UTF-8).
//   pxdump TABLE.db            header, then rows
//   pxdump --header TABLE.db   header only
//   pxdump --csv TABLE.db      rows only
//   pxdump --index NAME TABLE.db   rows in the order of a secondary index (its name or its field's)
//   pxdump --check-indexes TABLE.db  checks every index against the rows; exit code 3 when one disagrees
//   --passwords-stdin                 (with any of the above) a protected table's passwords, one a line on
//                                     stdin: never on the command line, which other users can read
// An index that cannot be followed (damaged, marked out of date, unlike the
// rows) gives no row: its reason on stderr and exit status 1.
// A damaged table gives the rows read up to the damage, then on stderr what
// is wrong and where, and exit status 3; a table that cannot be read at all
// gives the reason and status 1.
#include "CsvRows.h"
#include "platform/paradox/ParadoxIndexCheck.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/paradox/TableCodePage.h"
#include "platform/rtl/Exception.h"

#include <QFileInfo>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <vector>

namespace {

void printHeader(QTextStream &out, const ParadoxTable &table)
{
    const ParadoxHeader &h = table.header();
    out << "Fichier : " << QFileInfo(table.fileName()).fileName() << '\n'
        << "Version : " << h.versionText() << " (" << h.versionId << ")\n"
        << "Type de fichier : " << h.fileType << '\n'
        << "Taille d'enregistrement : " << h.recordSize << " octets\n"
        << "Taille de bloc : " << h.blockSize << " octets\n"
        << "Enregistrements (en-tête) : " << h.recordCount << '\n'
        << "Enregistrements (blocs) : " << table.recordCount() << '\n'
        << "Page de code : " << h.codePage << " (" << table.codePage().name() << ")\n"
        << "Ordre de tri : " << QString::fromLatin1(h.sortOrderId) << '\n'
        << "Champs clés : " << h.keyFieldCount << '\n'
        << "Crypté : " << (h.encryption ? QStringLiteral("oui") : QStringLiteral("non")) << '\n'
        << "Champs :\n";
    for (const ParadoxField &f : table.fields()) {
        out << "  " << f.name << ' ' << f.typeLetter();
        if (f.type == ParadoxFieldType::Bcd)
            out << f.decimals;
        else if (f.type == ParadoxFieldType::Alpha || f.type == ParadoxFieldType::Bytes || f.isBlob())
            out << f.size;
        out << '\n';
    }
    for (const ParadoxIndexInfo &index : table.secondaryIndexes())
        out << "Index secondaire : " << index.fileName << " « " << index.name << " » ("
            << index.fields.join(QStringLiteral(", ")) << ")\n";
    out << '\n';
}

// One line per index; true when every maintained index agrees with the rows.
bool checkIndexes(QTextStream &out, const ParadoxTable &table)
{
    bool agree = true;
    const std::vector<ParadoxIndexCheck> checks = checkParadoxIndexes(table);
    if (checks.empty())
        out << "Aucun index.\n";
    for (const ParadoxIndexCheck &check : checks) {
        if (!check.maintained) {
            out << check.fileName << " : non tenu à jour"
                << (check.problem.isEmpty() ? QStringLiteral(" (conforme aux lignes)\n")
                                            : QStringLiteral(", à reconstruire avant usage (") + check.problem + QStringLiteral(")\n"));
        } else if (check.problem.isEmpty()) {
            out << check.fileName << " : valide\n";
        } else {
            out << check.fileName << " : INVALIDE : " << check.problem << '\n';
            agree = false;
        }
    }
    return agree;
}

void printUsage(QTextStream &err)
{
    err << "Usage : pxdump [--header | --csv] TABLE.db\n"
           "        pxdump --index NOM TABLE.db      lignes dans l'ordre de l'index secondaire NOM\n"
           "                                         (nom de l'index ou de son champ)\n"
           "        pxdump --check-indexes TABLE.db  vérifie chaque index de la table sur ses lignes\n"
           "                                         (code de sortie 3 si l'un d'eux ne correspond pas)\n"
           "        --passwords-stdin                mots de passe d'une table protégée, un par ligne\n"
           "                                         sur l'entrée standard\n";
}

} // namespace

int main(int argc, char **argv)
{
    // The rows go out in chunks of 256 KB of their own: through the stream's
    // buffer (4 KB when it is not a terminal) each would take two or three
    // writes. Set before anything is written to it, as the stream requires.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    // No application object: the tool needs none, and making one costs more
    // than dumping a small table.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const bool headerOnly = args.removeAll(QStringLiteral("--header")) > 0;
    const bool rowsOnly = args.removeAll(QStringLiteral("--csv")) > 0;
    const bool check = args.removeAll(QStringLiteral("--check-indexes")) > 0;
    QStringList passwords;
    if (args.removeAll(QStringLiteral("--passwords-stdin")) > 0) {
        QTextStream in(stdin);
        for (QString line; in.readLineInto(&line);)
            if (!line.isEmpty())
                passwords << line;
    }
    QString index;
    const qsizetype indexAt = args.indexOf(QStringLiteral("--index"));
    if (indexAt >= 0 && indexAt + 1 < args.size()) {
        index = args.at(indexAt + 1);
        args.remove(indexAt, 2);
    }
    QTextStream err(stderr);
    if (args.removeAll(QStringLiteral("--help")) > 0) {
        QTextStream out(stdout);
        printUsage(out);
        return 0;
    }
    if (args.size() != 1 || (indexAt >= 0 && index.isEmpty()) || (check && (indexAt >= 0 || headerOnly || rowsOnly))) {
        printUsage(err);
        return 2;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    try {
        // Dumped in chain order, the rows are read as the walk reaches their blocks: the file once.
        const bool inChainOrder = !check && index.isEmpty();
        const ParadoxTable table(args.first(), passwords,
                                 inChainOrder ? ParadoxTable::Walk::AsRead : ParadoxTable::Walk::AtOpening);
        if (check)
            return checkIndexes(out, table) ? 0 : 3;
        if (!index.isEmpty()) {
            const std::vector<int> order = table.recordsInIndexOrder(index);
            writeCsvRows(stdout, table, &order);
            return 0;
        }
        if (!rowsOnly)
            printHeader(out, table);
        out.flush();
        if (!headerOnly)
            writeCsvRows(stdout, table);
        if (!table.damage().isEmpty()) {
            std::fflush(stdout);
            err << "pxdump : " << table.damageReport() << '\n';
            return 3;
        }
    } catch (const Exception &e) {
        out.flush();
        std::fflush(stdout);
        err << "pxdump : " << e.Message() << '\n';
        return 1;
    }
    return 0;
}
