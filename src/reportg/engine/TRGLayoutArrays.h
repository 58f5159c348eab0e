#pragma once
// The arrays met on a page: the array controls of one line, their two
// memory tables (the rows as printed and the rows as the host gave them),
// their column titles and where the rows are on the page.
#include "kordan/data/kdDB.h"
#include "reportg/model/base/TRGData.h"

#include <QString>

#include <memory>
#include <vector>

class TControl;
class TRGCustomFieldExportControl;
class TRGField;

// Where an array is in its cycle: not printing, printing its title row,
// printing its rows.
enum class TRGArrayPhase { Idle, Titles, Rows };

struct TRGLayoutArray
{
    TRGLayoutArray();
    ~TRGLayoutArray();
    TRGLayoutArray(const TRGLayoutArray &) = delete;
    TRGLayoutArray &operator=(const TRGLayoutArray &) = delete;

    // The array controls of the line, in walk order: fields, check boxes
    // and list boxes.
    std::vector<TRGCustomFieldExportControl *> Controls;
    // Column of each control's value (a list box's wording follows it).
    std::vector<QString> Columns;
    std::unique_ptr<TKDMemTable> Table;
    std::unique_ptr<TKDMemTable> Copy;
    // One title field per control, printed above the rows; empty when the
    // titles are hidden. Parented to the array's container only while
    // laid out, so that the walk never meets them as children.
    std::vector<std::unique_ptr<TRGField>> Titles;
    // The title text each column was measured with when the array was
    // built (a column without a title named by its place in the walk); an
    // array going on on the next page is measured with the same texts.
    std::vector<QString> TitleTexts;
    // Tallest title as measured.
    int TitleHeight = 0;
    TRGArrayPhase Phase = TRGArrayPhase::Idle;
    // -1 for the title row, then the current row.
    int RowIndex = -1;
    // 0 when no maximum was set.
    int MaxRows = 0;
    int RowHeight = 0;
    // Shift when the rows started on this page, and the height of the rows
    // produced below the array's first line on this page.
    int StartShift = 0;
    int RowsHeight = 0;
    bool HeightFixed = false;
    // Controls follow the array on its line: the rows' push waits for them.
    bool FollowedOnLine = false;
    // The rows went on to the next page: their start is taken again there.
    bool Resume = false;
    // Input mode: the grid is still to be placed on this page, and the
    // rows it shows.
    bool GridPending = false;
    int DisplayRows = 0;
};

// A value of an array column (a list box's wording in the column named
// after it with "Lib"); a missing value is a null cell and back. Currency
// cells hold the amount times 10000.
void rgWriteArrayValue(TDataSet &table, const QString &column, const TRGData &value);
TRGData rgReadArrayValue(const TDataSet &table, const QString &column, TRGDataType type);

// The array index an input grid's table names: the number after the last
// "_" of its first column's name; -1 when there is none.
int rgArrayIndexOfRowColumn(const QString &name);

// Owned by the engine; lives with the generation.
struct TRGLayoutArrays
{
    std::vector<std::unique_ptr<TRGLayoutArray>> Items;
    // The last array built whose first (last) control is control; null
    // when none.
    TRGLayoutArray *StartingWith(const TControl *control) const;
    TRGLayoutArray *EndingWith(const TControl *control) const;
    // The last array built that holds control.
    TRGLayoutArray *Holding(const TControl *control) const;
};
