#pragma once
// Failure of the XML layer: a document that does not parse (with the line
// libxml2 stopped at), a name or a character XML does not allow, an encoding
// libxml2 cannot write.
#include "platform/rtl/Exception.h"

class EXMLDocError : public Exception
{
public:
    // line: 1-based line of the input where the parse failed, 0 when the
    // failure is not about a parsed text.
    explicit EXMLDocError(const QString &message, int line = 0)
        : Exception(message), m_line(line)
    {
    }
    int line() const { return m_line; }
    RTL_EXCEPTION_NAMES(EXMLDocError, Exception)

private:
    int m_line;
};
