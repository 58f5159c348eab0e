/*
 * Fills the control kind table, which ties each control class to the objects that lay it out, draw
 * it, edit it in the preview or export it. The shared objects are defined first, and
 * rgRegisterControlKinds then hands their addresses to the table, so it has to run before the
 * table is consulted for these classes.
 */
#include "RGControlKindRegistration.h"

#include "reportg/charts/feed/TRGChartKind.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/engine/TRGLayoutControls.h"
#include "reportg/export/TRGFieldExport.h"
#include "reportg/model/controls/TRGBarCode.h"
#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/controls/TRGCustomFieldExportControl.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/controls/TRGListBox.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/preview/TRGCheckBoxPreviewEditor.h"
#include "reportg/preview/TRGFieldPreviewEditor.h"
#include "reportg/preview/TRGListBoxPreviewEditor.h"
#include "reportg/wordprocessing/TRGWordProcessingControl.h"
#include "reportg/wordprocessing/generation/TRGWordProcessingKind.h"

namespace {

// The answers live as long as the program; the table does not own them.
TRGChartKind chartKind;
TRGWordProcessingKind wordProcessingKind;
TRGFieldExport fieldExport;
// One editor object serves every field, so anything stored in it would be shared between controls.
// The same holds for the other objects here.
TRGFieldPreviewEditor fieldEditor;
TRGCheckBoxPreviewEditor checkBoxEditor;
TRGListBoxPreviewEditor listBoxEditor;

} // namespace

// Each entry names only the roles its class has; the members left out of the braces take their
// default values. A new control class needs its own call here to get its answers.
void rgRegisterControlKinds()
{
    using L = TRGLayoutControls;
    // The layout method is a template argument, so it is chosen when the program is compiled and a
    // wrong name does not build.
    RGControlKindTable::Register(TRGConditionShape::StaticClass(), {.layout = rgLayoutBy<&L::LayoutConditionShape>()});
    RGControlKindTable::Register(TRGCondition::StaticClass(), {.layout = rgLayoutBy<&L::LayoutCondition>()});
    RGControlKindTable::Register(TRGNewPage::StaticClass(), {.layout = rgLayoutBy<&L::LayoutNewPage>()});
    RGControlKindTable::Register(TRGIteration::StaticClass(), {.layout = rgLayoutBy<&L::LayoutIteration>()});
    RGControlKindTable::Register(TRGGroup::StaticClass(), {.layout = rgLayoutBy<&L::LayoutGroup>()});
    // This entry gives an exporter alone, with neither layout nor editor.
    RGControlKindTable::Register(TRGCustomFieldExportControl::StaticClass(), {.exporter = &fieldExport});
    RGControlKindTable::Register(TRGField::StaticClass(),
                                 {.layout = rgLayoutBy<&L::LayoutField>(), .editor = &fieldEditor});
    RGControlKindTable::Register(TRGImage::StaticClass(), {.layout = rgLayoutBy<&L::LayoutGraphicControl>()});
    // Images, check boxes, list boxes and bar codes share one layout method; of these four, check
    // boxes and list boxes also get an editor of their own.
    RGControlKindTable::Register(TRGCheckBox::StaticClass(),
                                 {.layout = rgLayoutBy<&L::LayoutGraphicControl>(), .editor = &checkBoxEditor});
    RGControlKindTable::Register(TRGListBox::StaticClass(),
                                 {.layout = rgLayoutBy<&L::LayoutGraphicControl>(), .editor = &listBoxEditor});
    RGControlKindTable::Register(TRGBarCode::StaticClass(), {.layout = rgLayoutBy<&L::LayoutGraphicControl>()});
    // The same object fills both roles, so its class must be usable as a layout and as a drawer;
    // the word-processing entry below works the same way.
    RGControlKindTable::Register(TRGChart::StaticClass(), {.layout = &chartKind, .draw = &chartKind});
    RGControlKindTable::Register(TRGWordProcessingControl::StaticClass(),
                                 {.layout = &wordProcessingKind, .draw = &wordProcessingKind});
}
