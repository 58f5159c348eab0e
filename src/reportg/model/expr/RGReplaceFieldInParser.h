#pragma once
// Makes a parser's references to one field name another: by application
// name when the old field is an application field, else by component name.
// Nothing happens unless all three are given.
class TRGCustomParser;
class TRGParser;
class IRGExpressionField;

void rgReplaceFieldInParser(TRGCustomParser *Parser, const IRGExpressionField *OldField,
                            const IRGExpressionField *NewField);

// The same, only when Parser refers to OldField; true when it did.
bool rgReplaceFieldIfReferenced(TRGParser *Parser, const IRGExpressionField *OldField,
                                const IRGExpressionField *NewField);
