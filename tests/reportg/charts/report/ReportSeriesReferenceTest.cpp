// The field references a report series holds: one count per resolved entry
// of a value source's field list and one for a calculated or total source's
// field, each given back when it changes or the series goes, and nothing
// touched once the field went first.
#include "reportg/charts/report/RGReportSeriesClasses.h"
#include "reportg/charts/model/TCustomChart.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/report/TRGPieSeries.h"
#include "fixtures/reportg/ReportBuilder.h"
#include "platform/component/ClassRegistry.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGTextField.h"
#include "support/ComponentStreamBytes.h"

#include <gtest/gtest.h>

namespace {

// A report form with two text fields, a calculated field and a chart.
struct ChartReport
{
    ChartReport()
    {
        // The class registrations come first because the reload test rebuilds a form like this one
        // from its stream, where components are created from their registered classes.
        RegisterReportModelClasses();
        RegisterReportSeriesClasses();
        quantity = addText(QStringLiteral("Quantite"));
        price = addText(QStringLiteral("Prix"));
        total = new TRGCalculField(&builder.form());
        total->SetName(QStringLiteral("Total"));
        total->Formula()->SetExpression(QStringLiteral("1 + 1"));
        chart = new TCustomChart(&builder.form());
        chart->SetName(QStringLiteral("Graphe"));
        chart->SetParent(&builder.form());
    }
    TRGTextField *addText(const QString &name)
    {
        auto *field = new TRGTextField(&builder.form());
        field->SetName(name);
        return field;
    }
    TRGLineSeries *addSeries(const QString &name)
    {
        // The form owns the series while the chart only shows it. The name matters as well: after
        // a reload it is what FindComponent uses to find the series again.
        auto *series = new TRGLineSeries(&builder.form());
        series->SetName(name);
        series->SetParentChart(chart);
        return series;
    }

    rgfixtures::ReportBuilder builder;
    // Plain pointers to components owned by the builder's form. A test that deletes one of them
    // must not use its pointer afterwards.
    TRGTextField *quantity;
    TRGTextField *price;
    TRGCalculField *total;
    TCustomChart *chart;
};

TEST(ReportSeriesReferences, LoadedEntriesCountEachFieldFoundAndDestructionGivesThemBack)
{
    struct Case
    {
        QStringList entries;
        int quantityCount;
        int priceCount;
        // One flag per entry, in the same order. The loop indexes it by the position in the list,
        // so a row needs as many flags as entries.
        QList<bool> resolved;
        const char *why;
    } cases[] = {
        {{"Inconnu"}, 0, 0, {false}, "an entry that does not resolve holds no field and counts nothing"},
        {{"Quantite", "QUANTITE"}, 2, 0, {true, true}, "the same field twice (any case) counts twice"},
        {{"Prix", "Inconnu", "Quantite"}, 1, 1, {true, false, true}, "each entry on its own"},
    };
    for (const Case &c : cases) {
        // A new report for each row, so the counts start from zero and nothing held by an earlier
        // series is carried into the next row.
        ChartReport r;
        TRGLineSeries *series = r.addSeries(QStringLiteral("Serie"));
        series->RGXValues()->SetValueType(rgvtListField);
        series->RGXValues()->CustomFieldList()->SetTexts(c.entries);
        // The list of a label source too, whatever its value type.
        series->RGLabelValues()->CustomFieldList()->SetTexts({QStringLiteral("Prix")});
        // Called by hand, as no stream reads this series. The counts are looked at only after this
        // call, which ties the entry texts to the fields of the form.
        series->Loaded();
        const TRGCustomFieldList *list = series->RGXValues()->CustomFieldList();
        for (int i = 0; i < list->Count(); ++i)
            EXPECT_EQ(list->Objects(i) != nullptr, c.resolved.at(i)) << c.why << ", entry " << i;
        EXPECT_EQ(r.quantity->RefCount(), c.quantityCount) << c.why;
        // The extra one is the label source's "Prix" entry: the first row expects 0 + 1 = 1, the
        // last 1 + 1 = 2.
        EXPECT_EQ(r.price->RefCount(), c.priceCount + 1) << c.why;
        delete series;
        // Destruction must give back as many counts as were taken: for the second row Quantite
        // falls from 2 to 0, not to 1.
        EXPECT_EQ(r.quantity->RefCount(), 0) << c.why;
        EXPECT_EQ(r.price->RefCount(), 0) << c.why;
    }
}

TEST(ReportSeriesReferences, CalculatedSourceCountsItsFieldAcrossSaveReloadAndChange)
{
    QByteArray saved;
    {
        ChartReport r;
        TRGLineSeries *series = r.addSeries(QStringLiteral("Serie"));
        series->RGYValues()->SetValueType(rgvtCalTotField);
        // Setting the field also sets the name, and the name is what the reloaded form has to find
        // its own Total by.
        series->RGYValues()->SetIFNameField(r.total);
        EXPECT_EQ(series->RGYValues()->IFName(), QStringLiteral("Total"));
        EXPECT_EQ(r.total->RefCount(), 1) << "set by the value editor";
        saved = testsupport::writeStream(&r.builder.form());
    }
    std::unique_ptr<TComponent> form(testsupport::readStream(saved));
    auto *total = dynamic_cast<TRGCalculField *>(form->FindComponent(QStringLiteral("Total")));
    auto *series = dynamic_cast<TRGLineSeries *>(form->FindComponent(QStringLiteral("Serie")));
    ASSERT_TRUE(total && series);
    EXPECT_EQ(series->RGYValues()->IFNameField(), total);
    EXPECT_EQ(total->RefCount(), 1) << "after a reload, as right after the editor set it";

    // Names are compared without regard to case. The count must stay at 1: counting again would
    // give 2, and dropping the field without finding it again would give 0.
    series->RGYValues()->SetIFName(QStringLiteral("TOTAL"));
    EXPECT_EQ(total->RefCount(), 1) << "the same name in other letters keeps the field";
    // No component bears this name, so the source is left with a name and no field: the old count
    // is returned and none is taken.
    series->RGYValues()->SetIFName(QStringLiteral("Autre"));
    EXPECT_EQ(total->RefCount(), 0) << "a new name gives the old field back";
    EXPECT_EQ(series->RGYValues()->IFNameField(), nullptr);
}

TEST(ReportSeriesReferences, FieldsAndSeriesFreedInEitherOrder)
{
    {
        ChartReport r;
        TRGLineSeries *series = r.addSeries(QStringLiteral("Serie"));
        series->RGXValues()->CustomFieldList()->Add(QStringLiteral("Quantite"), r.quantity);
        series->RGYValues()->SetIFNameField(r.total);
        // The fields go while the series still refers to them. The list entry itself stays, with a
        // null object, which is why index 0 can still be read below.
        delete r.quantity;
        delete r.total;
        EXPECT_EQ(series->RGXValues()->CustomFieldList()->Objects(0), nullptr);
        EXPECT_EQ(series->RGYValues()->IFNameField(), nullptr);
        // With both references already cleared, the destructor has no count to return; returning
        // one here would write into freed fields.
        delete series;
    }
    {
        ChartReport r;
        TRGPieSeries *pie = new TRGPieSeries(&r.builder.form());
        pie->SetParentChart(r.chart);
        // Add with a field attaches it at once, without Loaded(), so the pie holds a reference
        // when it is deleted.
        pie->RGXValues()->CustomFieldList()->Add(QStringLiteral("Prix"), r.price);
        delete pie;
        EXPECT_EQ(r.price->RefCount(), 0);
    }
    {
        // The form frees its components last first: the series before the
        // chart and the fields, here.
        ChartReport r;
        // There is no expectation in this block or the next: the check is that tearing down the
        // form at the closing brace does not fail.
        TRGLineSeries *series = r.addSeries(QStringLiteral("Serie"));
        series->RGXValues()->CustomFieldList()->Add(QStringLiteral("Prix"), r.price);
    }
    {
        // And the fields after the series, when they were made later.
        ChartReport r;
        TRGLineSeries *series = r.addSeries(QStringLiteral("Serie"));
        // Made after the series, so freeing last first reaches this field while the series still
        // refers to it, the reverse of the block above.
        TRGTextField *late = r.addText(QStringLiteral("Tard"));
        series->RGXValues()->CustomFieldList()->Add(QStringLiteral("Tard"), late);
    }
}

} // namespace
