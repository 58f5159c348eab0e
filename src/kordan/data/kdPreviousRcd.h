#pragma once
// Keeps, for a watched data source, the row before the one being inserted or
// edited, so a rule on the previous line can be checked while the user edits.
#include "kdDB.h"
#include "kdMemoRcd.h"

class TKDPreviousRcd
{
public:
    TKDPreviousRcd();
    virtual ~TKDPreviousRcd();
    TKDPreviousRcd(const TKDPreviousRcd &) = delete;
    TKDPreviousRcd &operator=(const TKDPreviousRcd &) = delete;
    static std::unique_ptr<TKDPreviousRcd> CreateWithDataSource(TKDDataSource *source);

    TKDDataSource *DataSource() const { return m_listener.DataSource(); }
    // Empties the buffer when the source changes.
    void SetDataSource(TKDDataSource *source);
    bool Empty() const { return m_buffer.Empty(); }
    // The integer 1 while nothing was kept; else the kept value (Null when absent).
    void GetValue(const QString &fieldName, Variant &value) const;
    // 0 none, 1 insert by the user's Insert action, 2 insert, 3 edit.
    int SnapshotMode() const { return m_snapshotMode; }

protected:
    virtual void DoBeforeInsert();
    virtual void DoBeforeEdit();
    void TakeSnapshot();

private:
    void userAction(TKDDataSource *source);

    TKDDataInfo m_listener;
    TKDMemoRcd m_buffer;
    int m_snapshotMode = 0;
};
