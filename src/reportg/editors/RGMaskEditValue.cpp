/*
 * Translates between a mask edit's text and typed field values. Read fills the member that fits
 * the data type beside the text, while AssistedValue and SetAssistedValue exchange text, numbers
 * and dates and leave other types out.
 */
#include "RGMaskEditValue.h"

#include "kordan/controls/kdEditSideButtons.h"
#include "kordan/controls/kdMaskEdit.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/text/RGDateTimeMask.h"

TRGEditorReading RGMaskEditValue::Read(TRGDataType type, const TRGField *field, const QString &) const
{
    TRGEditorReading r;
    r.Text = m_edit.Text();
    // An empty edit leaves number, currency and date at 0 and does not count as an invalid date.
    if (r.Text.isEmpty())
        return r;
    if (type == rgdtNumeric)
        r.Number = m_edit.GetAsFloat();
    else if (type == rgdtCurrency && field)
        r.Currency = field->TextToCurrencyValue(r.Text);
    else if (type == rgdtDateTime) {
        // The check needs the field's display format, so without a field the text is converted
        // unchecked. Invalid text is flagged and not converted: DateTime stays 0.
        r.DateInvalid = field && rgIsDateTimeInvalid(r.Text, field->DisplayFormat());
        if (!r.DateInvalid)
            r.DateTime = m_edit.GetAsDateTime();
    }
    return r;
}

std::optional<QString> RGMaskEditValue::ShownText() const
{
    return m_edit.Text();
}

TRGData RGMaskEditValue::AssistedValue(TRGDataType type) const
{
    switch (type) {
    case rgdtAlphanumeric:
        return TRGData::alphanumeric(m_edit.Text());
    case rgdtNumeric:
        return TRGData::numeric(m_edit.GetAsFloat());
    case rgdtDateTime:
        return TRGData::dateTime(m_edit.GetAsDateTime());
    default:
        return TRGData();
    }
}

void RGMaskEditValue::SetAssistedValue(TRGDataType type, const TRGData &value)
{
    switch (type) {
    case rgdtAlphanumeric:
        m_edit.SetText(value.text());
        break;
    case rgdtNumeric:
        m_edit.SetAsFloat(value.Extended);
        break;
    case rgdtDateTime:
        m_edit.SetAsDateTime(value.DateTime);
        break;
    default:
        break;
    }
}

void RGMaskEditValue::SelectOnEntry()
{
    m_edit.selectAll();
}

int RGMaskEditValue::ButtonWidth() const
{
    // The edit may have no side buttons; they then take no width.
    return m_edit.SideButtons() ? m_edit.SideButtons()->Width() : 0;
}

void RGMaskEditValue::SetListButton(bool assisted, std::function<void(QObject *)> onList)
{
    // Only the list bit changes, so the edit's other buttons stay as they were.
    m_edit.SetButtons(assisted ? (m_edit.Buttons() | kdsbList) : (m_edit.Buttons() & ~TKDEditButtons(kdsbList)));
    // The handler captures the edit's pointer instead of this, so it does not depend on this value
    // object. onList gets the edit as its sender, whatever sender the event names.
    TKDCustomMaskEdit *edit = &m_edit;
    m_edit.OnList = [onList, edit](QObject *) { onList(edit); };
}
