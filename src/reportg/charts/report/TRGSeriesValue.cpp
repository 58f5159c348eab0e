/*
 * Streams, copies and resolves one value source. The published setters store names; ResolveFields
 * later looks those names up on a form, so it must run once the strings and the value type are in
 * place. The IFName text and the counted reference in m_ifNameField form a pair that the two
 * IFName setters and Assign keep in step.
 */
#include "TRGSeriesValue.h"

#include "reportg/charts/model/TChartSeries.h"
#include "reportg/model/base/RGValueKindIdents.h"
#include "reportg/model/fields/RGFieldLookup.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGFieldReference.h"
#include "reportg/model/base/RGOfClass.h"

namespace {

// The form's field of that reference name, or the one the design interface
// describes; null when neither knows it.
TRGCustomField *findField(TComponent *form, const QString &name)
{
    // Starts null because the lookup's own result is not examined: when nothing is stored here,
    // the caller gets null.
    TRGCustomField *field = nullptr;
    if (!form || name.isEmpty())
        return nullptr;
    rgFindCustomField(form, name, true, false, false, false, field, 0, true);
    return field;
}

} // namespace

void TRGSeriesValue::PublishProperties(TPropertyPublisher<TRGSeriesValue> &p)
{
    using V = TRGSeriesValue;
    p.object("CustomFieldList", &V::CustomFieldList, &V::SetCustomFieldList);
    p.object("ParentSeries", &V::ParentSeries, &V::SetParentSeries);
    p.string("IIAlias", &V::IIAlias, &V::SetIIAlias);
    p.string("IIDescription", &V::IIDescription, &V::SetIIDescription);
    p.string("IIName", &V::IIName, &V::SetIIName);
    p.enumeration("IFDataType", &V::IFDataType, &V::SetIFDataType, rgDataTypeIdents());
    p.string("IFDescription", &V::IFDescription, &V::SetIFDescription);
    p.string("IFIterationPtah", &V::IFIterationPath, &V::SetIFIterationPath);
    p.string("IFName", &V::IFName, &V::SetIFName);
    p.enumeration("ValueType", &V::ValueType, &V::SetValueType, rgValueTypeIdents());
    p.boolean("ChildIteration", &V::ChildIteration, &V::SetChildIteration);
    p.string("Name", &V::Name, &V::SetName);
}

TRGSeriesValue::TRGSeriesValue()
    : m_customFieldList(std::make_unique<TRGCustomFieldList>()),
      m_ifNameField(std::make_unique<TRGFieldReference>(true))
{
}

TRGSeriesValue::~TRGSeriesValue() = default;

void TRGSeriesValue::SetIFName(const QString &value)
{
    // Case is ignored, so going from "Total" to "TOTAL" keeps the reference and changes only the
    // text. A really new name is not looked up here; the reference stays empty until ResolveFields
    // or SetIFNameField fills it.
    if (m_ifName.compare(value, Qt::CaseInsensitive) != 0)
        m_ifNameField->Clear();
    m_ifName = value;
}

TRGCustomField *TRGSeriesValue::IFNameField() const
{
    return m_ifNameField->Field();
}

void TRGSeriesValue::SetIFNameField(TRGCustomField *field)
{
    // The name is written to the member directly, since SetIFName would clear the reference just
    // set whenever the names differ.
    m_ifNameField->Set(field);
    m_ifName = field ? field->GetReferenceName() : QString();
}

void TRGSeriesValue::ResolveFields(TComponent *form)
{
    // A miss stores null at that index, so a second pass also drops a field that can no longer be
    // found.
    for (int i = 0; i < m_customFieldList->Count(); ++i)
        m_customFieldList->SetObjects(i, findField(form, m_customFieldList->Strings(i)));
    if (m_valueType == rgvtCalTotField)
        m_ifNameField->Set(findField(form, m_ifName));
}

void TRGSeriesValue::Assign(const TPersistent *source)
{
    const auto *value = rgOfClass<TRGSeriesValue>(source);
    if (!value) {
        TPersistent::Assign(source);
        return;
    }
    if (value == this)
        return;
    m_customFieldList->Assign(value->m_customFieldList.get());
    m_iiAlias = value->m_iiAlias;
    m_iiDescription = value->m_iiDescription;
    m_iiName = value->m_iiName;
    m_name = value->m_name;
    m_valueType = value->m_valueType;
    m_childIteration = value->m_childIteration;
    m_ifDataType = value->m_ifDataType;
    m_ifDescription = value->m_ifDescription;
    m_ifIterationPath = value->m_ifIterationPath;
    // Text and reference are copied separately. A source not yet resolved gives a null field here,
    // but the copied name still lets ResolveFields find it later.
    m_ifName = value->m_ifName;
    m_ifNameField->Set(value->m_ifNameField->Field());
}
