#include "kdGridColumns.h"

#include "kdGrid.h"
#include "kdGridColumn.h"

#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"

TKDColumns::TKDColumns(TKDCustomGrid *grid) : m_grid(grid) {}

TKDColumns::~TKDColumns()
{
    m_updateCount = 1; // no layout while the grid goes
    m_items.clear();
}

TKDColumn *TKDColumns::GetItem(int index) const
{
    return index >= 0 && index < Count() ? m_items[static_cast<std::size_t>(index)].get() : nullptr;
}

int TKDColumns::IndexOf(const TKDColumn *column) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<std::size_t>(i)].get() == column)
            return i;
    return -1;
}

TKDColumn *TKDColumns::Add()
{
    m_items.push_back(std::make_unique<TKDColumn>(this));
    return m_items.back().get();
}

TKDColumn *TKDColumns::AddField(const QString &fieldName)
{
    BeginUpdate();
    TKDColumn *column = nullptr;
    try {
        column = Add();
        column->SetFieldName(fieldName);
        column->RestoreDefaults();
        if (TField *field = column->Field())
            column->SetVisible(field->Visible());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return column;
}

int TKDColumns::IndexOfColName(const QString &name) const
{
    const QString upper = name.toUpper();
    for (int i = 0; i < Count(); ++i)
        if (m_items[static_cast<std::size_t>(i)]->ColName().toUpper() == upper)
            return i;
    return -1;
}

void TKDColumns::RebuildColumns()
{
    if (m_grid)
        m_grid->ClearColumns();
    TDataSet *ds = m_grid ? m_grid->DataSet() : nullptr;
    if (!ds)
        return;
    BeginUpdate();
    try {
        for (int i = 0; i < ds->FieldCount(); ++i)
            AddField(ds->Fields(i)->FieldName());
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    if (Count() > 0 && m_grid)
        m_grid->UpdateComponentField();
}

void TKDColumns::Delete(int index)
{
    if (index < 0 || index >= Count())
        return;
    m_items.erase(m_items.begin() + index);
    Changed();
}

void TKDColumns::Clear()
{
    while (!m_items.empty())
        m_items.pop_back();
    Changed();
}

void TKDColumns::Move(int from, int to)
{
    if (from < 0 || from >= Count() || to < 0 || to >= Count() || from == to)
        return;
    auto item = std::move(m_items[static_cast<std::size_t>(from)]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(item));
    Changed();
}

void TKDColumns::EndUpdate()
{
    if (m_updateCount > 0 && --m_updateCount == 0 && m_changed)
        Changed();
}

void TKDColumns::Changed()
{
    if (m_updateCount > 0) {
        m_changed = true;
        return;
    }
    m_changed = false;
    if (m_grid)
        m_grid->LayoutColumns();
}
