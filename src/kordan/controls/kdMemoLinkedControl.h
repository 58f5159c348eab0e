#pragma once
// The field properties that the framework's memo and rich edit publish, over
// the memo link they share. The control shows and stores the text (the link's
// view); this part only answers for the link.
#include "kdMemoDataLink.h"

#include <QString>

class TDataSource;
class TField;

class TKDMemoLinkedControl : protected TKDMemoDataLink::View
{
public:
    TDataSource *DataSource() const { return m_dataLink.DataSource(); }
    void SetDataSource(TDataSource *source) { m_dataLink.SetDataSource(source); }
    QString DataField() const { return m_dataLink.FieldName(); }
    void SetDataField(const QString &name) { m_dataLink.SetFieldName(name); }
    TField *Field() const { return m_dataLink.Field(); }
    TKDEditFieldDataLink *DataLink() { return &m_dataLink; }

    bool LinkActive() const { return m_dataLink.LinkActive(); }
    void SetLinkActive(bool value) { m_dataLink.SetLinkActive(value, ClearWhenUnlink); }
    bool ReadOnly() const { return m_dataLink.ReadOnly(); }
    bool AutoDisplay() const { return m_dataLink.AutoDisplay(); }
    // On loads a blob that is not shown yet.
    void SetAutoDisplay(bool value) { m_dataLink.SetAutoDisplay(value); }
    bool ClearWhenUnlink = false;
    // The field's text is in the control.
    bool isLoaded() const { return m_dataLink.isLoaded(); }

protected:
    TKDMemoLinkedControl() = default;
    // The control's destructor lets go of the data source while the control
    // can still answer the link's last calls.
    ~TKDMemoLinkedControl() override = default;

    TKDMemoDataLink m_dataLink{*this};
};
