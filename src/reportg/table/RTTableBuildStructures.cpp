// The report's bands around the Body that the builder adds when asked and
// the template lacks them: document head and page head above, page foot
// and document foot below. Shapes below a new band move down by its height.
#include "RTCreateTools.h"
#include "RTShiftShapes.h"
#include "platform/controls/THeadlessForm.h"
#include "RTTableBuild.h"
#include "TRTBuilderTable.h"

#include "reportg/model/TRGReport.h"
#include "reportg/model/TRGStructure.h"

namespace {

// The report's band of that index, made at the running height when wanted
// and missing.
TRGStructure *rtEnsureStructure(RTTableBuild &build, int index, bool wanted, bool mobile)
{
    TRGStructure *structure = build.report.GetStructure(index);
    if (structure || !wanted)
        return structure;
    const int top = build.layout.runningHeight;
    structure = rtCreateStructure(&build.form);
    structure->SetBounds(0, top, structure->Width(), structure->Height());
    if (mobile)
        structure->SetLowMode(rglmMobile);
    build.report.SetStructure(index, structure);
    rtShiftShapes(&build.form, top, structure->Height());
    return structure;
}

void rtCountHeight(RTTableBuild &build, const TRGStructure *structure)
{
    if (structure)
        build.layout.runningHeight += structure->Height();
}

} // namespace

void rtBuildHighDocument(RTTableBuild &build)
{
    rtCountHeight(build,
                  rtEnsureStructure(build, TRGReport::HighDocumentIndex, build.builder.HighDocument(), false));
}

void rtBuildHighPage(RTTableBuild &build)
{
    rtCountHeight(build, rtEnsureStructure(build, TRGReport::HighPageIndex, build.builder.HighPage(), false));
}

void rtBuildLowPage(RTTableBuild &build)
{
    rtCountHeight(build, rtEnsureStructure(build, TRGReport::LowPageIndex, build.builder.LowPage(), true));
}

void rtBuildLowDocument(RTTableBuild &build)
{
    rtEnsureStructure(build, TRGReport::LowDocumentIndex, build.builder.LowDocument(), true);
}
