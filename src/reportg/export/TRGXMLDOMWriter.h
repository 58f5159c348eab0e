#pragma once
// The XML export's writer over a document tree (platform/xml): elements are
// reached by context paths, made on the way when missing; fields become
// attributes or text of the current element. The document lives from
// CreateDocument or LoadDocument to SaveDocument, which writes it in its
// declared encoding beside its file and renames it into place.
#include "platform/xml/XmlDocument.h"
#include "reportg/model/export/TRGXMLCustomWriter.h"

#include <QHash>
#include <QStringList>

class TRGXMLDOMWriter : public TRGXMLCustomWriter
{
public:
    // On the current element. A name that cannot be an XML name raises
    // ERGTagNameXMLError(current context, name); a value XML cannot hold
    // (a control character) raises ERGException naming the context and name.
    void WriteAttribute(const QString &name, const QString &value) override;
    void WriteText(const QString &value) override;
    // Raise ERGException when the root is not the context's first level
    // ("Le root ...") or a level is missing ("Le noeud n°%d ...").
    void FindContext(const QString &context) override;
    // Climbs to the level where context and the current context part, then
    // makes a new element for each level of context below it: a path left
    // and visited again gets new elements. The first level must be the
    // root's name (the root is made when the document has none).
    void SetContext(const QString &context) override;
    // An empty document whose declaration is the "xml" prolog of version,
    // encoding (when given) and standalone="yes".
    void CreateDocument(const QString &fileName, const QString &version, const QString &encoding) override;
    // Loads fileName (without fetching or expanding anything) and moves to
    // context in it. Raise ERGException when the file is not well-formed
    // XML or needs a DTD or entities to be read ("Erreur de chargement ..."),
    // or does not start with a prolog ("Aucun prologue trouvé ...").
    void LoadDocument(const QString &fileName, const QString &version, const QString &encoding,
                      const QString &context) override;
    // Target "xml" sets the document's declaration from data; another is
    // appended after the document's nodes. Nothing when either is empty.
    // Raise ERGException "Le prologue ... n'est pas bien formé" when data
    // cannot be written (an encoding that cannot be written included).
    void WriteProcessingInstruction(const QString &target, const QString &data) override;
    // Raise ERGPrinter with the reason when the file cannot be written.
    void SaveDocument() override;
    bool IsDocumentEmpty() override;
    // The XML Schema instance namespace and the file part of schemaFileName
    // as the root's schema location; false (nothing set) for a name of four
    // characters or fewer or a document without root.
    bool AddRefXSD(const QString &schemaFileName) override;

    const XmlDocument &Document() const { return m_document; }

private:
    [[noreturn]] void refuseRoot(const QString &firstLevel) const;
    XmlNode appendChecked(const QString &name);
    // The levels of a context path, read once: an export goes back and
    // forth between a few paths for every field.
    const QStringList &levelsOf(const QString &context);

    XmlDocument m_document;
    XmlNode m_currentElement;
    QHash<QString, QStringList> m_levels;
};
