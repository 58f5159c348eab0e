/*
 * Prepares what a group band needs whether it is a head or a foot. rtGroupBands picks the
 * descriptors of one kind and gives each its height and break field; the other functions then
 * apply that band's file settings, colour and caption to a group the caller has created. Heights
 * come from the computed layout, so that must be filled in first.
 */
#include "RTTableGroupBand.h"

#include "RTCreateTools.h"
#include "RTMeasuring.h"
#include "RTTableBuild.h"
#include "RTTableColumnValue.h"
#include "RTTableFormulas.h"
#include "TRTBuilderGroup.h"
#include "TRTBuilderTable.h"
#include "TRTBuilderTableData.h"

#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGIterateField.h"

const TFont &rtGroupFont(const RTTableBuild &build, const TRTBuilderGroup &descriptor)
{
    return build.builder.GeneralFont() ? *build.builder.Font() : *descriptor.Font();
}

std::vector<RTGroupBand> rtGroupBands(RTTableBuild &build, bool low)
{
    std::vector<RTGroupBand> bands;
    const TRTBuilderTable &builder = build.builder;
    const QString iterationName = build.iteration->Name();
    // List order matters: a linked group builds on the break field of the band pushed just before
    // it, and bands of the other kind do not take part.
    for (int i = 0; i < builder.GroupCount(); ++i) {
        const TRTBuilderGroup *descriptor = builder.Group(i);
        if (!descriptor || (descriptor->GroupType() == rtgtLowGroup) != low)
            continue;
        const TRTBuilderTableData *column = descriptor->BuilderData();
        // A group without its column never breaks: it prints once.
        TRGCustomField *field = build.constantField;
        if (column)
            field = rtColumnValueField(build, *column);
        // The first band keeps its own field. From the second on, the field is replaced by a
        // calculated one, so a group also breaks when an earlier group's value changes.
        if (builder.LinkedGroup() && !bands.empty())
            field = rtFindOrCreateCalculField(
                &build.form, rtLinkedBreakFormula(iterationName, *bands.back().breakField, *field), &build.report,
                nullptr);
        // Heights are stored per builder group, skipped ones included, so the lookup uses i and
        // not the position in bands.
        const int height = i < build.layout.groupBandHeights.size() ? build.layout.groupBandHeights.at(i) : 0;
        bands.push_back({descriptor, height, field});
    }
    return bands;
}

void rtApplyGroupFile(TRGGroup &group, const TRTBuilderGroup &descriptor)
{
    // An empty name leaves the group's file expression as it was; the new-file flag is set either
    // way.
    if (!descriptor.FileName().isEmpty())
        group.FileName()->SetExpression(descriptor.FileName());
    group.SetGenerateNewFile(descriptor.GenerateNewFile());
}

void rtBuildGroupColor(RTTableBuild &build, const RTGroupBand &band, int bandTop)
{
    const TColor color = band.descriptor->GroupColor();
    if (color == clWhite)
        return;
    const RTTableLayout &layout = build.layout;
    // The band's first pixel row stays uncovered: a band at 100 with height 20 is coloured from
    // 101, 19 pixels high. That row is where a head's high line goes.
    rtCreateShape(&build.form, bandTop + 1, layout.leftEdge, color, rgstRectangle, band.height - 1,
                  layout.tableWidth + 1);
}

RTGroupCaption rtBuildGroupCaption(RTTableBuild &build, const RTGroupBand &band, TRGGroup &group)
{
    const TRTBuilderGroup &descriptor = *band.descriptor;
    const TFont &font = rtGroupFont(build, descriptor);
    // The margin is in centimetres and counts from the table's left edge; 3 more pixels keep the
    // text off the border.
    const int left = rtCmToPixels(descriptor.Margin()) + build.layout.leftEdge + 3;
    RTGroupCaption made;
    made.caption = rtCreateField(&build.form, font, descriptor.Caption(), &group, false, left, 3, nullptr);
    // The value's position depends on the finished width of the caption, so the caption has to be
    // made first.
    made.value = rtCreateField(&build.form, font, QString(), &group, false, left + made.caption->Width() + 3, 3,
                               band.breakField);
    return made;
}
