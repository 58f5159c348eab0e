#pragma once
// The framework grid's column collection (the grid's KDColumns). It owns
// its columns; a change of the list or of a column's layout is told to the
// grid, once per BeginUpdate/EndUpdate pair.
#include <QString>
#include <memory>
#include <vector>

class TKDColumn;
class TKDCustomGrid;

class TKDColumns
{
public:
    explicit TKDColumns(TKDCustomGrid *grid);
    ~TKDColumns();
    TKDColumns(const TKDColumns &) = delete;
    TKDColumns &operator=(const TKDColumns &) = delete;

    TKDCustomGrid *Grid() const { return m_grid; }
    int Count() const { return static_cast<int>(m_items.size()); }
    // nullptr outside 0 .. Count - 1 (the grid's GetKDColumn raises).
    TKDColumn *GetItem(int index) const;
    TKDColumn *operator[](int index) const { return GetItem(index); }
    int IndexOf(const TKDColumn *column) const;
    // A new hidden column at the end.
    TKDColumn *Add();
    // A column for fieldName with the field's defaults, visible as the field.
    TKDColumn *AddField(const QString &fieldName);
    // Index of the first column whose ColName equals name ignoring case, -1 when none.
    int IndexOfColName(const QString &name) const;
    // One column per field of the grid's dataset.
    void RebuildColumns();
    void Delete(int index);
    void Clear();
    void Move(int from, int to);

    void BeginUpdate() { ++m_updateCount; }
    void EndUpdate();
    // A column's layout changed (visibility, width, order).
    void Changed();

private:
    TKDCustomGrid *m_grid;
    std::vector<std::unique_ptr<TKDColumn>> m_items;
    int m_updateCount = 0;
    bool m_changed = false;
};
