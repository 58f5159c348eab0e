#pragma once
// One node of an expression tree: its kind, its type with the currency
// dimension, and the value of its last evaluation (a constant keeps its own).
#include "reportg/model/base/RGDataType.h"

#include <QString>

#include <cstdint>
#include <memory>

class IRGExpressionField;

enum TRGExprNodeKind : std::uint8_t {
    rgnkOperator = 1,
    rgnkFunction = 2,
    rgnkConstant = 3,
    rgnkIdentifier = 4
};

// Operator codes are the grammar's rule numbers, stored as such in ExprTree.
enum TRGExprOperator : std::uint16_t {
    rgopSeparator = 3,
    rgopNegate = 13,
    rgopNot = 14,
    rgopPower = 16,
    rgopMultiply = 17,
    rgopDivide = 18,
    rgopModulo = 19,
    rgopAdd = 20,
    rgopSubtract = 21,
    rgopLess = 22,
    rgopLessOrEqual = 23,
    rgopGreater = 24,
    rgopGreaterOrEqual = 25,
    rgopEqual = 26,
    rgopNotEqual = 27,
    rgopAnd = 28,
    rgopOr = 29
};

bool rgIsExprOperator(int code);

struct TRGExprNode
{
    TRGExprNodeKind Kind = rgnkConstant;
    // rgdtNone when the node has no valid type.
    TRGDataType ResultType = rgdtNone;
    // How many amounts are multiplied into a currency value; 0 otherwise.
    int CurrencyDimension = 0;

    // Value: Text for alphanumeric nodes, Number for numeric, currency and
    // date nodes (a date as days since 1899-12-30).
    QString Text;
    long double Number = 0;

    TRGExprOperator Operator = rgopSeparator; // kind 1
    int FunctionIndex = 0; // kind 2
    QString Name; // kind 4, as written
    // Kind 4: where the name starts in the text (line and offset from 0),
    // -1 for a tree read from a stream.
    int Line = -1;
    int Offset = -1;
    // Kind 4: the linked field, holding one counted reference; not owned.
    IRGExpressionField *Field = nullptr;

    // Kind 1: the operands (no Left for the unary operators); kind 2: Left is
    // the argument list.
    std::unique_ptr<TRGExprNode> Left;
    std::unique_ptr<TRGExprNode> Right;
};

// Deepest nesting a tree may have, from text or from a stream: deeper
// input is refused before recursion can exhaust the stack.
constexpr int RGMaxExprDepth = 512;
