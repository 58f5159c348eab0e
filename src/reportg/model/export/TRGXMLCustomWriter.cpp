/*
 * Supplies the parts of an XML writer that do not depend on how the document is stored. The
 * positioned writes first move with the virtual SetContext and then call the plain write, so they
 * work on whatever element the descendant made current.
 */
#include "TRGXMLCustomWriter.h"

#include "reportg/model/base/RGExceptions.h"

void TRGXMLCustomWriter::SetContext(const QString &context)
{
    if (!context.isEmpty())
        return;
    // Saved before the raise, since the exception leaves this call with no later chance to do it.
    SaveDocument();
    throw ERGException(QStringLiteral("La chaine de contexte est vide"));
}

void TRGXMLCustomWriter::CreateDocument(const QString &fileName, const QString &, const QString &encoding)
{
    m_fileName = fileName;
    m_encoding = encoding;
    m_context.Clear();
}

bool TRGXMLCustomWriter::AddRefXSD(const QString &)
{
    throw ERGException(QStringLiteral("La méthode \"%1\" doit être surchargée!").arg(QStringLiteral("AddRefXSD")));
}

void TRGXMLCustomWriter::WriteAttributeAt(const QString &context, const QString &name, const QString &value)
{
    SetContext(context);
    WriteAttribute(name, value);
}

void TRGXMLCustomWriter::WriteTextAt(const QString &context, const QString &value)
{
    SetContext(context);
    WriteText(value);
}
