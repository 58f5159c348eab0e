#include "CupsJobOptions.h"

#include "PaperNumbers.h"

QList<CupsOption> cupsJobOptions(const PageSetup &setup, const QString &sourceKeyword, bool ppdQueue)
{
    QList<CupsOption> options;
    const auto add = [&options](const QByteArray &name, const QByteArray &value) { options.append({name, value}); };
    add("copies", QByteArray::number(std::max(1, setup.Copies)));
    add("multiple-document-handling",
        setup.Collate ? "separate-documents-collated-copies" : "separate-documents-uncollated-copies");
    add("print-color-mode", setup.Color == 2 ? "color" : "monochrome");
    // The system's duplex numbers: 1 one-sided, 2 long edge, 3 short edge.
    add("sides", setup.Duplex == 2 ? "two-sided-long-edge" : setup.Duplex == 3 ? "two-sided-short-edge" : "one-sided");
    // A paper of its own size travels in the document's page size only.
    if (const QPageSize size = PaperNumbers::pageSize(setup.PaperSize); size.isValid())
        add("media", size.key().toLatin1());
    if (!sourceKeyword.isEmpty())
        add(ppdQueue ? "InputSlot" : "media-source", sourceKeyword.toUtf8());
    return options;
}
