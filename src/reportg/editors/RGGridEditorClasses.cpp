/*
 * Maps cell-editor class names to factories that build the matching panel, and hands these to the
 * framework grid's registry. Testing, registering and unregistering a name go through the same
 * lookup, so a class added there is known to all three.
 */
#include "RGGridEditorClasses.h"

#include "kordan/grid/kdGridPanelClasses.h"

#include "TRGGridAlphanumericEdit.h"
#include "TRGGridCheckBoxEdit.h"
#include "TRGGridListBoxEdit.h"
#include "TRGGridMaskEdit.h"
#include "TRGGridNumericEdit.h"
#include "TRGGridRichEdit.h"

namespace {

template <class Editor>
TKDGridPanelFactory factoryOf()
{
    // The lambda captures nothing: the grid comes with each call, so one factory serves several
    // grids.
    return [](TKDCustomGrid *grid) -> TKDCustomGridPanel * { return new Editor(grid); };
}

TKDGridPanelFactory editorFactory(const QString &className)
{
    if (className == QLatin1String("TRGGridListBoxEdit"))
        return factoryOf<TRGGridListBoxEdit>();
    if (className == QLatin1String("TRGGridAlphanumericEdit"))
        return factoryOf<TRGGridAlphanumericEdit>();
    if (className == QLatin1String("TRGGridNumericEdit"))
        return factoryOf<TRGGridNumericEdit>();
    if (className == QLatin1String("TRGGridMaskEdit"))
        return factoryOf<TRGGridMaskEdit>();
    if (className == QLatin1String("TRGGridRichEdit"))
        return factoryOf<TRGGridRichEdit>();
    if (className == QLatin1String("TRGGridCheckBoxEdit"))
        return factoryOf<TRGGridCheckBoxEdit>();
    // An empty factory marks an unknown name; the callers test it as a bool.
    return {};
}

} // namespace

bool rgIsGridEditorClass(const QString &className)
{
    return bool(editorFactory(className));
}

void rgRegisterGridEditorClass(const QString &className)
{
    if (TKDGridPanelFactory factory = editorFactory(className))
        kdRegisterGridPanelClass(className, std::move(factory));
}

void rgUnregisterGridEditorClass(const QString &className)
{
    // Checked first so that a class registered by other code is not removed from here.
    if (rgIsGridEditorClass(className))
        kdUnregisterGridPanelClass(className);
}
