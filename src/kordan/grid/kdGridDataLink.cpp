#include "kdGridDataLink.h"

#include "kdGrid.h"

TKDGridDataLink::TKDGridDataLink(TKDCustomGrid *grid) : m_grid(grid)
{
    SetVisualControl(true);
}

void TKDGridDataLink::ActiveChanged()
{
    m_grid->linkActiveChanged(Active());
}

void TKDGridDataLink::DataSetChanged()
{
    m_grid->linkDataChanged();
}

void TKDGridDataLink::DataSetScrolled(int)
{
    m_grid->linkDataChanged();
}

void TKDGridDataLink::LayoutChanged()
{
    m_grid->linkLayoutChanged();
}

void TKDGridDataLink::EditingChanged()
{
    m_grid->linkEditingChanged();
}

void TKDGridDataLink::RecordChanged(TField *field)
{
    m_grid->linkRecordChanged(field);
}

void TKDGridDataLink::FocusControl(TField *&field)
{
    m_grid->linkFocusControl(field);
}
