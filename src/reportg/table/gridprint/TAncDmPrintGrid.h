#pragma once
// The printing data module of grid printing: a table builder set for a
// plain grid listing, the data generator answering the report run from the
// grid's dataset, its iteration, the export settings, and copies of the
// print component's settings. Print builds the table report from a
// template and runs it through the run GetRGRun gives.
#include "TAncGridPrint.h"

#include "reportg/table/TRTCustomIterationManager.h"

#include "kordan/data/kdDataModule.h"
#include "platform/rtl/DateTime.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class IRGPrint;
class TExportOptions;
class TKDCustomGrid;
class TMemoryStream;
class TRGData;
class TRGRun;
class TRTBuilderTable;
class TRTGenerator;
class TRTIteration;
class TWqdExport;
struct TRGInterfaceField;
struct TRGInterfaceIteration;

class TAncDmPrintGrid : public TKDDataModule
{
    DECLARE_CLASS(TAncDmPrintGrid, TKDDataModule)
public:
    // Makes and sets its components: RTBuilderTable, RTGen, RTIter,
    // WqdExport.
    explicit TAncDmPrintGrid(TComponent *owner);
    ~TAncDmPrintGrid() override;

    // --- components, owned ----------------------------------------------------
    TRTBuilderTable *RTBuilderTable() const { return m_rtBuilderTable; }
    TRTGenerator *RTGen() const { return m_rtGen; }
    TRTIteration *RTIter() const { return m_rtIter; }
    TWqdExport *WqdExport() const { return m_wqdExport; }

    // --- copies of the print component's settings -----------------------------
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &value) { m_title = value; }
    const QString &Description() const { return m_description; }
    void SetDescription(const QString &value) { m_description = value; }
    const QString &CodeSocie() const { return m_codeSocie; }
    void SetCodeSocie(const QString &value) { m_codeSocie = value; }
    const QString &LibSocie() const { return m_libSocie; }
    void SetLibSocie(const QString &value) { m_libSocie = value; }
    TDateTime DateEdition() const { return m_dateEdition; }
    void SetDateEdition(TDateTime value) { m_dateEdition = value; }
    // Field names of grid columns not printed, ignoring case.
    QStringList &ColonneANePasImprimer() { return m_colonneANePasImprimer; }
    const QStringList &ColonneANePasImprimer() const { return m_colonneANePasImprimer; }
    // Forgotten when it is destroyed.
    TKDCustomGrid *KdGrid() const { return m_kdGrid.data(); }
    void SetKdGrid(TKDCustomGrid *value);
    TRTOnNeedDataEvent OnNeedData;
    TGPDynamicFieldGenerateEvent OnDynamicFieldGenerate;

    // --- printing -------------------------------------------------------------
    // EKDWarning for an empty dataset; then the columns from the grid, the
    // built report (a refused width warning ends in a silent EAbort) and
    // the run. The built report's stream is freed in every case.
    void Print(TMemoryStream *Template);
    // The table columns from the grid (the previous ones freed first).
    void BuildColumns();

    // --- handlers -------------------------------------------------------------
    // The builder's width handler: 20 cm becomes 28.7 cm in landscape.
    void DesignWidthOver(TObject *Sender);
    // The generator's data handler: NeedUniqueData, then OnNeedData.
    void NeedData(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                  const TRGInterfaceField &Field, TRGData &Data, QString &DisplayFormat, bool &bProcessed);
    // The export's before-export handler: the private temporary folder and
    // the suffix ".txt".
    void BeforeExport(TObject *Sender, TExportOptions &Options, QString &FileName);

    // --- overridable steps ----------------------------------------------------
    // The run to use; raises here.
    virtual TRGRun *GetRGRun();
    // Orientation, data handlers and report stream of the run.
    virtual void PrepareRun();
    // Runs the report; nothing here.
    virtual void RunReport();
    // The answers of the unique fields ZZTITRE, ZZDESCRIPTION, ZZCODESOCIE,
    // ZZLIBSOCIETE and ZZDATEDUJOUR; other unique fields get an empty text.
    virtual void NeedUniqueData(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                                const TRGInterfaceField &Field, TRGData &Data, QString &DisplayFormat,
                                bool &bProcessed);

protected:
    void Notification(TComponent *component, TOperation operation) override;

private:
    TRTBuilderTable *m_rtBuilderTable = nullptr;
    TRTGenerator *m_rtGen = nullptr;
    TRTIteration *m_rtIter = nullptr;
    TWqdExport *m_wqdExport = nullptr;
    QString m_title;
    QString m_description;
    QString m_codeSocie;
    QString m_libSocie;
    TDateTime m_dateEdition = 0;
    QStringList m_colonneANePasImprimer;
    QPointer<TKDCustomGrid> m_kdGrid;
};
