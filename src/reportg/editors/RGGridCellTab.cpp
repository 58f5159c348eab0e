/*
 * Looks at the direct parent only; a null editor gives false.
 */
#include "RGGridCellTab.h"

#include "kordan/grid/kdGridPanel.h"

bool rgIsInGridCell(const QWidget *Editor)
{
    return Editor && qobject_cast<const TKDCustomGridPanel *>(Editor->parentWidget()) != nullptr;
}
