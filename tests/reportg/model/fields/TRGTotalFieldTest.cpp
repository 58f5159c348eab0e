// Total fields on a report form: the setters' type rules, the steps over a
// source field (nulls, currencies, conditions), previous values around a
// group break, and totals read from a stream.
#include "reportg/model/support/RGExprFakes.h"
#include "reportg/model/support/ReportTestForm.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "platform/component/FilerTypes.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

using namespace reporttest;
using testsupport::raisedMessage;

namespace {

// Drives total fields over sources whose values the tests write by hand, in place of values
// supplied by a host. A run starts with ResetValue, and each Accumulate call then takes in the
// source's current value and moves the total's former value to the previous one. The source
// decides the total's data type and limits its operations, so it is set before the operation.
// Iterations add two flags, one for showing previous values and one for an occurrence already
// read, which change what a total answers and how it resets.
struct TotalsForm : ReportForm
{
    // An application field standing for the host's values.
    TRGUniqueField *source(const char *name, TRGDataType type)
    {
        auto *field = new TRGUniqueField(form.get());
        field->SetName(QString::fromLatin1(name));
        // Without a design interface the application name is stored as given.
        field->TRGCustomField::SetApplicationName(QString::fromLatin1(name));
        field->SetDataType(type);
        return field;
    }
    TRGTotalField *total(const char *name, TRGCustomField *from, TRGOperation operation = rgoSum)
    {
        auto *field = new TRGTotalField(form.get());
        field->SetName(QString::fromLatin1(name));
        // The source comes first, because setting it can change the operation: a text source on a
        // fresh total switches it to a count. The operation asked for is then applied to the known
        // type.
        field->SetCustomField(from);
        field->SetOperation(operation);
        return field;
    }
};

void totSetNumber(TRGCustomField *field, long double value)
{
    // Written straight into the field's value, with no calculation or setter between, so the next
    // Accumulate reads exactly this number.
    field->Value().Extended = value;
}

TEST(TRGTotalFieldSetters, TypeAndOperationFollowTheSource)
{
    TotalsForm f;
    TRGUniqueField *text = f.source("LIBELLE", rgdtAlphanumeric);
    TRGUniqueField *amount = f.source("MONTANT", rgdtCurrency);
    amount->SetCurrencyGeneration(rgfcNational);
    TRGUniqueField *image = f.source("PHOTO", rgdtImage);

    auto *total = new TRGTotalField(f.form.get());
    total->SetCustomField(text);
    // A new total has no operation that was chosen for texts, so it falls back to counting, and a
    // count is a number whatever the source is.
    EXPECT_EQ(total->DataType(), rgdtNumeric) << "a text source on a fresh total is counted";
    EXPECT_EQ(total->Operation(), rgoCount);

    total->SetOperation(rgoMax);
    // The greatest text is itself a text, so leaving the count gives the total its source's type
    // back.
    EXPECT_EQ(total->DataType(), rgdtAlphanumeric);
    total->SetOperation(rgoAverage);
    EXPECT_EQ(total->Operation(), rgoMax) << "a text cannot be averaged: nothing changes";
    EXPECT_EQ(total->DataType(), rgdtAlphanumeric);

    total->SetCustomField(amount);
    // A currency source passes on both its type and its currency generation.
    EXPECT_EQ(total->DataType(), rgdtCurrency);
    EXPECT_EQ(total->GetCurrencyGeneration(), rgfcNational);

    total->SetCustomField(image);
    EXPECT_EQ(total->DataType(), rgdtNumeric) << "an image cannot be totalled, only counted";
    EXPECT_EQ(total->Operation(), rgoCount);
    // The sum is refused for an image and the count stays, just as the average was refused for a
    // text.
    total->SetOperation(rgoSum);
    EXPECT_EQ(total->Operation(), rgoCount);

    auto *copy = new TRGTotalField(f.form.get());
    copy->AssignPublishedProperties(total);
    EXPECT_TRUE(copy->IsEqualPublishedProperties(total));
    EXPECT_EQ(copy->DataType(), rgdtNumeric);
    // One differing property is enough to make the two unequal.
    copy->SetReset(rgrNewPage);
    EXPECT_FALSE(copy->IsEqualPublishedProperties(total));
    // The copy took over the source as well. It must give back its unit on the image before the
    // count is checked for 0 at the end.
    delete copy;

    total->SetCustomField(total);
    EXPECT_EQ(total->CustomField(), image) << "a total never totals itself";
    total->SetCustomField(nullptr);
    EXPECT_EQ(total->DataType(), rgdtNone);
    EXPECT_EQ(image->RefCount(), 0);
}

TEST(TRGTotalFieldSetters, ResetAndUpdateAgreeWithTheirLinks)
{
    TotalsForm f;
    auto *group = f.add<TRGCondition>("Groupe1");
    auto *iteration = f.add<TRGIteration>("Iteration1");
    TRGTotalField *total = f.total("Total1", f.source("PRIX", rgdtNumeric));

    // The steps build on each other: each starts from the links the one before it left, so neither
    // their order nor a single entry can be changed alone.
    struct Step {
        const char *what;
        std::function<void()> change;
        // What GetReset answers, which depends on the links as well as on the stored value. A
        // group reset without a group reads as rgrNever, while a new-page reset needs no link and
        // stays as set.
        TRGReset reset;
        // Follows the link in the same way: rguIteration while an update iteration is set, and
        // rguCustomField again once it is gone.
        TRGUpdate update;
    } steps[] = {
        {"a stored group reset without a group", [&] { total->SetReset(rgrGroup); }, rgrNever, rguCustomField},
        {"a reset group", [&] { total->SetResetGroup(group); }, rgrGroup, rguCustomField},
        {"a reset iteration clears the group", [&] { total->SetResetIteration(iteration); }, rgrIteration,
         rguCustomField},
        {"a reset group clears the iteration", [&] { total->SetResetGroup(group); }, rgrGroup, rguCustomField},
        {"no group any more", [&] { total->SetResetGroup(nullptr); }, rgrNever, rguCustomField},
        {"a new-page reset stays", [&] { total->SetReset(rgrNewPage); }, rgrNewPage, rguCustomField},
        {"an update iteration", [&] { total->SetUpdateIteration(iteration); }, rgrNewPage, rguIteration},
        {"the update iteration goes", [&] { delete iteration; }, rgrNewPage, rguCustomField},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        // The last step deletes the iteration itself, so the total must drop its pointer without
        // any setter being called.
        s.change();
        EXPECT_EQ(total->GetReset(), s.reset);
        EXPECT_EQ(total->GetUpdate(), s.update);
    }
    EXPECT_EQ(total->ResetIteration(), nullptr);
    EXPECT_EQ(total->UpdateIteration(), nullptr);
}

TEST(TRGTotalFieldAccumulate, NullsCountAsZeroAndPreviousValueFollows)
{
    TotalsForm f;
    TRGUniqueField *price = f.source("PRIX", rgdtNumeric);
    TRGTotalField *sum = f.total("Somme", price);
    TRGTotalField *count = f.total("Nombre", price, rgoCount);
    TRGTotalField *average = f.total("Moyenne", price, rgoAverage);
    // Each total begins its run here, before the first value.
    for (TRGTotalField *t : {sum, count, average})
        t->ResetValue(nullptr);

    // The null in the middle is a real step. The sum goes 10, 10, 15, the count reaches 3, and the
    // average is 15 / 3 = 5.
    for (long double v : {10.0L, rgNullExtended(), 5.0L}) {
        totSetNumber(price, v);
        for (TRGTotalField *t : {sum, count, average})
            t->Accumulate(nullptr);
    }
    EXPECT_EQ(sum->GetAsNumeric(), 15);
    EXPECT_EQ(count->GetAsNumeric(), 3);
    EXPECT_EQ(average->GetAsNumeric(), 5);
    // The sum after the second step, when the null had added 0 to the 10.
    EXPECT_EQ(sum->PreviousValue().Extended, 10);
    EXPECT_TRUE(sum->Changed());

    sum->ResetValue(nullptr);
    EXPECT_TRUE(rgIsNullExtended(sum->GetAsNumeric())) << "a reset total answers 5e-301";
    EXPECT_TRUE(sum->Changed());
    // The reset moves the finished total to the previous value, so the 15 can still be read after
    // the run has ended.
    EXPECT_EQ(sum->PreviousValue().Extended, 15);
    EXPECT_EQ(sum->Accumulator().Count(), 0u);
}

TEST(TRGTotalFieldAccumulate, AFalseUpdateConditionKeepsTheAccumulators)
{
    TotalsForm f;
    TRGUniqueField *price = f.source("PRIX", rgdtNumeric);
    TRGTotalField *average = f.total("Moyenne", price, rgoAverage);
    average->ResetValue(nullptr);
    totSetNumber(price, 4);
    average->Accumulate(nullptr);

    // Set only after one value has been counted, so there is something to keep. The next price, 8,
    // fails the test PRIX > 100.
    average->UpdateCondition()->SetExpression(QStringLiteral("PRIX > 100"));
    totSetNumber(price, 8);
    average->Accumulate(nullptr);
    // Had the 8 been taken in, the average would be 6 and the count 2.
    EXPECT_EQ(average->GetAsNumeric(), 4);
    EXPECT_EQ(average->Accumulator().Count(), 1u);
    EXPECT_EQ(average->Accumulator().Sum(), 4);
    EXPECT_EQ(average->PreviousValue().Extended, 4) << "the previous value equals the current one";
}

TEST(TRGTotalFieldAccumulate, CurrencyIsConvertedAndRoundedPerAmount)
{
    TotalsForm f;
    f.report->SetCurrencyRate(6.55957L);
    TRGUniqueField *francs = f.source("MONTANT", rgdtCurrency);
    francs->SetCurrencyGeneration(rgfcNational);
    TRGTotalField *euros = f.total("TotalEuro", francs);
    // Set after the source, because setting the source copies its currency generation and would
    // put the total back to francs.
    euros->SetCurrencyGeneration(rgfcEuro);
    euros->ResetValue(nullptr);
    for (int i = 0; i < 3; ++i) {
        // 10 / 6.55957 is about 1.5245, rounded to 1.52 before it is added, and three of these
        // give 4.56. Rounding only the sum would give 30 / 6.55957, about 4.57.
        totSetNumber(francs, 10); // 1,5245 € each, kept as 1,52
        euros->Accumulate(nullptr);
    }
    EXPECT_NEAR(double(euros->GetAsCurrency()), 4.56, 1e-12);
}

TEST(TRGTotalFieldAccumulate, WeightedAverageAndCalculatedSource)
{
    TotalsForm f;
    TRGUniqueField *weight = f.source("POIDS", rgdtNumeric);
    auto *value = new TRGCalculField(f.form.get());
    value->SetName(QStringLiteral("Valeur"));
    value->Formula()->SetExpression(QStringLiteral("POIDS * 10"));
    TRGTotalField *weighted = f.total("Pondere", value, rgoWeightedAverage);
    weighted->SetWeightedCustomField(weight);
    weighted->ResetValue(nullptr);
    // Values 10 and 20 (calculated at each step) with weights 1 and 2.
    for (long double w : {1.0L, 2.0L}) {
        // Only the weight is written. The calculated source depends on it and is not calculated by
        // the test, so Accumulate has to bring it up to date first.
        totSetNumber(weight, w);
        weighted->Accumulate(nullptr);
    }
    // (10 * 1 + 20 * 2) / (1 + 2) = 50 / 3. The result has no exact binary form, hence the
    // tolerance.
    EXPECT_NEAR(double(weighted->GetAsNumeric()), 50.0 / 3, 1e-12);
    EXPECT_EQ(weight->RefCount(), 2) << "the weight, and the formula's link";
}

TEST(TRGTotalFieldAccumulate, AGroupBreakWithThePendingOccurrenceCountsItInTheNewRun)
{
    TotalsForm f;
    auto *iteration = f.add<TRGIteration>("Lignes");
    TRGUniqueField *price = f.source("PRIX", rgdtNumeric);
    TRGTotalField *sum = f.total("SousTotal", price);
    // Ties the total to the iteration, whose flags decide below which value it answers and what a
    // reset does.
    sum->SetUpdateIteration(iteration);
    sum->ResetValue(nullptr);
    for (long double v : {10.0L, 20.0L}) {
        totSetNumber(price, v);
        sum->Accumulate(nullptr);
    }
    // With the flag set the total answers its previous value, so a group footer printed after the
    // next row was read still shows the right amount. Nothing is recalculated, and clearing the
    // flag brings back the 30.
    iteration->SetPreviousValues(true);
    EXPECT_EQ(sum->GetAsNumeric(), 10) << "the value before the last step, while the flag is set";
    iteration->SetPreviousValues(false);
    EXPECT_EQ(sum->GetAsNumeric(), 30);

    // The next occurrence (7) was read before the group closed, under the
    // previous-values flag.
    totSetNumber(price, 7);
    // Says that the 7 has been read but not yet counted in any run.
    iteration->SetOccurrencePending(true);
    iteration->SetPreviousValues(true);
    // Ends the run at 30 and, since an occurrence is pending, counts the 7 at once as the first
    // value of the new run. The result is 7, neither 37 nor null.
    sum->ResetValue(nullptr);
    EXPECT_TRUE(iteration->PreviousValues()) << "the flag is restored";
    iteration->SetPreviousValues(false);
    EXPECT_EQ(sum->GetAsNumeric(), 7);
    EXPECT_TRUE(sum->Changed());

    // Without a pending occurrence the new run starts empty.
    iteration->SetOccurrencePending(false);
    // The same reset without the pending mark counts nothing: the total is null, and the 7 becomes
    // the previous value.
    sum->ResetValue(nullptr);
    EXPECT_TRUE(rgIsNullExtended(sum->GetAsNumeric()));
    EXPECT_EQ(sum->PreviousValue().Extended, 7);
}

// A page generator that is generating one iteration.
class TotGeneratingPrint : public rgtest::FakePrint
{
public:
    const TRGIteration *GeneratingIteration() const override { return generating; }
    // Null means that no iteration is being generated. The test points it at one iteration after
    // the other.
    const TRGIteration *generating = nullptr;
};

TEST(TRGTotalFieldAccumulate, AnIterationResetShowsPreviousValuesOnlyWhileItsIterationIsGenerated)
{
    TotalsForm f;
    auto *lines = f.add<TRGIteration>("Lignes");
    auto *other = f.add<TRGIteration>("Autres");
    TRGTotalField *sum = f.total("Cumul", f.source("PRIX", rgdtNumeric));
    sum->SetResetIteration(lines);
    // The flag is set from the start, so the next three checks differ only in what is being
    // generated.
    lines->SetPreviousValues(true);
    TotGeneratingPrint print;
    EXPECT_FALSE(sum->UsesPreviousValue(nullptr)) << "outside a generation";
    print.generating = other;
    // The flag of the reset iteration is set, but another iteration is being generated, and that
    // is not enough.
    EXPECT_FALSE(sum->UsesPreviousValue(&print));
    print.generating = lines;
    EXPECT_TRUE(sum->UsesPreviousValue(&print));
    // The other half of the rule: the right iteration is being generated, but without its flag the
    // current value is used.
    lines->SetPreviousValues(false);
    EXPECT_FALSE(sum->UsesPreviousValue(&print));
}

TEST(TRGTotalFieldStream, PropertiesRoundTripAndBadIdentifiersAreReadErrors)
{
    TotalsForm f;
    TRGUniqueField *label = f.source("LIBELLE", rgdtAlphanumeric);
    TRGTotalField *total = f.total("Plus", label);
    // A text total is written with the operation and the type that the source allows. Reading it
    // back must not fall back to a count, as a fresh total does when it gets a text source.
    total->SetOperation(rgoMax);
    total->SetReset(rgrNewPage);
    // Names the source a second time, which gives the field read back its second unit.
    total->UpdateCondition()->SetExpression(QStringLiteral("LIBELLE <> \"\""));
    const QString streamText = text(written(*f.form));
    const QStringList lines = propertyLines(streamText, QStringLiteral("Plus"));
    EXPECT_TRUE(lines.contains(QStringLiteral("CustomField = LIBELLE"))) << qPrintable(lines.join('\n'));
    EXPECT_TRUE(lines.contains(QStringLiteral("Operation = rgoMax")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Reset = rgrNewPage")));

    {
        // The form read back is a separate tree of components, owned by this pointer. The total
        // found in it is only borrowed and goes with it.
        std::unique_ptr<TComponent> copy = read(binary(streamText));
        auto *back = dynamic_cast<TRGTotalField *>(copy->FindComponent(QStringLiteral("Plus")));
        // The cast gives null for a missing component or one of another class, so the test stops
        // before using it.
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->DataType(), rgdtAlphanumeric) << "a stored text total keeps its type";
        EXPECT_EQ(back->Operation(), rgoMax);
        EXPECT_EQ(back->GetReset(), rgrNewPage);
        EXPECT_EQ(back->CustomField()->RefCount(), 2) << "the source, and the update condition's link";
        EXPECT_TRUE(back->UpdateCondition()->References(back->CustomField()));
    }

    QString damaged = streamText;
    // Swaps in an identifier that the operation type does not have. The stream stays well formed,
    // so the error comes from the value, and its message must name the property.
    damaged.replace(QStringLiteral("rgoMax"), QStringLiteral("rgoMedian"));
    const QString message = raisedMessage<EReadError>([&] { read(binary(damaged)); });
    EXPECT_TRUE(message.contains(QLatin1String("Operation"))) << qPrintable(message);
}

} // namespace
