#pragma once
// Grid printing through the standard printing data module (TDmPrintGrid).
#include "TAncGridPrint.h"

class TGridPrint : public TAncGridPrint
{
    DECLARE_CLASS(TGridPrint, TAncGridPrint)
public:
    using TAncGridPrint::TAncGridPrint;

    const TClass *GetClassDatamodule() const override;
};
