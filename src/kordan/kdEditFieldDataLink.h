#pragma once
// The field data link of the framework edit: the platform's field link with
// CanModify and Modified open to descendants (the lookup's link writes the
// key field of another dataset).
#include "platform/data/TDataLink.h"

#include <QString>
#include <functional>

class QWidget;

class TKDEditFieldDataLink : public TDataLink
{
public:
    using TNotifyEvent = std::function<void(TKDEditFieldDataLink *sender)>;

    TKDEditFieldDataLink();

    // The edit; not owned.
    QWidget *Control = nullptr;
    const QString &FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &name);
    TField *Field() const { return m_field; }
    // Puts the dataset in edit when the link may modify; answers Editing.
    bool Edit();
    // Not read-only, a field, and the field may be written.
    virtual bool CanModify() const;
    // The edit's value changed.
    virtual void Modified() { m_modified = true; }
    bool IsModified() const { return m_modified; }
    // Drops the pending change: the field's value comes back.
    void Reset() { RecordChanged(nullptr); }
    bool Editing() const { return m_editing; }

    TNotifyEvent OnActiveChange;
    TNotifyEvent OnDataChange;
    TNotifyEvent OnEditingChange;
    TNotifyEvent OnUpdateData;

protected:
    void ActiveChanged() override;
    void EditingChanged() override;
    void FocusControl(TField *&field) override;
    void LayoutChanged() override;
    void RecordChanged(TField *field) override;
    void UpdateData() override;

private:
    void UpdateField();
    void SetField(TField *field);
    void SetEditing(bool value);

    QString m_fieldName;
    TField *m_field = nullptr;
    bool m_editing = false;
    bool m_modified = false;
};
