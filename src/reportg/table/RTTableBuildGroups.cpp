// The group heads of a built table, below the header band: each with its
// caption and break value, its colour, lines and page break. With the
// take-back, the header band repeats the captions and the last break value
// from page 2 on.
#include "RTCreateTools.h"
#include "RTTableBuild.h"
#include "RTTableFormulas.h"
#include "RTTableGroupBand.h"
#include "TRTBuilderGroup.h"
#include "TRTBuilderTable.h"

#include "reportg/model/design/RGUniqueName.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "platform/controls/THeadlessForm.h"

namespace {

// A page break at the top of a group once its break value has changed:
// counted from the second value for the first group, from the first for
// the others, whose count restarts with the group before.
void rtBuildHeadNewPage(RTTableBuild &build, TRGGroup &group, TRGCustomField *breakField, TRGGroup *previous)
{
    TRGTotalField *count =
        rtCreateTotalField(&build.form, QString(), breakField, false, build.iteration, previous, QString(), 1);
    auto *newPage = new TRGNewPage(&build.form);
    rgSetUniqueName(newPage);
    newPage->SetParent(&group);
    newPage->SetBounds(0, 0, newPage->Width(), newPage->Height());
    newPage->Condition()->SetExpression(rtNewPageCondition(count->Name(), previous == nullptr));
}

// From page 2 on the header band shows where the table goes on: the
// captions of the groups and the last break value.
void rtBuildTakeBack(RTTableBuild &build, const QString &captionPath, TRGCustomField *lastBreak)
{
    const TFont &font = *build.builder.Font();
    TRGField *path = rtCreateField(&build.form, font, captionPath, build.headerGroup, false, 3, 3, nullptr);
    path->Condition()->SetExpression(rtTakeBackCondition());
    if (auto *linked = dynamic_cast<TRGCalculField *>(lastBreak))
        lastBreak = rtFindOrCreateCalculField(&build.form, rtTakeBackFormula(linked->Formula()->Expression()),
                                              &build.report, nullptr);
    TRGField *value = rtCreateField(&build.form, font, QString(), build.headerGroup, false,
                                    path->Left() + path->Width() + 3, 3, lastBreak);
    value->Condition()->SetExpression(rtTakeBackCondition());
}

} // namespace

void rtBuildGroupHeads(RTTableBuild &build)
{
    const RTTableLayout &layout = build.layout;
    // Iteration coordinates of the next band; the form's lie take-back + 1
    // above the table top.
    int top = layout.takeBackHeight + layout.titleBandHeight;
    const int iterationToForm = layout.tableTop - layout.takeBackHeight - 1;
    TRGGroup *previous = nullptr;
    QString captionPath;
    for (const RTGroupBand &band : rtGroupBands(build, false)) {
        const TRTBuilderGroup &descriptor = *band.descriptor;
        TRGGroup *group = rtCreateGroup(&build.form, build.iteration, false, band.height, top);
        rtApplyGroupFile(*group, descriptor);
        group->SetCustomField(band.breakField);
        const int bandTop = iterationToForm + top;
        rtBuildGroupColor(build, band, bandTop);
        rtBuildGroupCaption(build, band, *group);
        if (descriptor.NewPage())
            rtBuildHeadNewPage(build, *group, band.breakField, previous);
        if (descriptor.HighLine())
            rtCreateLine(&build.form, bandTop, layout.leftEdge, rgltHorizontal, layout.tableWidth);
        if (descriptor.LowLine())
            rtCreateLine(&build.form, bandTop + band.height - 1, layout.leftEdge, rgltHorizontal, layout.tableWidth);
        captionPath = rtAppendCaptionPath(captionPath, descriptor.Caption());
        build.lastBreakField = band.breakField;
        previous = group;
        top += band.height;
    }
    if (build.builder.HighPageTakeBackSortField() && previous)
        rtBuildTakeBack(build, captionPath, build.lastBreakField);
}
