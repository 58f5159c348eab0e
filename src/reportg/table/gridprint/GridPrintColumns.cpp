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

bool gpIsExcluded(const QStringList &excluded, const QString &fieldName)
{
    return excluded.contains(fieldName, Qt::CaseInsensitive);
}

// The table type of a dataset field: numbers (check boxes for Booleans),
// dates without time as dates; everything else (text, date-time, time,
// memo, a missing field) prints as text.
void gpTypeFromField(const TGridPrintColumnSource &source, TGridPrintColumnSpec &spec)
{
    switch (source.FieldType) {
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
        spec.DataType = rtdtNumeric;
        spec.DisplayFormat = source.FieldDisplayFormat;
        break;
    case ftBoolean:
        spec.DataType = rtdtNumeric;
        spec.CheckBox = true;
        break;
    case ftDate:
        spec.DataType = rtdtDateTime;
        break;
    default:
        spec.DataType = rtdtAlphanumeric;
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
        if (const TField *field = dataSet && !source.FieldName.isEmpty() ? dataSet->FindField(source.FieldName) : nullptr) {
            source.FieldType = field->DataType();
            source.FieldDisplayFormat = field->DisplayFormat();
        }
        sources.push_back(std::move(source));
    }
    return sources;
}

std::vector<TGridPrintColumnSpec> gpColumnSpecs(const std::vector<TGridPrintColumnSource> &sources,
                                                const QStringList &excluded)
{
    std::vector<TGridPrintColumnSpec> specs;
    for (int i = 0; i < int(sources.size()); ++i) {
        const TGridPrintColumnSource &source = sources[std::size_t(i)];
        if (!source.Visible || gpIsExcluded(excluded, source.FieldName))
            continue;
        TGridPrintColumnSpec spec;
        spec.SourceIndex = i;
        spec.FieldName = source.FieldName;
        gpTypeFromField(source, spec);
        std::shared_ptr<TFont> font = gpReportFont(source.Font, source.FontColor);
        spec.DisplayWidth = gpDisplayWidth(source.Width, *font);
        spec.FieldAlignment = gpFieldAlignment(source.Alignment);
        spec.Title = source.TitleCaption;
        spec.TitleAlignment = gpTitleAlignment(source.TitleAlignment);
        spec.Font = std::move(font);
        spec.TitleFont = gpReportFont(source.TitleFont, source.TitleFontColor);
        specs.push_back(std::move(spec));
    }
    return specs;
}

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

void gpApplyColumnSpec(const TGridPrintColumnSpec &spec, TRTBuilderTableData &column, TRTCustomBuilder *builder)
{
    column.SetDataType(spec.DataType);
    column.SetCheckBox(spec.CheckBox);
    column.SetDisplayFormat(spec.DisplayFormat);
    column.SetDisplayWidth(spec.DisplayWidth);
    column.SetSize(spec.DisplayWidth);
    column.SetFieldAlignment(spec.FieldAlignment);
    column.SetParentBuilder(builder);
    column.SetFieldName(spec.FieldName);
    if (spec.Font)
        column.SetFont(spec.Font.get());
    if (spec.TitleFont)
        column.SetTitleFont(spec.TitleFont.get());
    column.SetPreviousTitle(false);
    column.SetTitle(spec.Title);
    column.SetTitleAlignment(spec.TitleAlignment);
    column.SetRightLine(true);
    column.SetVisible(true);
}
