// The load and the SAX reader under the mutation fuzzer: any bytes give a
// document or EXMLDocError, and SAX events or errors, never a crash.
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlError.h"
#include "platform/xml/XmlSaxReader.h"
#include "support/MutationFuzzer.h"

#include <gtest/gtest.h>

namespace {

class DiscardingHandler : public XmlSaxHandler
{
public:
    void startElement(const XmlSaxElement &element) override
    {
        if (element.localName() == QLatin1String("stop"))
            throw EXMLDocError(QStringLiteral("arrêt"));
    }
    void characters(const QString &) override {}
    void endElement(const XmlSaxElement &) override {}
};

testsupport::FuzzTarget xmlTarget(const QString &name)
{
    testsupport::FuzzTarget target;
    target.name = name;
    target.seeds = {
        "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>\n"
        "<?xml-stylesheet href = \"f.xsl\" type = \"text/xsl\"?>\n<!-- c -->\n"
        "<Factures xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xsi:noNamespaceSchemaLocation=\"f.xsd\">"
        "<Facture Numero=\"F001\" Client=\"&lt;&amp;&gt;&quot;' \xE9\x80\"><Libelle>\x9C</Libelle></Facture></Factures>\n",
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<KorInterop Version=\"1\"><InfosInterop/><Data>"
        "<InteropBusinessResult><Message>\xC3\xA9<![CDATA[<x>]]></Message></InteropBusinessResult></Data></KorInterop>",
        "<!DOCTYPE r [<!ENTITY a \"&b;&b;\"><!ENTITY b \"xy\"><!ATTLIST r x CDATA \"d\">]><r a=\"&a;\">&a;<stop/></r>",
    };
    target.tokens = {"<", ">", "</", "/>", "&", ";", "&amp;", "&#", "&#x", "<![CDATA[", "]]>", "<!--", "-->", "<?",
                     "?>", "<!DOCTYPE", "<!ENTITY", "%", "SYSTEM", "\"", "'", "=", "xmlns:", ":", "encoding=\"",
                     "UTF-16", "\xFF\xFE", "\xEF\xBB\xBF", "\xC3", "\x80", "<stop/>"};
    target.defaultCases = 1500;
    return target;
}

TEST(XmlFuzz, MutatedDocumentsGiveADocumentOrAClearRefusal)
{
    testsupport::FuzzTarget target = xmlTarget(QStringLiteral("xml-load"));
    target.read = [](const QByteArray &xml) {
        try {
            const XmlDocument document = XmlDocument::fromBytes(xml);
            document.toBytes();
            document.documentElement().attributes();
            document.documentElement().value();
        } catch (const EXMLDocError &) {
            return; // a clear refusal is a good answer too
        }
    };
    testsupport::runFuzzTarget(target);
}

TEST(XmlFuzz, MutatedDocumentsGiveSaxEventsOrErrors)
{
    testsupport::FuzzTarget target = xmlTarget(QStringLiteral("xml-sax"));
    target.read = [](const QByteArray &xml) {
        DiscardingHandler handler;
        XmlSaxReader::parse(xml, handler);
    };
    testsupport::runFuzzTarget(target);
}

} // namespace
