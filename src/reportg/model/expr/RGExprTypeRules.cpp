/*
 * Works out the result type and currency dimension of one expression node from those of its
 * children. Nothing here descends the tree to type it, so children must be typed before their
 * parent. A combination the language does not accept gets rgdtNone, and an operator with such an
 * operand gets rgdtNone too, which carries the failure upwards. Both entry points store their
 * result through apply.
 */
#include "RGExprTypeRules.h"

#include "RGExprFunctions.h"
#include "TRGExprNode.h"

#include <cmath>
#include <vector>

namespace {

// The dimension is the power of the currency in a value: 1 for an amount, 2 for an amount times an
// amount, -1 for a number divided by an amount.
struct Type
{
    TRGDataType type = rgdtNone;
    int dimension = 0;
};

constexpr Type none{};

// A missing child counts as untyped, so the rules need no null test of their own.
Type typeOf(const TRGExprNode *node)
{
    return node ? Type{node->ResultType, node->CurrencyDimension} : none;
}

bool same(Type a, Type b)
{
    return a.type == b.type && a.dimension == b.dimension;
}

bool isNumber(Type t)
{
    return t.type == rgdtNumeric;
}

bool isAmountLike(Type t)
{
    return (t.type == rgdtNumeric || t.type == rgdtCurrency) && t.dimension <= 1;
}

// A currency value whose amounts cancel out is a plain number.
Type currency(int dimension)
{
    return dimension == 0 ? Type{rgdtNumeric, 0} : Type{rgdtCurrency, dimension};
}

Type typeBinary(const TRGExprNode &node)
{
    const Type l = typeOf(node.Left.get());
    const Type r = typeOf(node.Right.get());
    if (l.type == rgdtNone || r.type == rgdtNone)
        return none;
    switch (node.Operator) {
    case rgopPower:
        if (!isNumber(r))
            return none;
        if (isNumber(l))
            return l;
        // The exponent becomes the dimension, so it must be a whole constant known while typing;
        // an amount to the power 2 gets dimension 2. The bound keeps the conversion to int in
        // range.
        if (l.type == rgdtCurrency && node.Right->Kind == rgnkConstant && std::trunc(node.Right->Number) == node.Right->Number
            && std::fabs(node.Right->Number) < 1e9)
            return {rgdtCurrency, int(node.Right->Number)};
        return none;
    case rgopMultiply:
    case rgopDivide: {
        const bool lOk = l.type == rgdtNumeric || l.type == rgdtCurrency;
        const bool rOk = r.type == rgdtNumeric || r.type == rgdtCurrency;
        if (!lOk || !rOk)
            return none;
        if (l.type == rgdtNumeric && r.type == rgdtNumeric)
            return l;
        // An amount times an amount gives 1 + 1 = 2; an amount divided by an amount gives 1 - 1 =
        // 0, which currency turns into a plain number.
        return currency(node.Operator == rgopMultiply ? l.dimension + r.dimension : l.dimension - r.dimension);
    }
    case rgopModulo:
        // Both sides must match exactly, so an amount modulo a plain number has no type.
        return same(l, r) && (l.type == rgdtNumeric || l.type == rgdtCurrency) ? l : none;
    case rgopAdd:
    case rgopSubtract:
        // Text can be joined with + but not subtracted. Currency values pass here only with equal
        // dimensions.
        if (same(l, r))
            return l.type == rgdtAlphanumeric && node.Operator == rgopSubtract ? none : l;
        if ((l.type == rgdtNumeric && r.type == rgdtDateTime) || (l.type == rgdtDateTime && r.type == rgdtNumeric))
            return {rgdtDateTime, 0};
        // Two numbers have returned above, so this serves mixes such as a number plus an amount,
        // which gives an amount.
        return isAmountLike(l) && isAmountLike(r) ? Type{rgdtCurrency, 1} : none;
    case rgopLess:
    case rgopLessOrEqual:
    case rgopGreater:
    case rgopGreaterOrEqual:
    case rgopEqual:
    case rgopNotEqual:
        // Comparisons yield a number, which is what the and, or, not and si rules take as a
        // condition. An amount may be compared with a number, but a value of dimension 2 may not.
        return same(l, r) || (isAmountLike(l) && isAmountLike(r)) ? Type{rgdtNumeric, 0} : none;
    case rgopAnd:
    case rgopOr:
        return isNumber(l) && isNumber(r) ? l : none;
    default:
        return none;
    }
}

Type typeUnary(const TRGExprNode &node)
{
    // A unary operator keeps its operand on the right; the left side is not looked at.
    const Type r = typeOf(node.Right.get());
    if (node.Operator == rgopNegate)
        return r.type == rgdtNumeric || r.type == rgdtCurrency ? r : none;
    return isNumber(r) ? r : none;
}

// The arguments of a call in order; a null entry stands for the empty
// argument before a leading comma.
std::vector<const TRGExprNode *> argumentsOf(const TRGExprNode &call)
{
    // Separators nest to the left, so f(a,b,c) is held as ((a,b),c). The walk meets c, then b,
    // then a, and inserting at the front restores the written order.
    std::vector<const TRGExprNode *> args;
    const TRGExprNode *list = call.Left.get();
    while (list && list->Kind == rgnkOperator && list->Operator == rgopSeparator) {
        args.insert(args.begin(), list->Right.get());
        list = list->Left.get();
    }
    // A call without arguments gives an empty vector, while f(,b) gives a null entry followed by
    // b, hence two arguments.
    if (list || !args.empty())
        args.insert(args.begin(), list);
    return args;
}

Type typeCall(const TRGExprNode &node)
{
    const std::vector<const TRGExprNode *> args = argumentsOf(node);
    const std::size_t n = args.size();
    // Neither helper checks the index, so each rule must test n before using them. A null entry
    // makes is answer false.
    auto arg = [&](std::size_t i) { return typeOf(args[i]); };
    auto is = [&](std::size_t i, TRGDataType t) { return args[i] && args[i]->ResultType == t; };
    const Type num{rgdtNumeric, 0};
    const Type text{rgdtAlphanumeric, 0};
    const Type date{rgdtDateTime, 0};
    switch (node.FunctionIndex) {
    case rgfnPage:
    case rgfnDestination:
    case rgfnCompteurPage:
    case rgfnOrientation:
        return n == 0 ? num : none;
    case rgfnDate:
    case rgfnHeure:
        return n == 0 ? date : none;
    case rgfnRupture:
        // The argument must be an identifier itself, not a computed value, and its type plays no
        // part.
        return n == 1 && args[0] && args[0]->Kind == rgnkIdentifier ? num : none;
    case rgfnAbs:
    case rgfnEnt:
        // Returning the argument's own type keeps an amount an amount, with its dimension.
        return n == 1 && (is(0, rgdtNumeric) || is(0, rgdtCurrency)) ? arg(0) : none;
    case rgfnNversa:
        return n == 1 && is(0, rgdtNumeric) ? text : none;
    case rgfnJour:
    case rgfnMois:
    case rgfnAnnee:
    case rgfnSemaine:
    case rgfnNombreDeJour:
        return n == 1 && is(0, rgdtDateTime) ? num : none;
    case rgfnLong:
    case rgfnAversn:
    case rgfnNum:
        return n == 1 && is(0, rgdtAlphanumeric) ? num : none;
    case rgfnMinus:
    case rgfnMajus:
        return n == 1 && is(0, rgdtAlphanumeric) ? text : none;
    case rgfnArr:
        return n == 2 && (is(0, rgdtNumeric) || is(0, rgdtCurrency)) && is(1, rgdtNumeric) ? arg(0) : none;
    case rgfnGauche:
    case rgfnDroite:
        return n == 2 && is(0, rgdtAlphanumeric) && is(1, rgdtNumeric) ? text : none;
    case rgfnExtrac:
        return n == 3 && is(0, rgdtAlphanumeric) && is(1, rgdtNumeric) && is(2, rgdtNumeric) ? text : none;
    case rgfnSi:
        // Both branches need the same type, because the type is fixed before the condition is
        // evaluated.
        if (n != 3 || !is(0, rgdtNumeric) || !args[1] || !args[2] || arg(1).type == rgdtNone
            || arg(1).type != arg(2).type)
            return none;
        return arg(2);
    case rgfnHauteurPage:
    case rgfnHaut:
        return n == 0 || (n == 1 && is(0, rgdtNumeric)) ? num : none;
    case rgfnNversaFormat:
        return n == 2 && is(0, rgdtAlphanumeric) && is(1, rgdtNumeric) ? text : none;
    case rgfnDhversaFormat:
        return n == 2 && is(0, rgdtAlphanumeric) && is(1, rgdtDateTime) ? text : none;
    case rgfnChaine: {
        const bool valueOk = n >= 1 && (is(0, rgdtNumeric) || is(0, rgdtDateTime) || is(0, rgdtCurrency));
        return valueOk && (n == 1 || (n == 2 && is(1, rgdtAlphanumeric))) ? text : none;
    }
    case rgfnDateHeure:
        return n == 1 && is(0, rgdtAlphanumeric) ? date : none;
    case rgfnPos:
        return n == 2 && is(0, rgdtAlphanumeric) && is(1, rgdtAlphanumeric) ? num : none;
    case rgfnRemplaceChaine:
        return n == 3 && is(0, rgdtAlphanumeric) && is(1, rgdtAlphanumeric) && is(2, rgdtAlphanumeric) ? text : none;
    case rgfnMonnaie:
        return n == 2 && is(0, rgdtNumeric) && is(1, rgdtNumeric) ? Type{rgdtCurrency, 1} : none;
    case rgfnNumeroOccurrenceGenere:
    case rgfnOccurrenceParPage:
        return n == 1 && is(0, rgdtAlphanumeric) ? num : none;
    default:
        return none;
    }
}

void apply(TRGExprNode &node, Type t)
{
    node.ResultType = t.type;
    // Other types always store 0, so a leftover dimension cannot make two equal types look
    // different in same.
    node.CurrencyDimension = t.type == rgdtCurrency ? t.dimension : 0;
}

} // namespace

void rgTypeOperatorNode(TRGExprNode &node)
{
    // An argument list is not a value. Its rgdtNone does not spoil the call, since typeCall reads
    // the arguments and not the separator.
    if (node.Operator == rgopSeparator)
        apply(node, none);
    else if (node.Operator == rgopNegate || node.Operator == rgopNot)
        apply(node, typeUnary(node));
    else
        apply(node, typeBinary(node));
}

void rgTypeFunctionNode(TRGExprNode &node)
{
    apply(node, typeCall(node));
}
