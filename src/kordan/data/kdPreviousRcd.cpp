#include "kdPreviousRcd.h"

TKDPreviousRcd::TKDPreviousRcd()
{
    m_listener.BeforeInsert = [this](TDataSet *) { DoBeforeInsert(); };
    m_listener.BeforeEdit = [this](TDataSet *) { DoBeforeEdit(); };
    m_listener.OnUserAction = [this](TKDDataSource *source) { userAction(source); };
}

TKDPreviousRcd::~TKDPreviousRcd() = default;

std::unique_ptr<TKDPreviousRcd> TKDPreviousRcd::CreateWithDataSource(TKDDataSource *source)
{
    auto rcd = std::make_unique<TKDPreviousRcd>();
    rcd->SetDataSource(source);
    return rcd;
}

void TKDPreviousRcd::SetDataSource(TKDDataSource *source)
{
    m_listener.SetDataSource(source);
    if (!m_buffer.Empty())
        m_buffer.Clear();
}

void TKDPreviousRcd::GetValue(const QString &fieldName, Variant &value) const
{
    value = Variant(1);
    if (!m_buffer.Empty() && DataSource())
        m_buffer.GetValue(fieldName, value);
}

void TKDPreviousRcd::userAction(TKDDataSource *source)
{
    switch (source->LastUserAction()) {
    case 0: m_snapshotMode = 2; break;
    case 3: m_snapshotMode = 3; break;
    case 5: m_snapshotMode = 1; break;
    default: m_snapshotMode = 0; break;
    }
}

void TKDPreviousRcd::DoBeforeInsert()
{
    if (m_snapshotMode != 1)
        m_snapshotMode = 2;
    TakeSnapshot();
    m_snapshotMode = 0;
}

void TKDPreviousRcd::DoBeforeEdit()
{
    m_snapshotMode = 3;
    TakeSnapshot();
    m_snapshotMode = 0;
}

// Errors while moving reach the insert or edit, after the position is restored.
void TKDPreviousRcd::TakeSnapshot()
{
    TDataSet *ds = m_listener.GetDataSet();
    if (!ds)
        return;
    const TBookmark mark = ds->GetBookmark();
    ds->DisableControls();
    const auto restore = [&] {
        ds->GotoBookmark(mark);
        ds->EnableControls();
    };
    try {
        bool hasRow = false;
        if (m_snapshotMode == 1 || m_snapshotMode == 3)
            hasRow = ds->MoveBy(-1) != 0;
        else if (m_snapshotMode == 2)
            hasRow = !ds->Bof() && !ds->IsEmpty();
        if (hasRow)
            m_buffer.LoadFromDataSet(ds);
        else if (!m_buffer.Empty())
            m_buffer.Clear();
    } catch (...) {
        restore();
        throw;
    }
    restore();
}
