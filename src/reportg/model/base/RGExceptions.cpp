/*
 * Fills both places of the message in one pass, so a "%2" inside the context is left as it stands.
 */
#include "RGExceptions.h"

ERGTagNameXMLError::ERGTagNameXMLError(const QString &context, const QString &tagName)
    : ERGException(QStringLiteral("Dans le contexte \"%1\", le tagname \"%2\" ne correspond pas à un nom XML valide.")
                       .arg(context, tagName)),
      m_context(context), m_tagName(tagName)
{
}
