#pragma once
// The framework's query: the platform's local SQL query with the
// framework's event broadcast and its place on the fault reports' context
// stack, also while it reads its rows (see kdEngineDataSet.h).
#include "kdEngineDataSet.h"
#include "platform/paradox/TQuery.h"

class TKDQuery : public TKDEngineDataSet<TQuery>
{
public:
    // "Owner.Name : folder > SQL", the SQL's lines joined by CR LF.
    QString GetContextDescription() const override;

protected:
    // A query's row reads run its cursor: they are on the context stack too.
    TGetResult InternalGetRecord(RecordBuffer &buffer, TGetMode mode) override;
};
