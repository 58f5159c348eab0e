/*
 * Turns an expression tree into one line of text by recursion, so that a test can compare a whole
 * tree with a single string. Constants print their value alone, while identifiers, functions and
 * operators also carry the letter of their result type.
 */
#include "RGExprPrint.h"

#include "reportg/model/expr/RGExprFunctions.h"

namespace rgtest {

namespace {

QString typeLetter(const TRGExprNode &node)
{
    // Indexed by the value of the data type, so the letters must stay in the order of that
    // enumeration.
    static const char letters[] = "-ANDICL";
    QString out = QString(QLatin1Char(letters[node.ResultType]));
    if (node.ResultType == rgdtCurrency)
        out += QString::number(node.CurrencyDimension);
    return out;
}

} // namespace

QString PrintExprTree(const TRGExprNode *node)
{
    // A missing child still prints a mark, so a function without arguments shows a dot between its
    // parentheses.
    if (!node)
        return QStringLiteral("·");
    switch (node->Kind) {
    case rgnkConstant:
        if (node->ResultType == rgdtAlphanumeric)
            return QLatin1Char('"') + node->Text + QLatin1Char('"');
        if (node->ResultType == rgdtDateTime)
            return QStringLiteral("{%1}").arg(double(node->Number));
        return QString::number(double(node->Number), 'g', 15);
    case rgnkIdentifier: return QLatin1Char('@') + node->Name + QLatin1Char(':') + typeLetter(*node);
    case rgnkFunction:
        return rgExprFunctionName(node->FunctionIndex) + QLatin1Char('(') + PrintExprTree(node->Left.get())
               + QStringLiteral("):") + typeLetter(*node);
    default:
        break;
    }
    const QString op = QString::number(node->Operator);
    // One-operand operators keep their operand on the right.
    if (node->Operator == rgopNegate || node->Operator == rgopNot)
        return QStringLiteral("(%1 %2):%3").arg(op, PrintExprTree(node->Right.get()), typeLetter(*node));
    // No parentheses or type here, so nested separators read as a flat argument list.
    if (node->Operator == rgopSeparator)
        return QStringLiteral("%1, %2").arg(PrintExprTree(node->Left.get()), PrintExprTree(node->Right.get()));
    return QStringLiteral("(%1 %2 %3):%4")
        .arg(PrintExprTree(node->Left.get()), op, PrintExprTree(node->Right.get()), typeLetter(*node));
}

} // namespace rgtest
