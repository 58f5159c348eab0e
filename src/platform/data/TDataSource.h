#pragma once
// Connects a dataset to data links (grids, edits). It relays the dataset's
// data events to its links and fires its own events: OnStateChange when the
// state it mirrors changes, OnDataChange on a record or field change and on
// scrolling, OnUpdateData before a post writes the record. A component, like
// the platform's; its dataset need not share its owner.
#include "DataTypes.h"
#include "platform/component/Component.h"

#include <QString>
#include <functional>
#include <vector>

class TDataSet;
class TDataLink;
class TField;

class TDataSource : public TComponent
{
    DECLARE_CLASS(TDataSource, TComponent)
public:
    using TNotifyEvent = std::function<void(TDataSource *sender)>;
    using TDataChangeEvent = std::function<void(TDataSource *sender, TField *field)>;

    explicit TDataSource(TComponent *owner = nullptr);
    ~TDataSource() override;

    TDataSet *DataSet() const { return m_dataSet; }
    virtual void SetDataSet(TDataSet *dataSet);
    // False cuts the links off: they see the source as inactive.
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // True (the default): a link's Edit puts a browsing dataset in edit state.
    bool AutoEdit() const { return m_autoEdit; }
    void SetAutoEdit(bool value) { m_autoEdit = value; }
    // The dataset's state as last relayed; dsInactive without a dataset.
    TDataSetState State() const { return m_state; }
    void Edit();
    bool IsLinkedTo(const TDataSet *dataSet) const;

    TNotifyEvent OnStateChange;
    TDataChangeEvent OnDataChange;
    TNotifyEvent OnUpdateData;

    // Called by the dataset.
    void DataEvent(TDataEvent event, const void *info, int distance);
    // Called by data links.
    void addDataLink(TDataLink *link);
    void removeDataLink(TDataLink *link);
    const std::vector<TDataLink *> &dataLinks() const { return m_links; }

protected:
    // The firing points of the three events; a framework source extends them.
    virtual void DoStateChange();
    virtual void DoDataChange(TField *field);
    virtual void DoUpdateData();

private:
    void UpdateState();
    void SetState(TDataSetState state);
    void NotifyLinks(TDataEvent event, const void *info, int distance, bool visual);

    TDataSet *m_dataSet = nullptr;
    bool m_enabled = true;
    bool m_autoEdit = true;
    TDataSetState m_state = dsInactive;
    std::vector<TDataLink *> m_links;
};
