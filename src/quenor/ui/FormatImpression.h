#pragma once
// The display formats the wizard gives the grid printer for a page's
// columns: rates with a percent sign, minimum quantities (-1 prints empty),
// amounts with the company's currency symbol, other decimals with two
// digits. Called once per field of each printed row, the dataset on that row.
#include "reportg/model/base/RGValueKinds.h"

#include <QString>

class TDataSet;

struct DemandeImpression
{
    // Whether the page designates a printable grid.
    bool grilleDefinie = false;
    // Kind of report field the printer asks about; only iterate fields
    // (rgfkIterate) get a format.
    int typeChamp = 0;
    QString nomChamp;
    // The grid's dataset, on the row being printed.
    TDataSet *dataSet = nullptr;
    // The currency symbol of the company ("€" for the euro).
    QString symboleMonnaie;
};

// The answer, as the printer's data event takes it back: the value member of
// the field's data (cleared for an empty cell), the display format, and
// whether the value was settled here.
struct ReponseImpression
{
    long double valeur = 0;
    QString displayFormat;
    bool bProcessed = false;
};

void FormatImpression(const DemandeImpression &Demande, ReponseImpression &Reponse);
