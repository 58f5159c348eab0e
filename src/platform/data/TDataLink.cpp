/*
 * Keeps one control's small window of records lined up with the dataset's larger one. The source's
 * notifications come in through DataEvent, which refreshes the cached active and editing flags or
 * shifts the window offset, then calls the protected virtuals. Record indexes given to callers
 * count from m_firstRecord, so ActiveRecord subtracts it and SetActiveRecord adds it back.
 */
#include "TDataLink.h"

#include "TDataSet.h"
#include "TDataSource.h"

#include <algorithm>

TDataLink::TDataLink() = default;

TDataLink::~TDataLink()
{
    if (m_dataSource)
        m_dataSource->removeDataLink(this);
}

void TDataLink::SetDataSource(TDataSource *source)
{
    if (m_dataSource == source)
        return;
    if (m_dataSource)
        m_dataSource->removeDataLink(this);
    m_dataSource = source;
    if (m_dataSource)
        m_dataSource->addDataLink(this);
    UpdateState();
}

TDataSet *TDataLink::DataSet() const
{
    return m_dataSource ? m_dataSource->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool value)
{
    if (m_readOnly == value)
        return;
    m_readOnly = value;
    UpdateState();
}

int TDataLink::ActiveRecord() const
{
    TDataSet *ds = DataSet();
    if (!m_active || !ds || m_dataSource->State() == dsSetKey)
        return 0;
    return ds->ActiveRecord() - m_firstRecord;
}

void TDataLink::SetActiveRecord(int value)
{
    TDataSet *ds = DataSet();
    if (m_active && ds && m_dataSource->State() != dsSetKey)
        ds->SetActiveRecord(value + m_firstRecord);
}

void TDataLink::SetBufferCount(int value)
{
    value = std::max(value, 1);
    if (m_bufferCount == value)
        return;
    m_bufferCount = value;
    // The dataset sizes its own window on the largest BufferCount among its links, so it must hear
    // of the change before UpdateRange works from that window.
    if (TDataSet *ds = DataSet())
        ds->UpdateBufferCount();
    if (m_active)
        UpdateRange();
}

int TDataLink::RecordCount() const
{
    TDataSet *ds = DataSet();
    if (!m_active || !ds)
        return 0;
    if (m_dataSource->State() == dsSetKey)
        return 1;
    return std::min(ds->WindowRecordCount(), m_bufferCount);
}

bool TDataLink::Edit()
{
    if (!m_readOnly && m_dataSource)
        m_dataSource->Edit();
    return m_editing;
}

void TDataLink::UpdateRecord()
{
    // A field written by UpdateData comes back as a change event; while the flag is up, DataEvent
    // does not pass it to RecordChanged. It is lowered on a throw too, or later changes would be
    // ignored.
    m_updating = true;
    try {
        UpdateData();
    } catch (...) {
        m_updating = false;
        throw;
    }
    m_updating = false;
}

void TDataLink::UpdateState()
{
    SetActive(m_dataSource && m_dataSource->State() != dsInactive);
    SetEditing(m_dataSource && IsEditState(m_dataSource->State()) && !m_readOnly);
}

void TDataLink::SetActive(bool value)
{
    if (m_active == value)
        return;
    m_active = value;
    if (value)
        UpdateRange();
    else
        m_firstRecord = 0;
    ActiveChanged();
}

void TDataLink::SetEditing(bool value)
{
    if (m_editing == value)
        return;
    m_editing = value;
    EditingChanged();
}

// Keeps the dataset's active record inside the link's window.
void TDataLink::UpdateRange()
{
    TDataSet *ds = DataSet();
    if (!ds)
        return;
    // With BufferCount 3, active record 5 and 10 dataset buffers, the offset may lie from 3 to 5,
    // so an offset of 0 becomes 3.
    const int minFirst = std::max(0, ds->ActiveRecord() - m_bufferCount + 1);
    const int maxFirst = std::max(0, std::min(ds->BufferCount() - m_bufferCount, ds->ActiveRecord()));
    m_firstRecord = std::clamp(m_firstRecord, minFirst, std::max(minFirst, maxFirst));
}

void TDataLink::DataEvent(TDataEvent event, const void *info, int distance)
{
    // Handled ahead of the m_active test, since this event is what makes an inactive link active.
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (!m_active)
        return;
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (!m_updating)
            RecordChanged(static_cast<TField *>(const_cast<void *>(info)));
        break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange: {
        int count = 0;
        if (m_dataSource->State() != dsSetKey) {
            const int active = DataSet()->ActiveRecord();
            // distance follows the records that moved inside the dataset's window; count is what
            // the link's window must still move to hold the active record. Offset 0, BufferCount
            // 3, distance 0 and active record 4 give last 2, count 2 and a new offset of 2.
            const int first = m_firstRecord + distance;
            const int last = first + m_bufferCount - 1;
            if (active > last)
                count = active - last;
            else if (active < first)
                count = active - first;
            m_firstRecord = first + count;
        }
        if (event == deDataSetChange)
            DataSetChanged();
        else if (event == deDataSetScroll)
            DataSetScrolled(count);
        else
            LayoutChanged();
        break;
    }
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deCheckBrowseMode:
        CheckBrowseMode();
        break;
    case deFocusControl: {
        // info is the address of the sender's field pointer, so a control that takes the focus can
        // set it to nullptr there.
        auto **fieldRef = static_cast<TField **>(const_cast<void *>(info));
        FocusControl(*fieldRef);
        break;
    }
    default:
        break;
    }
}
