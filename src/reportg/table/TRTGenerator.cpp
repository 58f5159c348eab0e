#include "TRTGenerator.h"

#include "TRTIteration.h"

void TRTGenerator::PublishProperties(TPropertyPublisher<TRTGenerator> &p)
{
    using G = TRTGenerator;
    p.boolean("DontGenerateMultiFile", &G::DontGenerateMultiFile, &G::SetDontGenerateMultiFile).byDefault(false);
    p.boolean("DontGenerateShapeBrush", &G::DontGenerateShapeBrush, &G::SetDontGenerateShapeBrush).byDefault(false);
    p.boolean("DraftQuality", &G::DraftQuality, &G::SetDraftQuality).byDefault(false);
    p.string("PDFFileName", &G::PDFFileName, &G::SetPDFFileName);
    for (const char *name : {"BeforeIteration", "OnNeedBackGround", "OnNeedGenerateFileName", "OnNeedData",
                             "OnNeedIteration", "OnNeedGraphicStyle", "OnReportLoaded", "OnNeedSortData",
                             "OnNextReport"})
        p.event(QString::fromLatin1(name));
    p.integer("PageNumber", &G::PageNumber, &G::SetPageNumber);
    p.enumeration("PrinterOrientation", &G::PrinterOrientation, &G::SetPrinterOrientation,
                  {"rtpoPortrait", "rtpoLandscape", "rtpoDefineInReport"});
    p.string("InteropAssemblyName", &G::InteropAssemblyName, &G::SetInteropAssemblyName);
    p.string("InteropTypeName", &G::InteropTypeName, &G::SetInteropTypeName);
}

int TRTGenerator::PageNumber() const
{
    return m_run.PageNumber ? m_run.PageNumber() : 0;
}

void TRTGenerator::SetPageNumber(int value)
{
    if (m_run.SetPageNumber)
        m_run.SetPageNumber(value);
}

void TRTGenerator::NeedIteration(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                 quint32 OccurrenceNumber, bool &Result, TRGIGAIterationParams &Params)
{
    if (TRTIteration *iteration = FindIteration(Iteration.IterationName))
        walkIteration(iteration, Sender, Iteration, OccurrenceNumber, Result, Params);
    else if (OnNeedIteration)
        OnNeedIteration(Sender, Print, Iteration, OccurrenceNumber, Result, Params);
    else
        Result = false;
}
