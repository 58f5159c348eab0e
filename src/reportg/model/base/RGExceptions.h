#pragma once
// The report generator's exception tree. ERGException and its branch are
// errors; the ERGAbort branch derives from the platform's silent abort, so
// one that reaches the application's handler ends the operation without a
// message: code that raises it shows its message itself where it wants one.
#include "platform/rtl/Exceptions.h"

RTL_DECLARE_EXCEPTION(ERGException, Exception)
RTL_DECLARE_EXCEPTION(ERGReportError, ERGException)
RTL_DECLARE_EXCEPTION(ERGFieldError, ERGException)
RTL_DECLARE_EXCEPTION(ERGPDFConverterError, ERGException)
RTL_DECLARE_EXCEPTION(ERGPDFGenerateError, ERGException)

// A name the XML writer cannot use as an element or attribute name.
class ERGTagNameXMLError : public ERGException
{
public:
    ERGTagNameXMLError(const QString &context, const QString &tagName);
    RTL_EXCEPTION_NAMES(ERGTagNameXMLError, ERGException)

    const QString &Context() const { return m_context; }
    const QString &TagName() const { return m_tagName; }

private:
    QString m_context;
    QString m_tagName;
};

RTL_DECLARE_EXCEPTION(ERGAbort, EAbort)
RTL_DECLARE_EXCEPTION(ERGPrintingAborted, ERGAbort)
RTL_DECLARE_EXCEPTION(ERGFormGenerationCondition, ERGAbort)
RTL_DECLARE_EXCEPTION(ERGFormNoOccurrence, ERGAbort)
RTL_DECLARE_EXCEPTION(ERGExportError, ERGAbort)
RTL_DECLARE_EXCEPTION(ERGExportInvalidFilenameError, ERGAbort)
RTL_DECLARE_EXCEPTION(ERGParserError, ERGAbort)
RTL_DECLARE_EXCEPTION(ERGUnknownFieldError, ERGParserError)
RTL_DECLARE_EXCEPTION(ERGCircularReferenceError, ERGParserError)
RTL_DECLARE_EXCEPTION(ERGTypeError, ERGParserError)
RTL_DECLARE_EXCEPTION(ERGSyntaxError, ERGParserError)
RTL_DECLARE_EXCEPTION(ERGFunctionError, ERGParserError)
