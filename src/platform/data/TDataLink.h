#pragma once
// What a data-aware control holds to follow a data source. It sees a window
// of BufferCount records of the dataset (1 for an edit, the visible rows for
// a grid) and is told of changes through the protected virtuals, which
// controls override.
#include "DataTypes.h"

class TDataSet;
class TDataSource;
class TField;

class TDataLink
{
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink &) = delete;
    TDataLink &operator=(const TDataLink &) = delete;

    TDataSource *DataSource() const { return m_dataSource; }
    void SetDataSource(TDataSource *source);
    TDataSet *DataSet() const;
    // The source is enabled and its dataset open.
    bool Active() const { return m_active; }
    // The dataset is in edit or insert state and the link is not read-only.
    bool Editing() const { return m_editing; }
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool value);
    // Grids draw their rows by setting ActiveRecord in 0 .. RecordCount - 1.
    int ActiveRecord() const;
    void SetActiveRecord(int value);
    int BufferCount() const { return m_bufferCount; }
    void SetBufferCount(int value);
    // Records in the link's window (at most BufferCount).
    int RecordCount() const;
    // Puts the dataset in edit state through the source (AutoEdit); answers Editing.
    bool Edit();
    // Asks this link to write its pending edit (UpdateData).
    void UpdateRecord();
    // Links of controls are told after the source's OnDataChange, others before.
    bool VisualControl() const { return m_visualControl; }
    void SetVisualControl(bool value) { m_visualControl = value; }

protected:
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    // field is the changed field, or nullptr for the whole record.
    virtual void RecordChanged(TField *field) {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    // distance: how many records the link's window moved.
    virtual void DataSetScrolled(int distance) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void UpdateData() {}
    virtual void CheckBrowseMode() {}
    // A control showing field takes the focus and sets field to nullptr.
    virtual void FocusControl(TField *&field) {}

private:
    friend class TDataSource;

    void DataEvent(TDataEvent event, const void *info, int distance);
    void UpdateState();
    void UpdateRange();
    void SetActive(bool value);
    void SetEditing(bool value);

    TDataSource *m_dataSource = nullptr;
    bool m_active = false;
    bool m_editing = false;
    bool m_readOnly = false;
    bool m_updating = false;
    bool m_visualControl = false;
    int m_bufferCount = 1;
    // Offset of the link's window inside the dataset's window.
    int m_firstRecord = 0;
};
