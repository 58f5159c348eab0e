// Charts in component streams: the text form of a chart holding every
// report series type, a function series and paged 3D settings reads back
// to the same text; streams another tool could have written are refused
// with a message naming what is wrong, and leave nothing behind.
#include "reportg/charts/model/ChartClasses.h"
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/model/TLineSeries.h"
#include "reportg/charts/report/TRGAreaSeries.h"
#include "reportg/charts/report/TRGFastLineSeries.h"
#include "reportg/charts/report/TRGHorizBarSeries.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/report/TRGPieSeries.h"
#include "reportg/charts/report/TRGPointSeries.h"
#include "reportg/charts/report/TRGVertBarSeries.h"
#include "reportg/charts/model/TTeeFunction.h"
#include "platform/component/ClassRegistry.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"
#include "support/ComponentStreamBytes.h"

#include <gtest/gtest.h>

namespace {

using testsupport::fromText;
using testsupport::readStream;
using testsupport::toText;
using testsupport::writeStream;

// The fixture keeps no state between tests: it registers the streamable classes once and offers
// static helpers. The helpers wrap the same path, text to bytes with fromText, bytes to a
// component tree with readStream, and back through writeStream and toText, so a test can enter or
// leave that path at whichever stage it wants to check.
class ChartStream : public ::testing::Test
{
protected:
    // GoogleTest runs this once before the first test of the suite. The reader meets classes only
    // as names in the stream, such as TRGPieSeries, so they have to be registered before a test
    // reads anything. A series type added to the golden text needs its registration reached from
    // here too.
    static void SetUpTestSuite()
    {
        // The form class streams under the name TForm, as the first line of the golden text shows,
        // so it is this registration that the root object of the test streams relies on.
        RegisterClass(THeadlessForm::StaticClass());
        RegisterChartClasses();
        RegisterReportSeriesClasses();
    }

    // The text read into a new form and written back as text.
    static QString roundTrip(const QString &text)
    {
        // readStream hands over a form the caller must free. The unique_ptr keeps it alive while
        // it is written and destroys it on return, so only the text leaves this method.
        std::unique_ptr<TComponent> form(readStream(fromText(text)));
        return toText(writeStream(form.get()));
    }
    // The message of the read error the text raises; the test fails when
    // it reads.
    static QString readError(const QString &text)
    {
        // The form lives in a unique_ptr inside the try block, so a stream that is read against
        // expectation is still freed before the failure is recorded. Only Exception and its
        // descendants are caught; anything else escapes and GoogleTest reports it as a failure of
        // the test.
        try {
            std::unique_ptr<TComponent> form(readStream(fromText(text)));
        } catch (const Exception &e) {
            return e.Message();
        }
        // ADD_FAILURE is used because the fatal FAIL returns without a value and cannot compile in
        // a function returning QString. The null string that follows contains none of the expected
        // names, so the caller's own checks fail as well and print which case it was.
        ADD_FAILURE() << "the stream was read";
        return QString();
    }
};

// Builds a series of type S with the form as its owner, so callers get a plain pointer they must
// not delete. The order of calls decides the position in the chart: the first series added is
// Series(0), the eighth Series(7), and the tests address them by those numbers. S needs a
// constructor that accepts a form pointer.
template <class S>
S *addSeries(THeadlessForm &form, TCustomChart *chart, const QString &name)
{
    auto *series = new S(&form);
    series->SetName(name);
    // Joining the chart is what nests the series record inside the Graphe record in the text; the
    // form passed to the constructor is only the owner.
    series->SetParentChart(chart);
    return series;
}

// A paged 3D chart holding one series of each report type and a function
// series computed from two of them.
std::unique_ptr<THeadlessForm> sampleForm()
{
    // The form has no owner itself, so the returned unique_ptr is the one thing that keeps the
    // whole tree alive. The components below are created with plain new and given to the form.
    auto form = std::make_unique<THeadlessForm>(nullptr);
    form->SetName(QStringLiteral("Etat"));
    auto *chart = new TCustomChart(form.get());
    chart->SetName(QStringLiteral("Graphe"));
    // The parent is set apart from the owner given to the constructor, as with the series and
    // their chart.
    chart->SetParent(form.get());
    chart->SetBounds(8, 16, 400, 300);
    // Ten points a page together with page 2 gives the text both paging properties. The sample
    // adds no points, so page 2 lies beyond the single page that the read-back test finds, and the
    // setting still has to survive unchanged.
    chart->SetMaxPointsPerPage(10);
    chart->SetPage(2);
    chart->SetScaleLastPage(false);
    chart->SetChart3DPercent(25);
    chart->View3DOptions()->SetOrthogonal(false);
    chart->View3DOptions()->SetRotation(300);
    chart->SetView3DWalls(false);
    // The line break splits the title into two entries, so the text holds a Strings list with
    // 'Ventes' and 'par mois' rather than one quoted value.
    chart->Title()->Text()->SetText(QStringLiteral("Ventes\npar mois"));
    chart->Legend()->SetAlignment(laBottom);
    chart->Legend()->SetLegendStyle(lsSeries);
    // The accent-free names used elsewhere would not show a character set problem; the euro sign
    // here and the accent in the title of Lignes do, because both must come back unchanged from
    // the binary form.
    chart->LeftAxis()->Title()->SetCaption(QStringLiteral("Montant (€)"));
    chart->LeftAxis()->SetAxisValuesFormat(QStringLiteral("#,##0.00"));
    chart->BottomAxis()->SetDateTimeFormat(QStringLiteral("dd/MM"));
    // The increment is a floating-point property, so the whole number 1 is written as 1.0. The
    // same happens to the slice value 5 and the function period 2 further down.
    chart->BottomAxis()->SetIncrement(1);
    chart->BottomAxis()->SetLabelStyle(talText);
    chart->BackWall()->SetColor(clSilver);
    chart->Gradient()->SetVisible(true);
    chart->Gradient()->SetDirection(gdFromCenter);
    chart->SetBevelOuter(bvRaised);

    // This series carries the full set of report settings, and the other report series leave most
    // of theirs untouched. The golden text therefore shows both filled source records and ones
    // that hold little more than rgdtNone and rgvtNone.
    auto *line = addSeries<TRGLineSeries>(*form, chart, QStringLiteral("Lignes"));
    line->SetSeriesColor(clRed);
    line->SetTitle(QStringLiteral("Quantités"));
    line->XValues()->SetDateTime(true);
    line->Pointer()->SetVisible(true);
    line->Pointer()->SetStyle(psDiamond);
    line->Marks()->SetVisible(true);
    line->Marks()->SetStyle(smsValue);
    // The X source is a field reached by iteration, so it gets an iteration name, a data type, a
    // path and a field name. The Y source below is a list of fields and gets its names from
    // CustomFieldList instead.
    line->RGXValues()->SetValueType(rgvtIteratField);
    line->RGXValues()->SetIIName(QStringLiteral("LIGNES"));
    line->RGXValues()->SetIFDataType(rgdtDateTime);
    // The setter is spelt Path but the streamed property is IFIterationPtah. The similar setting
    // of the series itself, set below, streams as ISFIterationPath, so the two names must not be
    // brought into line with each other.
    line->RGXValues()->SetIFIterationPath(QStringLiteral("FACTURES.LIGNES"));
    line->RGXValues()->SetIFName(QStringLiteral("DATE"));
    line->RGYValues()->SetValueType(rgvtListField);
    // These are only texts: the form has no components of those names, and the read-back test
    // expects the texts to survive with no object attached.
    line->RGYValues()->CustomFieldList()->SetTexts({QStringLiteral("Quantite"), QStringLiteral("Prix")});
    line->SetSourceType(dsStyle_RGSource);
    line->SetCurrency(rgfcEuro);
    line->SetIterativeSerie(true);
    line->SetISName(QStringLiteral("FACTURES"));
    line->SetISFDataType(rgdtAlphanumeric);
    line->SetISFIterationPath(QStringLiteral("FACTURES"));
    line->SetISFName(QStringLiteral("NUMERO"));

    // The pointer is kept because the function series at the end takes this series as its first
    // source.
    auto *point = addSeries<TRGPointSeries>(*form, chart, QStringLiteral("Points"));
    point->SetSeriesColor(clGreen);
    point->Pointer()->SetHorizSize(6);
    auto *area = addSeries<TRGAreaSeries>(*form, chart, QStringLiteral("Aires"));
    area->SetSeriesColor(clYellow);
    area->SetMultiArea(maStacked);
    area->SetAreaBrush(bsCross);
    auto *bars = addSeries<TRGVertBarSeries>(*form, chart, QStringLiteral("Barres"));
    bars->SetSeriesColor(clBlue);
    // The enumeration value is spelt bsCilinder in the stream as well, so renaming it would change
    // the text and break the reading of existing streams.
    bars->SetBarStyle(bsCilinder);
    bars->SetMultiBar(mbStacked);
    bars->SetVertAxis(aRightAxis);
    auto *hbars = addSeries<TRGHorizBarSeries>(*form, chart, QStringLiteral("BarresH"));
    hbars->SetSeriesColor(clGray);
    // An inactive series must still be written. Active = False appears in the golden text for this
    // series alone.
    hbars->SetActive(false);
    // A pie has an X source and a label source but no Y source, which is why only RGXValues is set
    // here and why its record has no RGYValues lines.
    auto *pie = addSeries<TRGPieSeries>(*form, chart, QStringLiteral("Parts"));
    pie->SetSeriesColor(clTeal);
    pie->SetCircled(true);
    pie->OtherSlice()->SetStyle(poBelowPercent);
    pie->OtherSlice()->SetValue(5);
    pie->OtherSlice()->SetText(QStringLiteral("Autres"));
    pie->RGXValues()->SetValueType(rgvtCalTotField);
    pie->RGXValues()->SetIFName(QStringLiteral("Total"));
    auto *fast = addSeries<TRGFastLineSeries>(*form, chart, QStringLiteral("Rapide"));
    fast->SetSeriesColor(clNavy);
    fast->LinePen()->SetStyle(psDot);

    // A plain TLineSeries, not a report series, so its record has none of the RGXValues,
    // SourceType or Currency lines that the report series write.
    auto *sum = addSeries<TLineSeries>(*form, chart, QStringLiteral("Somme"));
    sum->SetSeriesColor(clBlack);
    auto *function = new TAddTeeFunction(form.get());
    function->SetName(QStringLiteral("Ajout"));
    function->SetPeriod(2);
    // Attaching the function to the series is what places the Ajout record inside Somme; until
    // then it is merely owned by the form.
    sum->SetFunctionType(function);
    // The order of the two calls is kept in the stream: DataSources lists 'Points' and then
    // 'Barres', and the read-back test compares the sources in that order.
    sum->AddDataSource(point);
    sum->AddDataSource(bars);
    return form;
}

// The exact text expected for sampleForm, compared character by character, so indentation,
// property order and the final line break all count. A change to a setting in sampleForm needs the
// matching change here. The raw string starts directly after its opening parenthesis because a
// line break there would become part of the text.
const QString Golden = QStringLiteral(R"(object Etat: TForm
  Left = 0
  Top = 0
  Width = 0
  Height = 0
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  ClientHeight = 0
  ClientWidth = 0
  OldCreateOrder = False
  PixelsPerInch = 96
  TextHeight = 13
  object Graphe: TCustomChart
    Left = 8
    Top = 16
    Width = 400
    Height = 300
    BackWall.Color = clSilver
    Foot.Brush.Style = bsClear
    Foot.Font.Charset = DEFAULT_CHARSET
    Foot.Font.Color = clRed
    Foot.Font.Height = -11
    Foot.Font.Name = 'MS Sans Serif'
    Foot.Font.Style = []
    Foot.Frame.Visible = False
    Gradient.Direction = gdFromCenter
    Gradient.Visible = True
    Title.Brush.Style = bsClear
    Title.Font.Charset = DEFAULT_CHARSET
    Title.Font.Color = clBlue
    Title.Font.Height = -11
    Title.Font.Name = 'MS Sans Serif'
    Title.Font.Style = []
    Title.Frame.Visible = False
    Title.Text.Strings = (
      'Ventes'
      'par mois')
    BottomAxis.Axis.Width = 2
    BottomAxis.DateTimeFormat = 'dd/MM'
    BottomAxis.Grid.Color = clGray
    BottomAxis.Grid.Style = psDot
    BottomAxis.Increment = 1.0
    BottomAxis.LabelsFont.Charset = DEFAULT_CHARSET
    BottomAxis.LabelsFont.Color = clWindowText
    BottomAxis.LabelsFont.Height = -11
    BottomAxis.LabelsFont.Name = 'MS Sans Serif'
    BottomAxis.LabelsFont.Style = []
    BottomAxis.LabelStyle = talText
    BottomAxis.MinorTicks.Color = clGray
    BottomAxis.Ticks.Color = clGray
    BottomAxis.Title.Font.Charset = DEFAULT_CHARSET
    BottomAxis.Title.Font.Color = clWindowText
    BottomAxis.Title.Font.Height = -11
    BottomAxis.Title.Font.Name = 'MS Sans Serif'
    BottomAxis.Title.Font.Style = []
    Chart3DPercent = 25
    DepthAxis.Axis.Width = 2
    DepthAxis.Grid.Color = clGray
    DepthAxis.Grid.Style = psDot
    DepthAxis.LabelsFont.Charset = DEFAULT_CHARSET
    DepthAxis.LabelsFont.Color = clWindowText
    DepthAxis.LabelsFont.Height = -11
    DepthAxis.LabelsFont.Name = 'MS Sans Serif'
    DepthAxis.LabelsFont.Style = []
    DepthAxis.MinorTicks.Color = clGray
    DepthAxis.Ticks.Color = clGray
    DepthAxis.Title.Font.Charset = DEFAULT_CHARSET
    DepthAxis.Title.Font.Color = clWindowText
    DepthAxis.Title.Font.Height = -11
    DepthAxis.Title.Font.Name = 'MS Sans Serif'
    DepthAxis.Title.Font.Style = []
    DepthAxis.Visible = False
    LeftAxis.Axis.Width = 2
    LeftAxis.AxisValuesFormat = '#,##0.00'
    LeftAxis.Grid.Color = clGray
    LeftAxis.Grid.Style = psDot
    LeftAxis.LabelsFont.Charset = DEFAULT_CHARSET
    LeftAxis.LabelsFont.Color = clWindowText
    LeftAxis.LabelsFont.Height = -11
    LeftAxis.LabelsFont.Name = 'MS Sans Serif'
    LeftAxis.LabelsFont.Style = []
    LeftAxis.MinorTicks.Color = clGray
    LeftAxis.Ticks.Color = clGray
    LeftAxis.Title.Caption = 'Montant (€)'
    LeftAxis.Title.Font.Charset = DEFAULT_CHARSET
    LeftAxis.Title.Font.Color = clWindowText
    LeftAxis.Title.Font.Height = -11
    LeftAxis.Title.Font.Name = 'MS Sans Serif'
    LeftAxis.Title.Font.Style = []
    Legend.Alignment = laBottom
    Legend.DividingLines.Visible = False
    Legend.Font.Charset = DEFAULT_CHARSET
    Legend.Font.Color = clWindowText
    Legend.Font.Height = -11
    Legend.Font.Name = 'MS Sans Serif'
    Legend.Font.Style = []
    Legend.LegendStyle = lsSeries
    MaxPointsPerPage = 10
    Page = 2
    RightAxis.Axis.Width = 2
    RightAxis.Grid.Color = clGray
    RightAxis.Grid.Style = psDot
    RightAxis.LabelsFont.Charset = DEFAULT_CHARSET
    RightAxis.LabelsFont.Color = clWindowText
    RightAxis.LabelsFont.Height = -11
    RightAxis.LabelsFont.Name = 'MS Sans Serif'
    RightAxis.LabelsFont.Style = []
    RightAxis.MinorTicks.Color = clGray
    RightAxis.Ticks.Color = clGray
    RightAxis.Title.Font.Charset = DEFAULT_CHARSET
    RightAxis.Title.Font.Color = clWindowText
    RightAxis.Title.Font.Height = -11
    RightAxis.Title.Font.Name = 'MS Sans Serif'
    RightAxis.Title.Font.Style = []
    ScaleLastPage = False
    TopAxis.Axis.Width = 2
    TopAxis.Grid.Color = clGray
    TopAxis.Grid.Style = psDot
    TopAxis.LabelsFont.Charset = DEFAULT_CHARSET
    TopAxis.LabelsFont.Color = clWindowText
    TopAxis.LabelsFont.Height = -11
    TopAxis.LabelsFont.Name = 'MS Sans Serif'
    TopAxis.LabelsFont.Style = []
    TopAxis.MinorTicks.Color = clGray
    TopAxis.Ticks.Color = clGray
    TopAxis.Title.Font.Charset = DEFAULT_CHARSET
    TopAxis.Title.Font.Color = clWindowText
    TopAxis.Title.Font.Height = -11
    TopAxis.Title.Font.Name = 'MS Sans Serif'
    TopAxis.Title.Font.Style = []
    View3DOptions.Orthogonal = False
    View3DOptions.Rotation = 300
    View3DWalls = False
    BevelOuter = bvRaised
    object Lignes: TRGLineSeries
      Marks.Arrow.Color = clWhite
      Marks.Font.Charset = DEFAULT_CHARSET
      Marks.Font.Color = clWindowText
      Marks.Font.Height = -11
      Marks.Font.Name = 'MS Sans Serif'
      Marks.Font.Style = []
      Marks.Style = smsValue
      Marks.Visible = True
      SeriesColor = clRed
      Title = 'Quantités'
      XValues.DateTime = True
      Pointer.Brush.Color = clDefault
      Pointer.Style = psDiamond
      Pointer.Visible = True
      RGXValues.ParentSeries = Lignes
      RGXValues.IIName = 'LIGNES'
      RGXValues.IFDataType = rgdtDateTime
      RGXValues.IFIterationPtah = 'FACTURES.LIGNES'
      RGXValues.IFName = 'DATE'
      RGXValues.ValueType = rgvtIteratField
      RGXValues.ChildIteration = False
      RGXValues.Name = 'X'
      RGYValues.CustomFieldList.Strings = (
        'Quantite'
        'Prix')
      RGYValues.ParentSeries = Lignes
      RGYValues.IFDataType = rgdtNone
      RGYValues.ValueType = rgvtListField
      RGYValues.ChildIteration = False
      RGYValues.Name = 'Y'
      RGLabelValues.ParentSeries = Lignes
      RGLabelValues.IFDataType = rgdtNone
      RGLabelValues.ValueType = rgvtNone
      RGLabelValues.ChildIteration = False
      SourceType = dsStyle_RGSource
      Currency = rgfcEuro
      IterativeSerie = True
      ISName = 'FACTURES'
      ISFDataType = rgdtAlphanumeric
      ISFIterationPath = 'FACTURES'
      ISFName = 'NUMERO'
    end
    object Points: TRGPointSeries
      Marks.Arrow.Color = clWhite
      Marks.Font.Charset = DEFAULT_CHARSET
      Marks.Font.Color = clWindowText
      Marks.Font.Height = -11
      Marks.Font.Name = 'MS Sans Serif'
      Marks.Font.Style = []
      SeriesColor = clGreen
      LinePen.Visible = False
      Pointer.Brush.Color = clDefault
      Pointer.HorizSize = 6
      RGXValues.ParentSeries = Points
      RGXValues.IFDataType = rgdtNone
      RGXValues.ValueType = rgvtNone
      RGXValues.ChildIteration = False
      RGXValues.Name = 'X'
      RGYValues.ParentSeries = Points
      RGYValues.IFDataType = rgdtNone
      RGYValues.ValueType = rgvtNone
      RGYValues.ChildIteration = False
      RGYValues.Name = 'Y'
      RGLabelValues.ParentSeries = Points
      RGLabelValues.IFDataType = rgdtNone
      RGLabelValues.ValueType = rgvtNone
      RGLabelValues.ChildIteration = False
      SourceType = dsStyle_NoData
      Currency = rgfcReportCurrency
      IterativeSerie = False
      ISFDataType = rgdtNone
    end
    object Aires: TRGAreaSeries
      Marks.Arrow.Color = clWhite
      Marks.Font.Charset = DEFAULT_CHARSET
      Marks.Font.Color = clWindowText
      Marks.Font.Height = -11
      Marks.Font.Name = 'MS Sans Serif'
      Marks.Font.Style = []
      SeriesColor = clYellow
      AreaBrush = bsCross
      Pointer.Brush.Color = clDefault
      MultiArea = maStacked
      RGXValues.ParentSeries = Aires
      RGXValues.IFDataType = rgdtNone
      RGXValues.ValueType = rgvtNone
      RGXValues.ChildIteration = False
      RGXValues.Name = 'X'
      RGYValues.ParentSeries = Aires
      RGYValues.IFDataType = rgdtNone
      RGYValues.ValueType = rgvtNone
      RGYValues.ChildIteration = False
      RGYValues.Name = 'Y'
      RGLabelValues.ParentSeries = Aires
      RGLabelValues.IFDataType = rgdtNone
      RGLabelValues.ValueType = rgvtNone
      RGLabelValues.ChildIteration = False
      SourceType = dsStyle_NoData
      Currency = rgfcReportCurrency
      IterativeSerie = False
      ISFDataType = rgdtNone
    end
    object Barres: TRGVertBarSeries
      Marks.Arrow.Color = clWhite
      Marks.Font.Charset = DEFAULT_CHARSET
      Marks.Font.Color = clWindowText
      Marks.Font.Height = -11
      Marks.Font.Name = 'MS Sans Serif'
      Marks.Font.Style = []
      SeriesColor = clBlue
      VertAxis = aRightAxis
      BarStyle = bsCilinder
      MultiBar = mbStacked
      RGXValues.ParentSeries = Barres
      RGXValues.IFDataType = rgdtNone
      RGXValues.ValueType = rgvtNone
      RGXValues.ChildIteration = False
      RGXValues.Name = 'X'
      RGYValues.ParentSeries = Barres
      RGYValues.IFDataType = rgdtNone
      RGYValues.ValueType = rgvtNone
      RGYValues.ChildIteration = False
      RGYValues.Name = 'Y'
      RGLabelValues.ParentSeries = Barres
      RGLabelValues.IFDataType = rgdtNone
      RGLabelValues.ValueType = rgvtNone
      RGLabelValues.ChildIteration = False
      SourceType = dsStyle_NoData
      Currency = rgfcReportCurrency
      IterativeSerie = False
      ISFDataType = rgdtNone
    end
    object BarresH: TRGHorizBarSeries
      Active = False
      Marks.Arrow.Color = clWhite
      Marks.Font.Charset = DEFAULT_CHARSET
      Marks.Font.Color = clWindowText
      Marks.Font.Height = -11
      Marks.Font.Name = 'MS Sans Serif'
      Marks.Font.Style = []
      SeriesColor = clGray
      XValues.Order = loNone
      YValues.Order = loAscending
      RGXValues.ParentSeries = BarresH
      RGXValues.IFDataType = rgdtNone
      RGXValues.ValueType = rgvtNone
      RGXValues.ChildIteration = False
      RGXValues.Name = 'X'
      RGYValues.ParentSeries = BarresH
      RGYValues.IFDataType = rgdtNone
      RGYValues.ValueType = rgvtNone
      RGYValues.ChildIteration = False
      RGYValues.Name = 'Y'
      RGLabelValues.ParentSeries = BarresH
      RGLabelValues.IFDataType = rgdtNone
      RGLabelValues.ValueType = rgvtNone
      RGLabelValues.ChildIteration = False
      SourceType = dsStyle_NoData
      Currency = rgfcReportCurrency
      IterativeSerie = False
      ISFDataType = rgdtNone
    end
    object Parts: TRGPieSeries
      ColorEachPoint = True
      Marks.Arrow.Color = clWhite
      Marks.Font.Charset = DEFAULT_CHARSET
      Marks.Font.Color = clWindowText
      Marks.Font.Height = -11
      Marks.Font.Name = 'MS Sans Serif'
      Marks.Font.Style = []
      SeriesColor = clTeal
      XValues.Order = loNone
      YValues.Name = 'Pie'
      Circled = True
      OtherSlice.Style = poBelowPercent
      OtherSlice.Text = 'Autres'
      OtherSlice.Value = 5.0
      RGXValues.ParentSeries = Parts
      RGXValues.IFDataType = rgdtNone
      RGXValues.IFName = 'Total'
      RGXValues.ValueType = rgvtCalTotField
      RGXValues.ChildIteration = False
      RGXValues.Name = 'X'
      RGLabelValues.ParentSeries = Parts
      RGLabelValues.IFDataType = rgdtNone
      RGLabelValues.ValueType = rgvtNone
      RGLabelValues.ChildIteration = False
      SourceType = dsStyle_NoData
      Currency = rgfcReportCurrency
      IterativeSerie = False
      ISFDataType = rgdtNone
    end
    object Rapide: TRGFastLineSeries
      Marks.Arrow.Color = clWhite
      Marks.Font.Charset = DEFAULT_CHARSET
      Marks.Font.Color = clWindowText
      Marks.Font.Height = -11
      Marks.Font.Name = 'MS Sans Serif'
      Marks.Font.Style = []
      SeriesColor = clNavy
      LinePen.Style = psDot
      RGXValues.ParentSeries = Rapide
      RGXValues.IFDataType = rgdtNone
      RGXValues.ValueType = rgvtNone
      RGXValues.ChildIteration = False
      RGXValues.Name = 'X'
      RGYValues.ParentSeries = Rapide
      RGYValues.IFDataType = rgdtNone
      RGYValues.ValueType = rgvtNone
      RGYValues.ChildIteration = False
      RGYValues.Name = 'Y'
      RGLabelValues.ParentSeries = Rapide
      RGLabelValues.IFDataType = rgdtNone
      RGLabelValues.ValueType = rgvtNone
      RGLabelValues.ChildIteration = False
      SourceType = dsStyle_NoData
      Currency = rgfcReportCurrency
      IterativeSerie = False
      ISFDataType = rgdtNone
    end
    object Somme: TLineSeries
      Marks.Arrow.Color = clWhite
      Marks.Font.Charset = DEFAULT_CHARSET
      Marks.Font.Color = clWindowText
      Marks.Font.Height = -11
      Marks.Font.Name = 'MS Sans Serif'
      Marks.Font.Style = []
      SeriesColor = clBlack
      Pointer.Brush.Color = clDefault
      DataSources = (
        'Points'
        'Barres')
      object Ajout: TAddTeeFunction
        Period = 2.0
      end
    end
  end
end
)");

// Checks writing alone, with no reading involved. When this passes and the next test fails, the
// fault lies on the reading side or in what the reader leaves behind.
TEST_F(ChartStream, SampleChartWritesTheGoldenText)
{
    std::unique_ptr<THeadlessForm> form = sampleForm();
    EXPECT_EQ(toText(writeStream(form.get())), Golden);
}

// Equal text shows that nothing streamed was lost, but not that names were turned back into
// references. The test therefore reads the text a second time and looks at the objects, because
// roundTrip has already destroyed its own form.
TEST_F(ChartStream, GoldenTextReadsBackToTheSameChart)
{
    EXPECT_EQ(roundTrip(Golden), Golden);
    std::unique_ptr<TComponent> form(readStream(fromText(Golden)));
    auto *chart = dynamic_cast<TCustomChart *>(form->FindComponent(QStringLiteral("Graphe")));
    // The ASSERT forms stop the test here and below, since the lines after them would otherwise
    // use a null pointer or an index past the last series.
    ASSERT_NE(chart, nullptr);
    // Seven report series and the function series Somme make eight, numbered in the order of their
    // records: Lignes 0, Points 1, Aires 2, Barres 3, BarresH 4, Parts 5, Rapide 6, Somme 7.
    ASSERT_EQ(chart->SeriesCount(), 8);
    EXPECT_EQ(chart->Series(5)->Name(), QStringLiteral("Parts"));
    // The stream holds no point values, so there is one page although the text says Page = 2.
    // Reading must not clamp the page to this count, or the text comparison above would fail.
    EXPECT_EQ(chart->NumPages(), 1);
    auto *sum = chart->Series(7);
    ASSERT_NE(sum->FunctionType(), nullptr);
    EXPECT_EQ(sum->FunctionType()->Period(), 2);
    // The stream stores the sources as names. 'Points' must resolve to Series(1) and 'Barres' to
    // Series(3), the very objects in this chart and in the listed order.
    EXPECT_EQ(sum->DataSources(), (QList<TChartSeries *>{chart->Series(1), chart->Series(3)}));
    auto *line = dynamic_cast<TRGLineSeries *>(chart->Series(0));
    ASSERT_NE(line, nullptr);
    // ParentSeries is written as the name Lignes inside the record of Lignes itself, so reading
    // has to resolve a reference to the series that is still being described.
    EXPECT_EQ(line->RGXValues()->ParentSeries(), line);
    EXPECT_EQ(line->RGYValues()->CustomFieldList()->Texts(), (QStringList{"Quantite", "Prix"}));
    EXPECT_EQ(line->RGYValues()->CustomFieldList()->Objects(0), nullptr) << "no such field on this form";
}

// Looks only at the constant and neither reads nor writes. If a property were renamed and the
// golden text updated to match, the two tests above would still pass; this one fails, because
// streams made elsewhere use these spellings.
TEST_F(ChartStream, PropertyNamesAsTheOtherDesignerSpeltThem)
{
    EXPECT_TRUE(Golden.contains(QStringLiteral("RGXValues.IFIterationPtah = 'FACTURES.LIGNES'")));
    EXPECT_TRUE(Golden.contains(QStringLiteral("ISFIterationPath = 'FACTURES'")));
    EXPECT_TRUE(Golden.contains(QStringLiteral("LeftAxis.Title.Caption =")));
    EXPECT_TRUE(Golden.contains(QStringLiteral("Legend.Alignment = laBottom")));
    // Parts is directly followed by Rapide in the golden text, so the slice between the two
    // headers is the pie's record. Adding a series between them would widen the slice.
    const qsizetype pie = Golden.indexOf(QStringLiteral("object Parts: TRGPieSeries"));
    const qsizetype end = Golden.indexOf(QStringLiteral("object Rapide"));
    // indexOf gives -1 when the header is missing, and position 0 belongs to the form, so a real
    // match is greater than 0.
    ASSERT_GT(pie, 0);
    const QString pieRecord = Golden.mid(pie, end - pie);
    // The two positive checks also guard the negative one after them: an empty or misplaced slice
    // would satisfy the absence of RGYValues without proving anything.
    EXPECT_TRUE(pieRecord.contains(QStringLiteral("RGXValues.")));
    EXPECT_TRUE(pieRecord.contains(QStringLiteral("RGLabelValues.")));
    EXPECT_FALSE(pieRecord.contains(QStringLiteral("RGYValues"))) << "a pie has no Y source";
}

// A form holding one chart whose record ends with body.
QString chartText(const QString &body)
{
    // The body goes between the chart's header and its end, so it must close the objects it opens
    // and finish with a line break; otherwise the chart's end would be joined to its last line.
    // For example, "    Glow = True\n" becomes the only property line of Graphe.
    return QStringLiteral("object Etat: TForm\n  object Graphe: TCustomChart\n") + body
           + QStringLiteral("  end\nend\n");
}

TEST_F(ChartStream, BadInputIsRefusedNamingWhatIsWrong)
{
    // One row is one faulty stream. Apart from the fault, a body holds only what is needed to
    // reach it, so that an error raised for another reason is unlikely to contain the expected
    // names.
    struct Case
    {
        // Text placed inside the chart record by chartText, indented to match and ending in a line
        // break.
        QString body;
        // Pieces of text that must all appear in the message. The negative page size asks for both
        // the property and the value -5, and the unknown chart property for both Glow and the
        // chart's name.
        QStringList named;
        // Printed only when a check fails, to tell which row it was.
        const char *why;
    } cases[] = {
        {"    object S1: TRGRadarSeries\n    end\n", {"TRGRadarSeries"}, "an unknown series class"},
        {"    Legend.Alignment = laMiddle\n", {"Legend.Alignment"}, "an unknown enumeration value"},
        {"    object S1: TRGLineSeries\n      RGXValues.ValueType = rgvtMagic\n    end\n",
         {"RGXValues.ValueType"}, "an unknown value type"},
        {"    Glow = True\n", {"Glow", "Graphe"}, "a chart property the chart has not"},
        {"    LeftAxis.Shine = 2\n", {"Shine"}, "an axis property the axis has not"},
        {"    MaxPointsPerPage = -5\n", {"MaxPointsPerPage", "-5"}, "a negative page size"},
        {"    Chart3DPercent = 0\n", {"Chart3DPercent"}, "a depth out of its range"},
        {"    object S1: TLineSeries\n      DataSources = (\n        'Fantome')\n    end\n",
         {"Fantome"}, "a source series nobody has"},
    };
    // The checks are EXPECT ones, so a failing row does not hide the rows after it.
    for (const Case &c : cases) {
        const QString message = readError(chartText(c.body));
        for (const QString &name : c.named)
            EXPECT_TRUE(message.contains(name)) << c.why << ": " << message.toStdString();
    }
}

// Patches the binary stream instead of the text, so that the value reaches the reader as a stored
// number and not as something the text conversion has to parse.
TEST_F(ChartStream, NaNPeriodIsRefusedNamingIt)
{
    // The binary form of a period of 2 (10-byte extended), made a NaN.
    const QString text = chartText(QStringLiteral("    object S1: TLineSeries\n      object F1: TAddTeeFunction\n"
                                                  "        Period = 2.000000000000000000\n      end\n    end\n"));
    QByteArray bytes = fromText(text);
    // An extended stores its 8-byte significand first and then the sign and exponent, low byte
    // first. Here the exponent word is 0x4000, one above the bias of 0x3FFF, and the significand
    // is 1.0, which gives 1.0 × 2 = 2.
    const QByteArray two = QByteArray::fromHex("00000000000000800040");
    const qsizetype at = bytes.indexOf(two);
    // Without a match there would be nothing to patch and the index would be -1, so the test stops
    // here instead of reading an unchanged, valid stream.
    ASSERT_GE(at, 0);
    // An exponent word of 0x7FFF with a nonzero fraction is a NaN. Ten bytes replace ten bytes, so
    // the rest of the stream keeps its position and the value is the only thing wrong with it.
    bytes.replace(at, two.size(), QByteArray::fromHex("00000000000000C0FF7F"));
    try {
        std::unique_ptr<TComponent> form(readStream(bytes));
        ADD_FAILURE() << "a NaN period was read";
    } catch (const Exception &e) {
        // The wording of the message is left open; it only has to name the property.
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Period"))) << e.Message().toStdString();
    }
}

} // namespace
