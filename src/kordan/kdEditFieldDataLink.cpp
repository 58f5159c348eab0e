/*
 * Ties one edit to one field of a dataset, found by name whenever the link opens, closes or
 * changes layout. A new field first settles the editing state, then reports its data. The edit
 * calls Modified on a change, and UpdateData later asks it for the value only if that flag is set.
 */
#include "kdEditFieldDataLink.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

#include <QWidget>

TKDEditFieldDataLink::TKDEditFieldDataLink()
{
    SetVisualControl(true);
}

void TKDEditFieldDataLink::SetFieldName(const QString &name)
{
    if (m_fieldName == name)
        return;
    m_fieldName = name;
    UpdateField();
}

bool TKDEditFieldDataLink::CanModify() const
{
    return !ReadOnly() && m_field && m_field->CanModify();
}

bool TKDEditFieldDataLink::Edit()
{
    if (CanModify())
        TDataLink::Edit();
    return m_editing;
}

void TKDEditFieldDataLink::UpdateField()
{
    SetField(Active() && !m_fieldName.isEmpty() ? DataSet()->FieldByName(m_fieldName) : nullptr);
}

void TKDEditFieldDataLink::SetField(TField *field)
{
    if (m_field == field)
        return;
    m_field = field;
    EditingChanged();
    RecordChanged(nullptr);
}

void TKDEditFieldDataLink::SetEditing(bool value)
{
    if (m_editing == value)
        return;
    m_editing = value;
    m_modified = false;
    if (OnEditingChange)
        OnEditingChange(this);
}

void TKDEditFieldDataLink::ActiveChanged()
{
    UpdateField();
    if (OnActiveChange)
        OnActiveChange(this);
}

void TKDEditFieldDataLink::EditingChanged()
{
    SetEditing(TDataLink::Editing() && CanModify());
}

void TKDEditFieldDataLink::FocusControl(TField *&field)
{
    if (!field || field != m_field || !Control)
        return;
    if (Control->isEnabled() && Control->isVisible()) {
        // The caller's reference is cleared only when the edit can take the focus; otherwise the
        // request stays open.
        field = nullptr;
        Control->setFocus();
    }
}

void TKDEditFieldDataLink::LayoutChanged()
{
    UpdateField();
}

void TKDEditFieldDataLink::RecordChanged(TField *field)
{
    if (field && field != m_field)
        return;
    if (OnDataChange)
        OnDataChange(this);
    // Cleared after the handler, so that Modified calls made while it fills the edit do not count
    // as a pending change.
    m_modified = false;
}

void TKDEditFieldDataLink::UpdateData()
{
    if (!m_modified)
        return;
    if (m_field && OnUpdateData)
        OnUpdateData(this);
    // Not reached when OnUpdateData throws, so the change stays pending.
    m_modified = false;
}
