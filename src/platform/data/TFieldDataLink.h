#pragma once
// The data link of a control that shows one field. The control sets
// FieldName, calls Edit before changing its value and Modified after, and
// writes the value back in OnUpdateData; OnDataChange tells it to reload.
#include "TDataLink.h"

#include <QString>
#include <functional>

class TFieldDataLink : public TDataLink
{
public:
    using TNotifyEvent = std::function<void(TFieldDataLink *sender)>;

    TFieldDataLink();

    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    // The dataset's field of that name while the link is active, else nullptr.
    TField *Field() const { return m_field; }
    // Not read-only, a field, and the field may be written.
    virtual bool CanModify() const;
    // Puts the dataset in edit state when it can; answers Editing.
    bool Edit();
    virtual void Modified() { m_modified = true; }
    // Drops the control's pending change and reloads it.
    void Reset() { RecordChanged(nullptr); }
    bool IsModified() const { return m_modified; }
    // Editing in the dataset and the field may be written.
    bool Editing() const { return m_editing; }
    // Whether the control takes the focus when asked for its field (set by the control).
    std::function<bool()> OnFocusRequest;

    TNotifyEvent OnDataChange;
    TNotifyEvent OnEditingChange;
    TNotifyEvent OnUpdateData;
    TNotifyEvent OnActiveChange;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField *field) override;
    void UpdateData() override;
    void FocusControl(TField *&field) override;

private:
    void UpdateField();
    void SetField(TField *field);
    void SetEditing(bool value);

    QString m_fieldName;
    TField *m_field = nullptr;
    bool m_editing = false;
    bool m_modified = false;
};
