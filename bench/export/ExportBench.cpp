// Export files. Text: records of 8 fields through the text generator,
// against one buffered QFile writing the same bytes (at most 2 times its
// time; twice the records at most 2.2 times the time). XML: occurrences of 8
// element fields through the XML generator, against the same tree built and
// saved with libxml2 alone (the same bounds).
#include "../support/ReportBenchServices.h"
#include "fixtures/reportg/ReportBuilder.h"
#include "reportg/export/TRGExportTextGenerator.h"
#include "reportg/export/TRGExportXMLGenerator.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/export/TRGExport.h"

#include <QFile>
#include <QTemporaryDir>

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times two export generators, each against a reference that writes comparable content without the
// report classes. One template drives both generators over the same small report, record by
// record, and the references repeat its pattern of eight values with a break between records.
// Opening and finishing the file are inside the timed loop on all sides, and the items counted are
// records, not fields.
constexpr int fieldCount = 8;

QString benchValue(int field)
{
    return QStringLiteral("valeur%1").arg(field);
}

// Eight fixed-text fields side by side in an iteration of a body.
struct BenchReport
{
    BenchReport()
    {
        TRGStructure *body = builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 300);
        lines = builder.addIteration(QStringLiteral("Lignes"), QStringLiteral("LIGNES"), body, 0, 40);
        for (int i = 0; i < fieldCount; ++i) {
            // No custom field is attached: the text set below is the field's whole content, the
            // same in every record. Fields are 80 apart and 70 wide, so the last ends at 630.
            TRGField *field = builder.addFieldControl(QStringLiteral("Zone%1").arg(i), nullptr, lines,
                                                      QRect(i * 80, 0, 70, 20));
            field->SetFixedText(benchValue(i));
            field->SetXMLFieldName(QStringLiteral("F%1").arg(i));
            fields.push_back(field);
        }
        // These settings line the output up with the references: a semicolon as separator for the
        // text, a root named Etat and one element per field for the XML.
        builder.report().Export()->SetSeparateChar(QLatin1Char(';'));
        builder.report().Export()->SetFileWriteMode(rgwmErase);
        builder.report().Export()->SetXMLFileWriteMode(rgwmErase);
        builder.report().Export()->SetXMLContextForm(QStringLiteral("Etat"));
        builder.report().Export()->SetXMLFieldExportMode(rgxfemElement);
    }
    rgfixtures::ReportBuilder builder;
    TRGIteration *lines = nullptr;
    std::vector<TRGField *> fields;
};

// Exports count records (occurrences) of the report's fields into
// fileName with a Generator, the iteration closing between them.
template <class Generator>
void benchGenerator(benchmark::State &state, const QString &fileName)
{
    // The generators ask the control-kind table what each field exports.
    bench::installReportBenchServices();
    const int count = int(state.range(0));
    BenchReport report;
    QTemporaryDir folder;
    for (auto _ : state) {
        Generator generator(report.builder.report().Export());
        QString name = folder.filePath(fileName);
        generator.BeginExport(name);
        for (int r = 0; r < count; ++r) {
            // The iteration is closed between records only, so 3 records give 2 calls and
            // EndExport finishes the last one.
            if (r > 0)
                generator.CloseContainer(report.lines, true);
            for (TRGField *field : report.fields)
                generator.AppendToFile(field, 20);
        }
        generator.EndExport();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_TextGenerator(benchmark::State &state)
{
    benchGenerator<TRGExportTextGenerator>(state, QStringLiteral("sortie.txt"));
}

void BM_TextQFile(benchmark::State &state)
{
    const int records = int(state.range(0));
    QTemporaryDir folder;
    std::vector<QByteArray> values;
    // Encoded once, outside the timing, with the separator already attached. Each value is 8
    // bytes, so a record is 64 bytes plus 2 for the line break before the next: 200,000 records
    // make 13,199,998 bytes.
    for (int i = 0; i < fieldCount; ++i)
        values.push_back(benchValue(i).toLatin1() + ';');
    for (auto _ : state) {
        QFile file(folder.filePath(QStringLiteral("sortie.txt")));
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (int r = 0; r < records; ++r) {
            if (r > 0)
                file.write("\r\n", 2);
            for (const QByteArray &value : values)
                file.write(value);
        }
        file.close();
    }
    state.SetItemsProcessed(state.iterations() * records);
}

void BM_XMLGenerator(benchmark::State &state)
{
    benchGenerator<TRGExportXMLGenerator>(state, QStringLiteral("sortie.xml"));
}

void BM_XMLLibxml2(benchmark::State &state)
{
    const int occurrences = int(state.range(0));
    QTemporaryDir folder;
    // libxml2 takes the path as a plain char pointer, so this array has to live as long as the
    // loop that saves to it.
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("sortie.xml")));
    for (auto _ : state) {
        xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
        // Makes the XML declaration carry standalone="yes".
        doc->standalone = 1;
        xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST "Etat", nullptr);
        xmlDocSetRootElement(doc, root);
        // Reused for every field, which works because libxml2 copies names and contents into its
        // nodes. The longest text, "valeur7", needs 8 bytes with its terminator.
        char name[16];
        char value[32];
        for (int r = 0; r < occurrences; ++r) {
            xmlNodePtr line = xmlNewChild(root, nullptr, BAD_CAST "LIGNES", nullptr);
            for (int i = 0; i < fieldCount; ++i) {
                std::snprintf(name, sizeof name, "F%d", i);
                std::snprintf(value, sizeof value, "valeur%d", i);
                // Unlike xmlNewChild, this call takes the content as raw text and escapes
                // characters such as & itself.
                xmlNewTextChild(line, nullptr, BAD_CAST name, BAD_CAST value);
            }
        }
        xmlSaveFileEnc(path.constData(), doc, "UTF-8");
        // Frees the document with all its nodes; without it each iteration would leave a whole
        // tree in memory.
        xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(state.iterations() * occurrences);
}

} // namespace

// Each generator stands next to its reference with the same sizes, the second twice the first. No
// ratio is computed here: both bounds are read by comparing the printed times.
BENCHMARK(BM_TextGenerator)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextQFile)->Arg(200000)->Arg(400000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XMLGenerator)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XMLLibxml2)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond);
