/*
 * Streams a report's settings, keeps its references to structures and fields in step with the
 * form, and starts page generation into a preview. Construction builds the owned settings objects
 * before the report joins the form, and Loaded resolves the fields its expressions name. A
 * generation needs SetRun first; Generate then goes through generateInPreview, which replaces the
 * page generator, links it to the preview and shows the result. Structures and the generation
 * interface are borrowed pointers, registered through FreeNotification and nulled in Notification.
 */
#include "TRGReport.h"

#include "RGContainerRoutines.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/printer/RGPrinter.h"
#include "TRGComponent.h"
#include "reportg/model/core/TRGGraphicControl.h"
#include "reportg/model/export/TRGExport.h"
#include "TRGGrid.h"
#include "TRGInterfaceGenerating.h"
#include "TRGLabelLayout.h"
#include "reportg/model/expr/TRGAlphaNumericParser.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/expr/RGReplaceFieldInParser.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "TRGPreview.h"
#include "IRGPrint.h"
#include "reportg/model/printer/TRGPrinterSettings.h"
#include "TRGStructure.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Resource texts the defaults are built from.
const char16_t NationalCurrencySymbol[] = u"F";
const char16_t EuroCurrencySymbol[] = u"Eur";
// QString::arg puts the currency symbol in place of %1, which gives "###,###,##0.00 Eur;;#" for
// the euro.
const char16_t CurrencyFormatPattern[] = u"###,###,##0.00 %1;;#";

bool isForm(const TComponent *component)
{
    return component && component->InheritsFrom(THeadlessForm::StaticClass());
}

// A shape lies inside a control when its top-left corner is not above or
// left of the control's and its far edges stay short of the control's last
// pixel.
bool containsShape(const QRect &control, const QRect &shape)
{
    // A control at left 0 and 100 wide has right = 99: a shape at left 10 may be 88 wide (98 <
    // 99), but not 89.
    const int right = control.left() + control.width() - 1;
    const int bottom = control.top() + control.height() - 1;
    return shape.left() >= control.left() && shape.top() >= control.top()
           && shape.left() + shape.width() < right && shape.top() + shape.height() < bottom;
}

} // namespace

// The byDefault values repeat the initial values of the members. A property left out because it
// equals its default then reads back unchanged, so the two have to be changed together.
void TRGReport::PublishProperties(TPropertyPublisher<TRGReport> &p)
{
    p.enumeration("Alignment", &TRGReport::Alignment, &TRGReport::SetAlignment, rgAlignmentNames())
        .byDefault(taLeftJustify);
    p.string("AlphanumDisplayFormat", &TRGReport::AlphanumDisplayFormat, &TRGReport::SetAlphanumDisplayFormat);
    p.boolean("AutoDisplayListBoxEdit", &TRGReport::AutoDisplayListBoxEdit, &TRGReport::SetAutoDisplayListBoxEdit)
        .byDefault(true);
    // The five structures share one indexed setter, so each lambda supplies its own index.
    p.object("Body", &TRGReport::Body, [](TRGReport *r, TRGStructure *s) { r->SetStructure(BodyIndex, s); });
    p.boolean("CompressLines", &TRGReport::CompressLines, &TRGReport::SetCompressLines).byDefault(true);
    p.object("Condition", &TRGReport::Condition, &TRGReport::SetCondition);
    p.enumeration("Currency", &TRGReport::GetCurrency, &TRGReport::SetCurrency,
                  {"rgrcNational", "rgrcEuro", "rgrcNone"})
        .byDefault(rgrcNational);
    // Written whenever it differs from the construction default, so that
    // any rate, 1.0 included, reads back as written.
    p.floating("CurrencyRate", &TRGReport::CurrencyRate, &TRGReport::SetCurrencyRate)
        .storedWhen([](const TRGReport *r) { return r->CurrencyRate() != rgDefaultCurrencyRate; });
    p.string("CurrencyDisplayFormat", &TRGReport::CurrencyDisplayFormat, &TRGReport::SetCurrencyDisplayFormat);
    // Display formats whose default is not empty are written even emptied:
    // left out, they would read back as the default.
    p.string("CurrencyNationalDisplayFormat", &TRGReport::CurrencyNationalDisplayFormat,
             &TRGReport::SetCurrencyNationalDisplayFormat)
        .writtenWhenEmpty();
    p.string("CurrencyEuroDisplayFormat", &TRGReport::CurrencyEuroDisplayFormat,
             &TRGReport::SetCurrencyEuroDisplayFormat)
        .writtenWhenEmpty();
    p.string("DateTimeDisplayFormat", &TRGReport::DateTimeDisplayFormat, &TRGReport::SetDateTimeDisplayFormat)
        .writtenWhenEmpty();
    p.enumeration("DisplayField", &TRGReport::DisplayField, &TRGReport::SetDisplayField,
                  {"rgdfDisplayFormat", "rgdfName"});
    p.boolean("DontAutosizeFieldsOnInsert", &TRGReport::DontAutosizeFieldsOnInsert,
              &TRGReport::SetDontAutosizeFieldsOnInsert)
        .byDefault(false);
    p.boolean("DontKeepNextPagesInEdit", &TRGReport::DontKeepNextPagesInEdit, &TRGReport::SetDontKeepNextPagesInEdit)
        .byDefault(false);
    p.object("Export", &TRGReport::Export, &TRGReport::SetExport);
    p.string("FirstPageTitle", &TRGReport::FirstPageTitle, &TRGReport::SetFirstPageTitle);
    p.boolean("GenerateIfNoOccurrence", &TRGReport::GenerateIfNoOccurrence, &TRGReport::SetGenerateIfNoOccurrence)
        .byDefault(true);
    p.object("Grid", &TRGReport::Grid, &TRGReport::SetGrid);
    p.object("HighDocument", &TRGReport::HighDocument,
             [](TRGReport *r, TRGStructure *s) { r->SetStructure(HighDocumentIndex, s); });
    p.object("HighPage", &TRGReport::HighPage,
             [](TRGReport *r, TRGStructure *s) { r->SetStructure(HighPageIndex, s); });
    publishInterfaceDesigning(p);
    p.object("InterfaceGenerating", &TRGReport::InterfaceGenerating, &TRGReport::SetInterfaceGenerating);
    p.enumeration("Kind", &TRGReport::Kind, &TRGReport::SetKind, {"rgrkClassic", "rgrkLabel", "rgrkWordProcessing"})
        .byDefault(rgrkClassic);
    // Written for label reports only; a layout set on a report of another kind is not kept in the
    // stream.
    p.object("LabelLayout", &TRGReport::LabelLayout, &TRGReport::SetLabelLayout).storedWhen([](const TRGReport *r) {
        return r->Kind() == rgrkLabel;
    });
    p.object("LowDocument", &TRGReport::LowDocument,
             [](TRGReport *r, TRGStructure *s) { r->SetStructure(LowDocumentIndex, s); });
    p.object("LowPage", &TRGReport::LowPage, [](TRGReport *r, TRGStructure *s) { r->SetStructure(LowPageIndex, s); });
    p.integer("MarginLeft", &TRGReport::MarginLeft, &TRGReport::SetMarginLeft).byDefault(-1);
    p.integer("MarginTop", &TRGReport::MarginTop, &TRGReport::SetMarginTop).byDefault(-1);
    p.string("NumericDisplayFormat", &TRGReport::NumericDisplayFormat, &TRGReport::SetNumericDisplayFormat)
        .writtenWhenEmpty();
    p.event("OnAddCustomPage");
    p.event("OnAfterGenerate");
    p.event("OnBeforeGenerate");
    p.event("OnPaintToPage");
    p.string("PageBackgroundName", &TRGReport::PageBackgroundName, &TRGReport::SetPageBackgroundName);
    p.integer("PageNumber", &TRGReport::PageNumber, &TRGReport::SetPageNumber).byDefault(1);
    p.object("PrinterSettings", &TRGReport::PrinterSettings, &TRGReport::SetPrinterSettings);
    // Published without a setter, because the value is computed from the structures' states.
    p.boolean("ReportGenerated", &TRGReport::GetReportGenerated);
    p.string("Title", &TRGReport::Title, &TRGReport::SetTitle);
    p.boolean("UseDefaultDisplayFormat", &TRGReport::UseDefaultDisplayFormat, &TRGReport::SetUseDefaultDisplayFormat)
        .byDefault(true);
}

// The base class gets a null owner on purpose: the report joins the form by InsertComponent at the
// end, once its owned objects exist.
TRGReport::TRGReport(TComponent *owner) : TComponent(nullptr)
{
    if (owner && !isForm(owner))
        throw EInvalidCast(QStringLiteral("Transtypage incorrect"));
    // Asked before InsertComponent; afterwards the search could find this very report and the
    // controls would never be attached.
    const bool formHadReport = owner && rgFindReport(owner);
    m_condition = std::make_unique<TRGParser>(this);
    m_labelLayout = std::make_unique<TRGLabelLayout>(this);
    m_export = std::make_unique<TRGExport>(this, this);
    m_printerSettings = std::make_unique<TRGPrinterSettings>(this);
    m_grid = std::make_unique<TRGGrid>(this);
    applyDefaults();
    if (owner) {
        // From here on the form can send notifications, and Notification uses m_condition, so the
        // owned objects must already be built.
        owner->InsertComponent(this);
        // A further report on the same form leaves the controls with the one that was there
        // before.
        if (!formHadReport)
            AttachControls(owner);
    }
}

TRGReport::~TRGReport()
{
    // The destructor body runs before the members are destroyed, so the page generator is still
    // whole when it is told that its pages are released.
    if (m_print && m_print->IsAttachedToPreview())
        m_print->NotifyPagesReleased();
}

void TRGReport::applyDefaults()
{
    m_alphanumDisplayFormat.clear();
    m_dateTimeDisplayFormat = QStringLiteral("dd/mm/yyyy");
    m_numericDisplayFormat = QStringLiteral("###,###,##0.00;;#");
    m_currencyNationalDisplayFormat = QString::fromUtf16(CurrencyFormatPattern).arg(QString::fromUtf16(NationalCurrencySymbol));
    m_currencyEuroDisplayFormat = QString::fromUtf16(CurrencyFormatPattern).arg(QString::fromUtf16(EuroCurrencySymbol));
    m_currencyRate = rgDefaultCurrencyRate;
}

// Fields are resolved at this point because an expression may name components that are read after
// the report itself.
void TRGReport::Loaded()
{
    TComponent::Loaded();
    m_condition->ResolveFields();
    m_export->FileName()->ResolveFields();
    m_export->XMLFileName()->ResolveFields();
    m_export->RTFFileName()->ResolveFields();
}

void TRGReport::SetCondition(const TRGParser *value)
{
    m_condition->Assign(value);
}

TRGReportCurrency TRGReport::GetCurrency() const
{
    if (m_print) {
        const TRGReportCurrency occurrence = m_print->OccurrenceCurrency();
        // rgrcNone from the page generator means that the occurrence has no currency of its own,
        // so the stored one applies.
        if (occurrence != rgrcNone)
            return occurrence;
    }
    return m_currency;
}

void TRGReport::SetCurrency(TRGReportCurrency value)
{
    if (value == rgrcNone)
        return;
    // A number cast to the type without being one of its values is dropped as well, so m_currency
    // only ever holds national or euro.
    if (value == rgrcNational || value == rgrcEuro)
        m_currency = value;
}

void TRGReport::SetCurrencyRate(long double value)
{
    // The test is written so that a NaN fails it too and becomes 1.0; the stored rate is thus
    // always above zero.
    m_currencyRate = value > 0 ? value : 1.0L;
}

void TRGReport::SetDisplayField(TRGDisplayField value)
{
    if (value == m_displayField)
        return;
    m_displayField = value;
    // While the form loads, the value is stored silently. Otherwise the member is already updated
    // when the listener runs, so it reads the new value from the report.
    if (!ComponentState().testFlag(csLoading) && OnDisplayFieldChanged)
        OnDisplayFieldChanged(this);
}

void TRGReport::SetInterfaceGenerating(TRGInterfaceGenerating *value)
{
    m_interfaceGenerating = value;
    // Asks to be told when the interface is destroyed, even if another owner holds it;
    // Notification then clears the pointer. An interface replaced earlier may still notify, but no
    // longer matches the member.
    if (value)
        value->FreeNotification(this);
}

// The owned object stays the same and only its values change, so a pointer obtained from Export()
// remains valid. The grid, printer settings and label layout setters work the same way.
void TRGReport::SetExport(const TRGExport *value)
{
    m_export->Assign(value);
}

void TRGReport::SetGrid(const TRGGrid *value)
{
    m_grid->Assign(value);
}

void TRGReport::SetPrinterSettings(const TRGPrinterSettings *value)
{
    m_printerSettings->Assign(value);
}

void TRGReport::SetLabelLayout(const TRGLabelLayout *value)
{
    m_labelLayout->Assign(value);
}

void TRGReport::SetMarginLeft(int value)
{
    if (value == m_marginLeft)
        return;
    // The format changes first and the margin is stored after it, so the value given here stands
    // whatever the format change does to the margins.
    m_labelLayout->SetFormat(rglfUserDefined);
    m_marginLeft = value < 0 ? -1 : value;
}

void TRGReport::SetMarginTop(int value)
{
    if (value == m_marginTop)
        return;
    m_labelLayout->SetFormat(rglfUserDefined);
    m_marginTop = value < 0 ? -1 : value;
}

// The parameters come top first, then left. The fields are written directly, since the setters
// would switch the layout to rglfUserDefined.
void TRGReport::StoreMargins(int top, int left)
{
    m_marginTop = top;
    m_marginLeft = left;
}

TRGStructure *TRGReport::GetStructure(int index) const
{
    if (index < 0 || index >= StructureCount)
        return nullptr;
    return m_structures[size_t(index)];
}

void TRGReport::SetStructure(int index, TRGStructure *structure)
{
    if (index < 0 || index >= StructureCount || m_structures[size_t(index)] == structure)
        return;
    m_structures[size_t(index)] = structure;
    // The structure replaced is not unregistered; its later removal finds no slot holding it and
    // changes nothing.
    if (structure)
        structure->FreeNotification(this);
}

bool TRGReport::GetReportGenerated() const
{
    // Empty slots are skipped, so a report without structures counts as generated.
    for (const TRGStructure *structure : m_structures)
        if (structure && structure->GenerationState() != rgsGenerated)
            return false;
    return true;
}

bool TRGReport::DoAddCustomPage()
{
    return OnAddCustomPage ? OnAddCustomPage(this) : false;
}

// The run is borrowed and Notification does not clear it: it has to live as long as the report may
// use it, as Generate only tests for null.
void TRGReport::SetRun(IRGRun *run, int reportNumber)
{
    m_run = run;
    m_reportNumber = reportNumber;
}

// Destroys the previous page generator, so a pointer taken earlier from Print() is no longer
// valid.
void TRGReport::SetPrint(std::unique_ptr<IRGPrint> print)
{
    m_print = std::move(print);
}

void TRGReport::GenerateForPreview(TRGPreview *preview, bool modal, TRGGenerateParams params)
{
    Generate(preview, modal, false, params);
}

void TRGReport::GenerateForEdit(TRGPreview *preview, bool modal, TRGGenerateParams params)
{
    Generate(preview, modal, true, params);
}

void TRGReport::Generate(TRGPreview *preview, bool modal, bool editMode, TRGGenerateParams params)
{
    if (!m_run)
        throw ERGReportError(
            QStringLiteral("Génération directe depuis un TRGReport inhibée, il faut générer avec un TRGRun"));
    try {
        generateInPreview(preview, modal, editMode, params);
    } catch (const ERGPrinter &e) {
        rgUserInterface().ShowMessage(e.Message(), m_title, TRGMessageKind::Error);
    } catch (const ERGNoDefaultPrinterError &e) {
        rgUserInterface().ShowMessage(e.Message(), m_title, TRGMessageKind::Error);
    }
}

void TRGReport::generateInPreview(TRGPreview *preview, bool modal, bool editMode, const TRGGenerateParams &params)
{
    // Checked before anything is touched: without a printer, the form and the previous page
    // generator stay as they were.
    rgCheckPrinterInstalled();
    TRGPreviewForm *form = preview->Form();
    if (editMode && form->IsStandardPreview()) {
        form->HideZoomButtons();
        form->HidePDFButtons();
    }
    if (!params.PDFParams.Enabled && form->IsStandardPreview())
        form->HidePDFButtons();
    // Frees the old generator before the new one is built; a plain assignment would have both
    // alive while rgCreatePrint runs.
    m_print.reset();
    m_print = rgCreatePrint(this, editMode, params);
    preview->LinkPrint(m_print.get());
    if (m_interfaceGenerating && m_interfaceGenerating->OnNotifyFieldHelp)
        preview->ConnectFieldHelp();
    // The handler runs once the new generator is linked but before it starts, so Print() already
    // returns the new one.
    if (OnBeforeGenerate)
        OnBeforeGenerate();
    // Read after OnBeforeGenerate, so a page number changed by the handler still counts.
    m_print->SetFirstPageNumber(m_pageNumber);
    m_print->StartPreview();
    form->SetCaption(m_title.isEmpty() ? Name() : m_title);
    // Set before the branches below, because they generate or show pages and the controls drawn
    // there consult this flag.
    m_shownInPreview = true;
    // In pass 1 the form is not shown here: moving to the last page makes the preview generate
    // every page instead.
    if (m_print->GenerationPass() == 1)
        preview->LastPage();
    else if (modal)
        form->ShowModal();
    else
        form->Show();
}

void TRGReport::GetBackgroundImage(int index, TRGIGABackGroundImage &image) const
{
    if (index == 0 || index == 1)
        image = m_backgroundImages[size_t(index)];
}

void TRGReport::SetBackgroundImage(int index, const TRGIGABackGroundImage &image)
{
    if (index == 0 || index == 1)
        m_backgroundImages[size_t(index)] = image;
}

void TRGReport::InvalidateStructures()
{
    for (TRGStructure *structure : m_structures)
        if (structure)
            structure->Invalidate();
}

void TRGReport::AttachControls(TComponent *owner)
{
    for (int i = 0; i < owner->ComponentCount(); ++i) {
        TComponent *component = owner->Components(i);
        if (auto *control = dynamic_cast<TRGCustomControl *>(component))
            control->SetParentReport(this);
        else if (auto *graphic = dynamic_cast<TRGGraphicControl *>(component))
            graphic->SetParentReport(this);
        else if (auto *field = dynamic_cast<TRGComponent *>(component))
            field->SetParentReport(this);
        // Descends into every component, matched or not, since a plain one can own report
        // controls. The walk follows ownership, not the visual parent.
        AttachControls(component);
    }
}

TWinControl *TRGReport::FindShapeContainer(const TControl *shape) const
{
    if (!shape)
        return nullptr;
    // Both sides of each comparison are rectangles in form coordinates, so nested controls can be
    // tested without converting between parents.
    const QRect shapeRect = rgControlFormRect(shape);
    // The order of the index enumeration matters: LowPageIndex is 3, which leaves LowDocument at 4
    // out of the search.
    for (int index = HighDocumentIndex; index <= LowPageIndex; ++index) {
        TRGStructure *structure = m_structures[size_t(index)];
        if (!structure || !containsShape(rgControlFormRect(structure), shapeRect))
            continue;
        TWinControl *container = structure;
        bool entered = true;
        // Each round looks for a child that holds the whole shape, makes it the container and
        // starts again among its children. The loop ends when no child holds the shape. Of
        // overlapping siblings the first in control order wins, and the search never backs out of
        // it.
        while (entered) {
            entered = false;
            for (int i = 0; i < container->ControlCount(); ++i) {
                auto *child = dynamic_cast<TRGCustomControl *>(container->Controls(i));
                if (child && containsShape(rgControlFormRect(child), shapeRect)) {
                    container = child;
                    entered = true;
                    break;
                }
            }
        }
        // The first structure that holds the shape settles the result; later ones are not looked
        // at.
        return container;
    }
    return nullptr;
}

void TRGReport::Notification(TComponent *component, TOperation operation)
{
    TComponent::Notification(component, operation);
    if (operation != opRemove || !component)
        return;
    forgetRemovedField(m_condition.get(), component);
    // The loop goes by reference so that the slot itself is nulled, and does not stop at a match
    // because SetStructure lets one structure occupy several slots.
    for (TRGStructure *&structure : m_structures)
        if (structure == component)
            structure = nullptr;
    forgetInterfaceDesigning(component);
    if (component == m_interfaceGenerating)
        m_interfaceGenerating = nullptr;
}

TRGReport *rgFindReport(const TComponent *owner)
{
    if (!owner)
        return nullptr;
    // Looks at direct components only; a report owned deeper down is not found.
    for (int i = 0; i < owner->ComponentCount(); ++i)
        if (auto *report = dynamic_cast<TRGReport *>(owner->Components(i)))
            return report;
    return nullptr;
}

QString rgReportCaptionOf(const TComponent *component)
{
    const TComponent *root = component;
    // Climbs to the topmost owner; a component without an owner is its own root. Null passes
    // through, as rgFindReport accepts it, and gives an empty string.
    while (root && root->Owner())
        root = root->Owner();
    const TRGReport *report = rgFindReport(root);
    if (report && !report->Title().isEmpty())
        return report->Title();
    return root ? root->Name() : QString();
}

// Rebuilds the list on each call, so the count follows the current expressions.
int TRGReport::CountReferences()
{
    return GetReferencedFields()->Count();
}

bool TRGReport::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t)
{
    if (!OldField || !NewField)
        return false;
    bool changed = false;
    // The casts give both elements one pointer type, which the braced list needs for its type to
    // be deduced.
    for (TRGParser *parser : {static_cast<TRGParser *>(m_condition.get()), static_cast<TRGParser *>(m_export->FileName())})
        if (parser && parser->References(OldField)) {
            // Only an expression that refers to the old field is rewritten; one such expression is
            // enough for a true result.
            rgReplaceFieldInParser(parser, OldField, NewField);
            changed = true;
        }
    return changed;
}

// Returns the same list object each time, emptied and refilled. The report owns it, so a caller
// must not free it, and a later call, CountReferences included, changes what an earlier caller
// holds.
TRGRefCustomFields *TRGReport::GetReferencedFields()
{
    if (!m_referencedFields)
        m_referencedFields = std::make_unique<TRGRefCustomFields>(false);
    m_referencedFields->Clear();
    m_condition->FillRGRefCustomFields(m_referencedFields.get());
    if (TRGParser *fileName = m_export->FileName())
        fileName->FillRGRefCustomFields(m_referencedFields.get());
    return m_referencedFields.get();
}

int TRGReport::LoadBackgroundImages()
{
    if (!m_interfaceGenerating || !m_backgroundImages[0].FileName.isEmpty())
        return 0;
    int supplied = 0;
    while (supplied < 2) {
        QString fileName;
        // The interface counts images from 1, the slots from 0. If it supplies only image 1, slot
        // 0 gets the name, the request for image 2 ends the loop, slot 1 is emptied and the result
        // is 1.
        if (!m_interfaceGenerating->NeedBackGround(supplied + 1, fileName))
            break;
        m_backgroundImages[size_t(supplied)].FileName = fileName;
        ++supplied;
    }
    // With both images supplied there is no next slot, and index 2 would lie outside the array.
    // With none, slot 0 is emptied, so the next call asks again.
    if (supplied < 2)
        m_backgroundImages[size_t(supplied)].FileName.clear();
    return supplied;
}
