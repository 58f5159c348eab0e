/*
 * Holds the identifier lists, each built on the first call and then shared by reference. A name's
 * position is its ordinal, so the order must follow the enum.
 */
#include "RGValueKindIdents.h"

const QStringList &rgDataTypeIdents()
{
    static const QStringList names = {"rgdtNone",  "rgdtAlphanumeric", "rgdtNumeric", "rgdtDateTime",
                                      "rgdtImage", "rgdtCurrency",     "rgdtListBox"};
    return names;
}

const QStringList &rgFieldCurrencyIdents()
{
    static const QStringList names = {"rgfcReportCurrency", "rgfcAntiReportCurrency", "rgfcNational", "rgfcEuro"};
    return names;
}
