#pragma once
// The framework's table: the platform's Paradox table with the framework's
// event broadcast and its place on the fault reports' context stack (see
// kdEngineDataSet.h).
#include "kdBDEParams.h"
#include "kdEngineDataSet.h"
#include "platform/paradox/TTable.h"

class TKDTable : public TKDEngineDataSet<TTable>
{
public:
    // "Owner.Name : DatabaseName > TableName" ("Name : ..." without owner).
    QString GetContextDescription() const override;
    // The table's optional parameters (block size, level, language driver).
    TKDBDEParams &BDEParams() { return m_bdeParams; }

private:
    TKDBDEParams m_bdeParams{*this};
};
