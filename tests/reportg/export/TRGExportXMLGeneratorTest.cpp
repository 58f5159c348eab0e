// The XML export: the writer's contexts, prolog, schema reference and
// loading, compared as parsed trees; the generator driven by the layout
// engine; append targets that cannot be continued.
#include "ExportRun.h"

#include "platform/xml/XmlDocument.h"
#include "reportg/export/TRGExportXMLGenerator.h"
#include "reportg/export/TRGXMLDOMWriter.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/IRGRun.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/printer/RGPrinter.h"
#include "support/ScriptedReportUi.h"

#include <gtest/gtest.h>

namespace {

using exporttest::ExportRun;

// A tree in one line: ?xml(declaration) ?target(data) !--comment
// name[a=v]{children} 'text'.
QString xmlTestNode(const XmlNode &node)
{
    // The node's kind picks the notation, and elements recurse into their children. An Etat
    // holding a Ligne with n="1" and the text a gives Etat{Ligne[n=1]{'a'}}. Kinds without a
    // notation give "?", so that they show up in a comparison instead of vanishing.
    switch (node.kind()) {
    case XmlNode::Kind::Declaration:
        return QStringLiteral("?xml(%1)").arg(node.value());
    case XmlNode::Kind::ProcessingInstruction:
        return QStringLiteral("?%1(%2)").arg(node.name(), node.value());
    case XmlNode::Kind::Comment:
        return QStringLiteral("!--") + node.value();
    case XmlNode::Kind::Text:
        return QStringLiteral("'%1'").arg(node.value());
    case XmlNode::Kind::Element: {
        QString text = node.name();
        // Attributes are listed in the order the node holds them, so the expected strings depend
        // on the order of writing.
        QStringList attributes;
        for (const XmlAttribute &a : node.attributes())
            attributes << a.name + QLatin1Char('=') + a.value;
        if (!attributes.isEmpty())
            text += QLatin1Char('[') + attributes.join(QLatin1Char(',')) + QLatin1Char(']');
        QStringList children;
        for (const XmlNode &child : node.children())
            children << xmlTestNode(child);
        // An element without children gets no braces, which makes an empty element read as its
        // bare name.
        if (!children.isEmpty())
            text += QLatin1Char('{') + children.join(QLatin1Char(' ')) + QLatin1Char('}');
        return text;
    }
    default:
        return QStringLiteral("?");
    }
}

QString xmlTestTree(const XmlDocument &document)
{
    // The nodes beside the root are listed too, so the place of the prolog and of style sheet
    // instructions before or after the root is part of what gets compared.
    QStringList nodes;
    for (const XmlNode &node : document.children())
        nodes << xmlTestNode(node);
    return nodes.join(QLatin1Char(' '));
}

// The file read back as a tree; the load error's message when it does not parse.
QString xmlTestFileTree(const QString &path)
{
    // Returning the message instead of throwing lets a damaged file fail the caller's comparison
    // with its reason in view.
    try {
        return xmlTestTree(XmlDocument::fromFile(path));
    } catch (const Exception &e) {
        return e.Message();
    }
}

// The prolog of a document created with an empty encoding: the encoding is left out altogether.
const QString xmlTestProlog = QStringLiteral("?xml(version=\"1.0\" standalone=\"yes\")");

// A sequence of writer calls on a new document. Expected holds either a tree or an error message,
// so a case that fails when it should succeed, or the reverse, does not match.
struct WriterCase
{
    const char *what;
    std::function<void(TRGXMLDOMWriter &)> steps;
    QString expected; // the tree saved, or the message raised
};

TEST(TRGXMLDOMWriter, BuildsTheTreeTheContextsName)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sortie.xml"));
    const QList<WriterCase> cases{
        {"a context parting from the current one at level 3: one level up, a new element there",
         [](TRGXMLDOMWriter &w) {
             w.WriteTextAt(QStringLiteral("Etat/Client/Ligne"), QStringLiteral("1"));
             w.WriteTextAt(QStringLiteral("Etat/Client/Total"), QStringLiteral("2"));
         },
         xmlTestProlog + " Etat{Client{Ligne{'1'} Total{'2'}}}"},
        {"a path left and visited again gets a new element; a shorter one climbs",
         [](TRGXMLDOMWriter &w) {
             // The first write opens a Ligne, and SetContext climbs back to Etat and so leaves it;
             // the second write therefore opens another. The third names the path that is already
             // current and adds m to the same element. The last climbs to Etat and sets fin there.
             w.WriteAttributeAt(QStringLiteral("Etat/Ligne"), QStringLiteral("n"), QStringLiteral("1"));
             w.SetContext(QStringLiteral("Etat"));
             w.WriteAttributeAt(QStringLiteral("Etat/Ligne"), QStringLiteral("n"), QStringLiteral("2"));
             w.WriteAttributeAt(QStringLiteral("Etat/Ligne"), QStringLiteral("m"), QStringLiteral("3"));
             w.WriteAttributeAt(QStringLiteral("Etat"), QStringLiteral("fin"), QStringLiteral("oui"));
         },
         xmlTestProlog + " Etat[fin=oui]{Ligne[n=1] Ligne[n=2,m=3]}"},
        {"another first level than the root's",
         [](TRGXMLDOMWriter &w) {
             // A document has one root, so a path whose first level differs from it cannot be
             // reached by climbing and is refused.
             w.SetContext(QStringLiteral("Etat/Ligne"));
             w.SetContext(QStringLiteral("Autre/Ligne"));
         },
         "Le root \"Autre\" de la chaine de contexte est différent de celui du flux xml \"Etat\""},
        {"an attribute name with a blank",
         [](TRGXMLDOMWriter &w) { w.WriteAttributeAt(QStringLiteral("Etat"), QStringLiteral("a b"), QString()); },
         "Le nom XML 'a b' n'est pas valide dans le contexte \"Etat\""},
        {"a schema named by four characters: none",
         [](TRGXMLDOMWriter &w) {
             w.SetContext(QStringLiteral("Etat"));
             EXPECT_FALSE(w.AddRefXSD(QStringLiteral("e.xs")));
         },
         xmlTestProlog + " Etat"},
        {"a schema: the instance namespace once, the file part",
         [](TRGXMLDOMWriter &w) {
             w.SetContext(QStringLiteral("Etat"));
             // Only the part after the last backslash is kept, also on platforms where a backslash
             // is no path separator. The second call replaces the schema's location, and the
             // namespace is not declared again.
             EXPECT_TRUE(w.AddRefXSD(QStringLiteral("C:\\Schemas\\etat.xsd")));
             EXPECT_TRUE(w.AddRefXSD(QStringLiteral("etat2.xsd")));
         },
         xmlTestProlog
             + " Etat[xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance,xsi:noNamespaceSchemaLocation=etat2.xsd]"},
        {"a schema without a root: none",
         [](TRGXMLDOMWriter &w) {
             // The reference is written as attributes of the root, so before the first context
             // there is nothing to carry it, and the call returns false without raising.
             EXPECT_FALSE(w.AddRefXSD(QStringLiteral("etat.xsd")));
             w.SetContext(QStringLiteral("Etat"));
         },
         xmlTestProlog + " Etat"},
        {"an empty context saves, then is refused",
         [](TRGXMLDOMWriter &w) {
             w.SetContext(QStringLiteral("Etat"));
             w.SetContext(QString());
         },
         "La chaine de contexte est vide"},
    };
    for (const WriterCase &c : cases) {
        // Without this, a case that saved nothing would be compared with the tree left by the case
        // before it.
        QFile::remove(path);
        TRGXMLDOMWriter writer;
        writer.CreateDocument(path, QStringLiteral("1.0"), QString());
        try {
            c.steps(writer);
            writer.SaveDocument();
            EXPECT_EQ(xmlTestFileTree(path), c.expected) << c.what;
        } catch (const ERGTagNameXMLError &e) {
            // This error is compared through its tag name and context, put together here into one
            // text: "a b" and "Etat" give the message that the case expects.
            EXPECT_EQ(QStringLiteral("Le nom XML '%1' n'est pas valide dans le contexte \"%2\"").arg(e.TagName(), e.Context()),
                      c.expected)
                << c.what;
        } catch (const ERGException &e) {
            // A case that was to give a tree ends here if it raises, and fails because the message
            // is not that tree.
            EXPECT_EQ(e.Message(), c.expected) << c.what;
        }
    }
}

TEST(TRGXMLDOMWriter, WritesInTheEncodingOfItsPrologAndReadsItBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sortie.xml"));
    // The text mixes characters that some of the encodings lack with the markup characters <, &
    // and >, which must come back unchanged from an attribute as well as from a text node.
    const QString text = QStringLiteral("€ œ é <&>");
    const struct
    {
        const char *encoding;
        // ISO-8859-1 has no "€", so it has to be written as the character reference &#8364;.
        // Windows-1252 holds it as 0x80. With no encoding named the bytes are UTF-8, the default
        // of XML.
        QByteArray euro; // how "€" is written
    } encodings[] = {{"UTF-8", "\xE2\x82\xAC"}, {"ISO-8859-1", "&#8364;"}, {"windows-1252", "\x80"}, {"", "\xE2\x82\xAC"}};
    for (const auto &e : encodings) {
        TRGXMLDOMWriter writer;
        writer.CreateDocument(path, QStringLiteral("1.0"), QString::fromLatin1(e.encoding));
        writer.WriteAttributeAt(QStringLiteral("Etat/Ligne"), QStringLiteral("v"), text);
        // No path is given: the text goes into the element the previous call made current,
        // Etat/Ligne.
        writer.WriteText(text);
        writer.SaveDocument();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(e.euro)) << e.encoding;

        TRGXMLDOMWriter reader;
        // The encoding passed is empty, so the one the reader reports can only come from the
        // file's own prolog.
        reader.LoadDocument(path, QStringLiteral("1.0"), QString(), QStringLiteral("Etat/Ligne"));
        EXPECT_EQ(reader.Encoding(), QString::fromLatin1(e.encoding));
        EXPECT_EQ(xmlTestNode(reader.Document().documentElement()),
                  QStringLiteral("Etat{Ligne[v=%1]{'%1'}}").arg(text))
            << e.encoding;
    }
    // The name is refused as soon as the document is created, before anything is written, and the
    // message quotes the prolog as it would have been.
    for (const QString unknown : {QStringLiteral("x-inconnu"), QStringLiteral("HTML")}) {
        TRGXMLDOMWriter writer;
        try {
            writer.CreateDocument(path, QStringLiteral("1.0"), unknown);
            ADD_FAILURE() << unknown.toStdString();
        } catch (const ERGException &e) {
            EXPECT_EQ(e.Message(),
                      QStringLiteral("Le prologue \"xml\" (version = \"1.0\" encoding = \"%1\" standalone = \"yes\") du "
                                     "fichier \"%2\" n'est pas bien formé")
                          .arg(unknown, path));
        }
    }
}

TEST(TRGXMLDOMWriter, LoadingGoesOnAtTheContextOrSaysWhyNot)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("suite.xml"));
    // The file is closed when the lambda returns, so LoadDocument finds all the bytes.
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    write("<?xml version=\"1.0\" encoding=\"windows-1252\"?><Etat><Ligne n=\"1\"/><Ligne n=\"2\"><Sous/></Ligne></Etat>");
    {
        TRGXMLDOMWriter writer;
        // Of the two Ligne elements, the context stands on the last. The attribute suite therefore
        // lands beside n="2".
        writer.LoadDocument(path, QStringLiteral("1.0"), QString(), QStringLiteral("Etat/Ligne"));
        EXPECT_EQ(writer.GetContext(), QStringLiteral("Etat/Ligne"));
        writer.WriteAttribute(QStringLiteral("suite"), QStringLiteral("oui"));
        // The Sous already in the file is not taken up again: going below the loaded context makes
        // a new element, so the result holds an empty Sous followed by Sous[x=y].
        writer.WriteAttributeAt(QStringLiteral("Etat/Ligne/Sous"), QStringLiteral("x"), QStringLiteral("y"));
        writer.SaveDocument();
        // The prolog is kept as it was loaded: windows-1252 stays although an empty encoding was
        // passed, and no standalone is added.
        EXPECT_EQ(xmlTestFileTree(path),
                  "?xml(version=\"1.0\" encoding=\"windows-1252\") Etat{Ligne[n=1] Ligne[n=2,suite=oui]{Sous Sous[x=y]}}");
    }
    // Contents that cannot be continued: a file that opens with a comment instead of a prolog, a
    // context whose last level the file lacks, and a context with another root. Each has its own
    // message, raised while loading.
    const struct
    {
        QByteArray content;
        QString context;
        QString error;
    } refusals[] = {
        {"<!-- d'abord -->\n<Etat/>", QString(), QStringLiteral("Aucun prologue trouvé dans le fichier \"%1\"").arg(path)},
        {"<?xml version=\"1.0\"?><Etat><Ligne/></Etat>", QStringLiteral("Etat/Total"),
         QStringLiteral("Le noeud n°1 n'a pas été trouvé dans le contexte Etat/Total.")},
        {"<?xml version=\"1.0\"?><Etat/>", QStringLiteral("Rapport/Ligne"),
         QStringLiteral("Le root \"Rapport\" de la chaine de contexte est différent de celui du flux xml \"Etat\"")},
    };
    for (const auto &c : refusals) {
        write(c.content);
        TRGXMLDOMWriter writer;
        try {
            writer.LoadDocument(path, QStringLiteral("1.0"), QString(), c.context);
            ADD_FAILURE() << c.content.constData();
        } catch (const ERGException &e) {
            EXPECT_EQ(e.Message(), c.error);
        }
    }
}

// An append target that cannot be continued: the load error, the file as
// it was, nothing read from the files it names.
TEST(TRGExportXMLGenerator, BadInputAnAppendTargetItCannotContinueStaysAsItWas)
{
    testsupport::ScriptedReportUi ui;
    ExportRun r(rgeftXML, QStringLiteral("suite.xml"));
    // Two of the targets below name this file, one through an external entity and one as an
    // external DTD. Its text must turn up nowhere.
    const QString secretPath = r.folder.filePath(QStringLiteral("secret.txt"));
    QFile secret(secretPath);
    ASSERT_TRUE(secret.open(QIODevice::WriteOnly));
    secret.write("SECRET");
    secret.close();
    // In order: an empty file, a document cut short, text that is no XML, and two documents that
    // refer to the outside file. The last two are refused with the same message as the broken
    // ones.
    const QByteArray targets[] = {
        "",
        "<?xml version=\"1.0\"?><Etat><Ligne",
        "pas du XML",
        "<?xml version=\"1.0\"?><!DOCTYPE Etat [<!ENTITY s SYSTEM \"file://" + secretPath.toUtf8()
            + "\">]><Etat>&s;</Etat>",
        "<?xml version=\"1.0\"?><!DOCTYPE Etat SYSTEM \"" + secretPath.toUtf8() + "\"><Etat/>",
    };
    TRGExportCustomGenerator *generator = r.settings().Generator();
    for (const QByteArray &content : targets) {
        {
            QFile file(r.path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }
        // Cleared for each target, so that the count below is that target's own.
        ui.messages.clear();
        QString name = r.path;
        EXPECT_THROW(generator->BeginExport(name), ERGExportInvalidFilenameError) << content.constData();
        ASSERT_EQ(ui.messages.size(), 1);
        // The whole message is compared, so nothing read from the referenced file can be part of
        // it.
        EXPECT_EQ(ui.messages[0], QStringLiteral("Impossible d'écrire dans le fichier '%1'\nErreur de chargement, le "
                                                 "fichier xml \"%1\" est probablement mal formé")
                                      .arg(r.path));
        EXPECT_FALSE(generator->IsExporting());
        // Ending an export that never began must do nothing: the target still holds exactly the
        // bytes put there.
        generator->EndExport();
        EXPECT_EQ(r.written(), content);
    }
}

// A run that keeps where the last XML export stopped.
class XmlTestRun : public IRGRun
{
public:
    TRGGraphicStyleList *GraphicStyles() override { return nullptr; }
    QString LastXMLContext() const override { return last; }
    void SetLastXMLContext(const QString &context) override { last = context; }
    // Empty until an export ends. The tests read it directly to see which context the generator
    // handed over.
    QString last;
};

// An XML export of an iteration "LIGNES" in a body, rows of columns A, B;
// the form's context "Etat".
struct XmlExport
{
    // The run r is declared further down, yet its initialiser has already run when this body
    // starts. The iteration has to be made before the fields, because field() attaches them to
    // lines.
    XmlExport(const QList<rgfixtures::TableRow> &rows)
    {
        r.settings().SetXMLContextForm(QStringLiteral("Etat"));
        TRGStructure *body = r.fx.builder.addStructure(TRGReport::BodyIndex, QStringLiteral("Corps"), 300);
        lines = r.fx.builder.addIteration(QStringLiteral("Lignes"), QStringLiteral("LIGNES"), body, 0, 40);
        r.fx.host->setRows(QStringLiteral("LIGNES"), rows);
        a = field(QStringLiteral("A"), 0);
        b = field(QStringLiteral("B"), 100);
    }
    TRGField *field(const QString &column, int left)
    {
        TRGCustomField *data = r.fx.builder.addIterateField(QStringLiteral("Champ") + column, column,
                                                            rgdtAlphanumeric, lines);
        TRGField *control = r.fx.builder.addFieldControl(QStringLiteral("Zone") + column, data, lines,
                                                         QRect(left, 0, 60, 20));
        // The XML name is the column's, so column A gives an attribute or element named A. A field
        // without such a name is not exported.
        control->SetXMLFieldName(column);
        return control;
    }
    ExportRun r{rgeftXML, QStringLiteral("sortie.xml")};
    TRGIteration *lines = nullptr;
    TRGField *a = nullptr;
    TRGField *b = nullptr;
};

TEST(TRGExportXMLGenerator, EachOccurrenceGetsAnElementAndFieldsTheirMode)
{
    using Rows = QList<rgfixtures::TableRow>;
    // No relative context is set on the iteration, so its elements carry the name "LIGNES".
    const Rows rows{{{"A", "a1"}, {"B", "b1"}}, {{"A", "a2"}, {"B", "b2"}}};
    // Each build changes a finished report just before it runs. The first changes nothing and so
    // pins down the defaults.
    const struct
    {
        const char *what;
        std::function<void(XmlExport &)> build;
        QString expected;
    } cases[] = {
        {"attributes, the default", [](XmlExport &) {},
         xmlTestProlog + " Etat{LIGNES[A=a1,B=b1] LIGNES[A=a2,B=b2]}"},
        {"elements: two children of one occurrence element",
         [](XmlExport &x) { x.r.settings().SetXMLFieldExportMode(rgxfemElement); },
         xmlTestProlog + " Etat{LIGNES{A{'a1'} B{'b1'}} LIGNES{A{'a2'} B{'b2'}}}"},
        {"the field's own mode wins; a value is the container's text",
         [](XmlExport &x) {
             // The export's own mode is left at attributes here, so both fields depart from it on
             // their own account: a1 becomes the text of LIGNES itself, and b1 the text of a child
             // element B.
             x.a->SetXMLFieldExportMode(rgxfemValue);
             x.b->SetXMLFieldExportMode(rgxfemElement);
         },
         xmlTestProlog + " Etat{LIGNES{'a1' B{'b1'}} LIGNES{'a2' B{'b2'}}}"},
        {"a field without XML name is left out",
         [](XmlExport &x) { x.b->SetXMLFieldName(QString()); }, xmlTestProlog + " Etat{LIGNES[A=a1] LIGNES[A=a2]}"},
        {"a container not exported leaves out its fields",
         [](XmlExport &x) { x.lines->SetXMLIsExported(false); }, xmlTestProlog + " Etat"},
        {"a style sheet and a schema, by their file parts",
         [](XmlExport &x) {
             // Of both names the folder is dropped, whichever kind of slash it uses. The schema's
             // extension is replaced as well: schemas/etat.txt is referred to as etat.xsd.
             x.r.settings().SetXSLFileName(QStringLiteral("C:\\Feuilles\\etat.xsl"));
             x.r.settings().SetXSDFileName(QStringLiteral("schemas/etat.txt"));
             // The rows are left out so that the expected tree shows the two references alone.
             x.lines->SetXMLIsExported(false);
         },
         xmlTestProlog
             + " ?xml-stylesheet(href = \"etat.xsl\" type = \"text/xsl\") "
               "Etat[xmlns:xsi=http://www.w3.org/2001/XMLSchema-instance,xsi:noNamespaceSchemaLocation=etat.xsd]"},
    };
    for (const auto &c : cases) {
        XmlExport x(rows);
        c.build(x);
        x.r.run();
        EXPECT_EQ(xmlTestFileTree(x.r.path), c.expected) << c.what;
    }
}

TEST(TRGExportXMLGenerator, AFieldNameXMLCannotTakeIsNamedWithItsContextAndField)
{
    XmlExport x({{{"A", "a1"}, {"B", "b1"}}});
    // In this mode the field's name becomes an element name, where the blank in "mon champ" is not
    // allowed. The message names the data field "ChampB" and not the control "ZoneB" that shows
    // it.
    x.r.settings().SetXMLFieldExportMode(rgxfemElement);
    x.b->SetXMLFieldName(QStringLiteral("mon champ"));
    try {
        x.r.run();
        ADD_FAILURE() << "written";
    } catch (const ERGException &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Dans le contexte \"Etat/LIGNES\", le tagname \"mon champ\" du champ "
                                              "\"ChampB\" ne correspond pas à un nom XML valide."));
    }
}

TEST(TRGExportXMLGenerator, AppendingGoesOnWhereTheRunsLastExportStopped)
{
    XmlTestRun run;
    ExportRun r(rgeftXML, QStringLiteral("suite.xml"));
    // The context where an export stopped is kept by the run and not by the generator. Without a
    // run attached, the second pass would have no such place to go on from.
    r.report().SetRun(&run, 1);
    r.settings().SetXMLContextForm(QStringLiteral("Etat"));
    r.settings().SetXSLFileName(QStringLiteral("etat.xsl"));
    TRGExportCustomGenerator *generator = r.settings().Generator();

    // In the first pass there is no file and no stored context, so a new document is made. The
    // second appends, the default, and loads that document at the context stored by the first,
    // Etat/Page.
    for (int pass = 1; pass <= 2; ++pass) {
        QString name = r.path;
        generator->BeginExport(name);
        EXPECT_TRUE(generator->IsExporting());
        // The writer is driven directly, without any layout, so the file holds just these
        // attributes: p1 from the first pass and p2 from the second.
        dynamic_cast<TRGExportXMLGenerator *>(generator)->Writer().WriteAttributeAt(
            QStringLiteral("Etat/Page"), QStringLiteral("p%1").arg(pass), QString::number(pass));
        generator->EndExport();
        EXPECT_FALSE(generator->IsExporting());
        // The stored context must outlast EndExport, since the next BeginExport starts from it.
        EXPECT_EQ(run.last, QStringLiteral("Etat/Page"));
    }
    // The second export went on in the first's last element, and added the
    // style sheet again.
    EXPECT_EQ(xmlTestFileTree(r.path), xmlTestProlog + " ?xml-stylesheet(href = \"etat.xsl\" type = \"text/xsl\") "
                                                       "Etat{Page[p1=1,p2=2]} "
                                                       "?xml-stylesheet(href = \"etat.xsl\" type = \"text/xsl\")");
    // The report holds a plain pointer to the local run, so it is detached before both are
    // destroyed.
    r.report().SetRun(nullptr, 0);
}

} // namespace
