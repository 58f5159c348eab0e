#include "reportg/model/RGReplaceFieldInParser.h"

#include "reportg/model/IRGExpressionField.h"
#include "reportg/model/TRGCustomParser.h"
#include "reportg/model/TRGParser.h"

void rgReplaceFieldInParser(TRGCustomParser *Parser, const IRGExpressionField *OldField,
                            const IRGExpressionField *NewField)
{
    if (!Parser || !OldField || !NewField)
        return;
    if (OldField->IsApplicationField())
        Parser->ReplaceIdentifier(OldField->ApplicationName(), NewField->ApplicationName());
    else
        Parser->ReplaceIdentifier(OldField->Name(), NewField->Name());
}

bool rgReplaceFieldIfReferenced(TRGParser *Parser, const IRGExpressionField *OldField,
                                const IRGExpressionField *NewField)
{
    if (!Parser || !Parser->References(OldField))
        return false;
    rgReplaceFieldInParser(Parser, OldField, NewField);
    return true;
}
