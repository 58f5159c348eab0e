// The SAX reader: events in document order, text arriving in pieces, a
// handler that raises stopping the parse with its message, the declared
// encoding honoured, attributes with their start tag, limits counted as the
// parser reads.
#include "platform/rtl/Exceptions.h"
#include "platform/xml/XmlSaxReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

// Records every event; raises at the start of the element named stopAt.
class RecordingHandler : public XmlSaxHandler
{
public:
    void startElement(const XmlSaxElement &element) override
    {
        const QString localName = element.localName();
        if (localName == stopAt)
            throw EConvertError(QStringLiteral("L'objet %1 n'a pu être créé").arg(localName));
        events << QStringLiteral("<") + localName;
    }
    void characters(const QString &text) override
    {
        events << QStringLiteral("'") + text;
        ++pieces;
    }
    void endElement(const XmlSaxElement &element) override { events << QStringLiteral("/") + element.localName(); }

    // Adjacent text events joined, to compare events whatever the pieces.
    QStringList joined() const
    {
        QStringList result;
        for (const QString &event : events) {
            if (event.startsWith(QLatin1Char('\'')) && !result.isEmpty() && result.last().startsWith(QLatin1Char('\'')))
                result.last() += event.mid(1);
            else
                result << event;
        }
        return result;
    }

    QStringList events;
    int pieces = 0;
    QString stopAt;
};

TEST(XmlSaxReader, EventsInOrderWithLocalNamesAndTextJoined)
{
    struct Case {
        QByteArray xml;
        QStringList events;
        const char *why;
    } cases[] = {
        {"<?xml version=\"1.0\"?>\n<InteropBusinessViolation><ViolationError>E1</ViolationError>"
         "<Level>ibvError</Level><Message/></InteropBusinessViolation>",
         {"<InteropBusinessViolation", "<ViolationError", "'E1", "/ViolationError", "<Level", "'ibvError", "/Level",
          "<Message", "/Message", "/InteropBusinessViolation"},
         "elements and their text in document order"},
        {"<ns:a xmlns:ns=\"urn:x\"><ns:b>1</ns:b></ns:a>", {"<a", "<b", "'1", "/b", "/a"},
         "local names, without their prefix"},
        {"<a>x &amp; &lt;y&gt; &#233;<![CDATA[<z>]]><!-- c --><?p d?></a>", {"<a", "'x & <y> é<z>", "/a"},
         "references and CDATA are text; comments and instructions are not told"},
        {"<?xml version=\"1.0\" encoding=\"windows-1252\"?><a>\x80 \xE9\x9C</a>", {"<a", "'€ éœ", "/a"},
         "the declared encoding"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        RecordingHandler handler;
        const XmlSaxOutcome outcome = XmlSaxReader::parse(c.xml, handler);
        EXPECT_TRUE(outcome.succeeded()) << outcome.parserErrors.value(0).message.toStdString();
        EXPECT_EQ(handler.joined(), c.events);
    }
}

TEST(XmlSaxReader, TextSplitByTheParserArrivesInPieces)
{
    const QString text = QStringLiteral("ligne &amp; suite ").repeated(20000);
    RecordingHandler handler;
    const XmlSaxOutcome outcome = XmlSaxReader::parse("<a>" + text.toUtf8() + "</a>", handler);
    EXPECT_TRUE(outcome.succeeded());
    EXPECT_GT(handler.pieces, 1);
    EXPECT_EQ(handler.joined(),
              (QStringList{QStringLiteral("<a"), QStringLiteral("'") + QString(text).replace(QStringLiteral("&amp;"), QStringLiteral("&")),
                           QStringLiteral("/a")}));
}

TEST(XmlSaxReader, AHandlerThatRaisesStopsTheParseWithItsMessage)
{
    RecordingHandler handler;
    handler.stopAt = QStringLiteral("Inconnu");
    const XmlSaxOutcome outcome
        = XmlSaxReader::parse("<Racine><A>1</A><Inconnu>2</Inconnu><B>3</B></Racine>", handler);
    EXPECT_TRUE(outcome.handlerFailed);
    EXPECT_EQ(outcome.handlerError, QStringLiteral("L'objet Inconnu n'a pu être créé"));
    EXPECT_TRUE(outcome.parserErrors.isEmpty());
    EXPECT_EQ(handler.events, (QStringList{QStringLiteral("<Racine"), QStringLiteral("<A"), QStringLiteral("'1"),
                                           QStringLiteral("/A")}));
}

TEST(XmlSaxReader, AReferenceToAnEntityOfTheDocumentIsRefusedNotSubstituted)
{
    RecordingHandler handler;
    const XmlSaxOutcome outcome
        = XmlSaxReader::parse("<!DOCTYPE a [<!ENTITY s \"Soci\xC3\xA9t\xC3\xA9\">]>\n<a>&amp;\n&s;</a>", handler);
    ASSERT_FALSE(outcome.parserErrors.isEmpty());
    EXPECT_EQ(outcome.parserErrors.first().message, QStringLiteral("Entity 's' not defined"));
    EXPECT_EQ(outcome.parserErrors.first().line, 3);
    EXPECT_FALSE(handler.joined().join(QString()).contains(QStringLiteral("Soci")));
}

TEST(XmlSaxReader, ParserErrorsAreToldAfterTheEventsBeforeThem)
{
    RecordingHandler handler;
    const XmlSaxOutcome outcome = XmlSaxReader::parse("<a>\n<b>x</b>\n<c></a>", handler);
    EXPECT_FALSE(outcome.handlerFailed);
    ASSERT_FALSE(outcome.parserErrors.isEmpty());
    EXPECT_EQ(outcome.parserErrors.first().line, 3);
    EXPECT_EQ(handler.events.mid(0, 4),
              (QStringList{QStringLiteral("<a"), QStringLiteral("'\n"), QStringLiteral("<b"), QStringLiteral("'x")}));
}

// Attributes as written: qualified names, values with their references
// read and their blanks normalised, one missing read as empty.
TEST(XmlSaxReader, AttributesAreToldWithTheirStartTag)
{
    class AttributeHandler : public XmlSaxHandler
    {
    public:
        void startElement(const XmlSaxElement &element) override
        {
            for (int i = 0; i < element.attributeCount(); ++i)
                seen << element.attributeName(i) + QLatin1Char('=') + element.attributeValue(i);
            missing = element.value(u"absent");
            named = element.value(u"b");
            line = element.line();
        }
        void characters(const QString &) override {}
        void endElement(const XmlSaxElement &) override {}
        QStringList seen;
        QString missing = QStringLiteral("?");
        QString named;
        int line = 0;
    } handler;
    const XmlSaxOutcome outcome = XmlSaxReader::parse(
        "<?xml version=\"1.0\"?>\n<r xmlns:p=\"urn:p\"\n a=\"x &amp; &lt;y&gt; &#38;&#x26; &quot;\xC3\xA9\" b='1\t2\n3' p:c=\"\"/>",
        handler);
    ASSERT_TRUE(outcome.succeeded()) << outcome.parserErrors.value(0).message.toStdString();
    EXPECT_EQ(handler.seen, (QStringList{QStringLiteral("a=x & <y> && \"é"), QStringLiteral("b=1 2 3"), QStringLiteral("p:c=")}));
    EXPECT_EQ(handler.missing, QString());
    EXPECT_EQ(handler.named, QStringLiteral("1 2 3"));
    EXPECT_EQ(handler.line, 4); // where the tag ends
}

// Each limit is counted as the parser reads and stops it with a refusal
// naming the limit and the line; within them the text is read.
TEST(XmlSaxReader, LimitsStopTheReadWithARefusalNamingThem)
{
    XmlSaxLimits limits;
    limits.maxBytes = 100000;
    limits.maxDepth = 3;
    limits.maxAttributes = 2;
    limits.maxValueLength = 5;
    limits.utf8Only = true;
    const auto attributes = [](int n, const char *name) {
        QByteArray tag = "<e";
        for (int i = 0; i < n; ++i)
            tag += " " + QByteArray(name) + QByteArray::number(i) + "='1'";
        return tag + "/>";
    };
    struct Case
    {
        const char *why;
        QByteArray xml;
        QString refusal; // empty: read
    } cases[] = {
        {"within every limit", "<r>\n<a x=\"12345\" y=\"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\"><b/></a></r>", ""},
        {"too deep", "<r>\n<a>\n<b><c/></b></a></r>", "éléments imbriqués sur plus de 3 niveaux (ligne 3)"},
        {"too many attributes", "<r>\n" + attributes(3, "a") + "</r>", "élément de plus de 2 attributs (ligne 2)"},
        {"namespace declarations count", "<r>\n" + attributes(3, "xmlns:p") + "</r>",
         "élément de plus de 2 attributs (ligne 2)"},
        {"300,000 attributes", "<r>\n" + attributes(300000, "a") + "</r>", "élément de plus de 2 attributs (ligne 2)"},
        {"300,000 namespace declarations", "<r>\n" + attributes(300000, "xmlns:p") + "</r>",
         "élément de plus de 2 attributs (ligne 2)"},
        {"a long value", "<r>\n<a x=\"123456\"/></r>", "valeur trop longue pour l'attribut x"},
        {"too many bytes", "<r>" + QByteArray(200000, ' ') + "</r>", "document trop volumineux (plus de 100000 octets)"},
        {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>",
         "encodage « ISO-8859-1 » non pris en charge (UTF-8 seulement)"},
        {"an encoding nobody knows", "<?xml version=\"1.0\" encoding=\"x-rien\"?><r/>",
         "encodage « x-rien » non pris en charge (UTF-8 seulement)"},
        {"bytes that are not UTF-8", "<r>\n<a x=\"\xE9t\xE9\"/></r>", "texte UTF-8 incorrect (ligne 2)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        RecordingHandler handler;
        const XmlSaxOutcome outcome = XmlSaxReader::parse(c.xml, handler, limits);
        EXPECT_EQ(outcome.refusal, c.refusal);
        EXPECT_EQ(outcome.succeeded(), c.refusal.isEmpty()) << outcome.parserErrors.value(0).message.toStdString();
        EXPECT_FALSE(outcome.handlerFailed);
    }
}

// What lies past a refusal is never read: a device as large as the limit
// allows is read only as far as the element that passed a limit.
TEST(XmlSaxReader, NothingPastARefusalIsRead)
{
    XmlSaxLimits limits;
    limits.maxAttributes = 2;
    QByteArray xml = "<r><e a='1' b='2' c='3'/>" + QByteArray(10 << 20, ' ') + "</r>";
    QBuffer input(&xml);
    input.open(QIODevice::ReadOnly);
    RecordingHandler handler;
    const XmlSaxOutcome outcome = XmlSaxReader::parse(input, handler, limits);
    EXPECT_EQ(outcome.refusal, QStringLiteral("élément de plus de 2 attributs (ligne 1)"));
    EXPECT_LT(input.pos(), 100000);
    EXPECT_EQ(handler.events, QStringList{QStringLiteral("<r")});
}

} // namespace
