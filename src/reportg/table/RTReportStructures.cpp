#include "RTTableBuild.h"

#include "RTShiftShapes.h"
#include "TRTBuilderTable.h"

#include "platform/controls/THeadlessForm.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/design/RGUniqueName.h"

#include <algorithm>

namespace {

// A new structure of the report at top, the shapes at or below it moved
// down by its height. It is placed before it joins the form: the bands
// line up by their tops, and one joining at the top would push the others
// down first.
TRGStructure *rtAddStructure(RTTableBuild &build, int index, int top)
{
    auto *structure = new TRGStructure(&build.form);
    rgSetUniqueName(structure);
    structure->SetBounds(0, top, build.form.Width(), structure->Height());
    structure->SetParent(&build.form);
    build.report.SetStructure(index, structure);
    rtShiftShapes(&build.form, top, structure->Height());
    return structure;
}

// The form coordinate under the lowest structure of the report.
int rtBottomOfStructures(const TRGReport &report)
{
    int bottom = 0;
    for (int i = TRGReport::HighDocumentIndex; i <= TRGReport::LowDocumentIndex; ++i)
        if (const TRGStructure *structure = report.GetStructure(i))
            bottom = std::max(bottom, structure->Top() + structure->Height());
    return bottom;
}

void rtBuildHighStructure(RTTableBuild &build, bool wanted, int index)
{
    if (wanted && !build.report.GetStructure(index))
        rtAddStructure(build, index, build.layout.runningHeight);
    if (const TRGStructure *structure = build.report.GetStructure(index))
        build.layout.runningHeight += structure->Height();
}

TRGStructure *rtBuildLowStructure(RTTableBuild &build, bool wanted, int index)
{
    if (!wanted || build.report.GetStructure(index))
        return nullptr;
    TRGStructure *structure = rtAddStructure(build, index, rtBottomOfStructures(build.report));
    structure->SetLowMode(rglmMobile);
    return structure;
}

} // namespace

void rtBuildHighDocument(RTTableBuild &build)
{
    rtBuildHighStructure(build, build.builder.HighDocument(), TRGReport::HighDocumentIndex);
}

void rtBuildHighPage(RTTableBuild &build)
{
    rtBuildHighStructure(build, build.builder.HighPage(), TRGReport::HighPageIndex);
}

void rtBuildLowPage(RTTableBuild &build)
{
    if (const TRGStructure *structure = rtBuildLowStructure(build, build.builder.LowPage(), TRGReport::LowPageIndex))
        build.layout.runningHeight += structure->Height();
}

void rtBuildLowDocument(RTTableBuild &build)
{
    rtBuildLowStructure(build, build.builder.LowDocument(), TRGReport::LowDocumentIndex);
}
