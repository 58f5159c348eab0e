/*
 * Lays live editors over the areas of a page in input mode and keeps them in place. A paint
 * creates an area's editor when it has none yet, through the control kind's editor or, for an area
 * with a data object, as a grid on that table; later paints only place it. Grids find their layout
 * array through the name of the table's first column. An event filter follows the focus of single
 * editors, and assistance requests from editors and grid cells both end in one host callback. The
 * preview's commit and cancel hooks lead here while this object lives.
 */
#include "TRGPreviewEditors.h"

#include "RGEditedValue.h"
#include "RGEditorPlacement.h"
#include "RGGivenText.h"
#include "TRGFieldPreviewEditor.h"
#include "TRGPreviewEditorArea.h"
#include "TRGPreviewScrollBox.h"
#include "TRGPreviousRcd.h"
#include "kordan/grid/kdGrid.h"
#include "kordan/grid/kdGridColumn.h"
#include "kordan/grid/kdGridColumns.h"
#include "kordan/grid/kdGridTypes.h"
#include "kordan/utils/kdDateUtils.h"
#include "platform/data/TField.h"
#include "platform/print/FontFactory.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/MulDiv.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/MessageQueue.h"
#include "reportg/editors/IRGEditorValue.h"
#include "reportg/editors/RGAreaEditorWidget.h"
#include "reportg/editors/TRGInputGridLink.h"
#include "reportg/engine/TRGComponentInfos.h"
#include "reportg/engine/TRGLayoutArrays.h"
#include "reportg/engine/TRGPageInfo.h"
#include "reportg/engine/TRGPrint.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/controls/TRGArrayProperty.h"
#include "reportg/model/controls/TRGCheckBoxArray.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/core/IArrayProperty.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/design/ui/RGMenuItems.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

constexpr int editorsDesignDpi = 96;
// The page is drawn inside the page control's one-pixel frame.
constexpr int pageOrigin = 1;

// Holds what a grid's editing needs for as long as the grid lives: its
// data source and its previous-row check. A child of the grid, freed after
// the grid let go of the source.
class EditorsGridParts : public QObject
{
public:
    explicit EditorsGridParts(QObject *grid) : QObject(grid) {}
    TKDDataSource Source;
    // Declared after Source and therefore destroyed before it, as it was created on that source.
    std::unique_ptr<TRGPreviousRcd> Previous;
};

QFont editorsFontOf(const TFont *font)
{
    return font ? FontFactory::create(*font, editorsDesignDpi) : QFont();
}

// The control's font one point smaller, for a grid column.
QFont editorsColumnFont(const TControl *control)
{
    QFont font = editorsFontOf(control->Font());
    // Nine points become eight. A font sized in pixels reports -1 and is left alone, as is one of
    // a single point, because Qt refuses sizes of zero or less.
    if (font.pointSizeF() > 1)
        font.setPointSizeF(font.pointSizeF() - 1);
    return font;
}

// Names are compared without regard to case. Null means the grid has no such column, and callers
// then skip it.
TKDColumn *editorsColumnOfField(const TKDColumns *columns, const QString &fieldName)
{
    for (int i = 0; i < columns->Count(); ++i)
        if (columns->GetItem(i)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return columns->GetItem(i);
    return nullptr;
}

// True also guarantees that the control and its field exist: both casts give null for a null
// pointer. EditorAssistance relies on this before it reads the field's type.
bool editorsHasAssistance(const TRGCustomFieldControl *control)
{
    const auto *application = control ? dynamic_cast<const TRGApplicationField *>(control->CustomField()) : nullptr;
    return application && application->EditAllowed();
}

} // namespace

TRGPreviewEditors::TRGPreviewEditors(TRGPreviewScrollBox *preview, TRGPrint *print, QWidget *pageControl)
    : QObject(pageControl), m_preview(preview), m_print(print), m_pageControl(pageControl)
{
    if (m_preview) {
        // The hook's flag says "save" while CommitEdits takes "check only", hence the negation.
        m_preview->CommitEdits = [this](bool save) { return CommitEdits(!save); };
        m_preview->CancelEdits = [this] { CancelEdits(); };
    }
    // The engine hands the unique fields over when it goes, whether this
    // object is still there or not.
    TRGPrint *target = print;
    m_print->OnProvideUniqueFields = [target] { ProvideUniqueFieldsOf(*target); };
}

TRGPreviewEditors::~TRGPreviewEditors()
{
    // A grid waiting in the release queue lets go of its table, which goes
    // with the engine.
    for (const auto &[grid, source] : m_grids)
        if (grid) {
            // The source lives in a child of the grid, so its raw pointer is good only while the
            // guarded grid pointer is set. The grid lets go of the source first, then the source
            // of the table.
            static_cast<TKDCustomGrid *>(grid.data())->SetDataSource(nullptr);
            source->SetDataSet(nullptr);
        }
    // The hooks belong to the preview's print: another one attached since
    // keeps its own.
    if (m_preview && (!m_preview->CurrentPrint() || m_preview->CurrentPrint() == m_print)) {
        // Both hooks capture this object and must not be called after it is gone.
        m_preview->CommitEdits = nullptr;
        m_preview->CancelEdits = nullptr;
    }
}

QWidget *TRGPreviewEditors::EditorParent() const
{
    return m_pageControl.data();
}

// The record is captured by reference and must outlive the returned area. Placing through the area
// uses origin 0, 0; during a paint, PlaceEditors' counterpart places the new editor again with the
// paint's own origin.
TRGPreviewEditorArea TRGPreviewEditors::EditorArea(TRGComponentInfo &info, QPainter *canvas)
{
    return TRGPreviewEditorArea(EditorParent(), *m_print, info, canvas, [this, &info] { PlaceEditor(&info, 0, 0); });
}

TRGCustomFieldControl *TRGPreviewEditors::controlOf(const TRGComponentInfo *info)
{
    // The areas record the field controls through the model's seam.
    return info ? dynamic_cast<TRGCustomFieldControl *>(info->FieldControl) : nullptr;
}

// A control without an editor kind is treated as text, so callers need no test for null.
TRGEditorFit TRGPreviewEditors::fitOf(const TRGCustomFieldControl *control)
{
    const IRGControlEditor *kind = control ? RGControlKindTable::Find(control).editor : nullptr;
    return kind ? kind->Fit() : TRGEditorFit::Text;
}

TRGArrayProperty *TRGPreviewEditors::arrayPropertyOf(const TControl *control)
{
    auto *owner = dynamic_cast<const IArrayProperty *>(control);
    return owner ? owner->GetArrayProperty() : nullptr;
}

// In percent; 100 leaves the layout sizes as they are when there is no preview.
int TRGPreviewEditors::zoom() const
{
    return m_preview ? m_preview->Zoom() : 100;
}

// A widget counts as within itself; a null control is within nothing.
bool TRGPreviewEditors::IsWithin(const QWidget *container, const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget())
        if (w == container)
            return true;
    return false;
}

// --- painting ---------------------------------------------------------------

namespace {

// Lifts the update lock of a paint, also when an exception passes.
class EditorsUpdateLock
{
public:
    explicit EditorsUpdateLock(QWidget *widget) : m_widget(widget) {}
    // Taken only when an editor is about to be created. Qt schedules a repaint when updates are
    // switched on again, so locking in every paint would make each paint ask for the next.
    void lock()
    {
        if (m_widget && !m_locked) {
            m_widget->setUpdatesEnabled(false);
            m_locked = true;
        }
    }
    ~EditorsUpdateLock()
    {
        if (m_locked && m_widget)
            m_widget->setUpdatesEnabled(true);
    }
    EditorsUpdateLock(const EditorsUpdateLock &) = delete;
    EditorsUpdateLock &operator=(const EditorsUpdateLock &) = delete;

private:
    // Guarded, because the widget could be deleted between lock and release.
    QPointer<QWidget> m_widget;
    bool m_locked = false;
};

} // namespace

// Goes through the editable areas in order, creating missing editors and placing all of them at
// the paint's origin. The focus is chosen during the loop but given only after it, when the update
// lock has been lifted.
void TRGPreviewEditors::PaintEditors(QPainter &canvas, int x0, int y0)
{
    TRGComponentInfos *infos = m_print->GetComponentInfos();
    if (!m_print->InputGridMode() || !infos)
        return;
    const int createdBefore = m_created;
    {
        EditorsUpdateLock lock(m_preview.data());
        for (int i = 0; i < infos->Count(); ++i) {
            TRGComponentInfo *info = infos->Items(i);
            if (!info->Editable)
                continue;
            if (info->GetEditControl()) {
                PlaceEditor(info, canvas, x0, y0);
                continue;
            }
            // Repeated calls do nothing, so the preview is locked once however many editors
            // follow.
            lock.lock();
            CreateEditor(info, canvas);
            PlaceEditor(info, canvas, x0, y0);
            QWidget *editor = info->GetEditControl();
            // The first editor created takes the focus: if areas 1, 2 and 3 get theirs in this
            // paint, the index becomes 1. If a focus was already pending on entry, its index is
            // kept.
            if (editor && m_print->FocusPending == 0) {
                m_print->FocusPending = 1;
                m_print->FocusIndex = i;
                if (m_preview)
                    m_preview->ensureWidgetVisible(editor);
            }
        }
    }
    // The framework's key dispatcher comes with its first control, which may
    // be one of these: the preview's Tab steps must still see the keys
    // first (installing again moves its filter to the front).
    if (m_created != createdBefore && m_preview)
        QCoreApplication::instance()->installEventFilter(m_preview.data());
    if (m_print->FocusPending) {
        m_print->FocusPending = 0;
        // A focus index set before the paint may point to an area that has no editor.
        if (QWidget *editor = infos->Items(m_print->FocusIndex)->GetEditControl())
            editor->setFocus();
    }
    m_print->FocusIndex = 0;
}

// Places without painting and creates nothing: areas that have no editor yet are passed over and
// wait for a paint.
void TRGPreviewEditors::PlaceEditors()
{
    TRGComponentInfos *infos = m_print->GetComponentInfos();
    if (!m_print->InputGridMode() || !infos)
        return;
    for (int i = 0; i < infos->Count(); ++i)
        PlaceEditor(infos->Items(i), pageOrigin, pageOrigin);
}

void TRGPreviewEditors::PlaceEditor(TRGComponentInfo *info, QPainter &, int x0, int y0)
{
    PlaceEditor(info, x0, y0);
}

// Turns the area's layout rectangle into widget bounds for the zoom. The kind of bounds is decided
// in order: grid, tick box, list that keeps its size, and otherwise the default kind with room for
// the editor's button.
void TRGPreviewEditors::PlaceEditor(TRGComponentInfo *info, int x0, int y0)
{
    QWidget *editor = info ? info->GetEditControl() : nullptr;
    TRGCustomFieldControl *control = controlOf(info);
    // An area with a data object needs no field of its own. For the others this is the condition
    // CreateEditor uses to show an editor; the two must agree, or an editor would be shown without
    // ever being placed.
    if (!editor || (!info->DataObject && (!control || !control->CustomField()
                                          || control->CustomField()->DataType() == rgdtNone)))
        return;
    TRGEditorBoundsInput input;
    input.Area = QRect(info->Left, info->Top, info->Width, info->Height);
    input.Zoom = zoom();
    const double scaleX = m_print->Geometry().ScaleX;
    // The output's offset is in device units and is brought back to layout units: 60 at a scale of
    // 2.5 gives 24. A scale of zero gives no offset instead of a division by zero.
    input.AlignmentOffset = scaleX > 0 ? int(std::lround(m_print->PageOutput().GetAlignmentOffset() / scaleX)) : 0;
    input.X0 = x0;
    input.Y0 = y0;
    const bool keepSize = control && control->KeepSize();
    const TRGEditorFit fit = fitOf(control);
    // An array's area holds its input grid (createInputGrid).
    if (info->DataObject)
        input.Kind = TRGEditorBoundsKind::Grid;
    else if (fit == TRGEditorFit::Tick)
        input.Kind = keepSize ? TRGEditorBoundsKind::CheckBoxKeepSize : TRGEditorBoundsKind::CheckBox;
    else if (fit == TRGEditorFit::List && keepSize)
        input.Kind = TRGEditorBoundsKind::ListBoxKeepSize;
    else if (const IRGEditorValue *value = rgEditorValue(editor))
        input.ButtonWidth = value->ButtonWidth();
    editor->setGeometry(rgEditorBounds(input));
    if (info->DataObject) {
        auto *grid = static_cast<TKDCustomGrid *>(editor);
        const TRGLayoutArray *array = arrayOfTable(info->DataObject);
        const TRGArrayProperty *property = array ? arrayPropertyOf(array->Controls.front()) : nullptr;
        if (property) {
            const auto s = [this](int v) { return MulDiv(v, zoom(), 100); };
            // With a row height of 21 and a zoom of 150, 20 is scaled to 30. The lower limit keeps
            // a row at one pixel when the zoom is very small.
            grid->SetDefaultRowHeight(std::max(1, s(property->PageState.GridRowHeight - 1)));
            if (grid->Options().testFlag(kdgoTitles))
                grid->SetTitleRowHeight(s(property->PageState.TitleHeight + 2));
        }
        // A direct call, so the cell editor follows before the paint ends.
        MessageQueue::Perform(grid, KDGM_EDITOR, kdgePlace, 0);
    }
}

// Checks its arguments and leaves the making to the field's preview editor. Showing the editor and
// watching its focus are steps of CreateEditor, which this method does not take.
QWidget *TRGPreviewEditors::CreateWinControlRichEdit(TRGField *field, TRGComponentInfo *info, QPainter *canvas)
{
    if (!field)
        throw EAssertionFailed(
            QStringLiteral("TRGPrint.CreateWinControlRichEdit : argument 'ARGField' cannot be null"));
    if (!info)
        throw EAssertionFailed(
            QStringLiteral("TRGPrint.CreateWinControlRichEdit : argument 'aComponentInfo' cannot be null"));
    if (!canvas)
        throw EAssertionFailed(
            QStringLiteral("TRGPrint.CreateWinControlRichEdit : argument 'ACanvas' cannot be null"));
    TRGPreviewEditorArea area = EditorArea(*info, canvas);
    return TRGFieldPreviewEditor::CreateRichEdit(*field, area);
}

QWidget *TRGPreviewEditors::CreateWinControlWPEdit(TRGField *field, TRGComponentInfo *info, QPainter *canvas)
{
    if (!field)
        throw EAssertionFailed(QStringLiteral("TRGPrint.CreateWinControlWPEdit : argument 'ARGField' cannot be null"));
    if (!info)
        throw EAssertionFailed(
            QStringLiteral("TRGPrint.CreateWinControlWPEdit : argument 'aComponentInfo' cannot be null"));
    if (!canvas)
        throw EAssertionFailed(QStringLiteral("TRGPrint.CreateWinControlWPEdit : argument 'ACanvas' cannot be null"));
    TRGPreviewEditorArea area = EditorArea(*info, canvas);
    return TRGFieldPreviewEditor::CreateWPEdit(*field, area);
}

// Does nothing for an area that already has an editor, so it can be called again. When the kind
// answers null and sets no editor, the area stays empty and is asked again at the next paint.
void TRGPreviewEditors::CreateEditor(TRGComponentInfo *info, QPainter &canvas)
{
    if (!info || info->GetEditControl())
        return;
    TRGCustomFieldControl *control = controlOf(info);
    QWidget *editor = nullptr;
    if (info->DataObject) {
        editor = createInputGrid(info);
    } else if (const IRGControlEditor *kind = control ? RGControlKindTable::Find(control).editor : nullptr) {
        TRGPreviewEditorArea area = EditorArea(*info, &canvas);
        editor = kind->CreateEditor(*control, area);
    }
    if (!editor)
        return;
    if (IRGEditorValue *value = rgEditorValue(editor))
        value->SetListButton(editorsHasAssistance(control), [this](QObject *sender) { EditorAssistance(sender); });
    // PaintEditors compares this count before and after its loop to learn whether an editor was
    // made.
    ++m_created;
    // Grids are left out, so entering one does not run the selection and tick box handling of
    // eventFilter.
    if (!info->DataObject)
        editor->installEventFilter(this);
    if (info->DataObject || (control && control->CustomField() && control->CustomField()->DataType() != rgdtNone)) {
        editor->show();
    }
}

// Builds the grid on the area's table, then dresses each column after the layout array's control
// for it. Without a matching array the plain grid is returned, already registered with the area.
// The grid stays hidden until CreateEditor shows it.
QWidget *TRGPreviewEditors::createInputGrid(TRGComponentInfo *info)
{
    auto *table = static_cast<TKDMemTable *>(info->DataObject);
    auto *grid = new TKDGrid(EditorParent());
    info->SetEditControl(rgAreaEditor(grid));
    grid->hide();
    auto *parts = new EditorsGridParts(grid);
    // The destructor uses this list to detach the grids, and EditorAssistance to recognise a cell
    // editor's grid. An entry remains when its grid is deleted; its guarded pointer then reads
    // null.
    m_grids.emplace_back(grid, &parts->Source);
    parts->Source.SetDataSet(table);
    grid->SetDataSource(&parts->Source);
    // The columns are made from the table, so the source has to be attached first, and the column
    // lookups below need them to exist.
    grid->KDColumns()->RebuildColumns();
    grid->SetOptions(grid->Options() & ~TKDGridOptions(kdgoColumnResize) & ~TKDGridOptions(kdgoColumnMove));
    // The first column holds the row number commitGrid reads. It is hidden, not removed.
    if (grid->KDColumns()->Count() > 0)
        grid->KDColumns()->GetItem(0)->SetVisible(false);

    TRGLayoutArray *array = arrayOfTable(table);
    if (!array || array->Controls.empty())
        return grid;
    auto *link = new TRGInputGridLink(grid);
    link->FieldHelpWanted = m_print->FieldHelpWanted;
    // Copied because the callbacks below run long after this method has returned. The lists are
    // copies, but the controls they point to are still the report's and must outlive the grid's
    // editing.
    std::vector<TRGCustomFieldExportControl *> controls = array->Controls;
    std::vector<QString> columns = array->Columns;
    link->ColumnControl = [controls, columns](const QString &name) -> TRGGraphicControl * {
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
                return controls[i];
        return nullptr;
    };
    link->ColumnControls = [controls] {
        QList<TRGGraphicControl *> list;
        for (TRGCustomFieldExportControl *c : controls)
            list << c;
        return list;
    };
    // The link asks of its own columns' controls only.
    link->HasEditAssistance = [controls](TRGGraphicControl *control) {
        const auto column = std::find(controls.begin(), controls.end(), control);
        return column != controls.end() && editorsHasAssistance(*column);
    };
    link->EditorAssistance = [this](QObject *editor) { EditorAssistance(editor); };

    // The no-gap columns must be filled row after row.
    QStringList noGap;
    for (TRGCustomFieldExportControl *c : controls)
        if (const TRGArrayProperty *property = arrayPropertyOf(c); property && property->NoGap() && c->CustomField())
            noGap << c->CustomField()->Name();
    if (!noGap.isEmpty()) {
        // The check is made only when a column needs it. It belongs to the grid's parts and so
        // goes with the grid.
        parts->Previous = TRGPreviousRcd::CreateWithDataSource(m_print->Report() ? m_print->Report()->Owner() : nullptr,
                                                               &parts->Source);
        parts->Previous->SetFieldNames(noGap.join(QLatin1Char(',')));
    }

    // The indicator and the titles belong to the whole grid, so the first column's property
    // decides for all. DrawInputGrid asks the same column about titles, which keeps screen and
    // print alike.
    const TRGArrayProperty *first = arrayPropertyOf(controls.front());
    TKDGridOptions options = grid->Options();
    if (first && first->HideGridIndicator())
        options &= ~TKDGridOptions(kdgoIndicator);
    else
        options |= kdgoIndicator;
    if (first && first->HideGridTitle())
        options &= ~TKDGridOptions(kdgoTitles);
    else
        options |= kdgoTitles;
    grid->SetOptions(options);

    TKDColumns *gridColumns = grid->KDColumns();
    for (size_t i = 0; i < controls.size(); ++i) {
        TRGCustomFieldExportControl *control = controls[i];
        TKDColumn *column = editorsColumnOfField(gridColumns, columns[i]);
        if (!column)
            continue;
        TField *tableField = table->FindField(columns[i]);
        const TRGArrayProperty *property = arrayPropertyOf(control);
        if (tableField)
            column->SetReadOnly(tableField->ReadOnly());
        if (property)
            column->SetTitleFont(editorsFontOf(property->TitleFont()));
        TRGCustomField *custom = control->CustomField();
        const TRGDataType type = custom ? custom->DataType() : rgdtNone;
        auto textHandler = [this](TField *f, QString &text, bool display) { GetTextCellText(f, text, display); };
        // The cell editor is chosen by name from the control's class and the field's data type.
        // Rich text has to be tested before plain text, since both are alphanumeric and the second
        // test would take them both. A control or type that matches no branch keeps the column's
        // default editor.
        if (auto *fieldArray = dynamic_cast<TRGFieldArray *>(control)) {
            auto *application = dynamic_cast<TRGApplicationField *>(custom);
            if (type == rgdtAlphanumeric && application && application->AllowRichText()) {
                column->SetComponentClassName(QStringLiteral("TRGGridRichEdit"));
                if (tableField)
                    tableField->OnGetText = textHandler;
            } else if (type == rgdtAlphanumeric) {
                column->SetComponentClassName(QStringLiteral("TRGGridAlphanumericEdit"));
                column->SetFont(editorsColumnFont(control));
                if (tableField)
                    tableField->OnGetText = textHandler;
            } else if (type == rgdtNumeric || type == rgdtCurrency) {
                column->SetComponentClassName(QStringLiteral("TRGGridNumericEdit"));
                column->SetFont(editorsColumnFont(control));
                if (tableField)
                    tableField->SetDisplayFormat(fieldArray->DisplayFormat());
            } else if (type == rgdtDateTime) {
                column->SetComponentClassName(QStringLiteral("TRGGridMaskEdit"));
                column->SetFont(editorsColumnFont(control));
                if (tableField) {
                    tableField->OnGetText = [this](TField *f, QString &text, bool display) {
                        GetDateTimeCellText(f, text, display);
                    };
                    // GetDateTimeCellText reads this format back from the table field, so the
                    // handler above depends on it.
                    tableField->SetDisplayFormat(kdNormalizeDateFormat(fieldArray->DisplayFormat()));
                }
            }
        } else if (dynamic_cast<TRGCheckBoxArray *>(control)) {
            column->SetComponentClassName(QStringLiteral("TRGGridCheckBoxEdit"));
        } else if (auto *listBox = dynamic_cast<TRGListBoxArray *>(control); listBox && type == rgdtListBox) {
            column->SetComponentClassName(QStringLiteral("TRGGridListBoxEdit"));
            column->SetFont(editorsColumnFont(control));
            // Sets the height of the report's own control, not of a copy.
            listBox->SetHeight(m_print->ArrayGridRowHeight);
            if (tableField) {
                // With wording, the cell shows the text of its companion column; otherwise it
                // shows its own.
                if (listBox->DisplayGeneration() == rgdgWording)
                    tableField->OnGetText = [this](TField *f, QString &text, bool display) {
                        GetListBoxCellText(f, text, display);
                    };
                else
                    tableField->OnGetText = textHandler;
            }
            // The companion is named by adding "Lib": column X has XLib. It is hidden in both
            // cases but stays in the table, where GetListBoxCellText reads it.
            if (TKDColumn *wording = editorsColumnOfField(gridColumns, columns[i] + QStringLiteral("Lib")))
                wording->SetVisible(false);
        }
        // Zero means that no width was worked out, and the column keeps the one it has.
        if (property && property->PageState.ColumnWidth > 0)
            column->SetWidth(property->PageState.ColumnWidth);
    }

    if (m_print->FieldHelpWanted) {
        auto *menu = new QMenu(grid);
        // The menu lives with the grid and may be used after the preview has gone, so the action
        // holds a guarded pointer.
        QPointer<TRGPreviewScrollBox> preview = m_preview;
        rgAddMenuItem(menu, QStringLiteral("Aide"), [preview, grid] {
            if (preview)
                preview->FieldHelp(grid);
        });
        grid->SetPopupMenu(menu);
    }
    table->First();
    return grid;
}

// The index comes from the name of the table's first field, and the array found there must own
// this very table; otherwise the answer is null. The pointer is cast back from void without a
// check and read before that comparison, so it must be the address of a living TKDMemTable.
TRGLayoutArray *TRGPreviewEditors::arrayOfTable(const void *table) const
{
    const TRGLayoutArrays *arrays = m_print->Arrays();
    const auto *dataSet = static_cast<const TKDMemTable *>(table);
    if (!arrays || !dataSet || dataSet->FieldCount() == 0)
        return nullptr;
    const int index = rgArrayIndexOfRowColumn(dataSet->Fields(0)->FieldName());
    if (index < 0 || index >= int(arrays->Items.size()) || arrays->Items[size_t(index)]->Table.get() != dataSet)
        return nullptr;
    return arrays->Items[size_t(index)].get();
}

// --- events -----------------------------------------------------------------

bool TRGPreviewEditors::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    const bool focusIn = event->type() == QEvent::FocusIn;
    if (widget && (focusIn || event->type() == QEvent::FocusOut)) {
        // The filter watches the editors of the current page's areas.
        TRGComponentInfos *infos = m_print->GetComponentInfos();
        const int index = infos ? infos->IndexOfControl(widget) : -1;
        // A widget that belongs to no area gives index -1 and is handled as an ordinary editor,
        // not as a tick box.
        const bool tick = index >= 0 && fitOf(controlOf(infos->Items(index))) == TRGEditorFit::Tick;
        if (focusIn && tick)
            CheckBoxEnter(widget);
        else if (focusIn)
            EditorEnter(widget);
        else if (tick)
            CheckBoxExit(widget);
    }
    // The focus handling only adds to the event; it is still passed on to the editor.
    return QObject::eventFilter(watched, event);
}

void TRGPreviewEditors::EditorEnter(QWidget *sender)
{
    if (IRGEditorValue *value = rgEditorValue(sender))
        value->SelectOnEntry();
}

// Shows the focus of a tick box by its background. The colour it had is not kept: CheckBoxExit
// sets the palette's base colour instead.
void TRGPreviewEditors::CheckBoxEnter(QWidget *sender)
{
    QPalette palette = sender->palette();
    palette.setColor(QPalette::Window, sender->palette().color(QPalette::Highlight));
    sender->setPalette(palette);
}

void TRGPreviewEditors::CheckBoxExit(QWidget *sender)
{
    QPalette palette = sender->palette();
    palette.setColor(QPalette::Window, sender->palette().color(QPalette::Base));
    sender->setPalette(palette);
}

// Cells show plain text, while the cell editor gets the stored text with its formatting; giving it
// the plain form would lose that formatting on the next save.
void TRGPreviewEditors::GetTextCellText(TField *sender, QString &text, bool displayText)
{
    text = displayText ? rgCellPlainText(sender->AsString()) : sender->AsString();
}

void TRGPreviewEditors::GetDateTimeCellText(TField *sender, QString &text, bool displayText)
{
    const QString format = kdNormalizeDateFormat(sender->DisplayFormat());
    // For display, a date of zero counts as empty just like null. For editing, only null gives an
    // empty text.
    if (displayText && (sender->IsNull() || sender->AsDateTime() == 0)) {
        text.clear();
        return;
    }
    text = sender->IsNull() ? QString() : FormatDateTime(format, sender->AsDateTime());
}

// Reads the wording from the companion column of the same row and falls back on the field's own
// text when the table has none.
void TRGPreviewEditors::GetListBoxCellText(TField *sender, QString &text, bool displayText)
{
    TField *wording = sender->DataSet() ? sender->DataSet()->FindField(sender->FieldName() + QStringLiteral("Lib"))
                                        : nullptr;
    if (!wording)
        wording = sender;
    text = displayText ? rgCellPlainText(wording->AsString()) : wording->AsString();
}

// Goes from the grid to its area, from there to the layout array, and then matches the selected
// column's name. Null when one of these steps finds nothing, such as when no column is selected.
// Columns and Controls run in parallel, so an index into one serves the other.
TRGCustomFieldExportControl *TRGPreviewEditors::GetGridColumnControl(TKDCustomGrid *grid)
{
    TRGComponentInfos *infos = m_print->GetComponentInfos();
    const int index = infos ? infos->IndexOfControl(grid) : -1;
    if (index < 0)
        return nullptr;
    const TRGLayoutArray *array = arrayOfTable(infos->Items(index)->DataObject);
    if (!array)
        return nullptr;
    TKDColumn *column = grid->GetSelectedKDColumn();
    if (!column)
        return nullptr;
    for (size_t i = 0; i < array->Columns.size(); ++i)
        if (array->Columns[i].compare(column->FieldName(), Qt::CaseInsensitive) == 0)
            return array->Controls[i];
    return nullptr;
}

bool TRGPreviewEditors::GetGridField(TKDCustomGrid *grid, TRGInterfaceField &field, TRGInterfaceIteration &iteration,
                                     TRGCustomFieldControl **control)
{
    TRGCustomFieldControl *columnControl = GetGridColumnControl(grid);
    // Written before the test, so on failure the caller reads null here, while field and iteration
    // stay as they were.
    if (control)
        *control = columnControl;
    if (!columnControl)
        return false;
    columnControl->GetInterfaceField(field);
    columnControl->GetInterfaceIteration(iteration);
    return true;
}

// Serves the buttons of single editors and of grid cells. The control comes from the grid's
// selected column or from the sender's area; the value then goes from the editor to the host and
// back. When no host, callback or assisted control is found, the user gets the message at the end.
void TRGPreviewEditors::EditorAssistance(QObject *sender)
{
    TRGInterfaceGenerating *host = m_print->Report() ? m_print->Report()->InterfaceGenerating() : nullptr;
    auto *senderWidget = qobject_cast<QWidget *>(sender);
    if (host && host->OnNeedFieldEditAssistance && senderWidget) {
        TRGInterfaceField field;
        TRGInterfaceIteration iteration;
        TRGCustomFieldControl *control = nullptr;
        // A cell editor's grid is one of the page's.
        TKDCustomGrid *grid = nullptr;
        // Starts at the parent, since a cell editor sits inside its grid. The first ancestor
        // listed as one of the page's grids ends the search.
        for (QWidget *w = senderWidget->parentWidget(); w && !grid; w = w->parentWidget())
            for (const auto &[pageGrid, source] : m_grids)
                if (pageGrid == w)
                    grid = static_cast<TKDCustomGrid *>(w);
        if (grid) {
            GetGridField(grid, field, iteration, &control);
        } else if (TRGComponentInfos *infos = m_print->GetComponentInfos()) {
            const int index = infos->IndexOfControl(senderWidget);
            control = index >= 0 ? controlOf(infos->Items(index)) : nullptr;
            if (control) {
                control->GetInterfaceField(field);
                control->GetInterfaceIteration(iteration);
            }
        }
        if (editorsHasAssistance(control)) {
            const TRGDataType type = control->CustomField()->DataType();
            IRGEditorValue *value = rgEditorValue(senderWidget);
            // A sender without an editor value still gets its call, with a default for the data
            // type, but then nothing is written back.
            TRGData data = value ? value->AssistedValue(type) : IRGEditorValue::DefaultAssistedValue(type);
            host->OnNeedFieldEditAssistance(iteration, field, data);
            if (value)
                value->SetAssistedValue(type, data);
            return;
        }
    }
    rgUserInterface().ShowMessage(QStringLiteral("Il n'y a pas d'assistance de saisie disponible."), QString(),
                                  TRGMessageKind::Information);
}
