#pragma once
// The type rules of the expression language: each sets a node's type and
// currency dimension from its operands, rgdtNone when they do not fit (and
// whenever an operand has no type).
struct TRGExprNode;

void rgTypeOperatorNode(TRGExprNode &node);
void rgTypeFunctionNode(TRGExprNode &node);
