/*
 * Enters the report model's classes in the class registry, the platform's controls first, then the
 * report's structure, its fields and its controls. Each entry is the description a class gives of
 * itself through StaticClass(). The lists name the concrete classes to create, not shared bases
 * such as TRGCustomField.
 */
#include "RGModelClasses.h"

#include "TRGBarCode.h"
#include "TRGCheckBox.h"
#include "TRGCheckBoxArray.h"
#include "TRGCondition.h"
#include "TRGConditionShape.h"
#include "TRGField.h"
#include "TRGFieldArray.h"
#include "TRGFieldDetail.h"
#include "TRGImage.h"
#include "TRGLine.h"
#include "TRGListBox.h"
#include "TRGListBoxArray.h"
#include "TRGNewPage.h"
#include "TRGShape.h"
#include "platform/component/ClassRegistry.h"
#include "platform/controls/ControlClasses.h"
#include "reportg/model/core/TRGComponent.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGDetailField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/fields/TRGUniqueField.h"

void RegisterReportModelClasses()
{
    // The model's controls live on forms beside the platform's own, so a caller needs only this
    // one call to have both kinds registered.
    RegisterControlClasses();
    RegisterClasses({TRGReport::StaticClass(), TRGComponent::StaticClass(), TRGStructure::StaticClass(),
                     TRGCondition::StaticClass(), TRGConditionShape::StaticClass(), TRGNewPage::StaticClass(),
                     TRGInterfaceDesigning::StaticClass(), TRGInterfaceGenerating::StaticClass()});
    // A new field class needs its own entry in this list or the next one; otherwise a report
    // stream that names it finds no class to create.
    RegisterClasses({TRGIteration::StaticClass(), TRGUniqueField::StaticClass(), TRGIterateField::StaticClass(),
                     TRGDetailField::StaticClass(), TRGArrayField::StaticClass()});
    RegisterClasses({TRGTextField::StaticClass(), TRGCalculField::StaticClass(), TRGTotalField::StaticClass()});
    // The controls that show fields are separate classes from the fields above, and each needs its
    // own entry as well.
    RegisterClasses({TRGField::StaticClass(), TRGFieldDetail::StaticClass(), TRGFieldArray::StaticClass(),
                     TRGGroup::StaticClass()});
    RegisterClasses({TRGCheckBox::StaticClass(), TRGListBox::StaticClass(), TRGImage::StaticClass(),
                     TRGLine::StaticClass(), TRGShape::StaticClass(), TRGCheckBoxArray::StaticClass(),
                     TRGListBoxArray::StaticClass()});
    RegisterClasses({TRGBarCode::StaticClass()});
}
