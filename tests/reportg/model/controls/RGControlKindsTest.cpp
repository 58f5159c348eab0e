// The kinds of a report control, kept per class: each must answer as the
// dynamic cast it stands for, for every class a report is read with.
#include "platform/component/ClassRegistry.h"
#include "reportg/model/core/RGControlKinds.h"
#include "reportg/model/controls/TRGBarCode.h"
#include "reportg/model/controls/TRGCheckBoxArray.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGCustomFieldExportControl.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/controls/TRGFieldDetail.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/controls/TRGShape.h"
#include "reportg/model/core/IArrayProperty.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/support/ReportTestForm.h"

#include <gtest/gtest.h>

namespace {

// Compares the kind lookup with the language's own dynamic cast for one target type, on a control
// created by the test below. That test creates each report class by name through the class
// registry, in two rounds, and runs this check against the whole set of control types. Pointers
// are compared rather than yes or no, so a matching kind must also lead to the same address, and a
// class that is not of the kind must give null in both ways. The const form is checked separately
// because it is another instantiation.
template <class T>
void kindsTestAgree(TControl *control, const char *className)
{
    EXPECT_EQ(rgKindCast<T>(control), dynamic_cast<T *>(control)) << className;
    EXPECT_EQ(rgKindCast<const T>(static_cast<const TControl *>(control)), dynamic_cast<const T *>(control))
        << className;
}

} // namespace

TEST(RGControlKinds, EveryReportClassAnswersAsItsDynamicCasts)
{
    // Serves as owner of every control created below, so it has to outlive them all.
    reporttest::ReportForm report;
    const char *classNames[] = {"TRGStructure", "TRGCondition", "TRGConditionShape", "TRGNewPage", "TRGIteration",
                                "TRGField", "TRGFieldDetail", "TRGFieldArray", "TRGGroup", "TRGCheckBox",
                                "TRGListBox", "TRGImage", "TRGLine", "TRGShape", "TRGCheckBoxArray",
                                "TRGListBoxArray", "TRGBarCode"};
    // Twice over: the second round answers from what the first one kept.
    for (int round = 0; round < 2; ++round) {
        for (const char *className : classNames) {
            const TClass *cls = FindClass(QString::fromLatin1(className));
            // Stops the whole test, since a name that is not registered would leave a null class
            // to create from.
            ASSERT_NE(cls, nullptr) << className;
            // A new object on each pass: the second round meets other instances of the same class,
            // so what was kept per class must not depend on one object.
            std::unique_ptr<TObject> object(cls->Create(report.form.get()));
            auto *control = dynamic_cast<TControl *>(object.get());
            ASSERT_NE(control, nullptr) << className;
            kindsTestAgree<TRGCustomControl>(control, className);
            kindsTestAgree<TRGStructure>(control, className);
            kindsTestAgree<TRGIteration>(control, className);
            kindsTestAgree<TRGGroup>(control, className);
            kindsTestAgree<TRGCondition>(control, className);
            kindsTestAgree<TRGGraphicControl>(control, className);
            kindsTestAgree<TRGCustomFieldControl>(control, className);
            kindsTestAgree<TRGCustomFieldExportControl>(control, className);
            kindsTestAgree<TRGField>(control, className);
            kindsTestAgree<TRGFieldArray>(control, className);
            kindsTestAgree<TRGFieldDetail>(control, className);
            kindsTestAgree<TRGImage>(control, className);
            kindsTestAgree<TRGCheckBox>(control, className);
            kindsTestAgree<TRGCheckBoxArray>(control, className);
            kindsTestAgree<TRGListBox>(control, className);
            kindsTestAgree<TRGListBoxArray>(control, className);
            kindsTestAgree<TRGBarCode>(control, className);
            kindsTestAgree<TRGCustomShape>(control, className);
            kindsTestAgree<TRGConditionShape>(control, className);
            kindsTestAgree<TRGLine>(control, className);
            kindsTestAgree<TRGNewPage>(control, className);
            // The array property is an interface, so here the kind bit is compared with whether
            // the cast succeeds, not with a pointer.
            EXPECT_EQ(rgIsKind(control, rgckArrayProperty), dynamic_cast<IArrayProperty *>(control) != nullptr)
                << className;
            // This kind means the exact class: a descendant of TRGLine would pass the cast to
            // TRGLine but must answer no here, hence typeid.
            EXPECT_EQ(rgIsKind(control, rgckExactLine), typeid(*control) == typeid(TRGLine)) << className;
            // None of the classes in the list is a chart or a word-processing control, so the two
            // bits together must answer no.
            EXPECT_FALSE(rgIsKind(control, rgckChart | rgckWordProcessing)) << className;
        }
    }
    // A null control is accepted and has no kind at all.
    EXPECT_EQ(rgControlKinds(nullptr), 0u);
}
