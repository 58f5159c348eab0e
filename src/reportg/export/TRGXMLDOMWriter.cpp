#include "TRGXMLDOMWriter.h"

#include "platform/rtl/Exceptions.h"
#include "platform/xml/XmlContentRules.h"
#include "platform/xml/XmlError.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/printer/RGPrinter.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString XMLSchemaInstance = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// The pseudo-attributes of an "xml" prolog (version = "1.0" ...); false
// when data holds anything else.
bool readProlog(const QString &data, XmlDeclaration &declaration)
{
    static const QRegularExpression pair(QStringLiteral("\\G\\s*([A-Za-z]+)\\s*=\\s*(?:\"([^\"]*)\"|'([^']*)')\\s*"));
    qsizetype at = 0;
    declaration = XmlDeclaration();
    declaration.version.clear();
    while (at < data.size()) {
        const QRegularExpressionMatch match = pair.match(data, at);
        if (!match.hasMatch() || match.capturedLength() == 0)
            return false;
        const QString value = match.capturedStart(2) >= 0 ? match.captured(2) : match.captured(3);
        const QString name = match.captured(1);
        if (name == QLatin1String("version"))
            declaration.version = value;
        else if (name == QLatin1String("encoding"))
            declaration.encoding = value;
        else if (name == QLatin1String("standalone"))
            declaration.standalone = value;
        else
            return false;
        at = match.capturedEnd();
    }
    return !declaration.version.isEmpty();
}

// A node the export cannot keep as it is: a document type (which may name
// outside files) or an entity reference (which would need it).
bool needsOutsideDefinitions(const XmlNode &node)
{
    if (node.kind() == XmlNode::Kind::DocumentType || node.kind() == XmlNode::Kind::EntityReference)
        return true;
    if (node.isElement())
        for (const XmlNode &child : node.children())
            if (needsOutsideDefinitions(child))
                return true;
    return false;
}

bool sameLevels(const QStringList &path, const TRGXMLContext &context)
{
    if (path.size() != context.GetCount())
        return false;
    for (int i = 0; i < context.GetCount(); ++i)
        if (path.at(i) != context.GetLevel(i))
            return false;
    return true;
}

} // namespace

void TRGXMLDOMWriter::WriteAttribute(const QString &name, const QString &value)
{
    try {
        XmlContentRules::requireName(name);
    } catch (const EXMLDocError &) {
        throw ERGTagNameXMLError(GetContext(), name);
    }
    try {
        m_currentElement.setAttribute(name, value);
    } catch (const EXMLDocError &e) {
        throw ERGException(QStringLiteral("Dans le contexte \"%1\", la valeur de \"%2\" ne peut être écrite en XML : %3")
                               .arg(GetContext(), name, e.Message()));
    }
}

void TRGXMLDOMWriter::WriteText(const QString &value)
{
    try {
        m_currentElement.appendText(value);
    } catch (const EXMLDocError &e) {
        throw ERGException(QStringLiteral("Dans le contexte \"%1\", le texte ne peut être écrit en XML : %2")
                               .arg(GetContext(), e.Message()));
    }
}

void TRGXMLDOMWriter::refuseRoot(const QString &firstLevel) const
{
    throw ERGException(QStringLiteral("Le root \"%1\" de la chaine de contexte est différent de celui du flux xml \"%2\"")
                           .arg(firstLevel, m_document.documentElement().name()));
}

void TRGXMLDOMWriter::FindContext(const QString &context)
{
    if (context.isEmpty())
        return;
    TRGXMLContext path;
    path.SetText(context);
    CurrentContext().SetText(context);
    const XmlNode root = m_document.documentElement();
    if (path.GetCount() == 0)
        return;
    if (root.isNull() || root.name() != path.GetLevel(0))
        refuseRoot(path.GetLevel(0));
    m_currentElement = root;
    for (int level = 1; level < path.GetCount(); ++level) {
        const XmlNode next = m_currentElement.lastChildElement(path.GetLevel(level));
        if (next.isNull())
            throw ERGException(
                QStringLiteral("Le noeud n°%1 n'a pas été trouvé dans le contexte %2.").arg(level).arg(context));
        m_currentElement = next;
    }
}

XmlNode TRGXMLDOMWriter::appendChecked(const QString &name)
{
    try {
        return m_currentElement.isNull() ? m_document.createDocumentElement(name) : m_currentElement.appendElement(name);
    } catch (const EXMLDocError &) {
        throw ERGTagNameXMLError(GetContext(), name);
    }
}

const QStringList &TRGXMLDOMWriter::levelsOf(const QString &context)
{
    auto known = m_levels.constFind(context);
    if (known != m_levels.constEnd())
        return *known;
    // Paths come from the report's design: a bounded few, unless names are
    // made from data.
    if (m_levels.size() >= 1024)
        m_levels.clear();
    TRGXMLContext path;
    path.SetText(context);
    QStringList levels;
    for (int i = 0; i < path.GetCount(); ++i)
        levels << path.GetLevel(i);
    return *m_levels.insert(context, levels);
}

void TRGXMLDOMWriter::SetContext(const QString &context)
{
    TRGXMLContext &current = CurrentContext();
    if (context.isEmpty()) {
        if (current.GetText().isEmpty())
            return;
        TRGXMLCustomWriter::SetContext(context);
    }
    // Compared level by level: joining the current levels for every field
    // costs more than the rest of the move.
    const QStringList path = levelsOf(context);
    if (path.isEmpty() || sameLevels(path, current))
        return;
    if (m_document.documentElement().isNull()) {
        current.Clear();
        m_currentElement = XmlNode();
        m_currentElement = appendChecked(path.first());
        current.Push(path.first());
    }
    if (m_document.documentElement().name() != path.first())
        refuseRoot(path.first());
    const int common = std::min(int(path.size()), current.GetCount());
    int parting = 0;
    while (parting < common && path.at(parting) == current.GetLevel(parting))
        ++parting;
    for (int climb = current.GetCount() - parting; climb > 0; --climb)
        m_currentElement = m_currentElement.parent();
    current.Truncate(parting);
    for (int level = parting; level < path.size(); ++level) {
        m_currentElement = appendChecked(path.at(level));
        current.Push(path.at(level));
    }
}

void TRGXMLDOMWriter::CreateDocument(const QString &fileName, const QString &version, const QString &encoding)
{
    TRGXMLCustomWriter::CreateDocument(fileName, version, encoding);
    m_document.clear();
    m_currentElement = XmlNode();
    QString prolog = QStringLiteral("%1 = \"%2\"").arg(QStringLiteral("version"), version);
    if (!encoding.isEmpty())
        prolog += QStringLiteral(" %1 = \"%2\"").arg(QStringLiteral("encoding"), encoding);
    prolog += QStringLiteral(" %1 = \"%2\"").arg(QStringLiteral("standalone"), QStringLiteral("yes"));
    WriteProcessingInstruction(QStringLiteral("xml"), prolog);
}

void TRGXMLDOMWriter::LoadDocument(const QString &fileName, const QString &version, const QString &encoding,
                                   const QString &context)
{
    if (!QFileInfo::exists(fileName)) {
        CreateDocument(fileName, version, encoding);
        return;
    }
    const QString malformed =
        QStringLiteral("Erreur de chargement, le fichier xml \"%1\" est probablement mal formé").arg(fileName);
    XmlDocument loaded;
    try {
        loaded = XmlDocument::fromFile(fileName);
    } catch (const Exception &) {
        throw ERGException(malformed);
    }
    for (const XmlNode &node : loaded.children())
        if (needsOutsideDefinitions(node))
            throw ERGException(malformed);
    m_document = std::move(loaded);
    m_currentElement = m_document.documentElement();
    CurrentContext().SetText(m_currentElement.name());
    const XmlNode first = m_document.firstChild();
    if (first.kind() != XmlNode::Kind::Declaration && first.kind() != XmlNode::Kind::ProcessingInstruction)
        throw ERGException(QStringLiteral("Aucun prologue trouvé dans le fichier \"%1\"").arg(fileName));
    SetDocumentFile(fileName, first.kind() == XmlNode::Kind::Declaration ? m_document.declaration().encoding : QString());
    FindContext(context);
}

void TRGXMLDOMWriter::WriteProcessingInstruction(const QString &target, const QString &data)
{
    if (target.isEmpty() || data.isEmpty())
        return;
    const QString malformed = QStringLiteral("Le prologue \"%1\" (%2) du fichier \"%3\" n'est pas bien formé")
                                  .arg(target, data, FileName());
    try {
        if (target.compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0) {
            XmlDeclaration declaration;
            if (!readProlog(data, declaration)
                || (!declaration.encoding.isEmpty() && !XmlDocument::canWriteEncoding(declaration.encoding)))
                throw ERGException(malformed);
            m_document.setDeclaration(declaration);
        } else {
            m_document.appendProcessingInstruction(target, data);
        }
    } catch (const EXMLDocError &) {
        throw ERGException(malformed);
    }
}

void TRGXMLDOMWriter::SaveDocument()
{
    try {
        const QString path = QFileInfo(FileName()).absoluteFilePath();
        if (!QDir().mkpath(QFileInfo(path).path()))
            throw EFCreateError(QStringLiteral("Impossible de créer le dossier %1").arg(QFileInfo(path).path()));
        m_document.saveToFile(FileName());
    } catch (const Exception &e) {
        throw ERGPrinter(e.Message());
    }
}

bool TRGXMLDOMWriter::IsDocumentEmpty()
{
    return m_document.documentElement().isNull();
}

bool TRGXMLDOMWriter::AddRefXSD(const QString &schemaFileName)
{
    XmlNode root = m_document.documentElement();
    if (schemaFileName.size() <= 4 || root.isNull())
        return false;
    try {
        if (root.attribute(QStringLiteral("xmlns:xsi")) != XMLSchemaInstance)
            root.setAttribute(QStringLiteral("xmlns:xsi"), XMLSchemaInstance);
        const qsizetype cut = std::max(schemaFileName.lastIndexOf(QLatin1Char('/')),
                                       schemaFileName.lastIndexOf(QLatin1Char('\\')));
        root.setAttribute(QStringLiteral("xsi:noNamespaceSchemaLocation"), schemaFileName.mid(cut + 1));
    } catch (const Exception &) {
        throw ERGTagNameXMLError(root.name(), QStringLiteral("Ref XSD(%1)").arg(schemaFileName));
    }
    return true;
}
