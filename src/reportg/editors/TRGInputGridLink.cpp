/*
 * Ties a print's hooks to a grid as a child object and finds them again by searching the grid's
 * direct children only.
 */
#include "TRGInputGridLink.h"

#include "kordan/grid/kdGrid.h"

TRGInputGridLink::TRGInputGridLink(TKDCustomGrid *grid) : QObject(grid) {}

TRGInputGridLink *TRGInputGridLink::of(const TKDCustomGrid *grid)
{
    return grid ? grid->findChild<TRGInputGridLink *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
