/*
 * Makes grid printing concrete by naming TDmPrintGrid, which passes CreateDatamodule's inheritance
 * test.
 */
#include "TGridPrint.h"

#include "TDmPrintGrid.h"

const TClass *TGridPrint::GetClassDatamodule() const
{
    return TDmPrintGrid::StaticClass();
}
