#pragma once
// What a parser asks of the report component that owns it. Report
// components that hold expressions implement it; an owner that does not is
// a component without fields (every identifier is unknown).
#include "reportg/model/base/RGDataType.h"
#include "reportg/model/base/RGValueKinds.h"

#include <QString>

class IRGExpressionField;
class TRGCustomParser;

class IRGParserOwner
{
public:
    virtual ~IRGParserOwner() = default;

    // Being loaded or read from a stream: the parser stores texts only.
    virtual bool IsLoading() const = 0;
    // The report form is being destroyed: fields are not given references back.
    virtual bool IsFormDestroying() const = 0;

    // The field look-up of the report form (field name, optionally after an
    // iteration's component name and a dot), counting a reference when
    // incRef; nullptr when no field bears the name.
    virtual IRGExpressionField *FindField(const QString &name, bool incRef) = 0;

    // True when the owner is a calculated field and parser its formula.
    virtual bool IsCalculatedFieldFormula(const TRGCustomParser *parser) const = 0;
    // The calculated field's data type follows its formula.
    virtual void SetFormulaDataType(TRGDataType type) = 0;
    // The same for a formula stored as text, compiled as the last step of a
    // load: the controls showing the field keep the formats the stream gave.
    virtual void SetStoredFormulaDataType(TRGDataType type) { SetFormulaDataType(type); }
    // The currency the calculated field generates its amounts in; amounts
    // read in its formula are converted to it.
    virtual TRGFieldCurrency FormulaCurrencyGeneration() const = 0;
    // The report's currency and its conversion rate.
    virtual TRGReportCurrency ReportCurrency() const = 0;
    virtual long double ReportCurrencyRate() const = 0;
    // For a report field: gathers the fields its expressions now refer to and
    // raises ERGCircularReferenceError when one leads back to it.
    virtual void CheckCircularReferences() = 0;
    // The caption of the report the owner belongs to, naming it in the
    // parser's messages; empty when the owner knows of no report.
    virtual QString ReportCaption() const { return QString(); }
    // False for a calculated field that no control, total or expression
    // reads: its formula is never evaluated, so a name it leaves unknown
    // stops nothing.
    virtual bool IsValueRead() const { return true; }
};
