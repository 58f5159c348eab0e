/*
 * Turns expression text into a tree in one left-to-right pass with a single token of lookahead,
 * held in m_current. Build reads the first token, expression() climbs the binary operators, and
 * unary() and primary() read the operands. Nodes are typed as they are created, so children must
 * be complete before their parent. Each step returns a node with the depth of its subtree, and a
 * failure leaves by exception, dropping the partial tree.
 */
#include "TRGExprBuilder.h"

#include "IRGExpressionField.h"
#include "IRGParserOwner.h"
#include "RGExprFunctions.h"
#include "RGExprTypeRules.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/RGExceptions.h"

#include <algorithm>
#include <cmath>

namespace {

// Binding levels of the binary operators, loosest first; 0: not binary.
int levelOf(TRGExprToken token)
{
    switch (token) {
    case rgtkOr: return 1;
    case rgtkAnd: return 2;
    case rgtkEqual:
    case rgtkNotEqual: return 3;
    case rgtkLess:
    case rgtkGreater:
    case rgtkLessOrEqual:
    case rgtkGreaterOrEqual: return 4;
    case rgtkPlus:
    case rgtkMinus: return 5;
    case rgtkTimes:
    case rgtkSlash:
    case rgtkPercent:
    // The power operator shares the level of multiplication and groups to the left: 2*3^2 is
    // (2*3)^2, 36, and 2^3^2 is 64.
    case rgtkCaret: return 6;
    default: return 0;
    }
}

TRGExprOperator operatorOf(TRGExprToken token)
{
    switch (token) {
    case rgtkOr: return rgopOr;
    case rgtkAnd: return rgopAnd;
    case rgtkEqual: return rgopEqual;
    case rgtkNotEqual: return rgopNotEqual;
    case rgtkLess: return rgopLess;
    case rgtkGreater: return rgopGreater;
    case rgtkLessOrEqual: return rgopLessOrEqual;
    case rgtkGreaterOrEqual: return rgopGreaterOrEqual;
    case rgtkPlus: return rgopAdd;
    case rgtkMinus: return rgopSubtract;
    case rgtkTimes: return rgopMultiply;
    case rgtkSlash: return rgopDivide;
    case rgtkPercent: return rgopModulo;
    // Only rgtkCaret gets here, since expression() asks for an operator only when levelOf gives a
    // level other than 0.
    default: return rgopPower;
    }
}

constexpr int tightestLevel = 6;

} // namespace

TRGExprBuilder::TRGExprBuilder(IRGParserOwner *owner, const TRGCustomParser *parser)
    : m_owner(owner), m_parser(parser)
{
}

std::unique_ptr<TRGExprNode> TRGExprBuilder::Build(const QString &text)
{
    m_lexer = std::make_unique<TRGExprLexer>(text);
    // An exception skips the pending leave() calls, so an earlier failed Build may have left this
    // count above zero.
    m_nesting = 0;
    shift();
    if (m_current.Token == rgtkSemicolon) {
        shift();
        expect(rgtkEof);
        return nullptr;
    }
    Built root = expression(1);
    expect(rgtkSemicolon);
    expect(rgtkEof);
    return std::move(root.node);
}

void TRGExprBuilder::shift()
{
    m_current = m_lexer->Next();
}

void TRGExprBuilder::expect(TRGExprToken token)
{
    if (m_current.Token != token)
        syntaxError();
    // The end token stays current, so the lexer is not asked for anything past the end of the
    // text.
    if (token != rgtkEof)
        shift();
}

void TRGExprBuilder::syntaxError() const
{
    throw ERGTypeError(QStringLiteral("Erreur de syntaxe"));
}

// Counts the recursion of the parse itself, in parentheses, arguments, right operands and chains
// of signs. The test comes before going deeper, which bounds the use of the stack.
void TRGExprBuilder::enter()
{
    if (++m_nesting > RGMaxExprDepth)
        throw ERGSyntaxError(QStringLiteral("Expression trop imbriquée (plus de %1 niveaux)").arg(RGMaxExprDepth));
}

// Also makes the nodes of unary operators and argument separators. An absent operand is an empty
// Built: null node, depth 0.
TRGExprBuilder::Built TRGExprBuilder::binary(TRGExprOperator op, Built left, Built right)
{
    Built out;
    out.depth = std::max(left.depth, right.depth) + 1;
    // A long chain (a + b + c ...) deepens the tree without nesting the text.
    if (out.depth > RGMaxExprDepth)
        throw ERGSyntaxError(QStringLiteral("Expression trop imbriquée (plus de %1 niveaux)").arg(RGMaxExprDepth));
    out.node = std::make_unique<TRGExprNode>();
    out.node->Kind = rgnkOperator;
    out.node->Operator = op;
    out.node->Left = std::move(left.node);
    out.node->Right = std::move(right.node);
    rgTypeOperatorNode(*out.node);
    return out;
}

TRGExprBuilder::Built TRGExprBuilder::expression(int minLevel)
{
    enter();
    Built left = unary();
    for (;;) {
        const int level = levelOf(m_current.Token);
        // A looser operator is left to the caller. In 10-4-3 the right side is read with minLevel
        // 6, stops at the second "-", and the loop makes (10-4)-3, 3.
        if (level == 0 || level < minLevel)
            break;
        const TRGExprOperator op = operatorOf(m_current.Token);
        shift();
        // Nothing binds tighter than level 6, so expression(7) would read the same operand and
        // only use up one nesting level.
        Built right = level == tightestLevel ? unary() : expression(level + 1);
        left = binary(op, std::move(left), std::move(right));
    }
    leave();
    return left;
}

// A sign or a negation takes just the operand that follows it, before any binary operator: -2^2 is
// (-2)^2, 4. Repeated signs recurse, hence the enter() here.
TRGExprBuilder::Built TRGExprBuilder::unary()
{
    if (m_current.Token != rgtkMinus && m_current.Token != rgtkNot)
        return primary();
    enter();
    const TRGExprOperator op = m_current.Token == rgtkMinus ? rgopNegate : rgopNot;
    shift();
    Built operand = unary();
    leave();
    // The operand goes to the right side with the left one null; the evaluator reads it from
    // there.
    return binary(op, Built{}, std::move(operand));
}

TRGExprBuilder::Built TRGExprBuilder::primary()
{
    // A copy, because shift() overwrites m_current while the lexeme is still needed.
    const TRGExprLexeme lexeme = m_current;
    switch (lexeme.Token) {
    case rgtkIdentifier:
        shift();
        // The "(" alone separates a call from a field, so a field may bear the name of a function.
        return m_current.Token == rgtkOpen ? call(lexeme) : identifier(lexeme);
    case rgtkNumber:
    case rgtkEmptyString:
    case rgtkString:
    case rgtkDateTime:
        shift();
        return constant(lexeme);
    case rgtkOpen: {
        shift();
        Built inner = expression(1);
        expect(rgtkClose);
        return inner;
    }
    default: syntaxError();
    }
}

TRGExprBuilder::Built TRGExprBuilder::call(const TRGExprLexeme &name)
{
    shift(); // "("
    Built args;
    if (m_current.Token != rgtkClose) {
        // An argument list may begin with ",": an empty first argument.
        if (m_current.Token != rgtkComma)
            args = expression(1);
        // The chain leans left: f(a,b,c) becomes ((a,b),c), the shape the evaluator takes apart.
        // Only the first argument may be empty; after a comma an expression is required.
        while (m_current.Token == rgtkComma) {
            shift();
            args = binary(rgopSeparator, std::move(args), expression(1));
        }
    }
    expect(rgtkClose);

    const int index = rgFindExprFunction(name.Text);
    if (index < 0)
        throw ERGFunctionError(QStringLiteral("Erreur, fonction inconnue : %1").arg(name.Text));
    // Without an owner the formula cannot be recognised as a calculated field's, so the function
    // is refused then too.
    if (index == rgfnCompteurPage && !(m_owner && m_owner->IsCalculatedFieldFormula(m_parser)))
        throw ERGFunctionError(
            QStringLiteral("La fonction %1 ne doit être utilisée que dans la formule d'un champ calcul").arg(name.Text));
    Built out;
    out.depth = args.depth + 1;
    out.node = std::make_unique<TRGExprNode>();
    out.node->Kind = rgnkFunction;
    out.node->FunctionIndex = index;
    out.node->Left = std::move(args.node);
    rgTypeFunctionNode(*out.node);
    return out;
}

TRGExprBuilder::Built TRGExprBuilder::identifier(const TRGExprLexeme &name)
{
    IRGExpressionField *field = m_owner ? m_owner->FindField(name.Text, false) : nullptr;
    if (!field)
        throw ERGUnknownFieldError(QStringLiteral("Erreur, champ inconnu : %1").arg(name.Text));
    Built out;
    out.depth = 1;
    out.node = std::make_unique<TRGExprNode>();
    out.node->Kind = rgnkIdentifier;
    out.node->Name = name.Text;
    out.node->Line = name.Line;
    out.node->Offset = name.Offset;
    const TRGDataType type = field->DataType();
    // A list box is read as text. The evaluator accepts this one difference between the field's
    // type and the node's.
    out.node->ResultType = type == rgdtListBox ? rgdtAlphanumeric : type;
    out.node->CurrencyDimension = type == rgdtCurrency ? 1 : 0;
    return out;
}

TRGExprBuilder::Built TRGExprBuilder::constant(const TRGExprLexeme &lexeme)
{
    Built out;
    out.depth = 1;
    out.node = std::make_unique<TRGExprNode>();
    TRGExprNode &node = *out.node;
    node.Kind = rgnkConstant;
    switch (lexeme.Token) {
    case rgtkNumber: {
        // Numbers in an expression use a point whatever the user's settings, so 1.5 reads the same
        // under a decimal comma. Date literals below do follow the settings.
        TFormatSettings point = FormatSettings();
        point.DecimalSeparator = QLatin1Char('.');
        point.ThousandSeparator = QChar();
        long double value = 0;
        // A number too large for an Extended is left without a type.
        if (TryStrToFloat(lexeme.Text, value, point) && std::isfinite(value)) {
            node.ResultType = rgdtNumeric;
            node.Number = value;
        }
        break;
    }
    case rgtkEmptyString:
    case rgtkString:
        node.ResultType = rgdtAlphanumeric;
        node.Text = lexeme.Text;
        break;
    default: {
        const TFormatSettings &fs = FormatSettings();
        // The separators present choose the conversion. With "/" and ":" set, a literal holding
        // both is a date with time, one with "/" only a date, and the rest a time. If the
        // conversion fails, the node stays without a type.
        const bool hasDate = lexeme.Text.contains(fs.DateSeparator);
        const bool hasTime = lexeme.Text.contains(fs.TimeSeparator);
        TDateTime value = 0;
        const bool ok = hasDate && hasTime ? TryStrToDateTime(lexeme.Text, value, fs)
                        : hasDate          ? TryStrToDate(lexeme.Text, value, fs)
                                           : TryStrToTime(lexeme.Text, value, fs);
        if (ok) {
            node.ResultType = rgdtDateTime;
            node.Number = value;
        }
        break;
    }
    }
    return out;
}
