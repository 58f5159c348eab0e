#pragma once
// The parser-owner side shared by the report and its controls, whose
// expressions (conditions, export names) refer to the report form's fields.
#include "reportg/model/expr/IRGParserOwner.h"

class TComponent;
class TRGParser;

class TRGParserOwnerBase : public IRGParserOwner
{
public:
    bool IsLoading() const override;
    // The form holding the owner is being destroyed.
    bool IsFormDestroying() const override;
    // The report form's fields are looked up by name (rgFindCustomField),
    // the design interface creating an application field it describes.
    IRGExpressionField *FindField(const QString &name, bool incRef) override;
    // A condition or an export name is no calculated field's formula.
    bool IsCalculatedFieldFormula(const TRGCustomParser *) const override { return false; }
    void SetFormulaDataType(TRGDataType) override {}
    TRGFieldCurrency FormulaCurrencyGeneration() const override { return rgfcReportCurrency; }
    // The currency of the report the owner belongs to; national at rate 1
    // outside any report.
    TRGReportCurrency ReportCurrency() const override;
    long double ReportCurrencyRate() const override;
    void CheckCircularReferences() override {}
    // The title of the report on the owner's form, else the form's name.
    QString ReportCaption() const override;

protected:
    // The component that owns the parsers.
    virtual const TComponent *parserOwnerComponent() const = 0;
    // A component going away: when it is a field, parser drops it.
    static void forgetRemovedField(TRGParser *parser, TComponent *component);
};
