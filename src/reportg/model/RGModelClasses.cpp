#include "RGModelClasses.h"

#include "TRGComponent.h"
#include "TRGCondition.h"
#include "TRGConditionShape.h"
#include "TRGInterfaceDesigning.h"
#include "TRGInterfaceGenerating.h"
#include "TRGNewPage.h"
#include "TRGReport.h"
#include "TRGStructure.h"
#include "platform/component/ClassRegistry.h"
#include "platform/controls/ControlClasses.h"

void RegisterReportModelClasses()
{
    RegisterControlClasses();
    RegisterClasses({TRGReport::StaticClass(), TRGComponent::StaticClass(), TRGStructure::StaticClass(),
                     TRGCondition::StaticClass(), TRGConditionShape::StaticClass(), TRGNewPage::StaticClass(),
                     TRGInterfaceDesigning::StaticClass(), TRGInterfaceGenerating::StaticClass()});
}
