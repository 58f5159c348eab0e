/*
 * Publishes and copies the three settings by which a pie groups its small slices.
 */
#include "TPieOtherSlice.h"

#include "ChartIdentNames.h"
#include "reportg/model/base/RGOfClass.h"

void TPieOtherSlice::PublishProperties(TPropertyPublisher<TPieOtherSlice> &p)
{
    using O = TPieOtherSlice;
    p.enumeration("Style", &O::Style, &O::SetStyle, ChartIdentNames::PieOtherStyle()).byDefault(poNone);
    p.string("Text", &O::Text, &O::SetText);
    p.floating("Value", &O::Value, &O::SetValue, TFloatType::Double);
}

void TPieOtherSlice::Assign(const TPersistent *source)
{
    const auto *o = rgOfClass<TPieOtherSlice>(source);
    // The base class decides what happens with a source of another class; the three fields here
    // are not set in that case.
    if (!o) {
        TChartPersistent::Assign(source);
        return;
    }
    SetStyle(o->m_style);
    SetText(o->m_text);
    SetValue(o->m_value);
}
