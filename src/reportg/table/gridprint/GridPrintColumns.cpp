/*
 * Turns grid columns into table columns in three steps: gpGridColumnSources reads them into plain
 * records, gpColumnLayouts filters and converts these, and gpApplyColumnLayout writes one layout
 * onto a builder column. Only the first step touches the grid and its dataset. Fonts are made anew
 * from the Qt fonts, and the one made for a column's values also serves to measure its display
 * width.
 */
#include "GridPrintColumns.h"

#include "reportg/table/RTMeasuring.h"
#include "reportg/table/TRTBuilderTableData.h"
#include "reportg/table/TRTCustomBuilder.h"

#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/graphics/TFont.h"

#include <cmath>

namespace {

// Whole names are compared: an entry "CODE" excludes the field "code" but not "CODE2".
bool gpIsExcluded(const QStringList &excluded, const QString &fieldName)
{
    return excluded.contains(fieldName, Qt::CaseInsensitive);
}

// The table type of a dataset field: numbers (check boxes for Booleans),
// dates without time as dates; everything else (text, date-time, time,
// memo, a missing field) prints as text.
void gpTypeFromField(const TGridPrintColumnSource &source, TGridPrintColumnLayout &layout)
{
    switch (source.FieldType) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        layout.DataType = rtdtNumeric;
        layout.DisplayFormat = source.FieldDisplayFormat;
        break;
    case ftBoolean:
        layout.DataType = rtdtNumeric;
        layout.CheckBox = true;
        break;
    // The field's own display format is not passed on for dates, nor for Booleans and text; the
    // numeric group above is the one that copies it.
    case ftDate:
        layout.DataType = rtdtDateTime;
        break;
    default:
        layout.DataType = rtdtAlphanumeric;
        break;
    }
}

TRTFieldAlignment gpFieldAlignment(TKDColumnAlignment alignment)
{
    switch (alignment) {
    case kdcaRightJustify:
        return rtfaRightJustify;
    case kdcaCenter:
        return rtfaCenter;
    case kdcaLeftJustify:
        break;
    }
    // Left alignment gets here by its break, as would a value outside the three cases.
    return rtfaLeftJustify;
}

TAlignment gpTitleAlignment(TKDColumnAlignment alignment)
{
    switch (alignment) {
    case kdcaRightJustify:
        return taRightJustify;
    case kdcaCenter:
        return taCenter;
    case kdcaLeftJustify:
        break;
    }
    return taLeftJustify;
}

} // namespace

std::vector<TGridPrintColumnSource> gpGridColumnSources(const TKDCustomGrid &grid)
{
    std::vector<TGridPrintColumnSource> sources;
    const TKDColumns *columns = grid.KDColumns();
    if (!columns)
        return sources;
    TDataSet *dataSet = grid.DataSet();
    for (int i = 0; i < columns->Count(); ++i) {
        const TKDColumn *column = (*columns)[i];
        if (!column)
            continue;
        TGridPrintColumnSource source;
        source.FieldName = column->FieldName();
        source.Visible = column->Visible();
        source.Width = column->Width();
        source.Alignment = column->Alignment();
        source.TitleAlignment = column->TitleAlignment();
        source.TitleCaption = column->TitleCaption();
        source.Font = column->Font();
        source.FontColor = column->FontColor();
        source.TitleFont = column->TitleFont();
        source.TitleFontColor = column->TitleFontColor();
        // Without a dataset, a field name or a matching field, the record keeps ftUnknown and an
        // empty format, which gpTypeFromField later turns into a text column.
        if (const TField *field = dataSet && !source.FieldName.isEmpty() ? dataSet->FindField(source.FieldName) : nullptr) {
            source.FieldType = field->DataType();
            source.FieldDisplayFormat = field->DisplayFormat();
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

std::vector<TGridPrintColumnLayout> gpColumnLayouts(const std::vector<TGridPrintColumnSource> &sources,
                                                const QStringList &excluded)
{
    std::vector<TGridPrintColumnLayout> layouts;
    for (int i = 0; i < int(sources.size()); ++i) {
        const TGridPrintColumnSource &source = sources[std::size_t(i)];
        if (!source.Visible || gpIsExcluded(excluded, source.FieldName))
            continue;
        TGridPrintColumnLayout layout;
        // Counts the sources passed over as well: of three sources with the second hidden, the
        // layouts get 0 and 2.
        layout.SourceIndex = i;
        layout.FieldName = source.FieldName;
        gpTypeFromField(source, layout);
        // Made before the width, which is measured in this very font, and handed to the layout
        // only after that use, since the move leaves the local pointer empty.
        std::shared_ptr<TFont> font = gpReportFont(source.Font, source.FontColor);
        layout.DisplayWidth = gpDisplayWidth(source.Width, *font);
        layout.FieldAlignment = gpFieldAlignment(source.Alignment);
        layout.Title = source.TitleCaption;
        layout.TitleAlignment = gpTitleAlignment(source.TitleAlignment);
        layout.Font = std::move(font);
        layout.TitleFont = gpReportFont(source.TitleFont, source.TitleFontColor);
        layouts.push_back(std::move(layout));
    }
    return layouts;
}

// With an "A" 8 pixels wide, a width of 64 gives 68 / 8 = 8.5 and so 8, while 72 gives 76 / 8 =
// 9.5 and so 10. The tie rule rests on the default floating-point rounding mode, which nearbyint
// follows.
int gpDisplayWidth(int width, const TFont &font)
{
    const int letter = rtTextExtent(QStringLiteral("A"), font).width();
    if (letter <= 0)
        return 0;
    // Round halves to even, as the platform's Round does.
    return int(std::nearbyint(double(width + 4) / double(letter)));
}

std::unique_ptr<TFont> gpReportFont(const QFont &font, TColor color)
{
    auto made = std::make_unique<TFont>();
    made->SetName(font.family());
    // A QFont holds its size in pixels or in points and answers -1 for the other. Points are
    // converted at the report font's resolution: 12 points at 96 pixels per inch are 12 * 96 / 72
    // = 16, so a height of -16. If neither is positive, the new font keeps its default height.
    if (font.pixelSize() > 0)
        made->SetHeight(-font.pixelSize());
    else if (font.pointSizeF() > 0)
        made->SetHeight(-int(std::lround(font.pointSizeF() * made->PixelsPerInch() / 72.0)));
    TFontStyles style = 0;
    if (font.bold())
        style |= FontStyleBit(fsBold);
    if (font.italic())
        style |= FontStyleBit(fsItalic);
    if (font.underline())
        style |= FontStyleBit(fsUnderline);
    if (font.strikeOut())
        style |= FontStyleBit(fsStrikeOut);
    made->SetStyle(style);
    made->SetColor(color);
    return made;
}

void gpApplyColumnLayout(const TGridPrintColumnLayout &layout, TRTBuilderTableData &column, TRTCustomBuilder *builder)
{
    column.SetDataType(layout.DataType);
    column.SetCheckBox(layout.CheckBox);
    column.SetDisplayFormat(layout.DisplayFormat);
    column.SetDisplayWidth(layout.DisplayWidth);
    column.SetSize(layout.DisplayWidth);
    column.SetFieldAlignment(layout.FieldAlignment);
    column.SetParentBuilder(builder);
    column.SetFieldName(layout.FieldName);
    // Layouts from gpColumnLayouts carry both fonts; a default-made layout has none, and the
    // column then keeps its own.
    if (layout.Font)
        column.SetFont(layout.Font.get());
    if (layout.TitleFont)
        column.SetTitleFont(layout.TitleFont.get());
    column.SetPreviousTitle(false);
    column.SetTitle(layout.Title);
    column.SetTitleAlignment(layout.TitleAlignment);
    column.SetRightLine(true);
    column.SetVisible(true);
}
