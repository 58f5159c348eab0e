/*
 * Adds the table's display settings to a column descriptor and keeps them consistent. CheckBox and
 * DataType are tied: turning the check box on forces the numeric type, and choosing another type
 * turns it off, so the setter called last decides. The setters that bear on the table width store
 * their value and then call checkBuilderWidth.
 */
#include "TRTBuilderTableData.h"

namespace {

const QStringList &rtAlignmentNames()
{
    static const QStringList names = {"taLeftJustify", "taRightJustify", "taCenter"};
    return names;
}

} // namespace

void TRTBuilderTableData::PublishProperties(TPropertyPublisher<TRTBuilderTableData> &p)
{
    using D = TRTBuilderTableData;
    p.boolean("CheckBox", &D::CheckBox, &D::SetCheckBox).byDefault(false);
    p.integer("DisplayWidth", &D::DisplayWidth, &D::SetDisplayWidth).byDefault(5);
    p.enumeration("FieldAlignment", &D::FieldAlignment, &D::SetFieldAlignment,
                  {"rtfaDefault", "rtfaLeftJustify", "rtfaCenter", "rtfaRightJustify"})
        .byDefault(rtfaDefault);
    p.boolean("FieldUnderField", &D::FieldUnderField, &D::SetFieldUnderField).byDefault(false);
    p.boolean("PreviousTitle", &D::PreviousTitle, &D::SetPreviousTitle).byDefault(false);
    p.boolean("RightLine", &D::RightLine, &D::SetRightLine).byDefault(false);
    p.enumeration("TitleAlignment", &D::TitleAlignment, &D::SetTitleAlignment, rtAlignmentNames())
        .byDefault(taLeftJustify);
    p.string("UnderTitle", &D::UnderTitle, &D::SetUnderTitle);
    p.enumeration("UnderTitleAlignment", &D::UnderTitleAlignment, &D::SetUnderTitleAlignment, rtAlignmentNames())
        .byDefault(taLeftJustify);
    p.boolean("Visible", &D::Visible, &D::SetVisible).byDefault(false);
    p.boolean("WordWrap", &D::WordWrap, &D::SetWordWrap).byDefault(false);
}

TRTBuilderTableData::TRTBuilderTableData(TComponent *owner) : TRTCustomBuilderData(owner) {}

void TRTBuilderTableData::SetCheckBox(bool value)
{
    m_checkBox = value;
    // Turning the box off leaves the type numeric; the earlier type is not restored.
    if (value)
        TRTCustomBuilderData::SetDataType(rtdtNumeric);
}

void TRTBuilderTableData::SetDataType(TRTDataType value)
{
    TRTCustomBuilderData::SetDataType(value);
    // Choosing rtdtNumeric leaves the box as it is and does not turn it on.
    if (value != rtdtNumeric)
        m_checkBox = false;
}

void TRTBuilderTableData::SetDisplayWidth(int value)
{
    // Stored before the check, because the builder's sum reads DisplayWidth back from the column.
    m_displayWidth = value;
    checkBuilderWidth();
}

void TRTBuilderTableData::SetFieldUnderField(bool value)
{
    // Stacking takes the column out of the width sum and unstacking puts it back, so both
    // directions need the check.
    m_fieldUnderField = value;
    checkBuilderWidth();
}

void TRTBuilderTableData::SetVisible(bool value)
{
    m_visible = value;
    checkBuilderWidth();
}
