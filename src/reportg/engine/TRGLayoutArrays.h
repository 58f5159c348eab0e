#pragma once
// The arrays met on a page: the array controls of one line, their two
// memory tables (the rows as printed and the rows as the host gave them)
// and where the rows are on the page.
#include "kordan/data/kdDB.h"

#include <QString>

#include <memory>
#include <vector>

class TRGField;

struct TRGLayoutArray
{
    // The array controls of the line, in walk order.
    std::vector<TRGField *> Controls;
    // Column of each control's value (a list box's wording follows it).
    std::vector<QString> Columns;
    std::unique_ptr<TKDMemTable> Table;
    std::unique_ptr<TKDMemTable> Copy;
    // -1: not started or finished.
    int RowIndex = -1;
    int RowHeight = 0;
    // Shift when the rows started, and the height of the rows produced
    // below the first one.
    int StartShift = 0;
    int RowsHeight = 0;
    bool HeightFixed = false;
};

// Owned by the layout; lives with the generation.
struct TRGLayoutArrays
{
    std::vector<std::unique_ptr<TRGLayoutArray>> Items;
    // The array whose first control is control; null when none.
    TRGLayoutArray *StartingWith(const TRGField *control) const;
    // The array whose last control is control; null when none.
    TRGLayoutArray *EndingWith(const TRGField *control) const;
};
