#include "RGControlOutput.h"

#include "RGEditAreaGeometry.h"
#include "RGPainterClip.h"
#include "TRGComponentInfos.h"
#include "TRGPrint.h"
#include "reportg/model/controls/TRGCanvas.h"
#include "reportg/model/controls/TRGCustomFieldControl.h"
#include "reportg/model/controls/TRGCustomFieldExportControl.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGTotalField.h"

#include <QPainter>

#include <algorithm>

namespace {

TRGFieldKind fieldKindOf(const TRGCustomFieldControl &control)
{
    const TRGCustomField *field = control.CustomField();
    return field ? field->FieldKind() : 0;
}

} // namespace

bool rgGivesOutput(const TRGPrint &print, const TRGCustomFieldControl &control)
{
    return !print.DataOnly || control.CustomField() || print.ForceDataOnly;
}

bool rgTakesEditArea(const TRGPrint &print, const TRGCustomFieldControl &control)
{
    if (!print.InputGridMode() || !control.Edit() || !control.CustomField())
        return false;
    const TRGFieldKind kind = fieldKindOf(control);
    if (kind == rgfkArray)
        return false;
    if (kind == rgfkIterate)
        return true;
    const TRGComponentInfos *areas = print.GetComponentInfos();
    return !areas || areas->IndexOfApplicationName(1, control.ApplicationFieldName().value_or(QString())) < 0;
}

void rgAddEditArea(TRGPrint &print, TRGCustomFieldControl &control, const RGControlPlace &place, bool field)
{
    TRGComponentInfos *areas = print.GetComponentInfos();
    if (!areas)
        return;
    RGEditAreaInput input;
    input.X = place.X;
    input.OffsetX = print.OffsetX;
    input.PageTop = place.PageTop;
    input.Line = place.Line;
    input.DesignWidth = control.Width();
    input.DesignHeight = control.Height();
    input.KeepSize = control.KeepSize();
    input.MarginLeft = print.Report()->MarginLeft();
    input.MarginTop = print.Report()->MarginTop();
    input.LeftWaste = print.Geometry().LeftWaste;
    input.TopWaste = print.Geometry().TopWaste;
    const QRect area = field ? rgFieldEditArea(input) : rgControlEditArea(input);
    areas->AddControlForEdit(area.height(), area.left(), area.top(), area.width(), &control, QString());
}

void rgDrawOnPage(TRGPrint &print, TRGGraphicControl &control, const RGControlPlace &place, int drawHeight)
{
    TRGCanvas *canvas = print.Canvas();
    if (!canvas)
        return;
    const int left = print.XToDevice(print.OffsetX + place.X);
    const int top = print.YToDevice(place.PageTop + place.Line);
    const int width = print.XToDevice(place.Width);
    const int height = print.YToDevice(place.Height);
    const RGPainterClip clip(canvas->painter(), QRect(left, top, width, height));
    control.Draw(canvas, nullptr, left, top, width, print.YToDevice(drawHeight), print.Geometry().ScaleY);
    print.MinDrawnX = std::min(print.MinDrawnX, left);
    print.MaxDrawnX = std::max(print.MaxDrawnX, left + width);
}

void rgExportControl(TRGPrint &print, TRGCustomFieldControl &control, int designHeight)
{
    if (TRGExport *exportSettings = print.Report()->Export())
        exportSettings->AppendToFile(&control, designHeight);
}

void rgBookmarkControl(TRGPrint &print, TRGCustomFieldControl &control, const RGControlPlace &place)
{
    print.Bookmarks().AddPrintBookmark(&control, print.XToDevice(print.OffsetX + place.X),
                           print.YToDevice(place.PageTop + place.Line));
}

void rgAddHelpArea(TRGPrint &print, TRGCustomFieldControl &control, const RGControlPlace &place, bool extendLeft,
                   const QString &helpTarget)
{
    TRGComponentInfos *areas = print.GetComponentInfos();
    if (!areas)
        return;
    TRGInterfaceField interfaceField;
    control.GetInterfaceField(interfaceField);
    areas->AddArea(place.Height, print.OffsetX + place.X + print.Geometry().LeftWaste,
                   place.PageTop + place.Line + print.Geometry().TopWaste, place.Width, interfaceField, control.Name(),
                   extendLeft, helpTarget);
}

void rgCountPrintedValue(TRGPrint &print, TRGCustomFieldControl &control)
{
    if (TRGCustomField *field = control.CustomField()) {
        print.Services().UpdateTotals(rguCustomField, field, true);
        if (auto *total = dynamic_cast<TRGTotalField *>(field))
            print.Services().ResetTotals(rgrField, total);
    }
}

void rgControlDone(TRGPrint &print, TRGCustomFieldControl &control, int x, bool notify, bool valueCounted)
{
    if (!valueCounted)
        rgCountPrintedValue(print, control);
    TRGInterfaceGenerating *host = print.Report()->InterfaceGenerating();
    if (notify && host && host->OnNotifyFieldGenerated)
        host->OnNotifyFieldGenerated(host, &print, &control, print.XToDevice(print.Geometry().LeftWaste + x + print.OffsetX),
                                     print.YToDevice(print.Geometry().TopWaste + print.CurrentY));
}
