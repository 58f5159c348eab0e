#pragma once
// The read-only grid of the framework's pick lists: a key column shown in
// red, and an incremental-search lookup whose text follows the key column.
// Typing in the grid moves the focus to the lookup and starts the search
// with the key typed.
#include "kdGrid.h"

#include <QPointer>

class TKDListLookup;

class TKDListGrid : public TKDCustomGrid
{
    Q_OBJECT

public:
    explicit TKDListGrid(QWidget *parent = nullptr);
    ~TKDListGrid() override;

    TKDListLookup *KDListLookup() const;
    void SetKDListLookup(TKDListLookup *lookup);
    int KeyKDColumnIndex() const { return m_keyColumnIndex; }
    // Makes that column the key column (EKDGrid 1006 for a bad index).
    void SetKeyKDColumnIndex(int index);
    TKDColumn *KeyColumn() const { return m_keyColumn; }

    void UpdateComponentField() override;
    void KeyDown(Word &Key, TShiftState Shift) override;
    void linkActiveChanged(bool active) override;

protected:
    void GridMouseDown(Qt::MouseButton Button, TShiftState Shift, int X, int Y, bool doubleClick) override;

private:
    void relinkLookup();
    void followKeyColumn();

    int m_keyColumnIndex = -1;
    TKDColumn *m_keyColumn = nullptr;
    QPointer<TKDListLookup> m_lookup;
};
