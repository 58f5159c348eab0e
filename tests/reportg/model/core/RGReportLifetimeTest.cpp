// Removing a component clears every reference to it, and report objects can
// be freed in either order (the tests run under AddressSanitizer).
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/TRGComponent.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/support/ReportTestForm.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

TEST(RGReportLifetime, RemovingAStructureClearsEverySlotHoldingIt)
{
    ReportForm f;
    auto *body = f.add<TRGStructure>("Corps");
    auto *high = f.add<TRGStructure>("Entete");
    // One band sits in two slots, so clearing must not stop at the first match. The third slot
    // holds another band and has to survive.
    f.report->SetStructure(TRGReport::BodyIndex, body);
    f.report->SetStructure(TRGReport::LowPageIndex, body);
    f.report->SetStructure(TRGReport::HighPageIndex, high);
    delete body;
    EXPECT_EQ(f.report->Body(), nullptr);
    EXPECT_EQ(f.report->LowPage(), nullptr);
    EXPECT_EQ(f.report->HighPage(), high);
}

TEST(RGReportLifetime, RemovingAnInterfaceClearsIt)
{
    ReportForm f;
    auto *designing = new TRGInterfaceDesigning(f.form.get());
    auto *generating = new TRGInterfaceGenerating(f.form.get());
    f.report->SetInterfaceDesigning(designing);
    f.report->SetInterfaceGenerating(generating);
    // Each object is deleted while the form still owns it and the report still points to it; both
    // links have to go.
    delete designing;
    delete generating;
    EXPECT_EQ(f.report->InterfaceDesigning(), nullptr);
    EXPECT_EQ(f.report->InterfaceGenerating(), nullptr);
}

TEST(RGReportLifetime, RemovingTheReportClearsParentReport)
{
    ReportForm f;
    auto *body = f.add<TRGStructure>("Corps");
    auto *condition = f.add<TRGCondition>("Cond", body);
    auto *page = f.add<TRGNewPage>("Saut", body);
    auto *shape = f.add<TRGConditionShape>("Cadre");
    // This component is built without the helper, so its report is set explicitly.
    auto *field = new TRGComponent(f.form.get());
    field->SetParentReport(f.report);
    // A report of another form, linked by hand.
    ReportForm other;
    // Its own form has another report, and this link replaces that one. Freeing the first report
    // must therefore reach a component its own form does not own.
    auto *foreign = other.add<TRGStructure>("Autre");
    foreign->SetParentReport(f.report);

    delete f.report;
    // The fixture's pointer is dropped as well, so that nothing later goes through the freed
    // report.
    f.report = nullptr;
    EXPECT_EQ(body->ParentReport(), nullptr);
    EXPECT_EQ(condition->ParentReport(), nullptr);
    EXPECT_EQ(page->ParentReport(), nullptr);
    EXPECT_EQ(shape->ParentReport(), nullptr);
    EXPECT_EQ(field->ParentReport(), nullptr);
    EXPECT_EQ(foreign->ParentReport(), nullptr);
    // The shape's rule runs without a report.
    shape->SetLeft(500);
    EXPECT_EQ(shape->ConditionResult(), rgcrFrameOnly);
}

TEST(RGReportLifetime, FormsFreedInEitherOrder)
{
    // Report and controls referring to each other across two forms.
    for (bool reportFormFirst : {true, false}) {
        SCOPED_TRACE(reportFormFirst);
        auto a = std::make_unique<ReportForm>();
        auto b = std::make_unique<ReportForm>();
        auto *band = b->add<TRGStructure>("Corps");
        // The references run both ways: the report of a holds a band of b, while the band and the
        // shape of b point back at that report.
        a->report->SetStructure(TRGReport::BodyIndex, band);
        band->SetParentReport(a->report);
        auto *shape = b->add<TRGConditionShape>("Cadre");
        shape->SetParentReport(a->report);
        // Whichever form goes first, the survivor's reference must already be null before the
        // second is freed, or its destructor would follow a freed pointer.
        if (reportFormFirst) {
            a.reset();
            EXPECT_EQ(band->ParentReport(), nullptr);
            b.reset();
        } else {
            b.reset();
            EXPECT_EQ(a->report->Body(), nullptr);
            a.reset();
        }
    }
}

TEST(RGReportLifetime, AReportFormFreesItsContentWhateverItsOrder)
{
    ReportForm f;
    auto *body = f.add<TRGStructure>("Corps");
    f.report->SetStructure(TRGReport::BodyIndex, body);
    f.add<TRGCondition>("Cond", body);
    f.add<TRGConditionShape>("Cadre");
    // The report last in the owner's list: freed first.
    f.report->SetComponentIndex(f.form->ComponentCount() - 1);
    // No expectation follows: a double free or a late access would be reported by
    // AddressSanitizer. Freeing the form here also frees the report, so the pointers taken above
    // must not be used afterwards.
    f.form.reset();
}

} // namespace
