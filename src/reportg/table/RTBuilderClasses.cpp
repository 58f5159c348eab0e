#include "RTBuilderClasses.h"

#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/controls/TRGShape.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "platform/component/ClassRegistry.h"
#include "platform/controls/THeadlessForm.h"

#include <array>

namespace {

const std::array<const TClass *, 13> &rtBuilderStreamClasses()
{
    static const std::array<const TClass *, 13> classes = {
        THeadlessForm::StaticClass(),  TRGReport::StaticClass(),     TRGInterfaceDesigning::StaticClass(),
        TRGStructure::StaticClass(),   TRGIteration::StaticClass(),  TRGGroup::StaticClass(),
        TRGNewPage::StaticClass(),     TRGTotalField::StaticClass(), TRGUniqueField::StaticClass(),
        TRGIterateField::StaticClass(), TRGField::StaticClass(),     TRGLine::StaticClass(),
        TRGShape::StaticClass(),
    };
    return classes;
}

} // namespace

void RegisterTableBuilderClasses()
{
    // The report's own classes first: the streams also hold the controls
    // these derive from.
    RegisterReportModelClasses();
    for (const TClass *cls : rtBuilderStreamClasses())
        RegisterClass(cls);
}

void UnRegisterTableBuilderClasses()
{
    for (const TClass *cls : rtBuilderStreamClasses())
        UnRegisterClass(cls);
}
