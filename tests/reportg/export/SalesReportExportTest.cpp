// The sales report written by hand in its text form, exported by the layout
// engine's export run as a text file and as an XML file: the files are read
// back and each row's values compared with what the PDF of the same report
// shows for it.
#include "ExportRun.h"

#include "platform/rtl/CodePage.h"
#include "reportg/engine/support/SalesPages.h"
#include "reportg/model/core/TRGIteration.h"

#include <QTemporaryDir>

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <gtest/gtest.h>

#include <memory>

using namespace salespages;

namespace {

// One count feeds both the report printed to PDF and the report exported, so index i means the
// same sale in both. The XML test also needs at least one sale without an amount among them.
constexpr int SaleCount = 300;

// The rows as the PDF of the report shows them.
PrintedSales printedSales(const QList<rgfixtures::Sale> &sales)
{
    // The PDF comes from a report and a generation of its own, so no export setting made later by
    // a test can change the values that serve as reference.
    rgfixtures::SalesReport report(sales);
    SalesGeneration generation(report);
    generation.generate();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("ventes.pdf"));
    // A PDF that could not be written gives an empty result. Both tests assert the row count
    // before they index printed.rows, so this shows as a size mismatch and not as a read past the
    // end.
    if (!generation.writePdf(pdf))
        return {};
    return readSalesPdf(pdf);
}

// The sales and what their PDF shows, and the report set to export them
// into a file of a folder of its own: the export run, as a caller starts it,
// without a preview.
class SalesExport
{
public:
    SalesExport(TRGExportFileType type, const QString &fileName)
        : sales(rgfixtures::salesOf(SaleCount)), printed(printedSales(sales)), report(sales),
          path(folder.filePath(fileName))
    {
        settings().SetFileType(type);
        // The text and XML exports each have their own write mode. Setting both, whatever the
        // type, makes either export start its file anew instead of appending to it.
        settings().SetFileWriteMode(rgwmErase);
        settings().SetXMLFileWriteMode(rgwmErase);
        // The file name property holds an expression and not a plain path, so the path is wrapped
        // in quotes to evaluate to itself: /tmp/x/ventes.txt is set as "/tmp/x/ventes.txt", quotes
        // included. The XML export reads its name from a property of its own.
        const QString name = QStringLiteral("\"%1\"").arg(path);
        (type == rgeftXML ? settings().XMLFileName() : settings().FileName())->SetExpression(name);
    }
    TRGExport &settings() { return *report.report().Export(); }
    void run()
    {
        // Both locals are gone when run() returns, print before generation. The engine ends the
        // export when the generation is freed, so the file is to be read after this call, and the
        // settings have to be made before it.
        SalesGeneration generation(report);
        auto print = std::make_unique<TRGPrint>(&report.report(), TRGGenerateParams());
        print->Start(2);
        // The loop ends when the generation is done, when GeneratePage returns 0, or at 1000
        // pages; the last keeps a generation that never finishes from hanging the test.
        while (!print->IsGenerationDone() && print->PageCount < 1000)
            if (print->GeneratePage() == 0)
                break;
    }

    // Members are initialised in the order declared here: printed is computed from sales, and path
    // needs folder to exist. The generators are installed first and removed last, so they outlast
    // the report that exports through them. Moving a member changes that order, whatever the
    // constructor's list says.
    exporttest::InstalledExportGenerators installed;
    const QList<rgfixtures::Sale> sales;
    const PrintedSales printed;
    rgfixtures::SalesReport report;
    QTemporaryDir folder;
    const QString path;
};

// A file that cannot be opened reads as empty bytes. The callers then fail on their row count or
// on parsing, not here.
QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A number column of the text file back in the PDF's form: fill characters
// dropped, the export's decimal character back to the French one.
QString asPrinted(QString text, QChar fill, QChar decimal)
{
    // With '_' as fill and '.' as decimal character, "____0.50" becomes "0,50", and a column of
    // fill characters alone becomes an empty string. The fill must not be a digit, or leading
    // zeros of the value would go with it.
    while (text.startsWith(fill))
        text.remove(0, 1);
    return text.replace(decimal, QLatin1Char(','));
}

TEST(SalesReportExport, TheTextFileCarriesEachRowsPrintedValues)
{
    // This has to come before the SalesExport is built, because its constructor already writes a
    // PDF and reads it back.
    if (!havePdfTools())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    SalesExport exported(rgeftText, QStringLiteral("ventes.txt"));
    const QList<rgfixtures::Sale> &sales = exported.sales;
    const PrintedSales &printed = exported.printed;
    ASSERT_EQ(printed.rows.size(), sales.size());
    TRGExport &settings = exported.settings();
    // The record is split on this character below, so no label may contain it.
    settings.SetSeparateChar(QLatin1Char('|'));
    settings.SetAlphanumericFillChar(QLatin1Char('.'));
    settings.SetNumericFillChar(QLatin1Char('_'));
    settings.SetDecimalChar(QLatin1Char('.'));
    exported.run();

    const QByteArray bytes = contentsOf(exported.path);
    // 0xC3 0xA9 is "é" in UTF-8. The check is made on the raw bytes, since the decoding below
    // would turn the pair into two valid characters.
    EXPECT_FALSE(bytes.contains("\xC3\xA9")) << "no UTF-8";
    const QStringList records = CodePage::cp1252().decode(bytes).split(QStringLiteral("\r\n"));
    // Five fields, each followed by '|', split into six values, the last one empty. Lines with
    // another number of values are passed over, and so are totals; a sale whose label began with
    // "Total" would be dropped too, and the count below would fail.
    QList<QStringList> rows;
    for (const QString &record : records) {
        const QStringList values = record.split(QLatin1Char('|'));
        // Five fields and the separator after the last.
        if (values.size() == 6 && !values.at(0).startsWith(QLatin1String("Total")))
            rows << values;
    }
    ASSERT_EQ(rows.size(), sales.size()) << records.mid(0, 3).join(QLatin1Char('\n')).toStdString();
    for (int i = 0; i < rows.size(); ++i) {
        const QStringList &values = rows.at(i);
        const PrintedRow &row = printed.rows.at(i);
        const QString label = values.at(0);
        EXPECT_EQ(label.size(), 200) << "the label filled to its size, row " << i;
        // Stripping the fill also takes dots that end the label itself, and a long label is cut at
        // its 200 places. What remains is therefore only required to be the start of the sale's
        // label. The check for emptiness is needed because any string starts with the empty one.
        QString shown = label;
        while (shown.endsWith(QLatin1Char('.')))
            shown.chop(1);
        EXPECT_TRUE(!shown.isEmpty() && sales.at(i).label.startsWith(shown)) << "row " << i << ": "
                                                                            << label.toStdString();
        // The quantity is compared without asPrinted, so it must reach the file with no fill
        // character.
        EXPECT_EQ(values.at(1), row.quantity) << "row " << i;
        // "#,##0.00": 8 places, right-aligned; thousands separators dropped.
        for (int column : {2, 3, 4})
            EXPECT_EQ(values.at(column).size(), 8) << "row " << i << ", column " << column;
        EXPECT_EQ(asPrinted(values.at(2), QLatin1Char('_'), QLatin1Char('.')), row.amount) << "row " << i;
        EXPECT_EQ(asPrinted(values.at(3), QLatin1Char('_'), QLatin1Char('.')), row.ratio) << "row " << i;
        EXPECT_EQ(asPrinted(values.at(4), QLatin1Char('_'), QLatin1Char('.')), row.taxed) << "row " << i;
    }
    // Together with the UTF-8 check above, this needs at least one label with an "é" that survives
    // the cut.
    EXPECT_TRUE(bytes.contains("\xE9")) << "é as its windows-1252 byte";
}

using XmlDocPtr = std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)>;

// An absent attribute and an empty one both come back as an empty string; only present tells them
// apart.
QString xmlAttribute(xmlNode *node, const char *name, bool *present = nullptr)
{
    xmlChar *value = xmlGetProp(node, reinterpret_cast<const xmlChar *>(name));
    if (present)
        *present = value != nullptr;
    const QString text = value ? QString::fromUtf8(reinterpret_cast<const char *>(value)) : QString();
    // xmlGetProp returns a copy that its caller must free. The QString has taken its own
    // characters by now.
    xmlFree(value);
    return text;
}

TEST(SalesReportExport, TheXMLFileCarriesEachRowsValuesAndNullsAsEmpty)
{
    if (!havePdfTools())
        GTEST_SKIP() << "poppler-utils is not installed (scripts/setup.sh installs it)";
    SalesExport exported(rgeftXML, QStringLiteral("ventes.xml"));
    const QList<rgfixtures::Sale> &sales = exported.sales;
    const PrintedSales &printed = exported.printed;
    ASSERT_EQ(printed.rows.size(), sales.size());
    TRGExport &settings = exported.settings();
    // This names the root element, and the relative context set on the iteration below names the
    // element of each occurrence: Ventes holds one Vente per sale.
    settings.SetXMLContextForm(QStringLiteral("Ventes"));
    settings.SetXMLEncoding(QStringLiteral("windows-1252"));
    settings.SetXMLDecimalChar(QLatin1Char('.'));
    dynamic_cast<TRGIteration *>(exported.report.form().FindComponent(QStringLiteral("itVentes")))
        ->SetXMLRelativeContext(QStringLiteral("Vente"));
    exported.run();

    const QByteArray bytes = contentsOf(exported.path);
    EXPECT_TRUE(bytes.contains("encoding=\"windows-1252\"")) << bytes.left(200).toStdString();
    EXPECT_TRUE(bytes.contains("\xE9") && !bytes.contains("\xC3\xA9")) << "é as the declared encoding gives it";
    // No encoding is passed, so the parser has to go by the file's own declaration.
    // XML_PARSE_NONET forbids network access. The nodes collected below belong to this document
    // and are valid only while it lives.
    XmlDocPtr document(xmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, nullptr, XML_PARSE_NONET),
                       &xmlFreeDoc);
    ASSERT_TRUE(document) << "well formed";
    xmlNode *root = xmlDocGetRootElement(document.get());
    ASSERT_TRUE(root);
    EXPECT_STREQ(reinterpret_cast<const char *>(root->name), "Ventes");
    QList<xmlNode *> occurrences;
    for (xmlNode *node = root->children; node; node = node->next)
        if (node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, reinterpret_cast<const xmlChar *>("Vente")))
            occurrences << node;
    ASSERT_EQ(occurrences.size(), sales.size());
    const auto number = [](const QString &text) { return text.isEmpty() ? QString() : twoDecimals(text.toDouble()); };
    int nulls = 0;
    for (int i = 0; i < occurrences.size(); ++i) {
        xmlNode *node = occurrences.at(i);
        const PrintedRow &row = printed.rows.at(i);
        EXPECT_TRUE(sales.at(i).label.startsWith(xmlAttribute(node, "Libelle").trimmed())) << "row " << i;
        EXPECT_EQ(xmlAttribute(node, "Qte"), row.quantity) << "row " << i;
        // A null amount must be written as an attribute with no text, not left out, hence the
        // separate check for presence.
        bool present = false;
        const QString amount = xmlAttribute(node, "Montant", &present);
        EXPECT_TRUE(present) << "row " << i;
        EXPECT_EQ(number(amount), row.amount) << "row " << i << ": " << amount.toStdString();
        nulls += amount.isEmpty();
        EXPECT_EQ(number(xmlAttribute(node, "Ratio")), row.ratio) << "row " << i;
        EXPECT_EQ(number(xmlAttribute(node, "TTC")), row.taxed) << "row " << i;
    }
    // Without a null among the sales, the presence check above would prove nothing about nulls.
    EXPECT_GT(nulls, 0) << "null amounts are empty attributes";
}

} // namespace
