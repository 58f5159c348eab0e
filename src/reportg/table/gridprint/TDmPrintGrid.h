#pragma once
// The standard printing data module of grid printing: its own report run,
// generated into the run's standard preview, shown modally.
#include "TAncDmPrintGrid.h"

#include "reportg/model/core/TRGGenerateParams.h"

class TDmPrintGrid : public TAncDmPrintGrid
{
    DECLARE_CLASS(TDmPrintGrid, TAncDmPrintGrid)
public:
    // Adds the component aRGRun.
    explicit TDmPrintGrid(TComponent *owner);

    TRGRun *aRGRun() const { return m_aRGRun; }

    TRGRun *GetRGRun() override;
    // Generate with no preview given, modal, and GenerationParams().
    void RunReport() override;

    // The generation parameters of the run: all zero and empty but
    // UseCurrentSettings 1, so that the run applies its own printer
    // settings (the orientation PrepareRun set).
    static TRGGenerateParams GenerationParams();

private:
    TRGRun *m_aRGRun = nullptr;
};
