#pragma once
// The framework's data-aware check box: shows and edits one field, a
// Boolean, a number, or a text whose "checked" and "unchecked" values are
// listed in ValueChecked and ValueUnchecked (texts separated by ";"). With
// LinkActive False (or no DataSource) it is a plain check box.
#include "IKDRecordControl.h"
#include "KdObject.h"
#include "platform/data/TFieldDataLink.h"
#include "platform/ui/KeyControl.h"

#include <QCheckBox>

#include <memory>

class TDataSource;

class TKDCheckBox : public QCheckBox, public KeyControl, public IKDRecordControl
{
    Q_OBJECT

public:
    explicit TKDCheckBox(QWidget *parent = nullptr);
    ~TKDCheckBox() override;

    const QString &DataField() const { return m_link->FieldName(); }
    void SetDataField(const QString &value) { m_link->SetFieldName(value); }
    TDataSource *DataSource() const { return m_link->DataSource(); }
    void SetDataSource(TDataSource *value) { m_link->SetDataSource(value); }
    TField *Field() const { return m_link->Field(); }
    TFieldDataLink *DataLink() const { return m_link.get(); }

    bool LinkActive() const { return m_linkActive; }
    // True connects the link's callbacks and reads the field; False
    // disconnects them.
    void SetLinkActive(bool value);
    bool ReadOnly() const { return m_link->ReadOnly(); }
    void SetReadOnly(bool value) { m_link->SetReadOnly(value); }
    // Post each toggle to the record at once.
    bool UpdateOnToggle() const { return m_updateOnToggle; }
    void SetUpdateOnToggle(bool value) { m_updateOnToggle = value; }
    const QString &ValueChecked() const { return m_valueChecked; }
    void SetValueChecked(const QString &value);
    const QString &ValueUnchecked() const { return m_valueUnchecked; }
    void SetValueUnchecked(const QString &value);

    TKDMessObject *Context() const { return m_context.get(); }
    TKDWantKeysObject *WantKeys() const { return m_wantKeys.get(); }

    // The state the field reads as: Null or no field is unchecked; never grey.
    Qt::CheckState GetFieldState() const;
    // The link's record update; on failure the box takes the focus and the
    // failure goes on.
    void UpdateRecord() override;

    int DialogCode() const override;
    void KeyPress(QChar &Key) override;

protected:
    virtual std::unique_ptr<TFieldDataLink> CreateDataLink();
    void nextCheckState() override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool isLinked() const { return m_linkActive && m_link->DataSource() != nullptr; }
    void DataChange();
    void UpdateData();

    std::unique_ptr<TKDMessObject> m_context;
    std::unique_ptr<TKDWantKeysObject> m_wantKeys;
    std::unique_ptr<TFieldDataLink> m_link;
    QString m_valueChecked;
    QString m_valueUnchecked;
    bool m_linkActive = false;
    bool m_updateOnToggle = false;
};
