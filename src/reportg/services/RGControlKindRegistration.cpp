#include "RGControlKindRegistration.h"

#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGListBox.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/preview/TRGCheckBoxPreviewEditor.h"
#include "reportg/preview/TRGFieldPreviewEditor.h"
#include "reportg/preview/TRGListBoxPreviewEditor.h"

namespace {

// The answers live as long as the program; the table does not own them.
TRGFieldPreviewEditor fieldEditor;
TRGCheckBoxPreviewEditor checkBoxEditor;
TRGListBoxPreviewEditor listBoxEditor;

} // namespace

void rgRegisterControlKinds()
{
    RGControlKindTable::Register(TRGField::StaticClass(), {.editor = &fieldEditor});
    RGControlKindTable::Register(TRGCheckBox::StaticClass(), {.editor = &checkBoxEditor});
    RGControlKindTable::Register(TRGListBox::StaticClass(), {.editor = &listBoxEditor});
}
