#include "RGModelClasses.h"

#include "TRGArrayField.h"
#include "TRGCalculField.h"
#include "TRGCheckBox.h"
#include "TRGCheckBoxArray.h"
#include "TRGComponent.h"
#include "TRGCondition.h"
#include "TRGConditionShape.h"
#include "TRGDetailField.h"
#include "TRGField.h"
#include "TRGFieldArray.h"
#include "TRGFieldDetail.h"
#include "TRGGroup.h"
#include "TRGImage.h"
#include "TRGInterfaceDesigning.h"
#include "TRGInterfaceGenerating.h"
#include "TRGIterateField.h"
#include "TRGIteration.h"
#include "TRGLine.h"
#include "TRGListBox.h"
#include "TRGListBoxArray.h"
#include "TRGNewPage.h"
#include "TRGReport.h"
#include "TRGShape.h"
#include "TRGStructure.h"
#include "TRGTextField.h"
#include "TRGTotalField.h"
#include "TRGUniqueField.h"
#include "platform/component/ClassRegistry.h"
#include "platform/controls/ControlClasses.h"

void RegisterReportModelClasses()
{
    RegisterControlClasses();
    RegisterClasses({TRGReport::StaticClass(), TRGComponent::StaticClass(), TRGStructure::StaticClass(),
                     TRGCondition::StaticClass(), TRGConditionShape::StaticClass(), TRGNewPage::StaticClass(),
                     TRGInterfaceDesigning::StaticClass(), TRGInterfaceGenerating::StaticClass()});
    RegisterClasses({TRGIteration::StaticClass(), TRGUniqueField::StaticClass(), TRGIterateField::StaticClass(),
                     TRGDetailField::StaticClass(), TRGArrayField::StaticClass()});
    RegisterClasses({TRGTextField::StaticClass(), TRGCalculField::StaticClass(), TRGTotalField::StaticClass()});
    RegisterClasses({TRGField::StaticClass(), TRGFieldDetail::StaticClass(), TRGFieldArray::StaticClass(),
                     TRGGroup::StaticClass()});
    RegisterClasses({TRGCheckBox::StaticClass(), TRGListBox::StaticClass(), TRGImage::StaticClass(),
                     TRGLine::StaticClass(), TRGShape::StaticClass(), TRGCheckBoxArray::StaticClass(),
                     TRGListBoxArray::StaticClass()});
}
