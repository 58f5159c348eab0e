/*
 * Prints a grid through a table builder, a data generator and a report run. Print rebuilds the
 * builder's columns from the grid, has the table built into the template, and gives the generator
 * and the run a temporary copy of the result. The layout starts in portrait; DesignWidthOver moves
 * builder and generator to landscape together, and Print and PrepareRun read that back for the
 * bands and the printer. During the run, data requests pass through the generator to NeedData. A
 * derived class has to supply the run and the way it is started.
 */
#include "TAncDmPrintGrid.h"

#include "GridPrintColumns.h"
#include "GridPrintTemplateWidth.h"
#include "TWqdExport.h"

#include "reportg/engine/TRGRun.h"
#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/printer/TRGPrinterSettings.h"
#include "reportg/table/RTExceptions.h"
#include "reportg/table/RTMeasuring.h"
#include "reportg/table/TRTBuilderTable.h"
#include "reportg/table/TRTBuilderTableData.h"
#include "reportg/table/TRTGenerator.h"
#include "reportg/table/TRTIteration.h"

#include "kordan/app/EKDAppli.h"
#include "kordan/grid/kdGrid.h"
#include "platform/data/TDataSet.h"
#include "platform/graphics/TFont.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PrivateTempFolder.h"
#include "platform/rtl/TMemoryStream.h"

#include <memory>

namespace {

// Arial, 11 pixels, the window text colour.
void gpSetTableFont(TFont &font)
{
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-11);
    font.SetColor(clWindowText);
    font.SetCharset(DEFAULT_CHARSET);
}

// Centimetres, as Print passes the design width to rtCmToPixels. DesignWidthOver tests the
// portrait value for equality, which is reliable because 20 is exact in binary floating point.
constexpr long double gpPortraitDesignWidth = 20.0L;
constexpr long double gpLandscapeDesignWidth = 28.7L;

} // namespace

TAncDmPrintGrid::TAncDmPrintGrid(TComponent *owner) : TKDDataModule(owner)
{
    m_rtBuilderTable = new TRTBuilderTable(this);
    m_rtBuilderTable->SetName(QStringLiteral("RTBuilderTable"));
    TFont font;
    gpSetTableFont(font);
    m_rtBuilderTable->SetGeneralFont(false);
    m_rtBuilderTable->SetFont(&font);
    m_rtBuilderTable->SetLowTableFont(&font);
    m_rtBuilderTable->SetTableTitleFont(&font);
    m_rtBuilderTable->SetGrayedLines(false);
    m_rtBuilderTable->SetHightTableColor(clYellow);
    m_rtBuilderTable->SetStyleUsed(stNone);
    m_rtBuilderTable->SetHighDocument(false);
    m_rtBuilderTable->SetHighPage(false);
    m_rtBuilderTable->SetLowPage(false);
    m_rtBuilderTable->SetLowDocument(false);
    m_rtBuilderTable->SetDesignWidth(gpPortraitDesignWidth);
    m_rtBuilderTable->SetAlignment(rtaLeftAlign);
    m_rtBuilderTable->SetDisplayTableLine(true);
    m_rtBuilderTable->SetLowTableColor(clWhite);
    m_rtBuilderTable->SetLowTableHighLine(false);
    m_rtBuilderTable->SetLowTableLowLine(false);
    m_rtBuilderTable->SetTableTitleAlignment(taLeftJustify);
    m_rtBuilderTable->SetTitleWordWrap(false);
    m_rtBuilderTable->SetUnderTitleWordWrap(false);
    m_rtBuilderTable->OnDesignWidthOver = [this](TObject *sender) { DesignWidthOver(sender); };

    m_rtGen = new TRTGenerator(this);
    m_rtGen->SetName(QStringLiteral("RTGen"));
    m_rtGen->SetDontGenerateMultiFile(false);
    m_rtGen->SetDontGenerateShapeBrush(false);
    m_rtGen->SetDraftQuality(false);
    m_rtGen->SetPageNumber(0);
    m_rtGen->SetPrinterOrientation(rtpoPortrait);
    m_rtGen->OnNeedData = [this](TObject *sender, IRGPrint *print, const TRGInterfaceIteration &iteration,
                                 const TRGInterfaceField &field, TRGData &data, QString &displayFormat,
                                 bool &processed) {
        NeedData(sender, print, iteration, field, data, displayFormat, processed);
    };

    m_rtIter = new TRTIteration(this);
    m_rtIter->SetName(QStringLiteral("RTIter"));
    // Needs the generator made above; the dataset follows only in Print.
    m_rtIter->SetParentManager(m_rtGen);

    m_wqdExport = new TWqdExport(this);
    m_wqdExport->SetName(QStringLiteral("WqdExport"));
    m_wqdExport->SetDialogOnly(false);
    m_wqdExport->BeforeExport = [this](TObject *sender, TExportOptions &options, QString &fileName) {
        BeforeExport(sender, options, fileName);
    };
    TExportOptions *options = m_wqdExport->Options();
    options->FormatType = eftUserDefined;
    options->FldSeparator = QStringLiteral(";");
    options->RcrdSeparator = QStringLiteral("¶");
    options->RcrdSize = ersVariable;
    options->DoOverride = true;
    options->DoHeader = false;
}

TAncDmPrintGrid::~TAncDmPrintGrid()
{
    // Called while the object still has its own class: once this destructor is over, virtual calls
    // no longer reach overrides such as Notification.
    Destroying();
}

void TAncDmPrintGrid::SetKdGrid(TKDCustomGrid *value)
{
    m_kdGrid = value;
}

void TAncDmPrintGrid::Notification(TComponent *component, TOperation operation)
{
    TKDDataModule::Notification(component, operation);
    if (operation != opRemove)
        return;
    // A component freed before the module is forgotten here, so that its accessor gives null
    // instead of a dangling pointer.
    if (component == m_rtBuilderTable)
        m_rtBuilderTable = nullptr;
    else if (component == m_rtGen)
        m_rtGen = nullptr;
    else if (component == m_rtIter)
        m_rtIter = nullptr;
    else if (component == m_wqdExport)
        m_wqdExport = nullptr;
}

void TAncDmPrintGrid::Print(TMemoryStream *Template)
{
    TKDCustomGrid *grid = KdGrid();
    TDataSet *dataSet = grid ? grid->DataSet() : nullptr;
    // A missing grid and a grid without a dataset end in the same message as an empty dataset,
    // before the builder or the template is touched.
    if (!dataSet || dataSet->IsEmpty())
        throw EKDWarning(QStringLiteral("Traitement impossible : l'ensemble de données est vide."));

    // Making a column visible has the builder check its width, so the orientation is not settled
    // until this step and Execute are both over.
    BuildColumns();
    m_rtIter->SetDataSet(dataSet);

    m_rtBuilderTable->SetStream(Template);
    try {
        m_rtBuilderTable->Execute();
    } catch (const ERTCOLUMNWITHOVER &) {
        // The user refused the width warning: nothing more to say.
        throw EAbort(QString());
    }

    // The built report, freed whatever the run does; neither the generator
    // nor the run keeps it afterwards.
    auto report = std::make_unique<TMemoryStream>();
    // The copy is what gets widened below, so Template keeps the built table at its own form
    // width. Without a template the report stays empty, and gpWidenTemplate passes over an empty
    // stream.
    if (Template)
        report->LoadFromStream(*Template);
    // A table laid out in landscape needs bands that wide.
    if (m_rtGen->PrinterOrientation() == rtpoLandscape)
        gpWidenTemplate(*report, rtCmToPixels(m_rtBuilderTable->DesignWidth()));
    // Takes the stream away from generator and run on every way out, exceptions included. The
    // comparisons leave alone a different stream set in the meantime.
    struct ReportStreamRelease
    {
        TRTGenerator *generator;
        TMemoryStream *stream;
        TRGRun *run = nullptr;
        ~ReportStreamRelease()
        {
            if (generator && generator->ReportStream() == stream)
                generator->SetReportStream(nullptr);
            if (run && run->ReportStream == stream)
                run->ReportStream = nullptr;
        }
    };
    // Has to come before PrepareRun, which copies this pointer from the generator to the run.
    m_rtGen->SetReportStream(report.get());
    // Declared after report and so destroyed before it: both pointers are cleared while the stream
    // still exists.
    ReportStreamRelease release{m_rtGen, report.get()};
    PrepareRun();
    // PrepareRun makes its own call to GetRGRun, so an override must return the same object each
    // time; otherwise the guard would clear another run than the one set up.
    release.run = GetRGRun();
    RunReport();
}

void TAncDmPrintGrid::BuildColumns()
{
    // Relies on a deleted column leaving the builder's list, so that index 0 is the next one each
    // time. As this precedes the grid test, a module without a grid ends up with no columns.
    while (m_rtBuilderTable->ColumnCount() > 0)
        delete m_rtBuilderTable->Column(0);
    TKDCustomGrid *grid = KdGrid();
    if (!grid)
        return;
    const std::vector<TGridPrintColumnSource> sources = gpGridColumnSources(*grid);
    TDataSet *dataSet = grid->DataSet();
    for (const TGridPrintColumnLayout &layout : gpColumnLayouts(sources, m_colonneANePasImprimer)) {
        // Owned by the module: it lasts until the next BuildColumns or the module's end.
        TRTBuilderTableData *column = new TRTBuilderTableData(this);
        gpApplyColumnLayout(layout, *column, m_rtBuilderTable);
        // Called once the layout is applied and the column has joined the builder, so a handler
        // can still change what the grid gave. The field is null if the dataset has none of that
        // name.
        if (OnDynamicFieldGenerate) {
            TField *field = dataSet && !layout.FieldName.isEmpty() ? dataSet->FindField(layout.FieldName) : nullptr;
            OnDynamicFieldGenerate(column, layout.FieldName, field);
        }
    }
}

void TAncDmPrintGrid::DesignWidthOver(TObject *)
{
    // A second call finds 28.7 and changes nothing, so a table too wide even for landscape gets no
    // further room here.
    if (m_rtBuilderTable->DesignWidth() != gpPortraitDesignWidth)
        return;
    m_rtBuilderTable->SetDesignWidth(gpLandscapeDesignWidth);
    m_rtGen->SetPrinterOrientation(rtpoLandscape);
}

void TAncDmPrintGrid::NeedData(TObject *Sender, IRGPrint *Print, const TRGInterfaceIteration &Iteration,
                               const TRGInterfaceField &Field, TRGData &Data, QString &DisplayFormat,
                               bool &bProcessed)
{
    // The module answers first, so a handler sees its answers and can replace them. The handler is
    // asked about the other kinds of field too.
    NeedUniqueData(Sender, Print, Iteration, Field, Data, DisplayFormat, bProcessed);
    if (OnNeedData)
        OnNeedData(Sender, Print, Iteration, Field, Data, DisplayFormat, bProcessed);
}

void TAncDmPrintGrid::NeedUniqueData(TObject *, IRGPrint *, const TRGInterfaceIteration &,
                                     const TRGInterfaceField &Field, TRGData &Data, QString &, bool &)
{
    if (Field.FieldKind != rgfkUnique)
        return;
    // Set before the names are tested, so that an unknown unique field still has an answer. The
    // names are case-sensitive: "zztitre" would get the empty text.
    Data.Text = QString(QLatin1String(""));
    const QString &name = Field.Name;
    if (name == QLatin1String("ZZTITRE"))
        Data.Text = m_title;
    else if (name == QLatin1String("ZZDESCRIPTION"))
        Data.Text = m_description;
    else if (name == QLatin1String("ZZCODESOCIE"))
        Data.Text = m_codeSocie;
    else if (name == QLatin1String("ZZLIBSOCIETE"))
        Data.Text = m_libSocie;
    else if (name == QLatin1String("ZZDATEDUJOUR"))
        Data.DateTime = m_dateEdition;
}

void TAncDmPrintGrid::BeforeExport(TObject *, TExportOptions &Options, QString &FileName)
{
    // The name passed in is replaced by the folder alone, with a closing slash.
    FileName = PrivateTempFolder::forCurrentUser().path() + QLatin1Char('/');
    Options.FileSuffix = QStringLiteral(".txt");
}

TRGRun *TAncDmPrintGrid::GetRGRun()
{
    // Print on a module without an override gets as far as PrepareRun: by then the table has been
    // built into the template.
    throw Exception(QStringLiteral("TxDmImprGrid.GetRGRun : abstract function"));
}

void TAncDmPrintGrid::PrepareRun()
{
    // Used at once without a test, so an override of GetRGRun must not return null; its printer
    // settings, however, may be.
    TRGRun *run = GetRGRun();
    if (TRGPrinterSettings *settings = run->PrinterSettings()) {
        switch (m_rtGen->PrinterOrientation()) {
        case rtpoPortrait:
            settings->SetOrientation(rgpoPortrait);
            break;
        case rtpoLandscape:
            settings->SetOrientation(rgpoLandscape);
            break;
        // The run's printer settings keep the orientation they already have.
        case rtpoDefineInReport:
            break;
        }
    }
    // The handlers stay on the run after Print, unlike the stream, and hold the bare generator
    // pointer; the run must not ask for data once the generator is gone.
    TRTGenerator *generator = m_rtGen;
    run->OnNeedIteration = [generator](TRGInterfaceGenerating *sender, IRGPrint *print,
                                       const TRGInterfaceIteration &iteration, std::uint32_t occurrence, bool &result,
                                       TRGIGAIterationParams &params) {
        generator->NeedIteration(sender, print, iteration, occurrence, result, params);
    };
    run->OnNeedFieldData = [generator](TRGInterfaceGenerating *sender, IRGPrint *print,
                                       const TRGInterfaceIteration &iteration, const TRGInterfaceField &field,
                                       TRGData &data, QString &displayFormat, TRGIGAFieldParams &params) {
        generator->NeedData(sender, print, iteration, field, data, displayFormat, params);
    };
    run->ReportStream = m_rtGen->ReportStream();
}

// Print calls this last and frees the stream right after, so an override must be done with the
// report before it returns.
void TAncDmPrintGrid::RunReport() {}
