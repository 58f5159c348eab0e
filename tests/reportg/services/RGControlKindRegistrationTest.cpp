// The program's kind table: every control kind the layout, the drawing and
// the export meet has its answers once the services are installed (a line
// lost in the registration would leave its controls unprinted), frames have
// none, and nothing is left once the services are removed.
#include "reportg/charts/report/TRGChart.h"
#include "reportg/model/controls/TRGBarCode.h"
#include "reportg/model/controls/TRGCheckBoxArray.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/controls/TRGFieldDetail.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/services/RGServices.h"
#include "reportg/wordprocessing/TRGWordProcessingControl.h"

#include <gtest/gtest.h>

namespace {

struct KindCase
{
    const TClass *cls;
    bool laidOut;
    bool drawn; // by an answer of its own, beyond the control's Draw
    bool exported;
};

const KindCase kindCases[] = {
    {TRGField::StaticClass(), true, false, true},
    // Derived classes take their ancestor's answers.
    {TRGFieldArray::StaticClass(), true, false, true},
    {TRGFieldDetail::StaticClass(), true, false, true},
    {TRGCheckBoxArray::StaticClass(), true, false, true},
    {TRGListBoxArray::StaticClass(), true, false, true},
    {TRGBarCode::StaticClass(), true, false, true},
    // An image shows a field but writes nothing to an export.
    {TRGImage::StaticClass(), true, false, false},
    {TRGIteration::StaticClass(), true, false, false},
    {TRGGroup::StaticClass(), true, false, false},
    {TRGCondition::StaticClass(), true, false, false},
    {TRGConditionShape::StaticClass(), true, false, false},
    {TRGNewPage::StaticClass(), true, false, false},
    {TRGChart::StaticClass(), true, true, false},
    {TRGWordProcessingControl::StaticClass(), true, true, false},
    // Frames are painted band by band, not laid out one by one.
    {TRGLine::StaticClass(), false, false, false},
};

TEST(RGControlKindRegistration, TheServicesAnswerEveryKindThenForgetThem)
{
    {
        const RGInstalledServices services;
        for (const KindCase &c : kindCases) {
            const TRGControlKindEntry &entry = RGControlKindTable::Find(c.cls);
            EXPECT_EQ(entry.layout != nullptr, c.laidOut) << c.cls->ClassName().toStdString();
            EXPECT_EQ(entry.draw != nullptr, c.drawn) << c.cls->ClassName().toStdString();
            EXPECT_EQ(entry.exporter != nullptr, c.exported) << c.cls->ClassName().toStdString();
        }
    }
    for (const KindCase &c : kindCases) {
        const TRGControlKindEntry &entry = RGControlKindTable::Find(c.cls);
        EXPECT_FALSE(entry.layout || entry.draw || entry.exporter) << c.cls->ClassName().toStdString();
    }
}

} // namespace
