#pragma once
// The link of a detail table to its master's data source: it tells the
// table when the master opens, closes or moves to another row, so that the
// table shows only the rows whose leading index fields hold the master's
// MasterFields values.
#include "platform/data/TDataLink.h"

#include <functional>

class TTableMasterLink : public TDataLink
{
public:
    // changed runs whenever the master's row may have changed; the table
    // compares the values itself.
    explicit TTableMasterLink(std::function<void()> changed) : m_changed(std::move(changed)) {}

protected:
    void ActiveChanged() override { m_changed(); }
    void RecordChanged(TField *field) override;
    void DataSetScrolled(int) override { m_changed(); }

private:
    std::function<void()> m_changed;
};
