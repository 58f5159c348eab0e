#pragma once
// The one report component of a report form: report-wide settings (kind,
// default display formats, currency, margins, page numbering, title, export
// settings, design grid, label layout), the five structures, the two data
// interfaces, and the start of a generation for the run that loaded it.
//
// Ownership: the form owns the report; the report owns its export settings,
// grid, label layout and its last page generator. Structures and interfaces
// are components of the same form: references, cleared when they go.
#include "reportg/model/fields/IRGRefCustomField.h"
#include "reportg/model/base/RGReportTypes.h"
#include "reportg/model/fields/TRGParserOwnerBase.h"
#include "TRGGenerateParams.h"
#include "reportg/model/base/TRGIGAParams.h"
#include "platform/component/Component.h"
#include "platform/controls/TAlignment.h"

#include <array>
#include <functional>
#include <memory>

class TRGExport;
class TRGParser;
class TRGGrid;
class TRGLabelLayout;
class TRGPrinterSettings;
class TRGStructure;
class TRGInterfaceDesigning;
class IRGInterfaceLookup;
class TRGInterfaceGenerating;
class IRGPrint;
class TRGCanvas;
class TRGPreview;
class IRGRun;
class TControl;
class TWinControl;
class TRGRefCustomFields;

class TRGReport : public TComponent, public TRGParserOwnerBase, public IRGRefCustomField
{
    DECLARE_CLASS(TRGReport, TComponent)
public:
    static void PublishProperties(TPropertyPublisher<TRGReport> &p);

    static constexpr int StructureCount = 5;
    enum StructureIndex { HighDocumentIndex, HighPageIndex, BodyIndex, LowPageIndex, LowDocumentIndex };

    // owner: a form or null; raise EInvalidCast for anything else. The
    // first report of a form attaches the form's report controls to itself.
    explicit TRGReport(TComponent *owner);
    ~TRGReport() override;

    void Loaded() override;

    TAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TAlignment value) { m_alignment = value; }
    const QString &AlphanumDisplayFormat() const { return m_alphanumDisplayFormat; }
    void SetAlphanumDisplayFormat(const QString &value) { m_alphanumDisplayFormat = value; }
    bool AutoDisplayListBoxEdit() const { return m_autoDisplayListBoxEdit; }
    void SetAutoDisplayListBoxEdit(bool value) { m_autoDisplayListBoxEdit = value; }
    bool CompressLines() const { return m_compressLines; }
    // Owned; a false condition means the report produces nothing.
    TRGParser *Condition() const { return m_condition.get(); }
    void SetCondition(const TRGParser *value);
    void SetCompressLines(bool value) { m_compressLines = value; }

    // While the page generator generates an occurrence with a currency of
    // its own, that one; otherwise the stored one. Streams write it too.
    TRGReportCurrency GetCurrency() const;
    // rgrcNone is ignored.
    void SetCurrency(TRGReportCurrency value);
    // National-currency units per euro.
    long double CurrencyRate() const { return m_currencyRate; }
    // A value of 0 or less stores 1.0.
    void SetCurrencyRate(long double value);
    // Legacy: always empty, a value set is dropped.
    QString CurrencyDisplayFormat() const { return QString(); }
    void SetCurrencyDisplayFormat(const QString &) {}
    const QString &CurrencyNationalDisplayFormat() const { return m_currencyNationalDisplayFormat; }
    void SetCurrencyNationalDisplayFormat(const QString &value) { m_currencyNationalDisplayFormat = value; }
    const QString &CurrencyEuroDisplayFormat() const { return m_currencyEuroDisplayFormat; }
    void SetCurrencyEuroDisplayFormat(const QString &value) { m_currencyEuroDisplayFormat = value; }
    const QString &DateTimeDisplayFormat() const { return m_dateTimeDisplayFormat; }
    void SetDateTimeDisplayFormat(const QString &value) { m_dateTimeDisplayFormat = value; }
    const QString &NumericDisplayFormat() const { return m_numericDisplayFormat; }
    void SetNumericDisplayFormat(const QString &value) { m_numericDisplayFormat = value; }

    TRGDisplayField DisplayField() const { return m_displayField; }
    // Field controls re-measure when it changes outside loading; they listen
    // through OnDisplayFieldChanged.
    void SetDisplayField(TRGDisplayField value);
    std::function<void(TRGReport *report)> OnDisplayFieldChanged;

    bool DontAutosizeFieldsOnInsert() const { return m_dontAutosizeFieldsOnInsert; }
    void SetDontAutosizeFieldsOnInsert(bool value) { m_dontAutosizeFieldsOnInsert = value; }
    bool DontKeepNextPagesInEdit() const { return m_dontKeepNextPagesInEdit; }
    void SetDontKeepNextPagesInEdit(bool value) { m_dontKeepNextPagesInEdit = value; }
    TRGExport *Export() const { return m_export.get(); }
    // Copies value into the report's own export settings.
    void SetExport(const TRGExport *value);
    const QString &FirstPageTitle() const { return m_firstPageTitle; }
    void SetFirstPageTitle(const QString &value) { m_firstPageTitle = value; }
    bool GenerateIfNoOccurrence() const { return m_generateIfNoOccurrence; }
    void SetGenerateIfNoOccurrence(bool value) { m_generateIfNoOccurrence = value; }
    TRGGrid *Grid() const { return m_grid.get(); }
    void SetGrid(const TRGGrid *value);

    TRGInterfaceDesigning *InterfaceDesigning() const { return m_interfaceDesigning; }
    // The design interface as iterations and fields ask it; null when none.
    // With SetInterfaceDesigning, defined by the design room
    // (design/RGReportDesignInterface.cpp): the report's room stands below
    // it and knows the class by name only.
    IRGInterfaceLookup *InterfaceLookup() const;
    void SetInterfaceDesigning(TRGInterfaceDesigning *value);
    TRGInterfaceGenerating *InterfaceGenerating() const { return m_interfaceGenerating; }
    void SetInterfaceGenerating(TRGInterfaceGenerating *value);

    TRGReportKind Kind() const { return m_kind; }
    void SetKind(TRGReportKind value) { m_kind = value; }
    TRGLabelLayout *LabelLayout() const { return m_labelLayout.get(); }
    // Copies value into the report's own label layout.
    void SetLabelLayout(const TRGLabelLayout *value);

    // Design pixels; -1 is the printer's own margin.
    int MarginLeft() const { return m_marginLeft; }
    int MarginTop() const { return m_marginTop; }
    // A change switches the label layout to its user-defined format; a
    // negative value is stored as -1.
    void SetMarginLeft(int value);
    void SetMarginTop(int value);
    // For the label layout's predefined sheets, which set the margins
    // without leaving their format.
    void StoreMargins(int top, int left);

    // Paper, orientation and device of the report (owned).
    TRGPrinterSettings *PrinterSettings() const { return m_printerSettings.get(); }
    void SetPrinterSettings(const TRGPrinterSettings *value);
    const QString &PageBackgroundName() const { return m_pageBackgroundName; }
    void SetPageBackgroundName(const QString &value) { m_pageBackgroundName = value; }
    int PageNumber() const { return m_pageNumber; }
    void SetPageNumber(int value) { m_pageNumber = value; }
    const QString &Title() const { return m_title; }
    void SetTitle(const QString &value) { m_title = value; }
    bool UseDefaultDisplayFormat() const { return m_useDefaultDisplayFormat; }
    void SetUseDefaultDisplayFormat(bool value) { m_useDefaultDisplayFormat = value; }

    // Structures by index 0 HighDocument .. 4 LowDocument; null out of range.
    TRGStructure *GetStructure(int index) const;
    // Registers for the structure's removal; nothing when unchanged.
    void SetStructure(int index, TRGStructure *structure);
    TRGStructure *HighDocument() const { return m_structures[HighDocumentIndex]; }
    TRGStructure *HighPage() const { return m_structures[HighPageIndex]; }
    TRGStructure *Body() const { return m_structures[BodyIndex]; }
    TRGStructure *LowPage() const { return m_structures[LowPageIndex]; }
    TRGStructure *LowDocument() const { return m_structures[LowDocumentIndex]; }

    // True when every assigned structure is generated (state 2).
    bool GetReportGenerated() const;

    // Events, copied from the run before generating.
    std::function<bool(TRGReport *report)> OnAddCustomPage;
    std::function<void()> OnAfterGenerate;
    std::function<void()> OnBeforeGenerate;
    // The page generator lets the host paint on each page it closes.
    std::function<void(IRGPrint *print, TRGCanvas *canvas)> OnPaintToPage;
    // False when OnAddCustomPage is unset.
    bool DoAddCustomPage();

    // The run that read the report, and the report's number in it.
    void SetRun(IRGRun *run, int reportNumber);
    IRGRun *Run() const { return m_run; }
    int ReportNumber() const { return m_reportNumber; }
    // The page generator of the last generation; null before the first.
    IRGPrint *Print() const { return m_print.get(); }
    // The page generator a preview made for the report (null frees it).
    void SetPrint(std::unique_ptr<IRGPrint> print);
    // Set while a preview shows the report; report controls then draw no
    // design grid and condition shapes are not drawn.
    bool IsShownInPreview() const { return m_shownInPreview; }
    void SetShownInPreview(bool value) { m_shownInPreview = value; }

    // Generation through the run that loaded the report: see Generate.
    void GenerateForPreview(TRGPreview *preview, bool modal, TRGGenerateParams params);
    void GenerateForEdit(TRGPreview *preview, bool modal, TRGGenerateParams params);
    // Raise ERGReportError without a run. A missing printer (ERGPrinter,
    // ERGNoDefaultPrinterError) is shown in an error box captioned with the
    // title and ends the generation; other exceptions propagate.
    void Generate(TRGPreview *preview, bool modal, bool editMode, TRGGenerateParams params);

    // Asks the generation interface once for background images 1 then 2,
    // stopping at the first not supplied; the slot after the last supplied
    // is emptied. The number supplied (0 to 2); 0 without asking when there
    // is no generation interface or slot 0 already holds a file name.
    int LoadBackgroundImages();
    // Slot 0 or 1; other indexes leave image as it was.
    void GetBackgroundImage(int index, TRGIGABackGroundImage &image) const;
    // For the generation interface, which fills the slots.
    void SetBackgroundImage(int index, const TRGIGABackGroundImage &image);

    // Repaints each assigned structure (the grid's setters).
    void InvalidateStructures();
    // Makes this report the ParentReport of every report control, graphic
    // control and report field owned by owner, at any depth.
    void AttachControls(TComponent *owner);
    // The deepest report control of structures 0 to 3 holding the shape
    // (LowDocument is not searched); null when none.
    TWinControl *FindShapeContainer(const TControl *shape) const;

    // The fields of the condition and of the export's FileName expression.
    int CountReferences() override;
    bool ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag) override;
    TRGRefCustomFields *GetReferencedFields() override;

    // The next number rgSetUniqueName tries for objects named "_O"; not
    // streamed.
    int UniqueNameCounter() const { return m_uniqueNameCounter; }
    void SetUniqueNameCounter(int value) { m_uniqueNameCounter = value; }

protected:
    void Notification(TComponent *component, TOperation operation) override;
    const TComponent *parserOwnerComponent() const override { return this; }

private:
    // The InterfaceDesigning property, and a freed design interface
    // forgotten: defined by the design room, like SetInterfaceDesigning.
    static void publishInterfaceDesigning(TPropertyPublisher<TRGReport> &p);
    void forgetInterfaceDesigning(const TComponent *component);

    void applyDefaults();
    void generateInPreview(TRGPreview *preview, bool modal, bool editMode, const TRGGenerateParams &params);

    TAlignment m_alignment = taLeftJustify;
    QString m_alphanumDisplayFormat;
    bool m_autoDisplayListBoxEdit = true;
    bool m_compressLines = true;
    TRGReportCurrency m_currency = rgrcNational;
    long double m_currencyRate = 1.0L;
    QString m_currencyNationalDisplayFormat;
    QString m_currencyEuroDisplayFormat;
    QString m_dateTimeDisplayFormat;
    QString m_numericDisplayFormat;
    TRGDisplayField m_displayField = rgdfDisplayFormat;
    bool m_dontAutosizeFieldsOnInsert = false;
    bool m_dontKeepNextPagesInEdit = false;
    QString m_firstPageTitle;
    bool m_generateIfNoOccurrence = true;
    TRGInterfaceDesigning *m_interfaceDesigning = nullptr;
    TRGInterfaceGenerating *m_interfaceGenerating = nullptr;
    TRGReportKind m_kind = rgrkClassic;
    int m_marginLeft = -1;
    int m_marginTop = -1;
    QString m_pageBackgroundName;
    int m_pageNumber = 1;
    QString m_title;
    bool m_useDefaultDisplayFormat = true;
    std::array<TRGStructure *, StructureCount> m_structures{};
    std::array<TRGIGABackGroundImage, 2> m_backgroundImages;

    std::unique_ptr<TRGParser> m_condition;
    std::unique_ptr<TRGExport> m_export;
    std::unique_ptr<TRGGrid> m_grid;
    std::unique_ptr<TRGLabelLayout> m_labelLayout;
    std::unique_ptr<TRGPrinterSettings> m_printerSettings;
    std::unique_ptr<IRGPrint> m_print;
    IRGRun *m_run = nullptr;
    int m_reportNumber = 0;
    bool m_shownInPreview = false;
    std::unique_ptr<TRGRefCustomFields> m_referencedFields;
    int m_uniqueNameCounter = 0;
};

// The first TRGReport among owner's components, in component order; null
// when none.
TRGReport *rgFindReport(const TComponent *owner);

// How messages name the report of component's form: the report's title,
// else the form's name.
QString rgReportCaptionOf(const TComponent *component);

// The construction default of CurrencyRate: national-currency units per
// euro.
constexpr long double rgDefaultCurrencyRate = 6.55957L;
