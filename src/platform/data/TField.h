#pragma once
// A field of a dataset: names one value of the current record and converts it
// to and from the platform's types. The dataset owns its fields. A field
// reads the record the dataset's state points at (the active record, the
// record being filtered or calculated, the key being set); writing goes
// through the dataset, which checks the state, runs OnValidate with the new
// value visible, stores it, then runs OnChange and tells the data links.
#include "DataTypes.h"
#include "OrderedNumber.h"
#include "StoredColumn.h"
#include "StoredNumber.h"
#include "StoredText.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <QString>
#include <cstdint>
#include <functional>

class TDataSet;

class TField
{
public:
    using TFieldNotifyEvent = std::function<void(TField *sender)>;
    using TFieldGetTextEvent = std::function<void(TField *sender, QString &text, bool displayText)>;
    using TFieldSetTextEvent = std::function<void(TField *sender, const QString &text)>;

    explicit TField(TFieldType dataType);
    virtual ~TField();
    TField(const TField &) = delete;
    TField &operator=(const TField &) = delete;

    TDataSet *DataSet() const { return m_dataSet; }
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name) { m_fieldName = name; }
    // 1-based position of the field's definition; 0 for calculated and lookup fields.
    int FieldNo() const { return m_fieldNo; }
    // Position in the dataset's field list.
    int Index() const { return m_index; }
    TFieldKind FieldKind() const { return m_fieldKind; }
    void SetFieldKind(TFieldKind kind)
    {
        m_fieldKind = kind;
        writeSettingsChanged();
    }
    bool Calculated() const { return m_fieldKind == fkCalculated || m_fieldKind == fkInternalCalc; }
    bool Lookup() const { return m_fieldKind == fkLookup; }
    TFieldType DataType() const { return m_dataType; }
    // Characters for strings, decimals for BCD, 0 for the others.
    int Size() const { return m_size; }
    void SetSize(int size) { m_size = size; }

    bool Required() const { return m_required; }
    void SetRequired(bool value);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value)
    {
        m_readOnly = value;
        writeSettingsChanged();
    }
    bool Visible() const { return m_visible; }
    void SetVisible(bool value) { m_visible = value; }
    // The field name when no label was given.
    QString DisplayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    void SetDisplayLabel(const QString &label) { m_displayLabel = label; }
    QString DisplayName() const { return DisplayLabel(); }
    // In characters; the type's default until set.
    int DisplayWidth() const { return m_displayWidth > 0 ? m_displayWidth : defaultWidth(); }
    void SetDisplayWidth(int width) { m_displayWidth = width; }
    const QString &EditMask() const { return m_editMask; }
    void SetEditMask(const QString &mask) { m_editMask = mask; }
    // Used by numeric and date-time fields; other fields ignore them.
    const QString &DisplayFormat() const { return m_displayFormat; }
    void SetDisplayFormat(const QString &format) { m_displayFormat = format; }
    const QString &EditFormat() const { return m_editFormat; }
    void SetEditFormat(const QString &format) { m_editFormat = format; }

    // Lookup fields: KeyFields of this dataset are searched as
    // LookupKeyFields in LookupDataSet, whose LookupResultField gives the value.
    TDataSet *LookupDataSet() const { return m_lookupDataSet; }
    void SetLookupDataSet(TDataSet *dataSet) { m_lookupDataSet = dataSet; }
    const QString &KeyFields() const { return m_keyFields; }
    void SetKeyFields(const QString &fields) { m_keyFields = fields; }
    const QString &LookupKeyFields() const { return m_lookupKeyFields; }
    void SetLookupKeyFields(const QString &fields) { m_lookupKeyFields = fields; }
    const QString &LookupResultField() const { return m_lookupResultField; }
    void SetLookupResultField(const QString &field) { m_lookupResultField = field; }

    // The value in the field's own variant type; Null when empty or when the
    // dataset has no current record.
    Variant Value() const { return GetAsVariant(); }
    void SetValue(const Variant &value) { SetAsVariant(value); }
    Variant AsVariant() const { return GetAsVariant(); }
    void SetAsVariant(const Variant &value);

    // The getters read a value left pending in the current row straight
    // from its bytes, inline, when the field's class reads it as it is
    // stored (see bindColumn); else through the class's own getter.
    // SetAsString, SetAsFloat, SetAsVariant and Clear store the value inline
    // when the dataset would do no more than store it (see plainSlot) and
    // the field's class stores it as given (see classifyWrite); else through
    // the class's own setter.
    QString AsString() const;
    void SetAsString(const QString &value);
    int AsInteger() const;
    void SetAsInteger(int value) { SetAsIntegerValue(value); }
    double AsFloat() const;
    void SetAsFloat(double value);
    Currency AsCurrency() const { return GetAsCurrency(); }
    void SetAsCurrency(Currency value) { SetAsCurrencyValue(value); }
    bool AsBoolean() const { return GetAsBoolean(); }
    void SetAsBoolean(bool value) { SetAsBooleanValue(value); }
    TDateTime AsDateTime() const;
    void SetAsDateTime(TDateTime value) { SetAsDateTimeValue(value); }

    bool IsNull() const;
    void Clear();
    // Text for editing (OnGetText with displayText false) and for display.
    QString Text() const;
    void SetText(const QString &text);
    QString DisplayText() const;
    // True when the field may be written now: not read-only, dataset writable.
    bool CanModify() const;
    // Asks the data links to focus the control showing this field.
    void FocusControl();
    // True when SetValue(value) would store value itself, unconverted and
    // unchecked, so that a dataset may place it in a key as it is.
    virtual bool storesAsGiven(const Variant &value) const { return false; }

    // --- reads for passes over many rows: the current row's value where
    // the dataset holds it, no copy made; valid until the row changes.
    // The value held for the current row (Null when there is none).
    const Variant &HeldValue() const;
    // The text: the held one itself when a string field holds a text, else
    // AsString() left in buffer.
    const QString &TextInPlace(QString &buffer) const;
    // The held value is Null or unassigned.
    bool HeldBlank() const
    {
        const Variant &value = HeldValue();
        return value.isNull() || value.isEmpty();
    }
    // A float or money field's held number, 0 when blank; AsFloat() for the others.
    double NumberOrZero() const;

    // --- fields of the platform's own classes themselves (not a descendant,
    // which may read or write otherwise)
    // TFloatField or TCurrencyField: AsFloat gives what AsVariant's value
    // converts to, and SetAsFloat stores what SetAsVariant would.
    bool IsPlainNumber() const;
    // TStringField: the value is Null or a text, and SetAsString stores what
    // SetAsVariant does with a text (an empty one clears it).
    bool IsPlainText() const;
    // TDateField or TDateTimeField: the value is Null or a moment, and
    // SetAsDateTime stores what SetAsVariant does with a moment.
    bool IsPlainMoment() const;
    // The number, false when the field is null. The number is read first (a
    // null number field reads 0), so that only a 0 asks whether it is null.
    bool NumberIfNotNull(double &number) const
    {
        number = AsFloat();
        return number != 0 || !IsNull();
    }

    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

protected:
    virtual QString GetAsString() const;
    virtual int GetAsInteger() const;
    virtual double GetAsFloat() const;
    virtual Currency GetAsCurrency() const;
    virtual bool GetAsBoolean() const;
    virtual TDateTime GetAsDateTime() const;
    virtual Variant GetAsVariant() const;
    virtual void SetAsStringValue(const QString &value);
    virtual void SetAsIntegerValue(int value);
    virtual void SetAsFloatValue(double value);
    virtual void SetAsCurrencyValue(Currency value);
    virtual void SetAsBooleanValue(bool value);
    virtual void SetAsDateTimeValue(TDateTime value);
    virtual void SetVarValue(const Variant &value);
    // Text of the value; displayText selects DisplayFormat over EditFormat.
    virtual QString GetText(bool displayText) const;
    virtual int defaultWidth() const { return 10; }

    // The stored value of the current record (Null when there is none).
    // Read at once: the value lives in the dataset's record buffer.
    const Variant &rawValue() const;
    // The current record's number read straight from its stored bytes
    // (TDataSet::fieldNumber); false when it must come from rawValue().
    bool storedNumber(StoredNumber &out) const;
    // The current record's text read straight from its stored bytes, the
    // field left pending (see StoredText); null when it must come from
    // rawValue(). Valid until the field is next read.
    const QString *storedText() const;
    // Hands a value of the field's own type to the dataset.
    void setRawValue(const Variant &value)
    {
        if (Variant *held = plainSlot()) [[likely]]
            *held = value;
        else
            setFieldData(value);
    }
    // setRawValue(Variant(value)) without the temporary's copies of the text.
    void setRawText(const QString &value)
    {
        if (Variant *held = plainSlot()) [[likely]]
            held->assignText(value);
        else
            setFieldData(Variant(value));
    }
    // A setting the inline setters depend on changed (see classifyWrite).
    void writeSettingsChanged() { m_plainWrite = PlainWrite::Unknown; }
    [[noreturn]] void accessError(const char *typeName) const;
    // Raises the platform's range error when MinValue/MaxValue say so.
    void checkRange(long double value, long double minValue, long double maxValue) const;

private:
    friend class TDataSet;

    // What the getters read inline from the current row's bytes: nothing,
    // a text (AsString), a double (AsFloat), a whole number (AsInteger) or
    // a date (AsDateTime), in the column's form.
    enum class DirectRead : std::uint8_t { None, Text, Double, Integer4, Integer2, Day4 };
    // Sets the column (see TDataSet::setStoredColumn) and what the getters
    // read inline: only for the platform's own field classes, whose getters
    // read the stored value as it is; a descendant may read it otherwise.
    void bindColumn(const StoredColumn &column);
    // The value's bytes in the current row when the store left the field
    // pending there; the dataset must be set (storedBytes() checks it).
    const unsigned char *directBytes() const;
    bool nullSlow() const;
    // Where a setter's value goes when the dataset would only store it
    // (see TDataSet::plainSlot): a data field with no ReadOnly, OnValidate
    // or OnChange; null when the value must go through setFieldData.
    Variant *plainSlot();
    // The dataset's checked write: SetFieldData, with its checks, events and notifications.
    [[gnu::noinline]] void setFieldData(const Variant &value);
    // What SetAsFloat, SetAsString and SetAsVariant store as given: nothing
    // known yet, nothing, a double (TFloatField and TCurrencyField with no
    // bounds) or a text that fits (TStringField); for a writable data field of the
    // platform's own classes, checked once by exact class. A setting that
    // changes it forgets it (writeSettingsChanged).
    enum class PlainWrite : std::uint8_t { Unknown, None, Float, Text };
    void classifyWrite();
    // plainSlot for a field whose kind and ReadOnly classifyWrite checked.
    Variant *plainTarget();
    // plainTarget while inserting (TDataSet::insertSlot).
    Variant *insertTarget();
    [[gnu::noinline]] void setAsFloatChecked(double value);
    [[gnu::noinline]] void clearChecked();
    [[gnu::noinline]] void setAsVariantChecked(const Variant &value);
    [[gnu::noinline]] void setAsStringChecked(const QString &value);

    TDataSet *m_dataSet = nullptr;
    QString m_fieldName;
    int m_fieldNo = 0;
    int m_index = -1;
    TFieldKind m_fieldKind = fkData;
    TFieldType m_dataType;
    int m_size = 0;
    bool m_required = false;
    bool m_readOnly = false;
    bool m_visible = true;
    QString m_displayLabel;
    int m_displayWidth = 0;
    QString m_editMask;
    QString m_displayFormat;
    QString m_editFormat;
    TDataSet *m_lookupDataSet = nullptr;
    QString m_keyFields;
    QString m_lookupKeyFields;
    QString m_lookupResultField;
    // Set while OnValidate runs, so the handler reads the value being written.
    const Variant *m_validating = nullptr;
    // Where the value lies in the rows the open dataset's store keeps (set
    // by the store, see TDataSet::setStoredColumn); none otherwise.
    StoredColumn m_column;
    DirectRead m_direct = DirectRead::None;
    PlainWrite m_plainWrite = PlainWrite::Unknown;
    mutable StoredText m_lastText;

    // The bytes of the value in the current record's stored row, when the
    // store left the field pending there; null otherwise.
    const unsigned char *storedBytes() const;
};

// The inline reads need the dataset's current buffer.
#include "TDataSet.h"

inline const unsigned char *TField::directBytes() const
{
    if (m_validating) [[unlikely]]
        return nullptr;
    // A row a scan has just stepped to: every bound field is pending there.
    if (const char *row = m_dataSet->m_directRow) [[likely]]
        return reinterpret_cast<const unsigned char *>(row) + m_column.offset;
    const RecordBuffer *buffer = m_dataSet->currentBuffer();
    if (!buffer || !buffer->isPending(size_t(m_index)) || !m_column.fitsIn(buffer->row.size())) [[unlikely]]
        return nullptr;
    return reinterpret_cast<const unsigned char *>(buffer->row.constData()) + m_column.offset;
}

inline Variant *TField::plainSlot()
{
    if (m_readOnly || m_fieldKind != fkData) [[unlikely]]
        return nullptr;
    return plainTarget();
}

inline Variant *TField::plainTarget()
{
    if (!m_dataSet || OnValidate || OnChange) [[unlikely]]
        return nullptr;
    return m_dataSet->plainSlot(m_index);
}

inline Variant *TField::insertTarget()
{
    if (!m_dataSet || OnValidate || OnChange) [[unlikely]]
        return nullptr;
    return m_dataSet->insertSlot(m_index);
}

// Inline for a new record; an edit's write, which notes the field and may
// keep the value it replaces, takes one out-of-line step (setAsFloatChecked).
inline void TField::SetAsFloat(double value)
{
    if (m_plainWrite == PlainWrite::Float) [[likely]]
        if (Variant *held = insertTarget()) [[likely]] {
            const Variant number(value);
            *held = number;
            return;
        }
    setAsFloatChecked(value);
}

inline void TField::SetAsString(const QString &value)
{
    // An empty text clears the field, a longer one is cut: the class's setter does both.
    if (m_plainWrite == PlainWrite::Text && !value.isEmpty() && (m_size <= 0 || value.size() <= m_size)) [[likely]]
        if (Variant *held = insertTarget()) [[likely]] {
            held->assignText(value);
            return;
        }
    setAsStringChecked(value);
}

// Null clears the field; a text that fits is stored as TStringField stores
// it (the variant as given), a double as TFloatField stores it; anything
// else through the class's setter.
inline void TField::SetAsVariant(const Variant &value)
{
    if (value.isNull() || value.isEmpty()) {
        Clear();
        return;
    }
    if (m_plainWrite == PlainWrite::Text) {
        const QString *text = value.stringIfText();
        if (text && !text->isEmpty() && (m_size <= 0 || text->size() <= m_size)) [[likely]]
            if (Variant *held = insertTarget()) [[likely]] {
                *held = value;
                return;
            }
    } else if (m_plainWrite == PlainWrite::Float && value.type() == VarType::Extended) {
        if (Variant *held = insertTarget()) [[likely]] {
            const Variant number(value.toDouble());
            *held = number;
            return;
        }
    }
    setAsVariantChecked(value);
}

inline void TField::Clear()
{
    if (!m_readOnly && m_fieldKind == fkData) [[likely]]
        if (Variant *held = insertTarget()) [[likely]] {
            const Variant null = Variant::Null();
            *held = null;
            return;
        }
    clearChecked();
}

inline QString TField::AsString() const
{
    if (m_direct == DirectRead::Text)
        if (const unsigned char *bytes = directBytes()) [[likely]]
            return m_lastText.read(bytes, m_column.size, m_column.characters);
    return GetAsString();
}

inline double TField::AsFloat() const
{
    if (m_direct == DirectRead::Double)
        if (const unsigned char *bytes = directBytes()) [[likely]] {
            const std::uint64_t word = qFromBigEndian<std::uint64_t>(bytes);
            return word == 0 ? 0.0 : OrderedNumber::realOfWord(word);
        }
    return GetAsFloat();
}

inline int TField::AsInteger() const
{
    if (m_direct == DirectRead::Integer4 || m_direct == DirectRead::Integer2)
        if (const unsigned char *bytes = directBytes()) [[likely]] {
            const int size = m_direct == DirectRead::Integer4 ? 4 : 2;
            return OrderedNumber::bigEndian(bytes, size) == 0 ? 0 : int(OrderedNumber::integer(bytes, size));
        }
    return GetAsInteger();
}

inline TDateTime TField::AsDateTime() const
{
    if (m_direct == DirectRead::Day4)
        if (const unsigned char *bytes = directBytes()) [[likely]] {
            if (qFromBigEndian<std::uint32_t>(bytes) == 0)
                return 0.0;
            const double days = double(OrderedNumber::integer(bytes, 4) - OrderedNumber::DateOffset);
            // A day out of the platform's range raises there.
            if (days >= OrderedNumber::FirstDay && days < OrderedNumber::EndDay) [[likely]]
                return days;
        }
    return GetAsDateTime();
}

inline bool TField::IsNull() const
{
    if (m_direct != DirectRead::None && m_direct != DirectRead::Day4)
        if (const unsigned char *bytes = directBytes()) [[likely]] {
            switch (m_direct) {
            case DirectRead::Text: return bytes[0] == 0;
            case DirectRead::Double: return qFromBigEndian<std::uint64_t>(bytes) == 0;
            case DirectRead::Integer4: return qFromBigEndian<std::uint32_t>(bytes) == 0;
            default: return qFromBigEndian<std::uint16_t>(bytes) == 0;
            }
        }
    return nullSlow();
}

inline const Variant &TField::HeldValue() const
{
    return m_dataSet->fieldValue(m_index);
}

inline const QString &TField::TextInPlace(QString &buffer) const
{
    if (m_dataType == ftString)
        if (const QString *text = HeldValue().stringIfText())
            return *text;
    buffer = AsString();
    return buffer;
}

inline double TField::NumberOrZero() const
{
    if (m_dataType != ftFloat && m_dataType != ftCurrency)
        return AsFloat();
    const Variant &number = HeldValue();
    return number.isNull() || number.isEmpty() ? 0.0 : number.toDouble();
}
