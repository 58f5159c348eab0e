// The table's place in the report's Body: a Body made when the template
// has none, grown by the table's height below what it already holds, the
// table title and description above the table, and the iteration the
// table is made of. Shapes below move down with what grows.
#include "RTCreateTools.h"
#include "RTMeasuring.h"
#include "RTShiftShapes.h"
#include "RTTableBuild.h"
#include "RTTableColumns.h"
#include "RTTableBuildHeader.h"
#include "TRTBuilderTable.h"

#include "reportg/model/controls/TRGField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "platform/controls/THeadlessForm.h"

namespace {

void rtSetBodyHeight(TRGStructure &body, int height)
{
    body.SetBounds(body.Left(), body.Top(), body.Width(), height);
}

// A band of height h above the table: the Body, the running height and
// the shapes below grow or move by h.
void rtInsertAboveTable(RTTableBuild &build, int h)
{
    RTTableLayout &layout = build.layout;
    rtShiftShapes(&build.form, build.body->Top() + layout.bodyOffset, h);
    rtSetBodyHeight(*build.body, build.body->Height() + h);
    layout.runningHeight += h;
}

// A text across the table area, wrapped, at the top of the room left.
TRGField *rtCreateBodyText(RTTableBuild &build, const TFont &font, const QString &text)
{
    const RTTableLayout &layout = build.layout;
    const TRTBuilderTable &builder = build.builder;
    TRGField *field = rtCreateField(&build.form, font, text, build.body, true, rtCmToPixels(builder.Margin()) + 3,
                                    layout.bodyOffset + 3, nullptr);
    field->SetAutoSize(false);
    field->SetBounds(field->Left(), field->Top(),
                     rtInnerWidth(rtCmToPixels(builder.DesignWidth() - 2 * builder.Margin())), field->Height());
    return field;
}

} // namespace

void rtBuildBody(RTTableBuild &build)
{
    RTTableLayout &layout = build.layout;
    build.body = build.report.Body();
    if (!build.body) {
        // A new Body starts empty, below the bands above it.
        build.body = rtCreateStructure(&build.form, QRect(0, layout.runningHeight, build.form.Width(), 0));
        build.report.SetStructure(TRGReport::BodyIndex, build.body);
    }
    const bool holdsControls = build.body->ControlCount() > 0;
    const int oldHeight = build.body->Height();
    layout.bodyOffset = holdsControls ? oldHeight : 0;
    // An empty Body gives way to the table: the shapes below move by what
    // it grows, not by the whole table.
    rtShiftShapes(&build.form, build.body->Top() + layout.bodyOffset,
                  holdsControls ? layout.tableHeight : layout.tableHeight - oldHeight);
    rtSetBodyHeight(*build.body, layout.bodyOffset + layout.tableHeight);
    layout.runningHeight += build.body->Height();
}

void rtBuildTableHead(RTTableBuild &build)
{
    RTTableLayout &layout = build.layout;
    const TRTBuilderTable &builder = build.builder;
    if (!builder.TableTitle().trimmed().isEmpty()) {
        const int h = rtCharsExtent(1, *builder.TableTitleFont()).height() + 6;
        rtInsertAboveTable(build, h);
        TRGField *title = rtCreateBodyText(build, *builder.TableTitleFont(), builder.TableTitle());
        title->SetAlignment(builder.TableTitleAlignment());
        layout.bodyOffset += h;
    }
    if (!builder.TableDescription().trimmed().isEmpty()) {
        TRGField *description = rtCreateBodyText(build, *builder.Font(), builder.TableDescription());
        // Wrapped without auto-size, the field takes the height of its lines.
        description->AdjustBoundsOnCanvas(nullptr);
        const int h = description->Height() + 6;
        rtInsertAboveTable(build, h);
        layout.bodyOffset += h;
    }
    build.iteration = rtCreateIteration(&build.form, build.body);
    build.iteration->SetBounds(0, layout.bodyOffset, build.iteration->Width(), layout.tableHeight);
    // The report's designing interface answers with the iteration's name.
    build.iteration->SetApplicationName(builder.BuiltIterationName());
    build.constantField =
        rtFindOrCreateIterateField(&build.form, build.iteration->IterationName(), QString(), build.iteration, 0);
    layout.tableTop =
        (layout.runningHeight - build.body->Height()) + build.iteration->Top() + layout.takeBackHeight + 1;
    rtBuildHeaderBand(build);
}

void rtBuildBorders(RTTableBuild &build)
{
    const RTTableLayout &layout = build.layout;
    const int length = layout.tableHeight - layout.takeBackHeight - 1;
    // Beside the row labels of a stack the border starts under the titles.
    const int labelShift = rtHasRowLabels(layout) ? layout.titleBandHeight : 0;
    rtCreateLine(&build.form, layout.tableTop + labelShift, layout.leftEdge, rgltVertical, length - labelShift);
    rtCreateLine(&build.form, layout.tableTop, layout.leftEdge + layout.tableWidth, rgltVertical, length);
}
