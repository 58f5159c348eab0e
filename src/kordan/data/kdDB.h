#pragma once
// The framework's datasets and data sources: any number of listener
// components (TKDDataInfo) follow the dataset events of the datasets their
// data source is attached to. A framework dataset keeps the list of attached
// framework data sources in its data object; for each of its 18 dataset
// events it calls the matching event of every listener of every attached
// source, sources and listeners each visited last to first. The "After"
// events, OnCalcFields and OnNewRecord are broadcast before the dataset's own
// handler runs, the "Before" events after it.
#include "platform/data/TDataSource.h"
#include "platform/data/TMemDataSet.h"

#include <functional>
#include <vector>

class TKDDataSource;
class TKDDataInfo;

// The 18 dataset event codes, as the listeners number them.
enum TKDDataSetEventCode {
    kdAfterCancel = 0, kdAfterClose, kdAfterDelete, kdAfterEdit, kdAfterInsert, kdAfterOpen, kdAfterPost,
    kdAfterScroll, kdBeforeCancel, kdBeforeClose, kdBeforeDelete, kdBeforeEdit, kdBeforeInsert,
    kdBeforeOpen, kdBeforePost, kdBeforeScroll, kdOnCalcFields, kdOnNewRecord
};
constexpr int kdDataSetEventCount = 18;

// The list of framework data sources attached to one framework dataset (not owned).
class TKDDataObject
{
public:
    TKDDataObject() = default;
    // Detaches every source, last attached first.
    ~TKDDataObject();
    TKDDataObject(const TKDDataObject &) = delete;
    TKDDataObject &operator=(const TKDDataObject &) = delete;

    // Inline: every event of every row comes here, mostly with no source attached.
    void BroadcastDataSetEvent(int code, TDataSet *dataSet)
    {
        if (!m_sources.empty()) [[unlikely]]
            broadcastToSources(code, dataSet);
    }
    void AddDataSource(TKDDataSource *source);
    void RemoveDataSource(TKDDataSource *source);
    const std::vector<TKDDataSource *> &DataSources() const { return m_sources; }

private:
    void broadcastToSources(int code, TDataSet *dataSet);

    std::vector<TKDDataSource *> m_sources;
};

// What every framework dataset offers the data sources: its data object and
// its in-new-record flag.
class IKDDataSetBroadcaster
{
public:
    virtual ~IKDDataSetBroadcaster() = default;
    virtual TKDDataObject &DataObject() = 0;
    virtual bool IsInNewRecord() const = 0;
    // Whether a data source with listeners accepts this class.
    virtual bool AcceptsListeners() const { return true; }
};

// The broadcast shared by every framework dataset class: the dataset holds
// one and passes each of its notification events through Run, with the
// platform's step (the dataset's own handler) as a callable.
class TKDDataSetBroadcast
{
public:
    explicit TKDDataSetBroadcast(TDataSet &dataSet) : m_dataSet(dataSet) {}

    TKDDataObject &DataObject() { return m_dataObject; }
    bool IsInNewRecord() const { return m_inNewRecord; }
    // A template rather than a std::function: it runs for every event of every row.
    template <typename Step>
    void Run(TDataSetEventKind kind, Step &&platformStep)
    {
        if (kind > dseOnNewRecord) { // not broadcast
            platformStep();
            return;
        }
        if (kind >= dseBeforeCancel && kind <= dseBeforeScroll) {
            platformStep();
            m_dataObject.BroadcastDataSetEvent(kind, &m_dataSet);
            return;
        }
        if (kind != dseOnNewRecord) {
            m_dataObject.BroadcastDataSetEvent(kind, &m_dataSet);
            platformStep();
            return;
        }
        m_inNewRecord = true;
        try {
            m_dataObject.BroadcastDataSetEvent(kind, &m_dataSet);
            platformStep();
        } catch (...) {
            m_inNewRecord = false;
            throw;
        }
        m_inNewRecord = false;
    }

private:
    TDataSet &m_dataSet;
    TKDDataObject m_dataObject;
    bool m_inNewRecord = false;
};

// The framework's client dataset.
class TKDClientDataSet : public TMemDataSet, public IKDDataSetBroadcaster
{
public:
    TKDClientDataSet() : m_broadcast(*this) {}
    ~TKDClientDataSet() override;

    TKDDataObject &DataObject() override { return m_broadcast.DataObject(); }
    bool IsInNewRecord() const override { return m_broadcast.IsInNewRecord(); }

protected:
    void DoDataSetEvent(TDataSetEventKind kind) override;

private:
    TKDDataSetBroadcast m_broadcast;
};

// The framework's memory table; calculated fields are computed at each
// record fetch (the dataset model does so for every dataset).
class TKDCustomMemTable : public TMemDataSet, public IKDDataSetBroadcaster
{
public:
    TKDCustomMemTable() : m_broadcast(*this) {}
    ~TKDCustomMemTable() override;

    TKDDataObject &DataObject() override { return m_broadcast.DataObject(); }
    bool IsInNewRecord() const override { return m_broadcast.IsInNewRecord(); }
    bool AcceptsListeners() const override { return false; }
    // The rows as tab-separated text on the clipboard (CopyRowsToClipboard).
    void CopyToClipboard(bool all, const std::vector<TBookmark> &bookmarks, const QString &fieldNames,
                         const QString &newLineReplacement, bool useDisplayText);

protected:
    void DoDataSetEvent(TDataSetEventKind kind) override;

private:
    TKDDataSetBroadcast m_broadcast;
};

class TKDMemTable : public TKDCustomMemTable
{
public:
    bool AcceptsListeners() const override { return true; }
};

// The framework's data source: a listener list, the relays of the platform's
// data-change, state-change and update-data events to the listeners, and the
// ten user actions that the source and its listeners may refuse.
class TKDDataSource : public TDataSource
{
public:
    using TNotifyEvent = std::function<void(TKDDataSource *sender)>;

    TKDDataSource() = default;
    ~TKDDataSource() override;

    void SetDataSet(TDataSet *dataSet) override;
    // Raises message 1017 when listeners are attached and the dataset is not a framework dataset.
    virtual void VerifyDataSetClass();
    virtual bool IsInNewRecord() const;

    void AddListener(TKDDataInfo *info);
    void RemoveListener(TKDDataInfo *info);
    const std::vector<TKDDataInfo *> &Listeners() const { return m_listeners; }

    // User actions (navigator commands): codes 1 to 10. Each stores its code
    // in LastUserAction, asks OnUserAction and the listeners, and performs
    // the platform call only when Continue is still True.
    void UserCancel() { userAction(1); }
    void UserDelete() { userAction(2); }
    void UserEdit() { userAction(3); }
    void UserFirst() { userAction(4); }
    void UserInsert() { userAction(5); }
    void UserLast() { userAction(6); }
    void UserNext() { userAction(7); }
    void UserPost() { userAction(8); }
    void UserPrior() { userAction(9); }
    void UserRefresh() { userAction(10); }
    void DoUserAction();
    int LastUserAction() const { return m_lastUserAction; }
    bool Continue() const { return m_continue; }
    void SetContinue(bool value) { m_continue = value; }

    TNotifyEvent OnUserAction;

protected:
    void DoStateChange() override;
    void DoDataChange(TField *field) override;
    void DoUpdateData() override;

private:
    void userAction(int code);
    IKDDataSetBroadcaster *broadcaster() const;

    std::vector<TKDDataInfo *> m_listeners;
    int m_lastUserAction = 0;
    bool m_continue = true;
};

// A listener: follows the dataset events of its data source's dataset.
class TKDDataInfo
{
public:
    using TDataSetNotifyEvent = std::function<void(TDataSet *dataSet)>;
    using TDataChangeEvent = std::function<void(TKDDataSource *sender, TField *field)>;
    using TNotifyEvent = std::function<void(TKDDataSource *sender)>;

    TKDDataInfo() = default;
    ~TKDDataInfo();
    TKDDataInfo(const TKDDataInfo &) = delete;
    TKDDataInfo &operator=(const TKDDataInfo &) = delete;

    TKDDataSource *DataSource() const { return m_dataSource; }
    void SetDataSource(TKDDataSource *source);
    // The dataset of the data source; nullptr without one.
    TDataSet *GetDataSet() const;
    // The handler of a dataset event code (0 to 17).
    const TDataSetNotifyEvent &DataSetEvent(int code) const;

    TDataSetNotifyEvent AfterCancel, AfterClose, AfterDelete, AfterEdit, AfterInsert, AfterOpen, AfterPost,
        AfterScroll, BeforeCancel, BeforeClose, BeforeDelete, BeforeEdit, BeforeInsert, BeforeOpen, BeforePost,
        BeforeScroll, OnCalcFields;
    TDataChangeEvent OnDataChange;
    TDataSetNotifyEvent OnNewRecord;
    TNotifyEvent OnStateChange, OnUpdateData, OnUserAction;

private:
    friend class TKDDataSource;
    TKDDataSource *m_dataSource = nullptr;
};

// --- dataset helpers

// A field read as a Boolean whatever its type: Boolean fields as they are,
// integer and float fields as non-zero, string fields as "O" (upper-cased
// text; the framework's message 2150), anything else False.
bool kdFieldAsBoolean(TField *field);
// The reverse: True/False, 1/0, 1.0/0.0, "O"/"N"; other types unchanged.
void kdSetFieldBoolean(TField *field, bool value);
// 0 when both are empty; an empty bookmark sorts after every other.
int kdCompareBookmarks(TDataSet *dataSet, const TBookmark &bookmark1, const TBookmark &bookmark2);
// The rows (all, or those whose bookmark is listed) as tab-separated lines,
// each ended by CR LF. fieldNames: comma-separated, all fields when empty.
// CR LF inside a value becomes newLineReplacement. The dataset ends on the
// row it was on, with its controls enabled, also when reading fails.
void kdDataSetToText(TDataSet *dataSet, bool all, const std::vector<TBookmark> &bookmarks,
                     const QString &fieldNames, const QString &newLineReplacement, bool useDisplayText,
                     QString &text);
// kdDataSetToText put on the clipboard. Exception tracing is suspended
// meanwhile; a failure comes back as an EKDWarning with its message.
void CopyRowsToClipboard(TDataSet *dataSet, bool all, const std::vector<TBookmark> &bookmarks,
                         const QString &fieldNames, const QString &newLineReplacement, bool useDisplayText);
