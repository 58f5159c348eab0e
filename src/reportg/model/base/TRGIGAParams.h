#pragma once
// The parameter records that travel with the generation events.
#include "RGValueKinds.h"

#include <QString>
#include <cstdint>

struct TRGIGAIterationParams
{
    // rgrcNone (set before the event) leaves the iteration's currency as it is.
    TRGReportCurrency OccurrenceCurrency = rgrcNone;
    // Copied from the state flag the layout engine keeps on the report
    // iteration; the application may read it and need not change it.
    std::uint8_t Input = 0;
    // Graphic style of the occurrence; empty before the event.
    QString GraphicStyleId;
};

struct TRGIGAFieldParams
{
    TRGFieldCurrency CurrencyGeneration = rgfcReportCurrency;
    std::int32_t DecimalNumber = 0;
    // The user may edit this value in the preview.
    bool EditAllowed = false;
};

struct TRGIGABackGroundImage
{
    QString FileName;
};
