#include "kdMemoRcd.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/rtl/Exception.h"

TKDCustomRcd::~TKDCustomRcd() = default;

void TKDCustomRcd::Clear()
{
    m_fields.clear();
    m_empty = true;
}

void TKDCustomRcd::GetValue(const QString &fieldName, Variant &value) const
{
    value = Variant::Null();
    for (const auto &field : m_fields)
        if (field->Name.compare(fieldName, Qt::CaseInsensitive) == 0)
            value = field->Value;
}

void TKDCustomRcd::SetValue(const QString &fieldName, const Variant &value)
{
    for (const auto &field : m_fields)
        if (field->Name.compare(fieldName, Qt::CaseInsensitive) == 0)
            field->Value = value;
}

void TKDCustomRcd::AddValue(const QString &fieldName, const Variant &value)
{
    m_fields.push_back(std::make_unique<TKDRcdField>(TKDRcdField{fieldName, value}));
}

void TKDCustomRcd::AddField(const QString &fieldName, const Variant &value)
{
    if (FieldExists(fieldName))
        throw Exception(QStringLiteral("TKDCustomRcd.AddField : ") + fieldName + QStringLiteral(" Already Exist"));
    AddValue(fieldName, value);
    m_empty = false;
}

bool TKDCustomRcd::FieldExists(const QString &fieldName) const
{
    for (const auto &field : m_fields)
        if (field->Name.compare(fieldName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TKDRcdField *TKDCustomRcd::GetField(int index) const
{
    if (index < 0 || index >= GetFieldCount())
        return nullptr;
    return m_fields[index].get();
}

void TKDCustomRcd::LoadFromDataSet(TDataSet *dataSet)
{
    Clear();
    for (int i = 0; i < dataSet->FieldCount(); ++i)
        AddValue(dataSet->Fields(i)->FieldName(), dataSet->Fields(i)->Value());
    m_empty = false;
}

bool TKDCustomRcd::CanUpdateField(const QString &fieldName) const
{
    bool accept = true;
    if (OnUpdateField)
        OnUpdateField(fieldName, accept);
    return accept;
}

void TKDCustomRcd::AssignTo(TKDCustomRcd *dest) const
{
    dest->Clear();
    for (const auto &field : m_fields)
        dest->AddField(field->Name, field->Value);
}
