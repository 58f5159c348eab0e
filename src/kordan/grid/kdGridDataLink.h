#pragma once
// The grid's data link: a window of the dataset as tall as the grid's
// visible rows, and the dataset's notifications turned into the grid's
// updates and private messages.
#include "platform/data/TDataLink.h"

class TKDCustomGrid;

class TKDGridDataLink : public TDataLink
{
public:
    explicit TKDGridDataLink(TKDCustomGrid *grid);

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void LayoutChanged() override;
    void EditingChanged() override;
    void RecordChanged(TField *field) override;
    void FocusControl(TField *&field) override;

private:
    TKDCustomGrid *m_grid;
};
