// The SAX reader: events in document order, text arriving in pieces, a
// handler that raises stopping the parse with its message, the declared
// encoding honoured.
#include "platform/rtl/Exceptions.h"
#include "platform/xml/XmlSaxReader.h"

#include <gtest/gtest.h>

namespace {

// Records every event; raises at the start of the element named stopAt.
class RecordingHandler : public XmlSaxHandler
{
public:
    void startElement(const QString &localName) override
    {
        if (localName == stopAt)
            throw EConvertError(QStringLiteral("L'objet %1 n'a pu être créé").arg(localName));
        events << QStringLiteral("<") + localName;
    }
    void characters(const QString &text) override
    {
        events << QStringLiteral("'") + text;
        ++pieces;
    }
    void endElement(const QString &localName) override { events << QStringLiteral("/") + localName; }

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

} // namespace
