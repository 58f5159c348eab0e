#pragma once
// The report chart: a control of a report form that shows a chart. It
// holds the chart (a TRGChartControl owned by the form, its child here),
// draws it into the page or design view through a nested page record,
// names the fields its series read (for renaming and counting), and can
// show the fields' descriptions in the chart's legend.
#include "reportg/model/core/TRGCustomControl.h"

#include <cstdint>

class TRGChartControl;
class TRGCustomCanvas;
class TRGCustomField;

class TRGChart : public TRGCustomControl
{
    DECLARE_CLASS(TRGChart, TRGCustomControl)
public:
    // FieldDescriptionForLegend (default False), RGChartControl.
    static void PublishProperties(TPropertyPublisher<TRGChart> &p);

    // 200 x 150; unless the owner is loading a stream, a chart control
    // named "RGChartControl" and the first free number, with an empty
    // title.
    explicit TRGChart(TComponent *owner);
    ~TRGChart() override;

    TRGChartControl *RGChartControl() const { return m_chartControl; }
    // Attaches a chart control (null is ignored): linked, made a child of
    // this chart; patterns in place of colours when the printer object
    // prints in black and white; the legend handler when asked for.
    void SetRGChartControl(TRGChartControl *value);
    bool FieldDescriptionForLegend() const { return m_fieldDescriptionForLegend; }
    void SetFieldDescriptionForLegend(bool value);

    // The chart laid out at round(width / zoom) x round(height / zoom)
    // design pixels, stretched into (left, top, width, height) of canvas;
    // the area inside the axes white when the report is generated without
    // fill (draft). The chart's colours are back afterwards in every case.
    void DrawChart(TRGCustomCanvas *canvas, std::uint8_t reserved, int left, int top, int width, int height,
                   long double zoom);
    // The design view: the chart on the control's canvas at zoom 1; no
    // frame.
    void PaintFrame() override;
    bool GetDefaultXMLIsExported() const override { return false; }
    // The base's copy and FieldDescriptionForLegend; never the chart.
    void AssignPublishedProperties(const TRGCustomControl *source) override;

    // The condition's fields and those the series' value sources name.
    int CountReferences() override;
    // Renames OldField to NewField in the condition and in the series'
    // field lists (entries compared ignoring case); an entry moves, with
    // its counted reference, only when the new name resolves on the form.
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

    // The legend text of entry index: the description of the application
    // field the first series' X source names at index (its name when no
    // such field is on the form); empty beyond the list. Text is left as
    // it is for a chart whose first series is no report series.
    void GetLegendTextFromFields(int index, QString &text) const;

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    friend class TRGChartControl;

    void installLegendHandler(bool install);
    void chartControlGone(TRGChartControl *control);
    bool isDrawing() const { return m_drawing; }

    TRGChartControl *m_chartControl = nullptr;
    bool m_fieldDescriptionForLegend = false;
    bool m_drawing = false;
};

