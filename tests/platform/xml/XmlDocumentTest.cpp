// The XML document: round trips in each encoding compared as trees, names
// refused with the tree unchanged, the declaration as the first child,
// saving in an encoding libxml2 cannot write, and the walk a writer by
// element paths needs (parent, children, last child by name, attribute order).
#include "XmlTestSupport.h"

#include "platform/rtl/CodePage.h"
#include "platform/rtl/Exceptions.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlError.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Five markup characters, a letter Latin-1 has, then two characters CP1252 has and Latin-1 lacks,
// so one string exercises both escaping and encoding.
const QString specials = QStringLiteral("<&>\"' é € œ");

// A small export-like document: a stylesheet instruction and a comment
// before the root, attributes set out of alphabetical order, nested
// elements, text with markup characters and letters outside Latin-1.
XmlDocument sampleDocument(const QString &encoding)
{
    XmlDocument document;
    // An empty encoding gives a declaration that names none; callers use this to test the UTF-8
    // default.
    document.setDeclaration({QStringLiteral("1.0"), encoding, QStringLiteral("yes")});
    document.appendProcessingInstruction(QStringLiteral("xml-stylesheet"),
                                         QStringLiteral("href = \"f.xsl\" type = \"text/xsl\""));
    document.appendComment(QStringLiteral(" créé par l'export "));
    XmlNode root = document.createDocumentElement(QStringLiteral("Factures"));
    // Set before the next attribute, which uses the xsi prefix bound here.
    root.setAttribute(QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
    root.setAttribute(QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("f.xsd"));
    XmlNode invoice = root.appendElement(QStringLiteral("Facture"));
    invoice.setAttribute(QStringLiteral("Numero"), QStringLiteral("F001"));
    invoice.setAttribute(QStringLiteral("Client"), specials);
    // A parser turns a raw tab or line break in an attribute into a space. These survive a round
    // trip only if they are written as character references.
    invoice.setAttribute(QStringLiteral("Adresse"), QStringLiteral("1 rue\tdu Port\n44000 Nantes"));
    // appendElement returns the new element, so the text goes into Libelle and not into the
    // invoice.
    invoice.appendElement(QStringLiteral("Libelle")).appendText(specials);
    XmlNode line = invoice.appendElement(QStringLiteral("Ligne"));
    line.appendElement(QStringLiteral("Montant")).appendText(QStringLiteral("12.50"));
    // Left without content, to cover an empty element in the round trip.
    line.appendElement(QStringLiteral("Vide"));
    root.appendElement(QStringLiteral("Facture")).setAttribute(QStringLiteral("Numero"), QStringLiteral("F002"));
    return document;
}

TEST(XmlDocument, RoundTripsInEachEncodingReadBackAsTheSameTree)
{
    struct Case {
        const char *encoding;
        // The same character takes different bytes by encoding: three in UTF-8, one in CP1252, and
        // an ASCII reference where the character set lacks it.
        QByteArray euroBytes; // how "€" stands in the bytes written
        QByteArray oeBytes;   // and "œ"
        const char *why;
    } cases[] = {
        {"", "\xE2\x82\xAC", "\xC5\x93", "no encoding named: UTF-8, no reference needed"},
        {"UTF-8", "\xE2\x82\xAC", "\xC5\x93", "UTF-8 named"},
        {"windows-1252", "\x80", "\x9C", "CP1252 has both: \"€\" is 0x80, not a Latin-1 control"},
        {"ISO-8859-1", "&#8364;", "&#339;", "Latin-1 lacks both: character references"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        const XmlDocument written = sampleDocument(QString::fromLatin1(c.encoding));
        const QByteArray bytes = written.toBytes();
        EXPECT_TRUE(bytes.contains(c.euroBytes)) << bytes.toStdString();
        EXPECT_TRUE(bytes.contains(c.oeBytes)) << bytes.toStdString();
        EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\"")) << bytes.left(60).toStdString();
        // Tests for a non-empty name. Without one the declaration must stay silent about the
        // encoding, not announce UTF-8.
        if (*c.encoding)
            EXPECT_TRUE(bytes.contains(QByteArray("encoding=\"") + c.encoding + "\""));
        else
            EXPECT_FALSE(bytes.contains("encoding="));

        const XmlDocument read = XmlDocument::fromBytes(bytes);
        // Compares the trees, so that a loss on either the writing or the reading side shows up
        // whatever the bytes look like.
        EXPECT_EQ(xmltest::outline(read), xmltest::outline(written));
        EXPECT_EQ(read.declaration().encoding, QString::fromLatin1(c.encoding));
        EXPECT_EQ(read.declaration().standalone, QStringLiteral("yes"));
        // The first child of the root is invoice F001, and its own first child is Libelle; both
        // carry the special characters.
        const XmlNode invoice = read.documentElement().children().at(0);
        EXPECT_EQ(invoice.attribute(QStringLiteral("Client")), specials);
        EXPECT_EQ(invoice.children().at(0).value(), specials);
    }
}

TEST(XmlDocument, TextForTheBridgeGivesTheDeclaredBytesBackThroughItsCodePage)
{
    for (const char *encoding : {"windows-1252", "ISO-8859-1", "UTF-8"}) {
        SCOPED_TRACE(encoding);
        const XmlDocument document = sampleDocument(QString::fromLatin1(encoding));
        const QString text = document.toText();
        // The text looked for stops after "é": what follows is "€", which is a plain character or
        // a reference depending on the declared encoding.
        EXPECT_TRUE(text.contains(QStringLiteral("Client=\"&lt;&amp;&gt;&quot;' é")));
        // Each encoding is turned into bytes by its own converter. For Latin-1 this works only
        // because toText already holds "&#8364;" in place of "€"; toLatin1 could not represent the
        // character itself.
        if (QByteArray(encoding) == "windows-1252")
            EXPECT_EQ(CodePage::cp1252().encode(text), document.toBytes());
        else if (QByteArray(encoding) == "UTF-8")
            EXPECT_EQ(text.toUtf8(), document.toBytes());
        else
            EXPECT_EQ(text.toLatin1(), document.toBytes());
    }
}

TEST(XmlDocument, EveryCp1252ByteReadsAndWritesAsTheCodePageHasIt)
{
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D, undefined in CP1252, included: they
    // read as the C1 controls of the same value, as the program reads them.
    QByteArray high;
    // The counter is an int: an unsigned 8-bit one would wrap from 0xFF to 0 and the loop would
    // not end.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += char(byte);
    // The name is tried in several spellings because the output must repeat it exactly as the
    // document declared it.
    for (const char *name : {"windows-1252", "WINDOWS-1252", "cp1252"}) {
        SCOPED_TRACE(name);
        // Laid out exactly as the writer does it, with a line break after the declaration and
        // after the root, because the output is compared byte for byte. None of the bytes from
        // 0x80 up is markup, so they can stand unescaped in the attribute and in the text.
        const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"") + name + "\"?>\n<r a=\"" + high
            + "\">" + high + "</r>\n";
        const XmlDocument document = XmlDocument::fromBytes(xml);
        EXPECT_EQ(document.documentElement().value(), CodePage::cp1252().decode(high));
        EXPECT_EQ(document.documentElement().attribute(QStringLiteral("a")), CodePage::cp1252().decode(high));
        EXPECT_EQ(document.toBytes(), xml);
        // Goes through text and the code page instead of the direct byte output; both ways must
        // give the same document.
        EXPECT_EQ(CodePage::cp1252().encode(document.toText()), xml);
    }
}

TEST(XmlDocument, IndentedLayoutPutsElementsOnTheirOwnLines)
{
    XmlDocument document;
    // The null standalone value is left out of the declaration written.
    document.setDeclaration({QStringLiteral("1.0"), QStringLiteral("UTF-8"), QString()});
    XmlNode root = document.createDocumentElement(QStringLiteral("KorInterop"));
    root.setAttribute(QStringLiteral("Version"), QStringLiteral("1"));
    root.appendElement(QStringLiteral("InfosInterop"));
    root.appendElement(QStringLiteral("Data")).appendElement(QStringLiteral("Message")).appendText(QStringLiteral("x"));
    // Two spaces are added for each level, but <Message>x</Message> stays on one line: a break
    // inside it would become part of its text.
    EXPECT_EQ(document.toBytes(XmlDocument::Layout::Indented),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<KorInterop Version=\"1\">\n"
              "  <InfosInterop/>\n"
              "  <Data>\n"
              "    <Message>x</Message>\n"
              "  </Data>\n"
              "</KorInterop>\n");
}

TEST(XmlDocument, NamesAreCheckedAndABadOneLeavesTheTreeUnchanged)
{
    struct Case {
        const char *name;
        bool accepted;
        const char *why;
    } cases[] = {
        {"Libelle", true, "plain name"},
        {"xsi:noNamespaceSchemaLocation", true, "a prefix is allowed"},
        {"Quantité", true, "letters outside ASCII are name characters"},
        {"Prix unitaire", false, "a blank inside"},
        {" Prix", false, "a leading blank"},
        {"1Prix", false, "a leading digit"},
        {"", false, "empty"},
        {"a<b", false, "markup"},
        {"_a1.b-c:d", true, "underscore, digits, point, hyphen and colon after the first"},
        {":a", true, "a leading colon"},
        {"-a", false, "a leading hyphen"},
        {".a", false, "a leading point"},
        {"Prix ", false, "a trailing blank"},
        {"Prix\xc3\xa9 x", false, "a blank after a letter outside ASCII"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        // Decoded from UTF-8 because some of the names hold letters outside ASCII.
        const QString name = QString::fromUtf8(c.name);
        XmlDocument document;
        XmlNode root = document.createDocumentElement(QStringLiteral("Racine"));
        // Taken with just the root in place. It is compared only after a refusal, so the additions
        // of an accepted name do not disturb it.
        const QByteArray before = document.toBytes();
        // Two passes, first as an element name and then as an attribute name: both must follow the
        // same rule and give the same message.
        for (int asAttribute = 0; asAttribute < 2; ++asAttribute) {
            try {
                if (asAttribute)
                    root.setAttribute(name, QStringLiteral("v"));
                else
                    root.appendElement(name);
                // Reached when the name was taken; a name that should have been refused fails
                // here.
                EXPECT_TRUE(c.accepted);
            } catch (const EXMLDocError &e) {
                EXPECT_FALSE(c.accepted);
                EXPECT_EQ(e.Message(), QStringLiteral("Le nom \"%1\" n'est pas un nom XML valide").arg(name));
                EXPECT_EQ(document.toBytes(), before);
            }
        }
        if (c.accepted) {
            // Finding both again by the same name shows that it was stored whole, prefix included.
            EXPECT_EQ(root.lastChildElement(name).name(), name);
            EXPECT_EQ(root.attribute(name), QStringLiteral("v"));
        }
    }
}

TEST(XmlDocument, TextXmlCannotHoldIsRefusedRatherThanWrittenUnreadable)
{
    XmlDocument document;
    XmlNode root = document.createDocumentElement(QStringLiteral("r"));
    // One snapshot serves all the cases: each write must be refused, so the tree never moves on
    // from it.
    const QByteArray before = document.toBytes();
    // The cases cover a control character, U+FFFE, half of a surrogate pair, text that would end a
    // comment or an instruction early, a reserved target and a second root. The literal "a\x01"
    // "b" is split because a hex escape takes every hex digit that follows, and "b" is one.
    struct Case {
        std::function<void()> write;
        const char *message;
    } cases[] = {
        {[&] { root.appendText(QStringLiteral("a\x01" "b")); }, "Le caractère U+0001 n'est pas permis dans un document XML"},
        {[&] { root.setAttribute(QStringLiteral("a"), QString(QChar(0xFFFE))); },
         "Le caractère U+FFFE n'est pas permis dans un document XML"},
        {[&] { root.appendText(QString(QChar(0xD800))); }, "Le caractère U+D800 n'est pas permis dans un document XML"},
        {[&] { document.appendComment(QStringLiteral("a--b")); },
         "Un commentaire XML ne peut contenir \"--\" ni finir par \"-\""},
        {[&] { document.appendProcessingInstruction(QStringLiteral("p"), QStringLiteral("a?>b")); },
         "Les données de l'instruction \"p\" ne peuvent contenir \"?>\""},
        {[&] { document.appendProcessingInstruction(QStringLiteral("XML"), QStringLiteral("version=\"1.0\"")); },
         "La cible \"XML\" est réservée à la déclaration XML"},
        {[&] { document.createDocumentElement(QStringLiteral("autre")); },
         "Le document a déjà un élément racine \"r\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        try {
            c.write();
            ADD_FAILURE() << "accepted";
        } catch (const EXMLDocError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        // Compared after each refusal, to show that no half-built node was left behind.
        EXPECT_EQ(document.toBytes(), before);
    }
    // A character outside the BMP is a character like any other.
    root.appendText(QString::fromUtf8("\xF0\x9F\x98\x80"));
    // A QString holds this character as two surrogates. The check must therefore accept a matched
    // pair although it refuses U+D800 alone.
    EXPECT_EQ(XmlDocument::fromBytes(document.toBytes()).documentElement().value(), QString::fromUtf8("\xF0\x9F\x98\x80"));
}

TEST(XmlDocument, TheDeclarationIsTheFirstChildWhenThereIsOne)
{
    const XmlDocument declared = XmlDocument::fromBytes(
        "<?xml version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\"?>\n<!-- c --><r/>");
    // Asserted, since the checks that follow read this node as the declaration.
    ASSERT_EQ(declared.firstChild().kind(), XmlNode::Kind::Declaration);
    EXPECT_EQ(declared.firstChild().name(), QStringLiteral("xml"));
    // The value is the inside of the declaration as text, in the order version, encoding,
    // standalone.
    EXPECT_EQ(declared.firstChild().value(),
              QStringLiteral("version=\"1.0\" encoding=\"windows-1252\" standalone=\"yes\""));
    EXPECT_EQ(declared.declaration().encoding, QStringLiteral("windows-1252"));
    // The declaration, the comment and the root.
    EXPECT_EQ(declared.children().size(), 3);

    const XmlDocument undeclared = XmlDocument::fromBytes("<!-- c --><r/>");
    EXPECT_FALSE(undeclared.hasDeclaration());
    EXPECT_EQ(undeclared.firstChild().kind(), XmlNode::Kind::Comment);
    EXPECT_EQ(undeclared.firstChild().value(), QStringLiteral(" c "));
    // No declaration is added to a document that came without one, but each top-level node ends
    // with a line break, even though the input had none.
    EXPECT_EQ(undeclared.toBytes(), "<!-- c -->\n<r/>\n");

    XmlDocument empty;
    // An empty document answers with null nodes instead of throwing, so callers test isNull().
    EXPECT_TRUE(empty.firstChild().isNull());
    EXPECT_TRUE(empty.documentElement().isNull());
    empty.setDeclaration({QStringLiteral("1.0"), QString(), QStringLiteral("yes")});
    // A document without a root can still be written; the null encoding is simply left out.
    EXPECT_EQ(empty.toBytes(), "<?xml version=\"1.0\" standalone=\"yes\"?>\n");
    // clear() removes the declaration as well, so nothing at all is written afterwards.
    empty.clear();
    EXPECT_FALSE(empty.hasDeclaration());
    EXPECT_EQ(empty.toBytes(), "");
}

TEST(XmlDocument, ADeclarationValueItCannotHoldIsRefused)
{
    // The second encoding name holds a quote and "?>": written as it stands, it would close the
    // declaration and start an element.
    struct Case {
        XmlDeclaration declaration;
        const char *message;
    } cases[] = {
        {{QStringLiteral("2.0"), QString(), QString()}, "La version XML \"2.0\" n'est pas valide"},
        {{QStringLiteral("1.0"), QStringLiteral("utf 8\"?><x"), QString()},
         "Le nom d'encodage \"utf 8\"?><x\" n'est pas valide"},
        {{QStringLiteral("1.0"), QString(), QStringLiteral("oui")}, "La valeur standalone \"oui\" n'est pas valide"},
    };
    for (const Case &c : cases) {
        // A new document for each case, so that hasDeclaration() below speaks of this refusal
        // alone.
        XmlDocument document;
        try {
            document.setDeclaration(c.declaration);
            ADD_FAILURE() << c.message;
        } catch (const EXMLDocError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        EXPECT_FALSE(document.hasDeclaration());
    }
}

TEST(XmlDocument, SavingInAnEncodingLibxml2CannotWriteFailsNamingItAndKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("export.xml"));
    // An earlier export that the failed save must leave as it was.
    testsupport::writeAll(path, "<ancien/>");

    // The declaration accepts "foo" because it is a well-formed name; whether the encoding can be
    // written is decided when saving.
    XmlDocument document = sampleDocument(QStringLiteral("foo"));
    EXPECT_FALSE(XmlDocument::canWriteEncoding(QStringLiteral("foo")));
    EXPECT_TRUE(XmlDocument::canWriteEncoding(QStringLiteral("windows-1252")));
    EXPECT_TRUE(XmlDocument::canWriteEncoding(QStringLiteral("UTF-16")));
    EXPECT_FALSE(XmlDocument::canWriteEncoding(QStringLiteral("HTML"))) << "written, never read back";
    try {
        document.saveToFile(path);
        ADD_FAILURE() << "saved";
    } catch (const EXMLDocError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("L'encodage \"foo\" n'est pas connu : le document XML ne peut être écrit"));
    }
    EXPECT_EQ(testsupport::readAll(path), "<ancien/>");
    // The directory must hold the export and nothing else: a failed save leaves no partial or
    // temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("export.xml")});

    // The same document can be saved after the refusal once its declaration names a known
    // encoding; its content has not suffered.
    document.setDeclaration({QStringLiteral("1.0"), QStringLiteral("windows-1252"), QStringLiteral("yes")});
    document.saveToFile(path);
    // The file must hold exactly the bytes that toBytes() gives.
    EXPECT_EQ(testsupport::readAll(path), document.toBytes());
    EXPECT_EQ(xmltest::outline(XmlDocument::fromFile(path)), xmltest::outline(document));
}

TEST(XmlDocument, SavingRefusesALinkAtTheFileName)
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("ailleurs.txt"));
    testsupport::writeAll(target, "intact");
    const QString path = dir.filePath(QStringLiteral("export.xml"));
    // Asserted because without the link the save would meet a free name, and the test would prove
    // nothing.
    ASSERT_TRUE(QFile::link(target, path));
    XmlDocument document;
    document.createDocumentElement(QStringLiteral("r"));
    EXPECT_THROW(document.saveToFile(path), EFCreateError);
    // The refusal has to come before any writing, or the file behind the link would already have
    // changed.
    EXPECT_EQ(testsupport::readAll(target), "intact");
}

TEST(XmlDocument, WalkingAndEditingElements)
{
    XmlDocument document = XmlDocument::fromBytes(
        "<Etat><Client N=\"1\"/><Ligne>a</Ligne><Client N=\"2\"><Ligne/></Client><!-- fin --></Etat>");
    XmlNode root = document.documentElement();
    // The root has no parent element: the document itself is not offered as a node, so a walk
    // upwards ends here on null.
    EXPECT_TRUE(root.parent().isNull());
    // Searched from the last child back: the second client, not the first.
    XmlNode client = root.lastChildElement(QStringLiteral("Client"));
    EXPECT_EQ(client.attribute(QStringLiteral("N")), QStringLiteral("2"));
    // Nodes compare equal when they stand for the same element, so going down to a child and back
    // up gives the client again.
    EXPECT_EQ(client.lastChildElement(QStringLiteral("Ligne")).parent(), client);
    EXPECT_TRUE(root.lastChildElement(QStringLiteral("Absent")).isNull());

    // Setting an attribute again changes it where it stands.
    client.setAttribute(QStringLiteral("Z"), QStringLiteral("z"));
    // Set after Z on purpose: attributes keep the order in which they were added, not the
    // alphabetical one.
    client.setAttribute(QStringLiteral("A"), QStringLiteral("a"));
    // N already exists, so its value becomes "3" and it keeps the first place.
    client.setAttribute(QStringLiteral("N"), QStringLiteral("3"));
    EXPECT_EQ(client.attributes(), (QList<XmlAttribute>{{QStringLiteral("N"), QStringLiteral("3")},
                                                         {QStringLiteral("Z"), QStringLiteral("z")},
                                                         {QStringLiteral("A"), QStringLiteral("a")}}));
    EXPECT_FALSE(client.hasAttribute(QStringLiteral("B")));
    // A missing attribute reads as an empty string, as one set to "" does; hasAttribute tells the
    // two apart.
    EXPECT_EQ(client.attribute(QStringLiteral("B")), QString());

    // A node value set on an element replaces its content, "&" taken as text.
    XmlNode line = root.lastChildElement(QStringLiteral("Ligne"));
    // The five characters "&amp;" are plain text here, not a reference. They read back unchanged,
    // and in the bytes the "&" is escaped once more, giving "&amp;amp;".
    line.setValue(QStringLiteral("x &amp; y"));
    EXPECT_EQ(line.value(), QStringLiteral("x &amp; y"));
    // The old text "a" is gone: one text node remains, not the old and the new side by side.
    EXPECT_EQ(line.children().size(), 1);
    EXPECT_TRUE(document.toBytes().contains("<Ligne>x &amp;amp; y</Ligne>"));

    QStringList kinds;
    for (const XmlNode &child : root.children())
        kinds << child.name();
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("Client"), QStringLiteral("Ligne"), QStringLiteral("Client"),
                                  QStringLiteral("#comment")}));
    // The last child is the comment, which cannot hold elements, so the call is refused.
    EXPECT_THROW(root.children().last().appendElement(QStringLiteral("x")), EXMLDocError);
}

TEST(XmlDocument, PrefixedNamesReadTheSameBuiltOrLoaded)
{
    const XmlDocument built = sampleDocument(QStringLiteral("UTF-8"));
    const XmlDocument loaded = XmlDocument::fromBytes(built.toBytes());
    // A tree built by calls and one read by the parser may record prefixes differently inside;
    // both must answer to the same full names.
    for (const XmlDocument *document : {&built, &loaded}) {
        const XmlNode root = document->documentElement();
        EXPECT_EQ(root.attribute(QStringLiteral("xmlns:xsi")),
                  QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"));
        EXPECT_EQ(root.attribute(QStringLiteral("xsi:noNamespaceSchemaLocation")), QStringLiteral("f.xsd"));
    }
    XmlDocument prefixed = XmlDocument::fromBytes("<p:r xmlns:p=\"urn:p\"><p:c/></p:r>");
    EXPECT_EQ(prefixed.documentElement().name(), QStringLiteral("p:r"));
    // localName drops the prefix that name() keeps.
    EXPECT_EQ(prefixed.documentElement().localName(), QStringLiteral("r"));
    // The prefix p is declared on the root and not on the new child, so it has to be found through
    // the parent for the local name to come out as "c".
    XmlNode child = prefixed.documentElement().appendElement(QStringLiteral("p:c"));
    EXPECT_EQ(child.localName(), QStringLiteral("c"));
    EXPECT_EQ(prefixed.documentElement().lastChildElement(QStringLiteral("p:c")), child);
    // The added child looks just like the loaded one: the namespace declared on the root is not
    // repeated on it.
    EXPECT_EQ(prefixed.toBytes(), "<p:r xmlns:p=\"urn:p\"><p:c/><p:c/></p:r>\n");
}

} // namespace
