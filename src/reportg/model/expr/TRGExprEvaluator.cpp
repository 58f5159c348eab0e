/*
 * Computes a typed expression tree from the leaves up and leaves each result in its own node:
 * texts in Text; numbers, amounts, dates and truth values (0 or 1) in Number. The tree is reused
 * from one occurrence to the next, so a node that is not reached keeps its former value. The
 * result type fixed when the tree was built decides which member is written. Arithmetic and
 * conversion errors end at the nearest operator or function, which then counts as 0 or an empty
 * text. Page data comes from the print context, which may be null, and currency rules from the
 * parser's owner.
 */
#include "TRGExprEvaluator.h"

#include "IRGExpressionField.h"
#include "IRGParserOwner.h"
#include "RGExprFunctions.h"
#include "RGExpressionClock.h"
#include "RGIsoWeek.h"
#include "TRGExprNode.h"
#include "kordan/utils/kdDateUtils.h"
#include "kordan/utils/kdMathUtils.h"
#include "kordan/utils/kdRichText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/text/RGNumberFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// What the platform raises as integer, floating-point or conversion errors;
// the node absorbs it.
struct ArithmeticFault
{
};

// Catches overflow and undefined results: the power of -8 to 0.5 is not a number, so that node
// becomes 0.
long double finiteOrFault(long double value)
{
    if (!std::isfinite(value))
        throw ArithmeticFault{};
    return value;
}

// Truncation to a 64-bit integer, refused out of range as the platform's
// conversion would be.
std::int64_t truncate64(long double value)
{
    // A power of two is exact in floating point, whereas the largest 64-bit integer may round up
    // to it; hence >= above and < below, as -2^63 itself fits.
    constexpr long double limit = 9223372036854775808.0L; // 2^63
    if (!std::isfinite(value) || value >= limit || value < -limit)
        throw ArithmeticFault{};
    return std::int64_t(std::trunc(value));
}

// A count of characters from a truncated number, within the text's bounds.
qsizetype clampCount(long double value)
{
    const std::int64_t n = truncate64(value);
    // Every negative count becomes -1, which callers treat like 0 by testing for <= 0: 3.9 gives
    // 3, -5 gives -1.
    return n < 0 ? -1 : n > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : qsizetype(n);
}

// Dates the platform can decode: 0001-01-01 to 9999-12-31.
TDateTime checkedDate(long double value)
{
    // Written as a negated range so that NaN is refused as well. The upper bound is the day after
    // the last date, so any time on 9999-12-31 still passes.
    if (!(value >= -693593.0L && value < 2958466.0L))
        throw ArithmeticFault{};
    return TDateTime(value);
}

// Read in place of a missing operand or argument, which spares null tests in the operations. It is
// shared, so results must never be written to it.
const TRGExprNode emptyNode{};

// Values are read for every occurrence: a plain comparison rules out all but
// the null's own value before its bits are compared.
long double nullAsZero(long double value)
{
    static const long double null = rgNullExtended();
    return value == null && rgIsNullExtended(value) ? 0 : value;
}

long double nullDateAsZero(TDateTime value)
{
    static const TDateTime null = rgNullDateTime();
    return value == null && rgIsNullDateTime(value) ? 0 : value;
}

int truncateToInt(long double value)
{
    const std::int64_t n = truncate64(value);
    // Clamped only after truncate64 has accepted the value: 1e12 becomes the largest int, while
    // 1e30 raises the fault.
    return int(std::clamp<std::int64_t>(n, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Lives for one evaluation and holds the context by reference, so the context must outlast it. It
// owns no nodes.
class Evaluator
{
public:
    explicit Evaluator(const TRGExprContext &context) : m_context(context) {}

    // Constants keep the value set when the tree was built. Fields are read outside the try: an
    // error raised there is absorbed by the enclosing operator or function, and leaves the
    // evaluation if the field is the whole expression.
    void evaluate(TRGExprNode &node)
    {
        switch (node.Kind) {
        case rgnkConstant: return;
        case rgnkIdentifier: identifier(node); return;
        default: break;
        }
        try {
            if (node.Kind == rgnkOperator)
                operation(node);
            else
                function(node);
        } catch (const ArithmeticFault &) {
            absorb(node);
        } catch (const EIntError &) {
            absorb(node);
        } catch (const EMathError &) {
            absorb(node);
        } catch (const EConvertError &) {
            absorb(node);
        }
    }

private:
    // Both members are reset, so the parent reads a neutral value whatever the node's type, not
    // the previous occurrence's result.
    static void absorb(TRGExprNode &node)
    {
        node.Text.clear();
        node.Number = 0;
    }

    void evaluateIfAny(TRGExprNode *node)
    {
        if (node)
            evaluate(*node);
    }

    void identifier(TRGExprNode &node)
    {
        IRGExpressionField *field = node.Field;
        if (!field)
            return;
        const TRGDataType type = field->DataType();
        const bool listBox = type == rgdtListBox && node.ResultType == rgdtAlphanumeric;
        // The field's type may differ from the one the node was typed with; the value is then not
        // read and the node keeps what it holds.
        if (type != node.ResultType && !listBox)
            return;
        // Formulas that refer to other formulas see fresh values.
        if (field->IsCalculated())
            field->Calculate(m_context.Print);
        switch (node.ResultType) {
        case rgdtAlphanumeric: node.Text = listBox ? field->GetAsListBox() : field->GetText(); break;
        case rgdtNumeric: node.Number = nullAsZero(field->GetAsNumeric()); break;
        case rgdtDateTime: node.Number = nullDateAsZero(field->GetAsDateTime()); break;
        case rgdtCurrency: node.Number = currencyOf(*field); break;
        default: break;
        }
    }

    void operation(TRGExprNode &node)
    {
        TRGExprNode *left = node.Left.get();
        TRGExprNode *right = node.Right.get();
        // These refer to the operand nodes themselves, so the values written by evaluateIfAny
        // below show through them.
        const TRGExprNode &l = left ? *left : emptyNode;
        const TRGExprNode &r = right ? *right : emptyNode;
        switch (node.Operator) {
        case rgopAnd:
            evaluateIfAny(left);
            // The right side is evaluated only when the left does not settle the result, so
            // formulas it refers to are not calculated needlessly. The or operator below works the
            // same way.
            if (l.Number == 0) {
                node.Number = 0;
                return;
            }
            evaluateIfAny(right);
            node.Number = r.Number != 0 ? 1 : 0;
            return;
        case rgopOr:
            evaluateIfAny(left);
            if (l.Number != 0) {
                node.Number = 1;
                return;
            }
            evaluateIfAny(right);
            node.Number = r.Number != 0 ? 1 : 0;
            return;
        // A separator has no value of its own; arguments() walks the chain and function()
        // evaluates the entries.
        case rgopSeparator: return;
        default: break;
        }
        evaluateIfAny(left);
        evaluateIfAny(right);
        switch (node.Operator) {
        case rgopNegate: node.Number = -r.Number; break;
        case rgopNot: node.Number = r.Number == 0 ? 1 : 0; break;
        case rgopPower: node.Number = finiteOrFault(std::pow(l.Number, r.Number)); break;
        case rgopMultiply: node.Number = finiteOrFault(l.Number * r.Number); break;
        // A zero divisor gives 0 directly, without passing through a fault: 5/0 is 0.
        case rgopDivide: node.Number = r.Number == 0 ? 0 : finiteOrFault(l.Number / r.Number); break;
        case rgopModulo: {
            // Both operands are cut to integers first: 7.9 % 3.2 is 7 % 3, 1. The sign follows the
            // left operand, so -7 % 3 is -1.
            const std::int64_t a = truncate64(l.Number);
            const std::int64_t b = truncate64(r.Number);
            // INT64_MIN % -1 overflows in C++; its remainder is 0.
            node.Number = b == 0 || b == -1 ? 0 : (long double)(a % b);
            break;
        }
        case rgopAdd:
            // The same operator joins texts or adds numbers; the type already given to the node
            // decides.
            if (node.ResultType == rgdtAlphanumeric)
                concatenate(node, l.Text, r.Text);
            else
                node.Number = finiteOrFault(l.Number + r.Number);
            break;
        case rgopSubtract: node.Number = finiteOrFault(l.Number - r.Number); break;
        default: node.Number = compare(node.Operator, l, r) ? 1 : 0; break;
        }
    }

    static void concatenate(TRGExprNode &node, const QString &a, const QString &b)
    {
        // Rich text cannot simply be appended, as the second text would fall after the first one's
        // closing brace. One rich side is enough to need the joining routine.
        static const QString richMark = QStringLiteral("{\\rtf1\\");
        if (a.contains(richMark) || b.contains(richMark))
            kdJoinRichText(a, b, node.Text);
        else
            node.Text = a + b;
    }

    static bool compare(TRGExprOperator op, const TRGExprNode &l, const TRGExprNode &r)
    {
        // Texts are compared only when both sides are texts; in all other cases the Number members
        // are compared, dates and amounts included.
        const int c = l.ResultType == rgdtAlphanumeric && r.ResultType == rgdtAlphanumeric
                          ? AnsiCompareStr(l.Text, r.Text)
                          : kdCompareFloat(l.Number, r.Number, 0);
        switch (op) {
        case rgopLess: return c < 0;
        case rgopLessOrEqual: return c <= 0;
        case rgopGreater: return c > 0;
        case rgopGreaterOrEqual: return c >= 0;
        case rgopEqual: return c == 0;
        default: return c != 0;
        }
    }

    // The arguments of a call, in order, without allocating: the separator
    // chain leans left. Returns their count; entries past three are dropped.
    static int arguments(TRGExprNode *list, TRGExprNode *out[3])
    {
        int count = 0;
        for (TRGExprNode *n = list; n && n->Kind == rgnkOperator && n->Operator == rgopSeparator; n = n->Left.get())
            ++count;
        const int total = list ? count + 1 : 0;
        out[0] = out[1] = out[2] = nullptr;
        // Entries come out last to first. For ((a,b),c) the total is 3: c goes to out[2], b to
        // out[1], and the node left over, a, to out[0]. With a fourth argument, index 3 is passed
        // over. An empty first argument still counts but leaves out[0] null.
        int index = total - 1;
        TRGExprNode *n = list;
        while (n && n->Kind == rgnkOperator && n->Operator == rgopSeparator) {
            if (index < 3)
                out[index] = n->Right.get();
            --index;
            n = n->Left.get();
        }
        // With an empty list index is -1, and no entry is set.
        if (index == 0)
            out[0] = n;
        return total;
    }

    void function(TRGExprNode &node)
    {
        TRGExprNode *args[3];
        const int count = arguments(node.Left.get(), args);
        // rgfnSi evaluates its own arguments so that the branch not chosen is never computed. The
        // others need their values ready before the switch.
        if (node.FunctionIndex != rgfnSi)
            for (TRGExprNode *a : args)
                evaluateIfAny(a);
        const TRGExprNode &a0 = args[0] ? *args[0] : emptyNode;
        const TRGExprNode &a1 = args[1] ? *args[1] : emptyNode;
        const TRGExprNode &a2 = args[2] ? *args[2] : emptyNode;
        IRGPrintContext *print = m_context.Print;
        const TFormatSettings &fs = FormatSettings();

        switch (node.FunctionIndex) {
        case rgfnPage: {
            // Page 0 is reported as 1, which is also the answer without a print context.
            const int page = print ? print->GetAbsolutePageNumber() + print->PageInLayout() : 0;
            node.Number = page == 0 ? 1 : page;
            break;
        }
        case rgfnDestination: node.Number = destination(); break;
        case rgfnDate: node.Number = DateOf(rgExpressionNow()); break;
        case rgfnHeure: node.Number = TimeOf(rgExpressionNow()); break;
        // Asks the field itself whether it changed, so the argument must be a plain field; a
        // computed argument gives 0.
        case rgfnRupture: node.Number = args[0] && args[0]->Field && args[0]->Field->Changed() ? 1 : 0; break;
        case rgfnAbs: node.Number = std::fabs(a0.Number); break;
        // Cuts toward zero: -2.5 gives -2.
        case rgfnEnt: node.Number = std::trunc(a0.Number); break;
        case rgfnNversa: node.Text = FloatToStr(finiteOrFault(a0.Number), fs); break;
        case rgfnJour:
        case rgfnMois:
        case rgfnAnnee: {
            int year = 0, month = 0, day = 0;
            DecodeDate(checkedDate(a0.Number), year, month, day);
            node.Number = node.FunctionIndex == rgfnJour ? day : node.FunctionIndex == rgfnMois ? month : year;
            break;
        }
        // Counts UTF-16 units, so a character outside the basic plane counts as two.
        case rgfnLong: node.Number = a0.Text.size(); break;
        case rgfnAversn:
        case rgfnNum: node.Number = StrToFloat(a0.Text, fs); break;
        case rgfnMinus: node.Text = AnsiLowerCase(a0.Text); break;
        case rgfnMajus: node.Text = AnsiUpperCase(a0.Text); break;
        case rgfnArr: node.Number = finiteOrFault(rgRound(rgrkRoundOff, truncateToInt(a1.Number), a0.Number)); break;
        case rgfnGauche: {
            // A count beyond the length gives the whole text; one of zero or less gives an empty
            // text.
            const qsizetype n = clampCount(a1.Number);
            node.Text = n <= 0 ? QString() : a0.Text.left(n);
            break;
        }
        case rgfnDroite: {
            const qsizetype n = clampCount(a1.Number);
            node.Text = n <= 0 ? QString() : a0.Text.right(n);
            break;
        }
        case rgfnExtrac: {
            // Positions start at 1 while mid starts at 0: "abcdef", 2, 3 gives mid(1, 3), "bcd". A
            // start past the end or a count of zero or less gives an empty text.
            const qsizetype p = clampCount(a1.Number);
            const qsizetype n = clampCount(a2.Number);
            // A start at 0 or below gives the whole text.
            node.Text = p <= 0 ? a0.Text : p > a0.Text.size() || n <= 0 ? QString() : a0.Text.mid(p - 1, n);
            break;
        }
        case rgfnSi: {
            // With any other number of arguments nothing is written and the node stays as it was.
            if (!args[0] || count != 3)
                break;
            evaluate(*args[0]);
            TRGExprNode *chosen = args[0]->Number != 0 ? args[1] : args[2];
            if (!chosen)
                break;
            evaluate(*chosen);
            if (node.ResultType == rgdtAlphanumeric)
                node.Text = chosen->Text;
            else
                node.Number = chosen->Number;
            break;
        }
        case rgfnHauteurPage:
        case rgfnHaut: {
            if (!print) {
                node.Number = 0;
                break;
            }
            long double pixels = node.FunctionIndex == rgfnHaut ? print->CurrentTop() : print->PageHeight();
            // Without an argument, or with 1, the result stays in pixels; any other value asks for
            // centimetres. At 96 pixels per inch, 192 pixels give 192 * 2.54 / 96 = 5.08.
            if (count == 1 && a0.Number != 1) {
                const int ppi = print->ScreenPixelsPerInch();
                pixels = ppi > 0 ? pixels * 2.54L / ppi : 0;
            }
            node.Number = pixels;
            break;
        }
        // The format comes first and the value second here and in the next case; rgfnChaine takes
        // them the other way round.
        case rgfnNversaFormat: node.Text = formatNumber(a0.Text, a1.Number); break;
        case rgfnDhversaFormat: node.Text = formatDate(a0.Text, a1.Number); break;
        case rgfnChaine:
            // The type of the first argument chooses date or number formatting. A date of 0 gives
            // an empty text with or without a format.
            if (count == 2)
                node.Text = a0.ResultType == rgdtDateTime ? formatDate(a1.Text, a0.Number) : formatNumber(a1.Text, a0.Number);
            else if (a0.ResultType == rgdtDateTime)
                node.Text = a0.Number == 0 ? QString() : FormatDateTime(QStringLiteral("c"), checkedDate(a0.Number), fs);
            else
                node.Text = FloatToStr(finiteOrFault(a0.Number), fs);
            break;
        case rgfnDateHeure: node.Number = StrToDateTime(a0.Text, fs); break;
        case rgfnSemaine: node.Number = rgIsoWeekOf(checkedDate(a0.Number)); break;
        case rgfnNombreDeJour: node.Number = a0.Number; break;
        // indexOf gives -1 when nothing is found, so the result is 0 then and counts from 1
        // otherwise: "c" in "abc" is 3. An empty text sought would be found at 1, hence the
        // separate test.
        case rgfnPos: node.Number = a0.Text.isEmpty() ? 0 : a1.Text.indexOf(a0.Text) + 1; break;
        case rgfnRemplaceChaine:
            node.Text = a0.Text;
            // Replacing an empty text would insert the new one between the characters.
            if (!a1.Text.isEmpty())
                node.Text.replace(a1.Text, a2.Text, Qt::CaseInsensitive);
            break;
        case rgfnMonnaie:
            // The second argument names the currency of the amount: 1 for national, anything else
            // for euro. Outside a calculated field's formula the amount passes unchanged.
            node.Number = inCalculatedFormula() ? toFormulaCurrency(a1.Number == 1 ? rgfcNational : rgfcEuro, a0.Number)
                                                : a0.Number;
            break;
        case rgfnNumeroOccurrenceGenere:
        case rgfnOccurrenceParPage: {
            int generated = 0, perPage = 0;
            if (!print || !print->GetIterationCounts(a0.Text, generated, perPage))
                node.Number = 0;
            else
                node.Number = node.FunctionIndex == rgfnNumeroOccurrenceGenere ? generated : perPage;
            break;
        }
        case rgfnCompteurPage: node.Number = print ? print->GetPageCount() : 0; break;
        // A page wider than high gives 2; a square one, or no print context, gives 1.
        case rgfnOrientation: node.Number = print && print->PageHeight() < print->PageWidth() ? 2 : 1; break;
        default: break;
        }
    }

    int destination() const
    {
        const IRGPrintContext *print = m_context.Print;
        if (!print)
            return 0;
        // The first flag set without the second takes precedence over the run mode.
        if (print->FirstOutputFlag() && !print->SecondOutputFlag())
            return 5;
        switch (print->RunMode()) {
        case 2: return 3;
        case 1: return 6;
        case 0: return print->InputGridMode() ? 2 : 1;
        default: return 0;
        }
    }

    // Also establishes that the owner is not null, which toFormulaCurrency relies on; test this
    // before calling it.
    bool inCalculatedFormula() const
    {
        return m_context.Owner && m_context.Owner->IsCalculatedFieldFormula(m_context.Parser);
    }

    // An amount in a calculated field's formula is taken in the currency
    // the field generates.
    long double toFormulaCurrency(TRGFieldCurrency source, long double amount) const
    {
        const IRGParserOwner &owner = *m_context.Owner;
        return rgConvertCurrency(source, owner.FormulaCurrencyGeneration(), owner.ReportCurrency(), amount,
                                 owner.ReportCurrencyRate());
    }

    long double currencyOf(const IRGExpressionField &field) const
    {
        const long double amount = nullAsZero(field.GetAsCurrency());
        // Elsewhere the amount stays in the field's own currency.
        if (!inCalculatedFormula())
            return amount;
        // Caught here because fields are read outside the try in evaluate(): a failed conversion
        // makes only this amount 0, not the whole operation around it.
        try {
            return toFormulaCurrency(field.GetCurrencyGeneration(), amount);
        } catch (const EMathError &) {
            return 0; // absorbed at the node, as every arithmetic error
        }
    }

    QString formatNumber(const QString &format, long double value) const
    {
        const IRGPrintContext *print = m_context.Print;
        QString used = format;
        // A format of just "$" means the print's currency format, if it has one; otherwise "$" is
        // passed on as it stands.
        if (print && format == QLatin1String("$") && !print->GetCurrencyFormat().isEmpty())
            used = print->GetCurrencyFormat();
        return rgFormatFloat(used, rgrkRoundOff, print ? print->GetCurrency() : rgrcEuro, finiteOrFault(value),
                             FormatSettings());
    }

    QString formatDate(const QString &format, long double value) const
    {
        // 0 is also what a null date is read as, so an unset date prints nothing. The day numbered
        // 0 at midnight cannot be told apart from it.
        return value == 0 ? QString() : FormatDateTime(kdNormalizeDateFormat(format), checkedDate(value), FormatSettings());
    }

    const TRGExprContext &m_context;
};

} // namespace

void rgEvaluateExprNode(TRGExprNode &node, const TRGExprContext &context)
{
    Evaluator(context).evaluate(node);
}
