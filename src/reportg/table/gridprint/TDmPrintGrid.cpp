/*
 * Gives the base class a concrete report run: the constructor creates it with this module as
 * owner, GetRGRun hands it out and RunReport generates through it.
 */
#include "TDmPrintGrid.h"

#include "reportg/engine/TRGRun.h"

TDmPrintGrid::TDmPrintGrid(TComponent *owner) : TAncDmPrintGrid(owner)
{
    m_aRGRun = new TRGRun(this);
    m_aRGRun->SetName(QStringLiteral("aRGRun"));
}

TRGRun *TDmPrintGrid::GetRGRun()
{
    return m_aRGRun;
}

void TDmPrintGrid::RunReport()
{
    GetRGRun()->Generate(nullptr, true, GenerationParams());
}

TRGGenerateParams TDmPrintGrid::GenerationParams()
{
    TRGGenerateParams params;
    params.PDFParams.Enabled = false;
    params.UseCurrentSettings = 1;
    return params;
}
