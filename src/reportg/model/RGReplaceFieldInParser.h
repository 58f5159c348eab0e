#pragma once
// Makes a parser's references to one field name another: by application
// name when the old field is an application field, else by component name.
// Nothing happens unless all three are given.
class TRGCustomParser;
class IRGExpressionField;

void rgReplaceFieldInParser(TRGCustomParser *Parser, const IRGExpressionField *OldField,
                            const IRGExpressionField *NewField);
