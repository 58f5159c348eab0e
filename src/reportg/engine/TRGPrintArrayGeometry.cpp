// The grid geometry of an array, kept on its array property between pages.
#include "TRGPrint.h"

#include "TRGLayoutArrays.h"

#include "platform/controls/TControl.h"
#include "reportg/model/core/IArrayProperty.h"
#include "reportg/model/controls/TRGArrayProperty.h"

namespace {

// Gives null for a null control as well as for one without an array property, so the callers test
// a single result.
TRGArrayProperty *arrayPropertyOfControl(TControl *control)
{
    auto *owner = dynamic_cast<IArrayProperty *>(control);
    return owner ? owner->GetArrayProperty() : nullptr;
}

} // namespace

// Copies the geometry kept on the array into the print's working fields; a control without an
// array leaves those fields as they were.
void TRGPrint::LoadArrayGeometry(TControl *arrayControl)
{
    const TRGArrayProperty *array = arrayPropertyOfControl(arrayControl);
    if (!array)
        return;
    ArrayRowCount = array->PageState.RowCount;
    ArrayGridWidth = array->PageState.GridWidth;
    ArrayGridRowHeight = array->PageState.GridRowHeight;
    ArrayTitleHeight = array->PageState.TitleHeight;
    ArrayTitleHidden = array->HideGridTitle();
    ArrayRowHeight = array->LayoutRowHeight;
}

// The mirror of LoadArrayGeometry: the same six values go back, so a value added to one must be
// added to the other or it is lost between pages.
void TRGPrint::StoreArrayGeometry(TControl *arrayControl)
{
    TRGArrayProperty *array = arrayPropertyOfControl(arrayControl);
    if (!array)
        return;
    array->PageState.RowCount = ArrayRowCount;
    array->PageState.GridWidth = ArrayGridWidth;
    array->PageState.GridRowHeight = ArrayGridRowHeight;
    array->PageState.TitleHeight = ArrayTitleHeight;
    array->SetHideGridTitle(ArrayTitleHidden);
    array->LayoutRowHeight = ArrayRowHeight;
}

// Made on first ask; a caller that copies the pointer shares ownership of the arrays.
const std::shared_ptr<TRGLayoutArrays> &TRGPrint::SharedArrays()
{
    if (!m_arrays)
        m_arrays = std::make_shared<TRGLayoutArrays>();
    return m_arrays;
}
