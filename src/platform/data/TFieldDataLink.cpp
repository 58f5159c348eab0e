/*
 * Ties a control to one dataset field. The name is resolved again when the link opens, closes or
 * changes layout, and a different field refreshes the edit state and then reloads the control. One
 * flag marks pending input, which UpdateData hands to OnUpdateData and a reload drops.
 */
#include "TFieldDataLink.h"

#include "TDataSet.h"
#include "TField.h"

TFieldDataLink::TFieldDataLink()
{
    SetVisualControl(true);
}

void TFieldDataLink::SetFieldName(const QString &name)
{
    if (m_fieldName == name)
        return;
    m_fieldName = name;
    UpdateField();
}

bool TFieldDataLink::CanModify() const
{
    return !ReadOnly() && m_field && m_field->CanModify();
}

bool TFieldDataLink::Edit()
{
    if (CanModify())
        TDataLink::Edit();
    return m_editing;
}

void TFieldDataLink::UpdateField()
{
    SetField(Active() && !m_fieldName.isEmpty() ? DataSet()->FieldByName(m_fieldName) : nullptr);
}

void TFieldDataLink::SetField(TField *field)
{
    if (m_field == field)
        return;
    m_field = field;
    // The edit state goes first, so the OnDataChange handler already sees Editing for the new
    // field.
    EditingChanged();
    RecordChanged(nullptr);
}

void TFieldDataLink::SetEditing(bool value)
{
    if (m_editing == value)
        return;
    m_editing = value;
    m_modified = false;
    if (OnEditingChange)
        OnEditingChange(this);
}

void TFieldDataLink::ActiveChanged()
{
    UpdateField();
    if (OnActiveChange)
        OnActiveChange(this);
}

void TFieldDataLink::EditingChanged()
{
    SetEditing(TDataLink::Editing() && CanModify());
}

void TFieldDataLink::LayoutChanged()
{
    UpdateField();
}

void TFieldDataLink::RecordChanged(TField *field)
{
    if (!field || field == m_field) {
        if (OnDataChange)
            OnDataChange(this);
        // Cleared after the handler, so a Modified call made while the control loads does not
        // count as input.
        m_modified = false;
    }
}

void TFieldDataLink::UpdateData()
{
    if (m_modified) {
        if (m_field && OnUpdateData)
            OnUpdateData(this);
        // If the handler throws, this is skipped and the change stays pending.
        m_modified = false;
    }
}

void TFieldDataLink::FocusControl(TField *&field)
{
    if (field && field == m_field && OnFocusRequest && OnFocusRequest())
        field = nullptr;
}
