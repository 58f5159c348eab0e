#pragma once
// The printed table's columns from a grid's columns: which grid columns
// print, and what each table column gets (type, format, width in letters
// "A", alignment, fonts, titles). The mapping works on plain descriptions of
// the grid columns, so it is tried without a grid.
#include "reportg/table/RTBuilderTypes.h"

#include "kordan/grid/kdGridTypes.h"
#include "platform/controls/TAlignment.h"
#include "platform/data/DataTypes.h"
#include "platform/rtl/Color.h"

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TFont;
class TKDCustomGrid;
class TRTBuilderTableData;
class TRTCustomBuilder;

// What the table needs of one grid column and of its dataset field.
struct TGridPrintColumnSource
{
    QString FieldName;
    bool Visible = true;
    // Pixels.
    int Width = 64;
    TKDColumnAlignment Alignment = kdcaLeftJustify;
    TKDColumnAlignment TitleAlignment = kdcaLeftJustify;
    QString TitleCaption;
    QFont Font;
    TColor FontColor = clWindowText;
    QFont TitleFont;
    TColor TitleFontColor = clWindowText;
    // The dataset's field of that name: ftUnknown when there is none.
    TFieldType FieldType = ftUnknown;
    QString FieldDisplayFormat;
};

// One table column as the grid gives it.
struct TGridPrintColumnLayout
{
    // Position of the source column in the grid's columns.
    int SourceIndex = -1;
    QString FieldName;
    TRTDataType DataType = rtdtAlphanumeric;
    bool CheckBox = false;
    QString DisplayFormat;
    // In letters "A" of Font; also the field size.
    int DisplayWidth = 0;
    TRTFieldAlignment FieldAlignment = rtfaLeftJustify;
    QString Title;
    TAlignment TitleAlignment = taLeftJustify;
    std::shared_ptr<TFont> Font;
    std::shared_ptr<TFont> TitleFont;
};

// The grid's columns in index order, with the field each one names.
std::vector<TGridPrintColumnSource> gpGridColumnSources(const TKDCustomGrid &grid);

// The table columns of the visible sources whose field name is not in
// excluded (ignoring case), in source order.
std::vector<TGridPrintColumnLayout> gpColumnLayouts(const std::vector<TGridPrintColumnSource> &sources,
                                                const QStringList &excluded);

// round((width + 4) / width of "A" in font), halves to even, measured with
// the report's text measurer; 0 when "A" measures 0.
int gpDisplayWidth(int width, const TFont &font);

// The report font of a grid font in colour.
std::unique_ptr<TFont> gpReportFont(const QFont &font, TColor color);

// Fills column from layout in the order the builder expects: type, check box,
// format, width and size, alignment; then it joins builder (appended);
// then field name, fonts, title, no previous title, a right line, and last
// visible, which makes the builder check its width.
void gpApplyColumnLayout(const TGridPrintColumnLayout &layout, TRTBuilderTableData &column, TRTCustomBuilder *builder);
