// Building and saving a document of N elements with 4 attributes each, in
// windows-1252: through XmlDocument (names checked, QString converted at
// each call), and through libxml2's tree API with the same content. The
// layer should stay within 1.5 times libxml2's own time.
#include "platform/xml/XmlDocument.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Both benchmarks build this many elements, so their items-per-second figures can be set side by
// side.
constexpr int elements = 100000;

void BM_ThroughTheLayer(benchmark::State &state)
{
    // The document is created and destroyed inside the timed body, as xmlFreeDoc is in the other
    // benchmark, so both times include the teardown.
    for (auto _ : state) {
        XmlDocument document;
        document.setDeclaration({QStringLiteral("1.0"), QStringLiteral("windows-1252"), QStringLiteral("yes")});
        XmlNode root = document.createDocumentElement(QStringLiteral("Articles"));
        for (int i = 0; i < elements; ++i) {
            XmlNode article = root.appendElement(QStringLiteral("Article"));
            article.setAttribute(QStringLiteral("Code"), QStringLiteral("A%1").arg(i));
            article.setAttribute(QStringLiteral("Libelle"), QStringLiteral("Pièce n°%1").arg(i));
            article.setAttribute(QStringLiteral("Taux"), QStringLiteral("20.00"));
            // Two decimals, as "%.2f" gives on the other side: i = 3 is written "0.75" in both.
            article.setAttribute(QStringLiteral("Prix"), QString::number(i * 0.25, 'f', 2));
        }
        const QByteArray bytes = document.toBytes();
        benchmark::DoNotOptimize(bytes.size());
    }
    state.SetItemsProcessed(state.iterations() * elements);
}

void BM_Libxml2Directly(benchmark::State &state)
{
    for (auto _ : state) {
        xmlDocPtr doc = xmlNewDoc(BAD_CAST "1.0");
        // Makes the declaration say standalone="yes", as the third value given to setDeclaration
        // does.
        doc->standalone = 1;
        xmlNodePtr root = xmlNewDocNode(doc, nullptr, BAD_CAST "Articles", nullptr);
        xmlDocSetRootElement(doc, root);
        // Large enough for the longest value: "Pièce n°99999" takes 15 bytes in UTF-8, plus the
        // terminator.
        char value[64];
        for (int i = 0; i < elements; ++i) {
            xmlNodePtr article = xmlNewChild(root, nullptr, BAD_CAST "Article", nullptr);
            std::snprintf(value, sizeof value, "A%d", i);
            xmlNewProp(article, BAD_CAST "Code", BAD_CAST value);
            // libxml2 holds its strings in UTF-8, hence two bytes each for "è" and "°". The
            // literal is cut after \xA8 because "c" and "e" are hexadecimal digits and would be
            // taken into the escape.
            std::snprintf(value, sizeof value, "Pi\xC3\xA8" "ce n\xC2\xB0%d", i);
            xmlNewProp(article, BAD_CAST "Libelle", BAD_CAST value);
            xmlNewProp(article, BAD_CAST "Taux", BAD_CAST "20.00");
            std::snprintf(value, sizeof value, "%.2f", i * 0.25);
            xmlNewProp(article, BAD_CAST "Prix", BAD_CAST value);
        }
        xmlBufferPtr buffer = xmlBufferCreate();
        xmlSaveCtxtPtr save = xmlSaveToBuffer(buffer, "windows-1252", XML_SAVE_AS_XML);
        xmlSaveDoc(save, doc);
        // Closing flushes what the save context still holds, so the buffer's length is read only
        // after it.
        xmlSaveClose(save);
        benchmark::DoNotOptimize(xmlBufferLength(buffer));
        xmlBufferFree(buffer);
        xmlFreeDoc(doc);
    }
    state.SetItemsProcessed(state.iterations() * elements);
}

BENCHMARK(BM_ThroughTheLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Libxml2Directly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
