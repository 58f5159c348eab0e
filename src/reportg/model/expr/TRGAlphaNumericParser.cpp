/*
 * Lets the base class set the expression first, then judges the result type and rolls back if
 * needed.
 */
#include "TRGAlphaNumericParser.h"

#include "reportg/model/base/IRGReportUserInterface.h"

TRGAlphaNumericParser::TRGAlphaNumericParser(TComponent *owner, bool linkFields) : TRGParser(owner, linkFields)
{
}

void TRGAlphaNumericParser::SetExpression(const QString &value)
{
    // A copy, because the base setter replaces the stored text that Expression() refers to. A
    // result without a type is accepted too.
    const QString previous = Expression();
    TRGParser::SetExpression(value);
    if (IsOwnerLoading())
        return;
    const TRGDataType type = ResultType();
    if (type == rgdtAlphanumeric || type == rgdtNone)
        return;
    TRGParser::SetExpression(previous);
    rgUserInterface().ShowMessage(QStringLiteral("L'expression doit être du type alphanumérique"), QString(),
                                  TRGMessageKind::Warning);
}
