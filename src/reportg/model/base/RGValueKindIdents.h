#pragma once
// The identifiers streams write for a field's data type and currency, by
// ordinal.
#include <QStringList>

// "rgdtNone" to "rgdtListBox" (TRGDataType).
const QStringList &rgDataTypeIdents();
// "rgfcReportCurrency" to "rgfcEuro" (TRGFieldCurrency), as calculated and
// total fields publish CurrencyGeneration.
const QStringList &rgFieldCurrencyIdents();
