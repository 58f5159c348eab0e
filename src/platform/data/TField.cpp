#include "TField.h"

#include "DataMessages.h"
#include "DatabaseError.h"
#include "TAutoIncField.h"
#include "TCurrencyField.h"
#include "TDataSet.h"
#include "TDateField.h"
#include "TDateTimeField.h"
#include "TFloatField.h"
#include "TSmallintField.h"
#include "TStringField.h"
#include "platform/rtl/SysUtils.h"

#include <typeinfo>

TField::TField(TFieldType dataType) : m_dataType(dataType) {}

TField::~TField() = default;

const Variant &TField::rawValue() const
{
    if (m_validating)
        return *m_validating;
    if (!m_dataSet) {
        static const Variant null = Variant::Null();
        return null;
    }
    // A text left pending, decoded here from the row: what the store would do, without calling it.
    if (m_column.isText()) {
        if (const RecordBuffer *buffer = m_dataSet->currentBuffer(); buffer && buffer->isPending(size_t(m_index))
                                                                      && m_column.fitsIn(buffer->row.size())) {
            auto &held = const_cast<RecordBuffer &>(*buffer);
            Variant &value = held.values[size_t(m_index)];
            StoredColumn::decodeText(reinterpret_cast<const unsigned char *>(buffer->row.constData()) + m_column.offset,
                                     m_column.size, m_column.characters, value);
            held.pending[size_t(m_index)] = 0;
            return value;
        }
    }
    return m_dataSet->fieldValue(m_index);
}

inline const unsigned char *TField::storedBytes() const
{
    return m_dataSet ? directBytes() : nullptr;
}

bool TField::storedNumber(StoredNumber &out) const
{
    if (m_column.isNumber()) [[likely]] {
        // Read from the row as the store would read it; the field stays pending.
        const unsigned char *bytes = storedBytes();
        return bytes && m_column.readNumber(bytes, out);
    }
    if (m_validating || !m_dataSet)
        return false;
    return m_dataSet->fieldNumber(m_index, out);
}

const QString *TField::storedText() const
{
    if (!m_column.isText())
        return nullptr;
    const unsigned char *bytes = storedBytes();
    return bytes ? &m_lastText.read(bytes, m_column.size, m_column.characters) : nullptr;
}

void TField::bindColumn(const StoredColumn &column)
{
    m_column = column;
    m_lastText.clear();
    if (m_dataSet) {
        // The fields a direct row must leave pending changed.
        m_dataSet->m_directRow = nullptr;
        m_dataSet->m_directMarksKnown = false;
    }
    // By exact class: a descendant of these may override a getter.
    const std::type_info &type = typeid(*this);
    m_direct = DirectRead::None;
    if (!m_dataSet)
        return;
    if (column.isText()) {
        if (type == typeid(TStringField))
            m_direct = DirectRead::Text;
        return;
    }
    switch (column.form) {
    case StoredColumn::Form::Double:
        if (type == typeid(TFloatField) || type == typeid(TCurrencyField))
            m_direct = DirectRead::Double;
        break;
    case StoredColumn::Form::Integer4:
    case StoredColumn::Form::Integer2:
        if (type == typeid(TIntegerField) || type == typeid(TSmallintField) || type == typeid(TAutoIncField))
            m_direct = column.form == StoredColumn::Form::Integer4 ? DirectRead::Integer4 : DirectRead::Integer2;
        break;
    case StoredColumn::Form::Day4:
        if (type == typeid(TDateField) || type == typeid(TDateTimeField))
            m_direct = DirectRead::Day4;
        break;
    case StoredColumn::Form::Other: break;
    }
}

void TField::setFieldData(const Variant &value)
{
    if (!m_dataSet)
        DatabaseError(DataMessages::DataSetMissing.arg(DisplayName()));
    m_dataSet->SetFieldData(this, value);
}

void TField::accessError(const char *typeName) const
{
    DatabaseError(DataMessages::FieldAccessError.arg(DisplayName(), QLatin1String(typeName)));
}

void TField::checkRange(long double value, long double minValue, long double maxValue) const
{
    if (value < minValue || value > maxValue)
        DatabaseError(DataMessages::FieldRangeError.arg(FloatToStr(value), DisplayName(), FloatToStr(minValue),
                                                        FloatToStr(maxValue)));
}

bool TField::nullSlow() const
{
    if (m_column.isText()) {
        if (const unsigned char *bytes = storedBytes())
            return bytes[0] == 0;
    }
    StoredNumber stored;
    if (storedNumber(stored))
        return stored.kind == StoredNumber::Null;
    const Variant &v = rawValue();
    return v.isNull() || v.isEmpty();
}

void TField::classifyWrite()
{
    m_plainWrite = PlainWrite::None;
    if (m_readOnly || m_fieldKind != fkData)
        return;
    // By exact class: a descendant of these may override a setter.
    const std::type_info &type = typeid(*this);
    if (type == typeid(TStringField)) {
        m_plainWrite = PlainWrite::Text;
    } else if (type == typeid(TFloatField) || type == typeid(TCurrencyField)) {
        const auto &number = static_cast<const TFloatField &>(*this);
        if (number.MinValue() == 0 && number.MaxValue() == 0)
            m_plainWrite = PlainWrite::Float;
    }
}

void TField::setAsFloatChecked(double value)
{
    if (m_plainWrite == PlainWrite::Unknown)
        classifyWrite();
    // An edit's write: what the class's setter would do, without the call.
    if (m_plainWrite == PlainWrite::Float)
        if (Variant *held = plainTarget()) {
            const Variant number(value);
            *held = number;
            return;
        }
    SetAsFloatValue(value);
}

void TField::clearChecked()
{
    setRawValue(Variant::Null());
}

void TField::setAsStringChecked(const QString &value)
{
    if (m_plainWrite == PlainWrite::Unknown)
        classifyWrite();
    if (m_plainWrite == PlainWrite::Text && !value.isEmpty() && (m_size <= 0 || value.size() <= m_size))
        if (Variant *held = plainTarget()) {
            held->assignText(value);
            return;
        }
    SetAsStringValue(value);
}

void TField::setAsVariantChecked(const Variant &value)
{
    if (m_plainWrite == PlainWrite::Unknown)
        classifyWrite();
    if (value.isNull() || value.isEmpty())
        Clear();
    else
        SetVarValue(value);
}

QString TField::Text() const
{
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField *>(this), text, false);
        return text;
    }
    return GetText(false);
}

QString TField::DisplayText() const
{
    if (OnGetText) {
        QString text;
        OnGetText(const_cast<TField *>(this), text, true);
        return text;
    }
    return GetText(true);
}

void TField::SetText(const QString &text)
{
    if (OnSetText)
        OnSetText(this, text);
    else
        SetAsString(text);
}

void TField::SetRequired(bool value)
{
    m_required = value;
    // The dataset keeps whether any of its fields is required.
    if (m_dataSet)
        m_dataSet->requiredFieldsChanged();
}

bool TField::CanModify() const
{
    return !m_readOnly && m_dataSet && m_dataSet->CanModify();
}

void TField::FocusControl()
{
    if (m_dataSet && m_dataSet->Active())
    {
        TField *ref = this;
        m_dataSet->DataEvent(deFocusControl, &ref);
    }
}

QString TField::GetAsString() const { accessError("String"); }
int TField::GetAsInteger() const { accessError("Integer"); }
double TField::GetAsFloat() const { accessError("Float"); }
Currency TField::GetAsCurrency() const { return Currency::fromDouble(GetAsFloat()); }
bool TField::GetAsBoolean() const { accessError("Boolean"); }
TDateTime TField::GetAsDateTime() const { accessError("DateTime"); }
Variant TField::GetAsVariant() const { return rawValue(); }
void TField::SetAsStringValue(const QString &) { accessError("String"); }
void TField::SetAsIntegerValue(int) { accessError("Integer"); }
void TField::SetAsFloatValue(double) { accessError("Float"); }
void TField::SetAsCurrencyValue(Currency value) { SetAsFloatValue(value.toDouble()); }
void TField::SetAsBooleanValue(bool) { accessError("Boolean"); }
void TField::SetAsDateTimeValue(TDateTime) { accessError("DateTime"); }
void TField::SetVarValue(const Variant &value) { SetAsStringValue(value.toString()); }
QString TField::GetText(bool) const { return GetAsString(); }

bool TField::IsPlainNumber() const
{
    return typeid(*this) == typeid(TFloatField) || typeid(*this) == typeid(TCurrencyField);
}

bool TField::IsPlainText() const
{
    return typeid(*this) == typeid(TStringField);
}

bool TField::IsPlainMoment() const
{
    return typeid(*this) == typeid(TDateField) || typeid(*this) == typeid(TDateTimeField);
}
