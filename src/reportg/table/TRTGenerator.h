#pragma once
// The table builder's data generator: the iteration manager with the
// settings a report run reads. Only PrinterOrientation and the report
// stream are read here (grid printing); the other settings are stored.
#include "TRTCustomIterationManager.h"

class TComponent;
class TRGGraphicStyle;

enum TRTPrinterOrientation { rtpoPortrait, rtpoLandscape, rtpoDefineInReport };

using TRTNeedIterationEvent =
    std::function<void(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                       quint32 OccurrenceNumber, bool &Result, TRGIGAIterationParams &Params)>;
using TRTNeedBackGroundEvent =
    std::function<void(TObject *Sender, int ImageNumber, TRGIGABackGroundImage &Result)>;
using TRTNeedGenerateFileNameEvent = std::function<void(TObject *Sender, IRGPrint *Print, QString &Result)>;
using TRTNeedGraphicStyleEvent = std::function<void(bool &Accept, TRGGraphicStyle *Style)>;
using TRTReportLoadedEvent = std::function<void(TComponent *Form, TComponent *Report)>;
using TRTNextReportEvent = std::function<bool(TObject *Sender)>;

// The page numbering of the run a generator is linked to.
struct TRTRunPageNumberLink
{
    std::function<int()> PageNumber;
    std::function<void(int)> SetPageNumber;
};

class TRTGenerator : public TRTCustomIterationManager
{
    DECLARE_CLASS(TRTGenerator, TRTCustomIterationManager)
public:
    static void PublishProperties(TPropertyPublisher<TRTGenerator> &p);

    using TRTCustomIterationManager::TRTCustomIterationManager;

    bool DontGenerateMultiFile() const { return m_dontGenerateMultiFile; }
    void SetDontGenerateMultiFile(bool value) { m_dontGenerateMultiFile = value; }
    bool DontGenerateShapeBrush() const { return m_dontGenerateShapeBrush; }
    void SetDontGenerateShapeBrush(bool value) { m_dontGenerateShapeBrush = value; }
    bool DraftQuality() const { return m_draftQuality; }
    void SetDraftQuality(bool value) { m_draftQuality = value; }
    const QString &PDFFileName() const { return m_pdfFileName; }
    void SetPDFFileName(const QString &value) { m_pdfFileName = value; }
    TRTPrinterOrientation PrinterOrientation() const { return m_printerOrientation; }
    void SetPrinterOrientation(TRTPrinterOrientation value) { m_printerOrientation = value; }
    const QString &InteropAssemblyName() const { return m_interopAssemblyName; }
    void SetInteropAssemblyName(const QString &value) { m_interopAssemblyName = value; }
    const QString &InteropTypeName() const { return m_interopTypeName; }
    void SetInteropTypeName(const QString &value) { m_interopTypeName = value; }

    // The linked run's page number; 0 without a linked run, where writing
    // does nothing.
    int PageNumber() const;
    void SetPageNumber(int value);
    void LinkRun(TRTRunPageNumberLink link) { m_run = std::move(link); }

    // Served iterations are walked; others go to OnNeedIteration, else have
    // no occurrence.
    void NeedIteration(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                       quint32 OccurrenceNumber, bool &Result, TRGIGAIterationParams &Params) override;

    TRTNeedIterationEvent OnNeedIteration;
    TRTNeedBackGroundEvent OnNeedBackGround;
    TRTNeedGenerateFileNameEvent OnNeedGenerateFileName;
    TRTNeedGraphicStyleEvent OnNeedGraphicStyle;
    TRTReportLoadedEvent OnReportLoaded;
    TRTNextReportEvent OnNextReport;

private:
    bool m_dontGenerateMultiFile = false;
    bool m_dontGenerateShapeBrush = false;
    bool m_draftQuality = false;
    QString m_pdfFileName;
    TRTPrinterOrientation m_printerOrientation = rtpoPortrait;
    QString m_interopAssemblyName;
    QString m_interopTypeName;
    TRTRunPageNumberLink m_run;
};
