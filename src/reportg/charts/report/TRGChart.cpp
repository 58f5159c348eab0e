/*
 * Draws a chart as one control of a report form and keeps track of the fields its series read. The
 * report chart and its chart control point at each other, and each clears the other's pointer when
 * it goes, so either may be freed first. DrawChart has the chart recorded at design size and
 * places that record on the canvas, with m_drawing set meanwhile so that its own colour change
 * asks for no repaint. Collecting and renaming references both walk the series' value sources with
 * forEachSource and look names up with resolveField.
 */
#include "TRGChart.h"

#include "RGChartMonochrome.h"
#include "RGGraTools.h"
#include "TRGChartControl.h"
#include "TRGSeriesValue.h"
#include "reportg/charts/model/TChartSeries.h"
#include "reportg/charts/render/ChartRenderer.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/core/TRGCustomCanvas.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/RGFieldLookup.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/printer/RGPrinter.h"
#include "platform/print/PagePlayer.h"
#include "platform/print/PageRecord.h"
#include "platform/print/RecordingPaintDevice.h"
#include "reportg/model/base/RGOfClass.h"

#include <QPainter>

#include <cmath>

namespace {

// A field name resolved on the form, asking the design interface for one
// missing there; nothing counted.
TRGCustomField *resolveField(TComponent *form, const QString &name)
{
    // Stays null for a missing form or an empty name, where no lookup is made; callers skip the
    // entry on null.
    TRGCustomField *field = nullptr;
    if (form && !name.isEmpty())
        rgFindCustomField(form, name, true, false, false, false, field, TRGFieldKind(0), true);
    return field;
}

// The value sources of every series of chart, the label values left out.
template <class F>
void forEachSource(const TCustomChart &chart, F &&visit)
{
    for (TChartSeries *series : chart.SeriesList()) {
        const int count = GetSeriesValueCount(series);
        for (int k = 0; k < count; ++k)
            if (TRGSeriesValue *source = GetSeriesValue(series, k))
                visit(series, *source);
    }
}

} // namespace

void TRGChart::PublishProperties(TPropertyPublisher<TRGChart> &p)
{
    p.boolean("FieldDescriptionForLegend", &TRGChart::FieldDescriptionForLegend,
              &TRGChart::SetFieldDescriptionForLegend)
        .byDefault(false);
    p.object("RGChartControl", &TRGChart::RGChartControl, &TRGChart::SetRGChartControl);
}

TRGChart::TRGChart(TComponent *owner) : TRGCustomControl(owner)
{
    SetBounds(Left(), Top(), 200, 150);
    // A chart read from a stream gets its control through SetRGChartControl; creating one here as
    // well would leave a second control on the form.
    if (owner && owner->ComponentState().testFlag(csLoading))
        return;
    auto *control = new TRGChartControl(owner);
    control->SetOwnerChart(this);
    control->SetParent(this);
    if (owner)
        rgSetClassBasedName(control);
    control->Title()->Text()->SetText(QString());
    m_chartControl = control;
    control->FreeNotification(this);
    if (m_fieldDescriptionForLegend)
        installLegendHandler(true);
}

TRGChart::~TRGChart()
{
    // The control belongs to the owner and can outlive this chart; without this its ChartChanged
    // would invalidate a destroyed object.
    if (m_chartControl)
        m_chartControl->m_ownerChart = nullptr;
}

// Called from the control's destructor. The comparison keeps a control that is no longer the
// current one from clearing the pointer to its successor.
void TRGChart::chartControlGone(TRGChartControl *control)
{
    if (m_chartControl == control)
        m_chartControl = nullptr;
}

void TRGChart::Notification(TComponent *component, TOperation operation)
{
    TRGCustomControl::Notification(component, operation);
    // Second way, besides chartControlGone, in which the pointer is dropped; whichever runs later
    // finds nothing left to do.
    if (operation == opRemove && component == m_chartControl)
        m_chartControl = nullptr;
}

void TRGChart::SetRGChartControl(TRGChartControl *value)
{
    if (!value)
        return;
    // Cuts the former control's back link, so that neither its changes nor its destruction reach
    // this chart any more. Setting the same control again keeps the link.
    if (m_chartControl && m_chartControl != value)
        m_chartControl->m_ownerChart = nullptr;
    // Set before SetOwnerChart, which may call installLegendHandler: that works on m_chartControl
    // and would otherwise meet the former control or null.
    m_chartControl = value;
    value->SetOwnerChart(this);
    value->SetParent(this);
    value->FreeNotification(this);
    if (rgPrinterMonochrome())
        ApplyMonochromePatterns(*value);
    if (m_fieldDescriptionForLegend)
        installLegendHandler(true);
}

void TRGChart::SetFieldDescriptionForLegend(bool value)
{
    m_fieldDescriptionForLegend = value;
    // During loading only the flag is stored; SetRGChartControl reads it and installs the handler
    // when the control is attached.
    if (!ComponentState().testFlag(csLoading) && m_chartControl)
        installLegendHandler(value);
}

void TRGChart::installLegendHandler(bool install)
{
    if (!m_chartControl)
        return;
    if (!install) {
        m_chartControl->OnGetLegendText = nullptr;
        return;
    }
    // The text comes by reference, so GetLegendTextFromFields can replace it or leave the chart's
    // own text standing.
    m_chartControl->OnGetLegendText = [this](TCustomChart *, TLegendStyle, int index, QString &text) {
        GetLegendTextFromFields(index, text);
    };
}

void TRGChart::GetLegendTextFromFields(int index, QString &text) const
{
    if (!m_chartControl || m_chartControl->SeriesCount() == 0)
        return;
    TChartSeries *first = m_chartControl->Series(0);
    if (GetSeriesValueCount(first) < 1)
        return;
    // From here on the chart's own text is gone, so the early returns below differ from those
    // above: a missing source or an index outside the list gives an empty text. With the entries
    // "A" and "B", index 1 gives "B" or its field's description, and index 2 gives nothing.
    text.clear();
    const TRGSeriesValue *source = GetSeriesValue(first, 0);
    const TRGCustomFieldList *names = source ? source->CustomFieldList() : nullptr;
    if (!names || index < 0 || index >= names->Count())
        return;
    text = names->Strings(index);
    const TWinControl *form = rgGetParentForm(this);
    if (!form)
        return;
    // The first application field of that name wins. The comparison respects case, unlike the one
    // in ReplaceReference; without a match the name itself stays as the text.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (const auto *field = dynamic_cast<const TRGApplicationField *>(form->Components(i));
            field && field->ApplicationName() == text) {
            text = field->Description();
            return;
        }
}

void TRGChart::DrawChart(TRGCustomCanvas *canvas, std::uint8_t, int left, int top, int width, int height,
                         long double zoom)
{
    if (!m_chartControl || !canvas || width <= 0 || height <= 0)
        return;
    TRGChartControl &chart = *m_chartControl;
    // Written as a negated comparison so that NaN is caught along with zero and negative values;
    // infinity is caught by the second test. All of them draw at zoom 1, which keeps the divisions
    // below defined.
    if (!(zoom > 0) || !std::isfinite(double(zoom)))
        zoom = 1;
    const TColor back = chart.BackColor();
    // Set before any colour change: SetBackColor can lead to ChartChanged, which would invalidate
    // this chart in the middle of its own drawing.
    m_drawing = true;
    // The colour comes back whatever happens: one failed draft page must
    // not leave the chart white.
    struct Restore {
        TRGChart &owner;
        TColor color;
        ~Restore()
        {
            // The colour goes back while m_drawing is still set, so restoring it asks for no
            // repaint either. This also covers the early return for a canvas without painter.
            owner.m_chartControl->SetBackColor(color);
            owner.m_drawing = false;
        }
    } restore{*this, back};
    const TRGReport *report = ParentReport();
    if (report && report->Print() && report->Print()->DrawsWithoutFill())
        chart.SetBackColor(clWhite);
    // The layout uses the unzoomed size, so fonts and margins keep their proportions and only the
    // finished record is stretched. A target of 400 x 300 at zoom 2 is laid out at 200 x 150;
    // halves round away from zero, so a width of 101 gives 51.
    const QSize size(int(std::lround(double(width / zoom))), int(std::lround(double(height / zoom))));
    std::shared_ptr<const PageRecord> record = ChartRenderer::Record(chart, size);
    QPainter *painter = canvas->painter();
    if (!painter)
        return;
    const QRectF target(left, top, width, height);
    // A nested record is not cut by the painter's clip: a clipped one is
    // played instead.
    auto *device = dynamic_cast<RecordingPaintDevice *>(painter->device());
    // appendRecord goes straight to the device and bypasses the painter, so the painter's
    // transform is applied to the target by hand. Under a rotation mapRect gives the bounding
    // rectangle. Any other device, or a clipped painter, has the record played through the
    // painter, which applies both itself.
    if (device && !painter->hasClipping())
        device->appendRecord(painter->transform().mapRect(target), std::move(record));
    else
        PagePlayer::playInto(*record, *painter, target);
}

void TRGChart::PaintFrame()
{
    DrawChart(Canvas(), 0, 0, 0, Width(), Height(), 1.0L);
}

void TRGChart::AssignPublishedProperties(const TRGCustomControl *source)
{
    TRGCustomControl::AssignPublishedProperties(source);
    if (const auto *chart = rgOfClass<TRGChart>(source))
        SetFieldDescriptionForLegend(chart->FieldDescriptionForLegend());
}

TRGRefCustomFields *TRGChart::GetReferencedFields()
{
    TRGRefCustomFields *fields = TRGCustomControl::GetReferencedFields();
    if (!m_chartControl)
        return fields;
    TComponent *form = nullptr;
    forEachSource(*m_chartControl, [&](TChartSeries *series, TRGSeriesValue &source) {
        // The form is looked up through the first source visited and then reused for all series;
        // while it is null, resolveField finds nothing.
        if (!form)
            form = rgGetOwnerForm(GetSeriesChartOwner(series));
        // A list source contributes each name that resolves, a calculated or total source its
        // single name. Sources of the other value types add nothing, even if their lists still
        // hold entries.
        if (source.ValueType() == rgvtListField) {
            const TRGCustomFieldList &names = *source.CustomFieldList();
            for (int i = 0; i < names.Count(); ++i)
                if (TRGCustomField *field = resolveField(form, names.Strings(i)))
                    fields->Add(field);
        } else if (source.ValueType() == rgvtCalTotField) {
            if (TRGCustomField *field = resolveField(form, source.IFName()))
                fields->Add(field);
        }
    });
    return fields;
}

// Builds the list anew through GetReferencedFields on each call; -1 stands for no list at all, 0
// for an empty one.
int TRGChart::CountReferences()
{
    const TRGRefCustomFields *fields = GetReferencedFields();
    return fields ? fields->Count() : -1;
}

bool TRGChart::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag)
{
    if (!OldField || !NewField)
        return false;
    const QString oldName = OldField->GetReferenceName();
    const QString newName = NewField->GetReferenceName();
    // The result of this call is not passed on: true from this method means that an entry of a
    // series' field list was renamed.
    TRGCustomControl::ReplaceReference(OldField, NewField, Flag);
    if (!m_chartControl)
        return false;
    bool replaced = false;
    TComponent *form = nullptr;
    forEachSource(*m_chartControl, [&](TChartSeries *series, TRGSeriesValue &source) {
        if (!form)
            form = rgGetOwnerForm(GetSeriesChartOwner(series));
        // Lists are walked whatever the source's ValueType, so one that is not in use at the
        // moment follows the rename as well. Each match is replaced, not just the first: renaming
        // "B" to "C" turns "A", "b", "B" into "A", "C", "C".
        TRGCustomFieldList &names = *source.CustomFieldList();
        for (int i = 0; i < names.Count(); ++i) {
            if (names.Strings(i).compare(oldName, Qt::CaseInsensitive) != 0)
                continue;
            // The entry keeps its field and its counted reference unless
            // the new name resolves: the count moves with the entry.
            TRGCustomField *resolved = resolveField(form, newName);
            if (!resolved)
                continue;
            names.SetStrings(i, newName);
            names.SetObjects(i, resolved);
            replaced = true;
        }
    });
    return replaced;
}
