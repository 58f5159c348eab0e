#include "TDataSource.h"

#include "TDataLink.h"
#include "TDataSet.h"

#include <algorithm>

TDataSource::TDataSource(TComponent *owner) : TComponent(owner) {}

TDataSource::~TDataSource()
{
    SetDataSet(nullptr);
    while (!m_links.empty())
        m_links.back()->SetDataSource(nullptr);
}

void TDataSource::SetDataSet(TDataSet *dataSet)
{
    if (m_dataSet == dataSet)
        return;
    if (m_dataSet)
        m_dataSet->detachDataSource(this);
    m_dataSet = dataSet;
    if (m_dataSet)
        m_dataSet->attachDataSource(this);
    UpdateState();
}

void TDataSource::SetEnabled(bool value)
{
    m_enabled = value;
    UpdateState();
}

void TDataSource::Edit()
{
    if (m_autoEdit && m_state == dsBrowse && m_dataSet)
        m_dataSet->Edit();
}

bool TDataSource::IsLinkedTo(const TDataSet *dataSet) const
{
    return m_dataSet && m_dataSet == dataSet;
}

void TDataSource::UpdateState()
{
    SetState(m_enabled && m_dataSet ? m_dataSet->State() : dsInactive);
}

void TDataSource::SetState(TDataSetState state)
{
    if (m_state == state)
        return;
    const TDataSetState prior = m_state;
    m_state = state;
    NotifyLinks(deUpdateState, nullptr, 0, false);
    NotifyLinks(deUpdateState, nullptr, 0, true);
    DoStateChange();
    if (prior == dsInactive)
        DoDataChange(nullptr);
}

void TDataSource::NotifyLinks(TDataEvent event, const void *info, int distance, bool visual)
{
    // A link may leave the source while it is told: walk a copy, last first.
    const std::vector<TDataLink *> links = m_links;
    for (auto it = links.rbegin(); it != links.rend(); ++it) {
        if ((*it)->VisualControl() == visual
            && std::find(m_links.begin(), m_links.end(), *it) != m_links.end())
            (*it)->DataEvent(event, info, distance);
    }
}

void TDataSource::DataEvent(TDataEvent event, const void *info, int distance)
{
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    if (m_state == dsInactive)
        return;
    NotifyLinks(event, info, distance, false);
    switch (event) {
    case deFieldChange:
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        DoDataChange(event == deFieldChange ? static_cast<TField *>(const_cast<void *>(info)) : nullptr);
        break;
    case deUpdateRecord:
        DoUpdateData();
        break;
    default:
        break;
    }
    NotifyLinks(event, info, distance, true);
}

void TDataSource::DoStateChange()
{
    if (OnStateChange)
        OnStateChange(this);
}

void TDataSource::DoDataChange(TField *field)
{
    if (OnDataChange)
        OnDataChange(this, field);
}

void TDataSource::DoUpdateData()
{
    if (OnUpdateData)
        OnUpdateData(this);
}

void TDataSource::addDataLink(TDataLink *link)
{
    m_links.push_back(link);
    if (m_dataSet)
        m_dataSet->UpdateBufferCount();
}

void TDataSource::removeDataLink(TDataLink *link)
{
    m_links.erase(std::remove(m_links.begin(), m_links.end(), link), m_links.end());
    if (m_dataSet)
        m_dataSet->UpdateBufferCount();
}
