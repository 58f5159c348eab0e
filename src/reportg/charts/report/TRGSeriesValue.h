#pragma once
// One value source of a report series: where the X values, the Y values or
// the point labels come from (RGSeriesTypes.h), with the iteration and
// field the editors picked.
//
// References: every entry of CustomFieldList that resolved to a field
// holds one count of it. A calculated or total source holds one count of
// the field IFName names, taken when the field is resolved (after loading)
// or set (SetIFNameField), given back when IFName changes or the source
// goes; so a field a chart still uses is never taken for unused.
#include "RGSeriesTypes.h"
#include "TRGCustomFieldList.h"
#include "platform/component/Persistent.h"
#include "platform/component/PropertyPublisher.h"
#include "reportg/model/base/RGDataType.h"

#include <QString>

#include <memory>

class TChartSeries;
class TComponent;
class TRGCustomField;
class TRGFieldReference;

class TRGSeriesValue : public TPersistent
{
    DECLARE_CLASS(TRGSeriesValue, TPersistent)
public:
    // CustomFieldList, ParentSeries, IIAlias, IIDescription, IIName,
    // IFDataType, IFDescription, IFIterationPtah (spelt so), IFName,
    // ValueType, ChildIteration, Name: all stored, none with a default.
    static void PublishProperties(TPropertyPublisher<TRGSeriesValue> &p);

    TRGSeriesValue();
    // Gives back every reference it holds.
    ~TRGSeriesValue() override;

    TRGCustomFieldList *CustomFieldList() const { return m_customFieldList.get(); }
    void SetCustomFieldList(const TRGCustomFieldList *value) { m_customFieldList->Assign(value); }
    // The report series owning the source; a link.
    TChartSeries *ParentSeries() const { return m_parentSeries; }
    void SetParentSeries(TChartSeries *value) { m_parentSeries = value; }
    const QString &IIAlias() const { return m_iiAlias; }
    void SetIIAlias(const QString &value) { m_iiAlias = value; }
    const QString &IIDescription() const { return m_iiDescription; }
    void SetIIDescription(const QString &value) { m_iiDescription = value; }
    const QString &IIName() const { return m_iiName; }
    void SetIIName(const QString &value) { m_iiName = value; }
    // "X", "Y", or empty for labels.
    const QString &Name() const { return m_name; }
    void SetName(const QString &value) { m_name = value; }
    TRGValueType ValueType() const { return m_valueType; }
    void SetValueType(TRGValueType value) { m_valueType = value; }
    bool ChildIteration() const { return m_childIteration; }
    void SetChildIteration(bool value) { m_childIteration = value; }
    TRGDataType IFDataType() const { return m_ifDataType; }
    void SetIFDataType(TRGDataType value) { m_ifDataType = value; }
    const QString &IFDescription() const { return m_ifDescription; }
    void SetIFDescription(const QString &value) { m_ifDescription = value; }
    const QString &IFIterationPath() const { return m_ifIterationPath; }
    void SetIFIterationPath(const QString &value) { m_ifIterationPath = value; }
    const QString &IFName() const { return m_ifName; }
    // A new name (ignoring case) gives back the field the former one held.
    void SetIFName(const QString &value);
    // The calculated or total field IFName resolved to; null when none.
    TRGCustomField *IFNameField() const;
    // IFName := field's reference name, and the field is counted (the
    // former one given back); null clears both.
    void SetIFNameField(TRGCustomField *field);

    // Looks every entry of the list up on form (the fields of the form,
    // then the report's design interface), counting each field found; an
    // entry not found keeps no field. A calculated or total source also
    // resolves IFName. Entries already resolved are looked up again.
    void ResolveFields(TComponent *form);

    // Every published value, fields counted again; not ParentSeries.
    void Assign(const TPersistent *source) override;

private:
    std::unique_ptr<TRGCustomFieldList> m_customFieldList;
    TChartSeries *m_parentSeries = nullptr;
    QString m_iiAlias;
    QString m_iiDescription;
    QString m_iiName;
    QString m_name;
    TRGValueType m_valueType = rgvtNone;
    bool m_childIteration = false;
    TRGDataType m_ifDataType = rgdtNone;
    QString m_ifDescription;
    QString m_ifIterationPath;
    QString m_ifName;
    std::unique_ptr<TRGFieldReference> m_ifNameField;
};
