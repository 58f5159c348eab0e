/*
 * Registers the platform's control classes and then the report model's own, each through its class
 * record. Nothing is registered until the function is called, so it must run before anything looks
 * these classes up in the registry.
 */
#include "RGModelClasses.h"

#include "TRGComponent.h"
#include "TRGGroup.h"
#include "TRGInterfaceGenerating.h"
#include "TRGIteration.h"
#include "TRGReport.h"
#include "TRGStructure.h"
#include "platform/component/ClassRegistry.h"
#include "platform/controls/ControlClasses.h"
#include "reportg/model/controls/TRGBarCode.h"
#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGCheckBoxArray.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/controls/TRGFieldDetail.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGListBox.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/controls/TRGShape.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGDetailField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/fields/TRGUniqueField.h"

// Each class is listed by itself: registering a base does not cover the classes derived from it,
// unlike the control kind table, where a derived class takes its ancestor's answers. A new report
// class therefore needs its include above and an entry in one of these lists. Shared bases such as
// TRGCustomControl and TRGGraphicControl have no entry here.
void RegisterReportModelClasses()
{
    RegisterControlClasses();
    RegisterClasses({TRGReport::StaticClass(), TRGComponent::StaticClass(), TRGStructure::StaticClass(),
                     TRGCondition::StaticClass(), TRGConditionShape::StaticClass(), TRGNewPage::StaticClass(),
                     TRGInterfaceDesigning::StaticClass(), TRGInterfaceGenerating::StaticClass()});
    RegisterClasses({TRGIteration::StaticClass(), TRGUniqueField::StaticClass(), TRGIterateField::StaticClass(),
                     TRGDetailField::StaticClass(), TRGArrayField::StaticClass()});
    // These field classes complete the ones registered with the iteration above; the controls that
    // show fields follow in the next lists.
    RegisterClasses({TRGTextField::StaticClass(), TRGCalculField::StaticClass(), TRGTotalField::StaticClass()});
    RegisterClasses({TRGField::StaticClass(), TRGFieldDetail::StaticClass(), TRGFieldArray::StaticClass(),
                     TRGGroup::StaticClass()});
    RegisterClasses({TRGCheckBox::StaticClass(), TRGListBox::StaticClass(), TRGImage::StaticClass(),
                     TRGLine::StaticClass(), TRGShape::StaticClass(), TRGCheckBoxArray::StaticClass(),
                     TRGListBoxArray::StaticClass()});
    RegisterClasses({TRGBarCode::StaticClass()});
}
