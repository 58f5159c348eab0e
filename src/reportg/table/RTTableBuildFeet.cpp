// The feet of a built table, from the bottom of the iteration up: the
// document foot with its caption, the table foot (here the line closing the
// table) and the group feet, last group lowest.
#include "RTCreateTools.h"
#include "RTFieldFitting.h"
#include "RTTableBuild.h"
#include "RTTableColumns.h"
#include "RTTableGroupBand.h"
#include "TRTBuilderGroup.h"
#include "TRTBuilderTable.h"

#include "reportg/model/design/RGUniqueName.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "platform/controls/THeadlessForm.h"

#include <QList>
#include <QRect>

namespace {

// A low group whose band starts at formTop (form coordinates): the
// iteration's top lies take-back + 1 above the table top.
TRGGroup *rtCreateFootGroup(RTTableBuild &build, int formTop, int height, TRGCustomField *breakField)
{
    const RTTableLayout &layout = build.layout;
    TRGGroup *group = rtCreateGroup(&build.form, build.iteration, true, height, 0);
    group->SetBounds(group->Left(), formTop - (layout.tableTop - layout.takeBackHeight - 1), group->Width(),
                     height);
    group->SetCustomField(breakField);
    group->SetLowMode(rglmMobile);
    return group;
}

const TFont &rtLowTableFont(const RTTableBuild &build)
{
    return build.builder.GeneralFont() ? *build.builder.Font() : *build.builder.LowTableFont();
}

QRect rtFieldRect(const TRGField &field)
{
    return QRect(field.Left(), field.Top(), field.Width(), field.Height());
}

// Fits field beside the other fields of group; false when it had to go.
bool rtFitGroupField(TRGGroup &group, TRGField *field, bool valueField)
{
    QList<QRect> others;
    for (int i = 0; i < group.ControlCount(); ++i) {
        auto *other = dynamic_cast<TRGField *>(group.Controls(i));
        if (other && other != field)
            others.append(rtFieldRect(*other));
    }
    const RTFieldFitting fitting = RTFieldFitting::fit(rtFieldRect(*field), others, valueField);
    if (fitting.removed) {
        delete field;
        return false;
    }
    if (fitting.shrunk)
        field->SetAutoSize(false);
    field->SetBounds(field->Left(), field->Top(), fitting.width, field->Height());
    return true;
}

void rtBuildDocumentFoot(RTTableBuild &build)
{
    const RTTableLayout &layout = build.layout;
    const TRTBuilderTable &builder = build.builder;
    const int bandTop = layout.runningHeight - layout.documentFootHeight;
    TRGGroup *group = rtCreateFootGroup(build, bandTop, layout.documentFootHeight, build.constantField);
    if (builder.LowTableColor() != clWhite)
        rtCreateShape(&build.form, bandTop, layout.leftEdge, builder.LowTableColor(), rgstRectangle,
                      layout.documentFootHeight - 1, layout.tableWidth + 1 - rtRowLabelWidth(layout));
    if (!builder.LowDocCaption().trimmed().isEmpty()) {
        TRGField *caption = rtCreateField(&build.form, rtLowTableFont(build), builder.LowDocCaption(), group, true,
                                          layout.leftEdge + 3, 3, nullptr);
        caption->SetAutoSize(false);
        caption->SetBounds(caption->Left(), caption->Top(), rtInnerWidth(layout.tableWidth), caption->Height());
        rtFitGroupField(*group, caption, false);
    }
    if (builder.LowTableHighLine())
        rtCreateLine(&build.form, bandTop, layout.leftEdge, rgltHorizontal, layout.tableWidth);
    if (builder.LowTableLowLine())
        rtCreateLine(&build.form, layout.runningHeight - 1, layout.leftEdge, rgltHorizontal, layout.tableWidth);
}

// No total row stands in the table foot: it is the line closing the table.
void rtBuildTableFoot(RTTableBuild &build, int bottom)
{
    const RTTableLayout &layout = build.layout;
    const TRTBuilderTable &builder = build.builder;
    const int bandTop = bottom - layout.tableFootHeight;
    TRGCustomField *breakField = build.lastBreakField ? build.lastBreakField : build.constantField;
    TRGGroup *group = rtCreateFootGroup(build, bandTop, layout.tableFootHeight, breakField);
    group->SetOption(true);
    if (builder.LowTableColor() != clWhite)
        rtCreateShape(&build.form, bandTop + 1, layout.leftEdge, builder.LowTableColor(), rgstRectangle,
                      layout.tableFootHeight - 1, layout.tableWidth + 1);
    rtCreateLine(&build.form, bottom - 1, layout.leftEdge, rgltHorizontal, layout.tableWidth);
}

TRGLowMode rtReportLowMode(TRTLowMode mode)
{
    switch (mode) {
    case rtlmFixFrame: return rglmFixFrame;
    case rtlmFixWhite: return rglmFixWhite;
    case rtlmMobile: break;
    }
    return rglmMobile;
}

void rtBuildGroupFoot(RTTableBuild &build, const RTGroupBand &band, int bottom)
{
    const RTTableLayout &layout = build.layout;
    const TRTBuilderGroup &descriptor = *band.descriptor;
    const int bandTop = bottom - band.height;
    TRGGroup *group = rtCreateFootGroup(build, bandTop, band.height, band.breakField);
    rtApplyGroupFile(*group, descriptor);
    group->SetLowMode(rtReportLowMode(descriptor.LowMode()));
    rtBuildGroupColor(build, band, bandTop);
    if (descriptor.NewPage()) {
        auto *newPage = new TRGNewPage(&build.form);
        rgSetUniqueName(newPage);
        newPage->SetParent(group);
        newPage->SetBounds(0, band.height - 1, newPage->Width(), newPage->Height());
    }
    if (descriptor.LowLine())
        rtCreateLine(&build.form, bottom - 1, layout.leftEdge, rgltHorizontal, layout.tableWidth);
    if (descriptor.HighLine())
        rtCreateLine(&build.form, bandTop, layout.leftEdge, rgltHorizontal, layout.tableWidth);
    const RTGroupCaption made = rtBuildGroupCaption(build, band, *group);
    // A caption that has to go takes its value with it.
    if (rtFitGroupField(*group, made.caption, false))
        rtFitGroupField(*group, made.value, true);
    else
        delete made.value;
}

} // namespace

void rtBuildFeet(RTTableBuild &build)
{
    const RTTableLayout &layout = build.layout;
    int y = layout.runningHeight - layout.documentFootHeight;
    if (layout.documentFootHeight > 0)
        rtBuildDocumentFoot(build);
    rtBuildTableFoot(build, y);
    y -= layout.tableFootHeight;
    const std::vector<RTGroupBand> bands = rtGroupBands(build, true);
    for (auto band = bands.rbegin(); band != bands.rend(); ++band) {
        rtBuildGroupFoot(build, *band, y);
        y -= band->height;
    }
}
