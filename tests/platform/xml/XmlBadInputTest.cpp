// Outside documents that must not hurt: each is refused with a clear error
// and its line, or read without expanding or fetching anything; the load and
// the SAX reader answer alike. The canary files must never be opened.
#include "XmlTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlError.h"
#include "platform/xml/XmlSaxReader.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Written into both canary files, so finding it in a result proves that one of them was read.
const QByteArray secret = "CANARI-SECRET";

class CountingHandler : public XmlSaxHandler
{
public:
    // Counts opening tags only; text is appended because a SAX parser may deliver one run of
    // characters in several pieces.
    void startElement(const XmlSaxElement &) override { ++elements; }
    void characters(const QString &text) override { this->text += text; }
    void endElement(const XmlSaxElement &) override {}
    int elements = 0;
    QString text;
};

QByteArray billionLaughs()
{
    QByteArray dtd = "<!DOCTYPE lolz [\n<!ENTITY lol \"lol\">\n";
    for (int i = 1; i <= 9; ++i) {
        dtd += "<!ENTITY lol" + QByteArray::number(i) + " \"";
        for (int j = 0; j < 10; ++j)
            dtd += i == 1 ? QByteArray("&lol;") : "&lol" + QByteArray::number(i - 1) + ";";
        dtd += "\">\n";
    }
    return "<?xml version=\"1.0\"?>\n" + dtd + "]>\n<lolz>&lol9;</lolz>\n";
}

QByteArray quadraticBlowup()
{
    return "<!DOCTYPE r [\n<!ENTITY big \"" + QByteArray(10000, 'x') + "\">\n]>\n<r a=\""
        + QByteArray("&big;").repeated(20000) + "\">" + QByteArray("&big;").repeated(100000) + "</r>";
}

TEST(XmlBadInput, RefusedWithItsLineOrReadWithoutFetchingAnything)
{
    QTemporaryDir dir;
    const QString canary = dir.filePath(QStringLiteral("canari.txt"));
    const QString canaryDtd = dir.filePath(QStringLiteral("canari.dtd"));
    testsupport::writeAll(canary, secret);
    testsupport::writeAll(canaryDtd, "<!ENTITY e \"" + secret + "\">");

    struct Case {
        QByteArray xml; // %CANARY% and %DTD% stand for the canary files' paths
        int refusedAtLine; // 0: read
        const char *why;
        // The SAX reader's line when it differs: it refuses a reference to
        // an entity the document declares, where the load keeps it unread.
        int saxRefusedAtLine = -1;
    } cases[] = {
        {"", 1, "empty"},
        {"<?xml version=\"1.0\"?>\n<r>\n  <a>texte</a>\n  <b>", 4, "truncated"},
        {"Bonjour, ceci n'est pas du XML\n", 1, "not XML"},
        {"<r>\n<a></b>\n</r>", 2, "tags that do not match"},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [\n<!ENTITY e SYSTEM \"file://%CANARY%\">\n]>\n<r>&e;</r>", 0,
         "an external entity naming a local file: kept as a reference, never read", 5},
        {"<!DOCTYPE r SYSTEM \"%DTD%\">\n<r/>", 0, "an external DTD: not loaded"},
        {"<!DOCTYPE r [\n<!ENTITY % p SYSTEM \"%DTD%\">\n%p;\n]>\n<r/>", 0, "an external parameter entity: not loaded", 3},
        {"<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/r.dtd\">\n<r/>", 0, "a DTD on the network: not fetched"},
        {billionLaughs(), 14, "nested entities (a billion laughs): refused, not expanded"},
        {quadraticBlowup(), 0, "one large entity referenced many times: kept as references, never expanded", 4},
        {QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300), 1, "nesting past libxml2's limit"},
        {"<?xml version=\"1.0\" encoding=\"foo\"?>\n<r/>", 1, "an encoding libxml2 does not know"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r>caf\xE9</r>", 2, "CP1252 bytes declared as UTF-8"},
        {"<r>\n&nbsp;</r>", 2, "an entity never declared"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // A copy, because replace() works in place and the case is const.
        QByteArray xml = c.xml;
        xml.replace("%CANARY%", canary.toUtf8()).replace("%DTD%", canaryDtd.toUtf8());
        // Set up after the canaries were written, so that writing them does not count, and anew
        // for each case, so that an opening is pinned on the document that caused it.
        xmltest::FileOpenWatch canaryWatch(canary);
        xmltest::FileOpenWatch dtdWatch(canaryDtd);

        try {
            const XmlDocument document = XmlDocument::fromBytes(xml);
            // Reached when the load did not throw, so the case must be one marked 0. A case marked
            // 0 that throws fails in the catch instead, on the line comparison.
            EXPECT_EQ(c.refusedAtLine, 0) << "read";
            EXPECT_FALSE(document.toBytes().contains(secret));
            const XmlNode root = document.documentElement();
            EXPECT_FALSE(root.value().contains(QString::fromLatin1(secret)));
            // Far below the 10000 characters that a single expanded &big; would bring.
            EXPECT_LT(root.value().size() + root.attribute(QStringLiteral("a")).size(), 100);
        } catch (const EXMLDocError &e) {
            EXPECT_EQ(e.line(), c.refusedAtLine) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Le document XML est mal formé, ligne %1 : ").arg(e.line())))
                << e.Message().toStdString();
            // The French prefix alone takes 41 characters with a one-digit line and 42 with two,
            // so more than 45 means a reason follows it.
            EXPECT_GT(e.Message().size(), 45) << "libxml2's message follows";
        }

        CountingHandler handler;
        const XmlSaxOutcome outcome = XmlSaxReader::parse(xml, handler);
        EXPECT_FALSE(outcome.handlerFailed);
        const int saxLine = c.saxRefusedAtLine >= 0 ? c.saxRefusedAtLine : c.refusedAtLine;
        if (saxLine) {
            // Stops the test here if the list is empty, since first() on an empty list is invalid.
            ASSERT_FALSE(outcome.parserErrors.isEmpty());
            EXPECT_EQ(outcome.parserErrors.first().line, saxLine) << outcome.parserErrors.first().message.toStdString();
        } else {
            EXPECT_TRUE(outcome.succeeded()) << outcome.parserErrors.value(0).message.toStdString();
            // Each document that the SAX reader accepts consists of a lone root element.
            EXPECT_EQ(handler.elements, 1);
        }
        // Checked for refused documents too: text may have reached the handler before the error.
        EXPECT_FALSE(handler.text.contains(QString::fromLatin1(secret)));

        // Asked last, so that one answer covers both the load and the SAX reader.
        EXPECT_FALSE(canaryWatch.wasOpened());
        EXPECT_FALSE(dtdWatch.wasOpened());
    }
}

TEST(XmlBadInput, ALoadFromAFileNamesItAndAFileThatCannotBeReadIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tronque.xml"));
    testsupport::writeAll(path, "<r>\n<a>");
    try {
        XmlDocument::fromFile(path);
        ADD_FAILURE() << "loaded";
    } catch (const EXMLDocError &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Le fichier XML \"%1\" est mal formé, ligne 2 : ").arg(path)))
            << e.Message().toStdString();
    }
    EXPECT_THROW(XmlDocument::fromFile(dir.filePath(QStringLiteral("absent.xml"))), EFOpenError);
    // A directory exists but cannot be read as a file; it must give the same error as a missing
    // one, not a complaint about XML.
    EXPECT_THROW(XmlDocument::fromFile(dir.path()), EFOpenError);
}

} // namespace
