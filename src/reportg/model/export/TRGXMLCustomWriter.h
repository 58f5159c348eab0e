#pragma once
// The abstract writer through which the XML export writes elements,
// attributes and text at context paths. The concrete writer over a DOM
// document belongs to the export; the base keeps the current context, the
// document's file name and its encoding.
#include "TRGXMLContext.h"

class TRGXMLCustomWriter
{
public:
    virtual ~TRGXMLCustomWriter() = default;

    virtual void WriteAttribute(const QString &name, const QString &value) = 0;
    virtual void WriteText(const QString &value) = 0;
    // Moves to the existing element path context (the last element of each
    // name); raise ERGException when it is not in the document.
    virtual void FindContext(const QString &context) = 0;
    // Moves to the element path context, creating what is missing (concrete
    // writers, which call this base first). The base refuses an empty
    // context: it saves the document, then raises ERGException "La chaine
    // de contexte est vide".
    virtual void SetContext(const QString &context);
    // Keeps fileName and encoding and empties the current context.
    virtual void CreateDocument(const QString &fileName, const QString &version, const QString &encoding);
    // Continues the document of fileName at context; a file that does not
    // exist starts as CreateDocument does.
    virtual void LoadDocument(const QString &fileName, const QString &version, const QString &encoding,
                              const QString &context) = 0;
    virtual void WriteProcessingInstruction(const QString &target, const QString &data) = 0;
    virtual void SaveDocument() = 0;
    virtual bool IsDocumentEmpty() = 0;
    // Names the schema on the root element; false when it was not named.
    // The base raises ERGException: descendants that know schemas implement it.
    virtual bool AddRefXSD(const QString &schemaFileName);

    void WriteAttributeAt(const QString &context, const QString &name, const QString &value);
    void WriteTextAt(const QString &context, const QString &value);
    QString GetContext() const { return m_context.GetText(); }

    const QString &FileName() const { return m_fileName; }
    const QString &Encoding() const { return m_encoding; }

protected:
    TRGXMLContext &CurrentContext() { return m_context; }
    // For a document loaded rather than created.
    void SetDocumentFile(const QString &fileName, const QString &encoding)
    {
        m_fileName = fileName;
        m_encoding = encoding;
    }

private:
    TRGXMLContext m_context;
    QString m_fileName;
    QString m_encoding;
};
