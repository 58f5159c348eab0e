/*
 * Turns a change of field into a change of identifier in the parser's text, optionally after
 * asking the parser whether it uses the field.
 */
#include "RGReplaceFieldInParser.h"

#include "IRGExpressionField.h"
#include "TRGCustomParser.h"
#include "TRGParser.h"

void rgReplaceFieldInParser(TRGCustomParser *Parser, const IRGExpressionField *OldField,
                            const IRGExpressionField *NewField)
{
    if (!Parser || !OldField || !NewField)
        return;
    // The old field alone decides which kind of name is used; the new field then supplies its name
    // of the same kind.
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
