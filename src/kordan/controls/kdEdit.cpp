#include "kdEdit.h"

#include "kordan/app/EKDAppli.h"
#include "kdCommitActiveControl.h"
#include "kdEditKeyFilter.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TFloatField.h"
#include "platform/data/TIntegerField.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "kordan/utils/kdStrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Beep.h"
#include "platform/ui/VirtualKeys.h"

#include <QApplication>

namespace {

constexpr int DateMessage = 1008;
constexpr int NumericMessage = 1013;
constexpr int RangeMessage = 1018;

bool isDateField(const TField *field)
{
    return field->DataType() == ftDate || field->DataType() == ftTime || field->DataType() == ftDateTime;
}

bool isNumericField(const TField *field)
{
    return dynamic_cast<const TIntegerField *>(field) || dynamic_cast<const TFloatField *>(field);
}

// The type an edit takes from its field: a float field shown as currency edits as currency.
TFieldType editTypeOf(const TField *field)
{
    if (const auto *floatField = dynamic_cast<const TFloatField *>(field); floatField && floatField->Currency())
        return ftCurrency;
    return field->DataType();
}

QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

} // namespace

TKDCustomEdit::TKDCustomEdit(QWidget *parent) : TKDCustomMaskEdit(parent)
{
    setReadOnly(true);
    SetDataLinkObject(CreateDataLink());
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (m_linkActive && !m_loading)
            m_dataLink->Modified();
    });
}

TKDCustomEdit::~TKDCustomEdit()
{
    m_dataLink->SetDataSource(nullptr);
}

void TKDCustomEdit::SetDataLinkObject(std::unique_ptr<TKDEditFieldDataLink> link)
{
    if (m_dataLink)
        m_dataLink->SetDataSource(nullptr);
    m_dataLink = std::move(link);
    m_dataLink->Control = this;
    m_dataLink->OnDataChange = [this](TFieldDataLink *) {
        if (m_linkActive)
            DataChange();
    };
    m_dataLink->OnEditingChange = [this](TFieldDataLink *) {
        if (m_linkActive)
            EditingChange();
    };
    m_dataLink->OnUpdateData = [this](TFieldDataLink *) {
        if (m_linkActive)
            UpdateData();
    };
}

std::unique_ptr<TKDEditFieldDataLink> TKDCustomEdit::CreateDataLink()
{
    return std::make_unique<TKDEditFieldDataLink>();
}

TDataSource *TKDCustomEdit::DataSource() const { return m_dataLink->DataSource(); }
void TKDCustomEdit::SetDataSource(TDataSource *source) { m_dataLink->SetDataSource(source); }
QString TKDCustomEdit::DataField() const { return m_dataLink->FieldName(); }
void TKDCustomEdit::SetDataField(const QString &name) { m_dataLink->SetFieldName(name); }
TField *TKDCustomEdit::Field() const { return m_dataLink->Field(); }

bool TKDCustomEdit::ReadOnly() const
{
    return m_dataLink->ReadOnly();
}

bool TKDCustomEdit::IsReadOnlyProperty() const
{
    return m_linkActive ? m_dataLink->ReadOnly() : isReadOnly();
}

void TKDCustomEdit::SetReadOnly(bool value)
{
    m_dataLink->SetReadOnly(value);
    setReadOnly(m_linkActive ? !m_dataLink->Editing() : value);
    UpdateButtonsEnabled();
}

bool TKDCustomEdit::ButtonsEnabled() const
{
    return isEnabled() && !m_dataLink->ReadOnly();
}

void TKDCustomEdit::SetLinkActive(bool value)
{
    if (m_linkActive == value)
        return;
    m_linkActive = value;
    if (value) {
        m_displayText.clear();
        m_dataLink->Reset();
        EditingChange();
        return;
    }
    RestoreTypeState();
    if (ClearWhenUnlink)
        SetText(QString());
    setReadOnly(m_dataLink->ReadOnly());
}

void TKDCustomEdit::SetText(const QString &value)
{
    TKDCustomMaskEdit::SetText(value);
    if (!m_linkActive)
        UpdateDisplayText();
}

QString TKDCustomEdit::GetDisplayFormat() const
{
    const TField *field = m_linkActive ? Field() : nullptr;
    if (field && (isDateField(field) || isNumericField(field)) && !field->DisplayFormat().isEmpty())
        return field->DisplayFormat();
    return TKDCustomMaskEdit::GetDisplayFormat();
}

void TKDCustomEdit::SaveTypeState()
{
    if (m_savedState)
        return;
    m_savedState = TypeState{alignment(), EditMask(), maxLength(), DataType()};
}

void TKDCustomEdit::RestoreTypeState()
{
    if (!m_savedState)
        return;
    const TypeState state = *m_savedState;
    m_savedState.reset();
    m_loading = true;
    SetEditMask(state.editMask);
    SetDataType(state.dataType);
    setAlignment(state.alignment);
    setMaxLength(state.maxLength);
    m_loading = false;
}

void TKDCustomEdit::DataChange()
{
    TField *field = Field();
    m_loading = true;
    if (!field) {
        RestoreTypeState();
        m_loading = true;
        QLineEdit::setText(IsMasked() ? maskEngine().emptyEditText() : QString());
        m_loading = false;
        return;
    }
    SaveTypeState();
    const TFieldType type = editTypeOf(field);
    if (type != DataType()) {
        SetEditMask(field->EditMask());
        SetDataType(type);
        DisplayWidth = field->DisplayWidth();
    } else if (!field->EditMask().isEmpty()) {
        SetEditMask(field->EditMask());
    }
    const Qt::Alignment fieldAlignment = isNumericField(field) ? Qt::AlignRight : Qt::AlignLeft;
    if ((alignment() & Qt::AlignHorizontal_Mask) != fieldAlignment) {
        QLineEdit::setText(QString());
        setAlignment(fieldAlignment | Qt::AlignVCenter);
    }
    // Setting the length sets the text again: only when it changes, so that
    // the caret and selection survive the link starting to edit.
    const int length = field->DataType() == ftString && m_savedState->maxLength == 32767 && field->Size() > 0
                         ? field->Size() : 32767;
    if (maxLength() != length)
        setMaxLength(length);
    ShowFieldValue();
    m_loading = false;
}

void TKDCustomEdit::ShowFieldValue()
{
    TField *field = Field();
    // A padded date mask wants the padded format, not the field's own text.
    const bool paddedDate = isDateField(field) && !field->IsNull() && field->DataType() != ftTime
                         && !GetDisplayFormat().isEmpty() && IsMasked();
    const QString dateText = paddedDate ? FormatDateTime(GetDisplayFormat(), field->AsDateTime()) : QString();
    QString text;
    if (hasFocus() && m_dataLink->CanModify())
        text = paddedDate ? dateText : field->Text();
    else if (!IsMasked())
        text = field->DisplayText();
    else if (!isDateField(field))
        text = withoutBlanks(field->Text());
    else
        text = paddedDate ? dateText : field->Text();
    // The same value arrives again when the link starts editing: leave the
    // text, caret and selection the user is typing into as they are.
    const QString editText = IsMasked() ? maskEngine().editTextFromValue(text) : text;
    if (editText != EditText()) {
        TKDCustomMaskEdit::SetText(text);
        setModified(false);
    }
    if (hasFocus() && m_dataLink->CanModify() && field->DataSet()->State() == dsInsert && !m_dataLink->IsModified())
        selectAll();
}

void TKDCustomEdit::EditingChange()
{
    setReadOnly(!m_dataLink->Editing());
}

void TKDCustomEdit::CheckRange() const
{
    const TField *field = Field();
    if (Text().isEmpty())
        return;
    if (const auto *intField = dynamic_cast<const TIntegerField *>(field)) {
        const int minValue = intField->MinValue(), maxValue = intField->MaxValue();
        if (minValue == 0 && maxValue == 0)
            return;
        const int value = GetAsInteger();
        if ((minValue != 0 && value < minValue) || (maxValue != 0 && value > maxValue))
            throw EKDWarning::CreateResFmt(RangeMessage, {Variant(QString::number(minValue)), Variant(QString::number(maxValue))});
    } else if (const auto *floatField = dynamic_cast<const TFloatField *>(field)) {
        const double minValue = floatField->MinValue(), maxValue = floatField->MaxValue();
        if (minValue == 0 && maxValue == 0)
            return;
        const long double value = GetAsFloat();
        if ((minValue != 0 && value < minValue) || (maxValue != 0 && value > maxValue))
            throw EKDWarning::CreateResFmt(RangeMessage, {Variant(FloatToStr(minValue)), Variant(FloatToStr(maxValue))});
    }
}

void TKDCustomEdit::UpdateData()
{
    TField *field = Field();
    CheckRange();
    const QString text = Text();
    const auto validate = [this] {
        if (IsMasked())
            maskEngine().validateEditText(EditText());
    };
    if (dynamic_cast<TFloatField *>(field)) {
        validate();
        field->SetText(text.isEmpty() ? QString() : FloatToStr(GetAsFloat()));
    } else if (field->DataType() == ftTime) {
        if (!kdHasDigit(text)) {
            field->SetText(QString());
        } else {
            validate();
            field->SetText(ValueText().trimmed());
        }
    } else if (field->DataType() == ftDate || field->DataType() == ftDateTime) {
        if (kdOnlySeparatorsAndBlanks(text)) {
            field->SetText(QString());
        } else {
            validate();
            if (GetAsDateTime() < 0)
                throw EKDWarning::CreateRes(DateMessage);
            field->SetText(ValueText().trimmed());
        }
    } else if (field->DataType() == ftString) {
        validate();
        field->SetText(text);
        if (field->Text().isEmpty())
            field->Clear();
    } else {
        validate();
        field->SetText(text);
    }
    m_loading = true;
    TKDCustomMaskEdit::SetText(field->AsString());
    m_loading = false;
}

void TKDCustomEdit::DoValidate()
{
    if (OnValidate)
        OnValidate(this);
}

void TKDCustomEdit::UpdateRecord()
{
    if (!m_linkActive) {
        DoValidate();
        return;
    }
    TField *field = Field();
    if (!field || !field->DataSet() || field->DataSet()->State() == dsBrowse || !m_dataLink->IsModified())
        return;
    try {
        if (isNumericField(field) && (Text() == QLatin1String("-") || Text() == QLatin1String("+")))
            SetText(QStringLiteral("0"));
        m_dataLink->UpdateRecord();
        try {
            FormatDisplayText();
        } catch (const EMathError &) {
            throw EKDWarning::CreateRes(NumericMessage);
        } catch (const EConvertError &) {
            throw EKDWarning::CreateRes(NumericMessage);
        }
        DoValidate();
    } catch (const std::exception &e) {
        if (OnUpdateRecordError) {
            TKDErrorAction action = kdeaFail;
            OnUpdateRecordError(this, e, action);
            switch (action) {
            case kdeaDone: return;
            case kdeaAbort: throw EAbort(QString());
            case kdeaFail: throw;
            }
        }
        selectAll();
        setFocus();
        throw;
    }
}

void TKDCustomEdit::ListButtonClick()
{
    QWidget *focused = QApplication::focusWidget();
    if (focused && focused != this && !kdCommitActiveControl())
        return;
    TKDCustomMaskEdit::ListButtonClick();
}

void TKDCustomEdit::ShowCalculator(Word key, TShiftState shift)
{
    UpdateRecord();
    TKDCustomMaskEdit::ShowCalculator(key, shift);
}

void TKDCustomEdit::SetCalculatedValue(long double value)
{
    TKDCustomMaskEdit::SetCalculatedValue(value);
    TField *field = m_linkActive ? Field() : nullptr;
    if (!field || GetAsFloat() != value)
        return;
    m_dataLink->Edit();
    try {
        field->SetAsFloat(static_cast<double>(value));
    } catch (const std::exception &) {
        m_loading = true;
        TKDCustomMaskEdit::SetText(field->AsString());
        m_loading = false;
        throw EKDWarning::CreateRes(NumericMessage);
    }
    m_dataLink->Modified();
    TKDCustomMaskEdit::SetText(Text());
}

void TKDCustomEdit::BeforeTextChange()
{
    if (m_linkActive)
        m_dataLink->Edit();
}

void TKDCustomEdit::BeforeIncrement()
{
    BeforeTextChange();
}

void TKDCustomEdit::KeyDown(Word &Key, TShiftState Shift)
{
    TKDCustomMaskEdit::KeyDown(Key, Shift);
    if (m_linkActive && (Key == VK_DELETE || (Key == VK_INSERT && Shift.testFlag(ssShift))))
        m_dataLink->Edit();
}

void TKDCustomEdit::KeyPress(QChar &Key)
{
    TKDCustomMaskEdit::KeyPress(Key);
}

void TKDCustomEdit::KeyPressAccepted(QChar &Key)
{
    const ushort code = Key.unicode();
    if (code >= 32 && (!m_linkActive || Field())) {
        if (ExceedsFixedDigits(Key) || !kdIsValidCharForKind(ValueKind(), Key)) {
            Beep();
            Key = QChar();
            return;
        }
    }
    constexpr ushort Backspace = 8, CtrlV = 22, CtrlX = 24, Escape = 27;
    if (m_linkActive) {
        if (code == Escape) {
            m_dataLink->Reset();
            selectAll();
            Key = QChar();
        } else if (code == Backspace || code == CtrlV || code == CtrlX || code >= 32) {
            m_dataLink->Edit();
        }
        return;
    }
    if (code == Escape) {
        if (m_editing) {
            SetAsVariant(m_valueBeforeEdit);
            m_editing = false;
        }
        selectAll();
        Key = QChar();
    } else if (!m_editing) {
        m_valueBeforeEdit = GetAsVariant();
        m_editing = true;
    }
}

void TKDCustomEdit::DoEnter()
{
    // The field's edit text comes first, so that a date edit selects its part in it.
    if (m_linkActive)
        m_dataLink->Reset();
    TKDCustomMaskEdit::DoEnter();
}

void TKDCustomEdit::DoExit()
{
    UpdateRecord();
    if (!m_linkActive) {
        UpdateDisplayText();
        m_editing = false;
    }
    TKDCustomMaskEdit::DoExit();
    if (m_linkActive)
        m_dataLink->Reset();
}

TKDEdit::TKDEdit(QWidget *parent) : TKDCustomEdit(parent) {}

void TKDEdit::KeyDown(Word &Key, TShiftState Shift)
{
    m_decimalKey = Key == VK_DECIMAL && kdIsNumericKind(ValueKind());
    TKDCustomEdit::KeyDown(Key, Shift);
}

void TKDEdit::KeyPress(QChar &Key)
{
    if (m_decimalKey)
        Key = FormatSettings().DecimalSeparator;
    m_decimalKey = false;
    TKDCustomEdit::KeyPress(Key);
}
