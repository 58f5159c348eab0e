/*
 * Answers the parsers' questions about their surroundings by starting from the component returned
 * by parserOwnerComponent(). Field searches go to its owner form, and currency, rate and caption
 * come from the report it belongs to. Nothing is cached, so each call follows the current
 * ownership.
 */
#include "TRGParserOwnerBase.h"

#include "reportg/model/expr/IRGExpressionField.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/RGFieldLookup.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/core/TRGReport.h"
#include "platform/component/Component.h"
#include "platform/controls/TWinControl.h"

bool TRGParserOwnerBase::IsLoading() const
{
    return parserOwnerComponent()->ComponentState().testFlag(csLoading);
}

bool TRGParserOwnerBase::IsFormDestroying() const
{
    // Walks up the whole owner chain, so a control also answers true when only the form above it
    // carries csDestroying.
    for (const TComponent *c = parserOwnerComponent(); c; c = c->Owner())
        if (c->ComponentState().testFlag(csDestroying))
            return true;
    return false;
}

IRGExpressionField *TRGParserOwnerBase::FindField(const QString &name, bool incRef)
{
    TWinControl *form = rgGetOwnerForm(parserOwnerComponent());
    // Stays null when the search finds nothing, and that null is the caller's sign of an unknown
    // name.
    TRGCustomField *field = nullptr;
    rgFindCustomField(form, name, true, false, incRef, false, field, 0, true);
    return field;
}

namespace {

// The report itself, or the report on the form that owns the control.
const TRGReport *reportOf(const TComponent *component)
{
    // A report is tested first because it is its own answer; the search from the owner is meant
    // for controls.
    if (const auto *report = dynamic_cast<const TRGReport *>(component))
        return report;
    return component ? rgFindReport(component->Owner()) : nullptr;
}

} // namespace

TRGReportCurrency TRGParserOwnerBase::ReportCurrency() const
{
    const TRGReport *report = reportOf(parserOwnerComponent());
    return report ? report->GetCurrency() : rgrcNational;
}

long double TRGParserOwnerBase::ReportCurrencyRate() const
{
    const TRGReport *report = reportOf(parserOwnerComponent());
    return report ? report->CurrencyRate() : 1.0L;
}

QString TRGParserOwnerBase::ReportCaption() const
{
    return rgReportCaptionOf(parserOwnerComponent());
}

void TRGParserOwnerBase::forgetRemovedField(TRGParser *parser, TComponent *component)
{
    // A field announces its removal while whole (its own destructor leaves
    // its owner first); a part-destroyed component is no field any more.
    if (auto *field = dynamic_cast<IRGExpressionField *>(component))
        parser->ForgetField(field);
}
