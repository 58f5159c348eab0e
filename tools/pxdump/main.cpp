// pxdump: prints a Paradox table's header facts, then its rows as CSV (UTF-8).
//   pxdump TABLE.db            header, then rows
//   pxdump --header TABLE.db   header only
//   pxdump --csv TABLE.db      rows only
// A damaged table gives the rows read up to the damage, then on stderr what
// is wrong and where, and exit status 3; a table that cannot be read at all
// gives the reason and status 1.
#include "platform/paradox/TableCodePage.h"
#include "platform/paradox/ParadoxTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exception.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace {

QString csvCell(const QString &text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n'))
        && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString formatDateTime(TDateTime value, ParadoxFieldType type)
{
    const QDateTime dt = DateTimeToQDateTime(value);
    switch (type) {
    case ParadoxFieldType::Date:
        return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    case ParadoxFieldType::Time:
        return dt.time().toString(dt.time().msec() ? QStringLiteral("HH:mm:ss.zzz") : QStringLiteral("HH:mm:ss"));
    default:
        return dt.toString(dt.time().msec() ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                            : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
}

QString cellText(const ParadoxTable &table, int record, int field)
{
    const ParadoxField &f = table.fields().at(field);
    if (table.isNull(record, field))
        return {};
    if (f.isBinary())
        return QStringLiteral("<%1 octets>").arg(table.rawValue(record, field).size());
    const Variant v = table.value(record, field);
    switch (v.type()) {
    case VarType::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case VarType::Date:
        return formatDateTime(v.toDateTime(), f.type);
    case VarType::Currency:
        return QString::number(double(v.toCurrency().toExtended()), 'f', 4);
    case VarType::Extended:
        return QString::number(v.toDouble(), 'g', 17);
    default:
        return v.toString();
    }
}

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

void printRows(QTextStream &out, const ParadoxTable &table)
{
    QStringList names;
    for (const ParadoxField &f : table.fields())
        names << csvCell(f.name);
    out << names.join(QLatin1Char(',')) << '\n';
    for (int r = 0; r < table.recordCount(); ++r) {
        QStringList cells;
        for (int f = 0; f < table.fieldCount(); ++f)
            cells << csvCell(cellText(table, r, f));
        out << cells.join(QLatin1Char(',')) << '\n';
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool headerOnly = args.removeAll(QStringLiteral("--header")) > 0;
    const bool rowsOnly = args.removeAll(QStringLiteral("--csv")) > 0;
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "Usage : pxdump [--header | --csv] TABLE.db\n";
        return 2;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    try {
        const ParadoxTable table(args.first());
        if (!rowsOnly)
            printHeader(out, table);
        if (!headerOnly)
            printRows(out, table);
        if (!table.damage().isEmpty()) {
            out.flush();
            err << "pxdump : " << table.damageReport() << '\n';
            return 3;
        }
    } catch (const Exception &e) {
        out.flush();
        err << "pxdump : " << e.Message() << '\n';
        return 1;
    }
    return 0;
}
