#include "RTBuilderClasses.h"

#include "reportg/model/RGModelClasses.h"
#include "reportg/model/TRGField.h"
#include "reportg/model/TRGGroup.h"
#include "reportg/model/TRGInterfaceDesigning.h"
#include "reportg/model/TRGIterateField.h"
#include "reportg/model/TRGIteration.h"
#include "reportg/model/TRGLine.h"
#include "reportg/model/TRGNewPage.h"
#include "reportg/model/TRGReport.h"
#include "reportg/model/TRGShape.h"
#include "reportg/model/TRGStructure.h"
#include "reportg/model/TRGTotalField.h"
#include "reportg/model/TRGUniqueField.h"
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
