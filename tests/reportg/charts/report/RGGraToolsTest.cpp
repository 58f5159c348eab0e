// The report series access routines over every kind of series: a plain
// chart series answers neutral values and takes no write.
#include "reportg/charts/report/RGGraTools.h"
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
#include "platform/controls/THeadlessForm.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <gtest/gtest.h>

namespace {

// A line series of the report with a class of its own: the routines answer
// the report class it derives from.
class TRGMyLineSeries : public TRGLineSeries
{
    // Gives the class its own StaticClass(), so the table below can create it by class like the
    // built-in ones. Its row expects TRGLineSeries back, which an exact comparison of classes
    // would not find.
    DECLARE_CLASS(TRGMyLineSeries, TRGLineSeries)
public:
    using TRGLineSeries::TRGLineSeries;
};

TEST(RGGraTools, EachSeriesKindAnswersItsClassSourcesAndSettings)
{
    struct Case
    {
        const TClass *cls;
        // Null marks a series that is not a report series; the flag computed from it in the loop
        // chooses between the stored value and the neutral one in the checks that follow.
        const TClass *reportClass;
        // The number of value sources, labels not counted: 2 for X and Y, 1 for a pie, and -1, not
        // 0, for a series that has no such sources.
        int valueCount;
        const char *editor;
    } cases[] = {
        {TLineSeries::StaticClass(), nullptr, -1, ""},
        {TRGLineSeries::StaticClass(), TRGLineSeries::StaticClass(), 2, "TRGGraCustomSeriesEditorForm"},
        {TRGPointSeries::StaticClass(), TRGPointSeries::StaticClass(), 2, "TRGGraSeriesPointerEditorForm"},
        {TRGAreaSeries::StaticClass(), TRGAreaSeries::StaticClass(), 2, "TRGGraAreaSeriesEditorForm"},
        {TRGVertBarSeries::StaticClass(), TRGVertBarSeries::StaticClass(), 2, "TRGGraBarSeriesEditorForm"},
        {TRGHorizBarSeries::StaticClass(), TRGHorizBarSeries::StaticClass(), 2, "TRGGraBarSeriesEditorForm"},
        {TRGPieSeries::StaticClass(), TRGPieSeries::StaticClass(), 1, "TRGGraPieSeriesEditorForm"},
        {TRGFastLineSeries::StaticClass(), TRGFastLineSeries::StaticClass(), 2, "TRGGraFastLineSeriesEditorForm"},
        {TRGMyLineSeries::StaticClass(), TRGLineSeries::StaticClass(), 2, "TRGGraCustomSeriesEditorForm"},
    };
    for (const Case &c : cases) {
        const std::string name = c.cls->ClassName().toStdString();
        // Made anew for each row and declared before the series pointer, so that at the end of the
        // turn the series is destroyed first and the form, which owns the chart, after it.
        THeadlessForm form(nullptr);
        auto *chart = new TCustomChart(&form);
        // Creation goes through the class object, so one loop body serves every row; the cast is
        // unchecked and holds because the rows name series classes only.
        std::unique_ptr<TChartSeries> series(static_cast<TChartSeries *>(c.cls->Create(&form)));
        series->SetParentChart(chart);
        const bool report = c.reportClass != nullptr;

        EXPECT_EQ(ReportSeriesClass(series.get()), c.reportClass) << name;
        EXPECT_EQ(GetSeriesValueCount(series.get()), c.valueCount) << name;
        EXPECT_EQ(series->EditorClassName(), QString::fromLatin1(c.editor)) << name;
        if (report) {
            EXPECT_EQ(GetSeriesValue(series.get(), 0)->Name(), QStringLiteral("X")) << name;
            // A pie stops at X. For it index 1 already equals the count, so it belongs to the
            // out-of-range check below and not here.
            if (c.valueCount == 2) {
                EXPECT_EQ(GetSeriesValue(series.get(), 1)->Name(), QStringLiteral("Y")) << name;
            }
            EXPECT_ANY_THROW(GetSeriesValue(series.get(), c.valueCount)) << name << ": a list-index error";
            // The label source is reached by a routine of its own and has an empty name, which
            // tells it apart from X and Y. It still points back to its series.
            EXPECT_EQ(GetSeriesLabelValues(series.get())->Name(), QString()) << name;
            EXPECT_EQ(GetSeriesLabelValues(series.get())->ParentSeries(), series.get()) << name;
        } else {
            EXPECT_EQ(GetSeriesValue(series.get(), 0), nullptr) << name;
            EXPECT_EQ(GetSeriesLabelValues(series.get()), nullptr) << name;
        }

        // The writes are made on the plain series too. They must pass without error and leave no
        // trace, which the reads below show by finding dsStyle_NoData, rgfcReportCurrency and a
        // series that is not iterative.
        SetSeriesSourceType(series.get(), dsStyle_RGSource);
        SetSeriesCurrency(series.get(), rgfcEuro);
        SetSeriesIterativeSettings(series.get(), true, QStringLiteral("LIG"), QStringLiteral("Lignes"),
                                   QStringLiteral("LIGNES"), rgdtAlphanumeric, QStringLiteral("Libellé"),
                                   QStringLiteral("LIGNES"), QStringLiteral("LIBELLE"));
        EXPECT_EQ(GetSeriesSourceType(series.get()), report ? dsStyle_RGSource : dsStyle_NoData) << name;
        EXPECT_EQ(GetSeriesCurrency(series.get()), report ? rgfcEuro : rgfcReportCurrency) << name;
        EXPECT_EQ(IsIterativeSeries(series.get()), report) << name;

        TRGInterfaceIteration iteration;
        // A leftover value put in on purpose: the routine has to empty the record before it fills
        // in the alias and name, and has to empty it for a plain series as well.
        iteration.ApplicationName = QStringLiteral("reste");
        GetSeriesBaseIteration(series.get(), iteration);
        EXPECT_EQ(iteration.IterationAlias, report ? QStringLiteral("LIG") : QString()) << name;
        EXPECT_EQ(iteration.IterationName, report ? QStringLiteral("LIGNES") : QString()) << name;
        EXPECT_EQ(iteration.ApplicationName, QString()) << name << ": the other members empty";
        TRGInterfaceField field;
        GetSeriesTitleField(series.get(), field);
        EXPECT_EQ(field.Name, report ? QStringLiteral("LIBELLE") : QString()) << name;
        EXPECT_EQ(field.DataType, report ? rgdtAlphanumeric : rgdtNone) << name;

        bool iterative = false;
        // Only the alias starts with a text. A plain series must leave these variables as they
        // were, so "inchangé" survives, unlike the iteration record above, which is emptied in the
        // same situation.
        QString alias = QStringLiteral("inchangé"), description, iterationName, fieldDescription, path, fieldName;
        TRGDataType type = rgdtNone;
        GetSeriesIterativeSettings(series.get(), iterative, alias, description, iterationName, type,
                                   fieldDescription, path, fieldName);
        EXPECT_EQ(alias, report ? QStringLiteral("LIG") : QStringLiteral("inchangé")) << name;
        EXPECT_EQ(path, report ? QStringLiteral("LIGNES") : QString()) << name;

        // Not inside a report chart: nothing up the chart but its owner.
        EXPECT_EQ(GetSeriesChartParent(series.get()), nullptr) << name;
        EXPECT_EQ(GetSeriesParentReport(series.get()), nullptr) << name;
        // Both kinds sit in a chart owned by this form, yet only a report series gives the owner;
        // a plain one answers null here as it does elsewhere.
        EXPECT_EQ(GetSeriesChartOwner(series.get()), report ? &form : nullptr) << name;
    }
    // A null series is accepted and counts like a plain one, so callers may ask for the count
    // before they know that there is a series.
    EXPECT_EQ(GetSeriesValueCount(nullptr), -1);
}

TEST(RGGraTools, CopySeriesPropertiesMovesTheFunctionAndKeepsReportPropertiesApart)
{
    THeadlessForm form(nullptr);
    auto *chart = new TCustomChart(&form);
    auto *source = new TRGLineSeries(&form);
    source->SetParentChart(chart);
    source->SetTag(7);
    source->SetTitle(QStringLiteral("Ventes"));
    source->SetValueFormat(QStringLiteral("0.0"));
    source->SetVertAxis(aRightAxis);
    source->Marks()->SetVisible(true);
    source->SetStairs(true);
    source->LinePen()->SetWidth(3);
    // Set on the source only to prove that it stays there; the destination is compared with its
    // own earlier colour at the end.
    source->SetSeriesColor(clRed);
    // A function belongs to one parent series at a time, so the copy has to hand it over:
    // afterwards the source has none and the function's ParentSeries() is the destination.
    source->SetFunctionType(new TAverageTeeFunction(&form));
    // This name and the currency below are report settings, which the copy leaves out. The
    // destination must still show an empty name and rgfcReportCurrency, so a caller that wants
    // them carried over has to do it separately.
    source->RGXValues()->SetIIName(QStringLiteral("LIGNES"));
    source->SetCurrency(rgfcEuro);
    auto *dest = new TRGLineSeries(&form);
    dest->SetParentChart(chart);
    // Read before the copy, as it is the only record of the colour the destination had on its own.
    const TColor destColor = dest->SeriesColor();

    CopySeriesProperties(source, dest);
    EXPECT_EQ(dest->Tag(), 7);
    EXPECT_EQ(dest->Title(), QStringLiteral("Ventes"));
    EXPECT_EQ(dest->ValueFormat(), QStringLiteral("0.0"));
    EXPECT_EQ(dest->VertAxis(), aRightAxis);
    EXPECT_TRUE(dest->Marks()->Visible());
    EXPECT_TRUE(dest->Stairs());
    EXPECT_EQ(dest->LinePen()->Width(), 3);
    EXPECT_EQ(dest->SeriesColor(), destColor) << "the colour is not among the copied settings";
    EXPECT_EQ(source->FunctionType(), nullptr);
    ASSERT_NE(dest->FunctionType(), nullptr);
    EXPECT_EQ(dest->FunctionType()->ParentSeries(), dest);
    EXPECT_EQ(dest->RGXValues()->IIName(), QString());
    EXPECT_EQ(dest->Currency(), rgfcReportCurrency);

    // The second copy starts from dest, whose title itself came from the first copy, and goes to a
    // series that is neither a report series nor placed in a chart.
    auto *plain = new TLineSeries(&form);
    CopySeriesProperties(dest, plain);
    EXPECT_EQ(plain->Title(), QStringLiteral("Ventes")) << "any series takes the copy";
}

} // namespace
