#pragma once
// Computes an expression tree in place: each node's value is left in the
// node. Operand types were settled when the tree was built, so no node
// checks types, and nothing is allocated but texts. Integer, floating-point
// and conversion errors are absorbed at the node where they arise (its value
// becomes 0 or the empty text); any other error goes to the caller.
struct TRGExprNode;
class IRGPrintContext;
class IRGParserOwner;
class TRGCustomParser;

struct TRGExprContext
{
    IRGPrintContext *Print = nullptr; // none outside a generation
    IRGParserOwner *Owner = nullptr;
    const TRGCustomParser *Parser = nullptr;
};

void rgEvaluateExprNode(TRGExprNode &node, const TRGExprContext &context);
