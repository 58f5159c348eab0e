// Array fields on the page: the array controls of one line (fields, check
// boxes and list boxes) print a title row, then one row of their tables
// each time the walk goes over them, the rows coming one row height under
// the other; the lines below move down by the rows printed unless the
// array keeps its height. A row that meets the bottom of the page prints
// what fits; it and the rows after it go on at the top of the next one.
#include "TRGLayoutArrays.h"
#include "TRGLayoutControls.h"

#include "RGEditAreaGeometry.h"
#include "TRGComponentInfos.h"
#include "TRGPrint.h"
#include "reportg/model/core/TRGIteration.h"
#include "platform/data/TField.h"
#include "platform/graphics/TFont.h"
#include "reportg/model/controls/TRGCheckBoxArray.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/core/IArrayProperty.h"
#include "reportg/model/controls/TRGArrayProperty.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/export/TRGExport.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/fields/TRGCustomField.h"

#include <QSet>

#include <algorithm>
#include <limits>

namespace {

// The stored value of a currency column is the amount times this.
constexpr long double arraysCurrencyScale = 10000.0L;

void arraysWriteText(TField *field, const std::optional<QString> &text)
{
    if (text)
        field->SetAsString(*text);
    else
        field->Clear();
}

std::optional<QString> arraysReadText(const TField *field)
{
    return field->IsNull() ? std::nullopt : std::optional<QString>(field->AsString());
}

} // namespace

void rgWriteArrayValue(TDataSet &table, const QString &column, const TRGData &value)
{
    TField *field = table.FieldByName(column);
    switch (value.DataType) {
    case rgdtAlphanumeric:
        arraysWriteText(field, value.Text);
        break;
    case rgdtNumeric:
        if (rgIsNullExtended(value.Extended))
            field->Clear();
        else
            field->SetAsFloat(double(value.Extended));
        break;
    case rgdtCurrency:
        if (rgIsNullExtended(value.Extended))
            field->Clear();
        else
            field->SetAsFloat(double(value.Extended * arraysCurrencyScale));
        break;
    case rgdtDateTime:
        if (rgIsNullDateTime(value.DateTime))
            field->Clear();
        else
            field->SetAsDateTime(value.DateTime);
        break;
    case rgdtListBox:
        arraysWriteText(field, value.Code);
        arraysWriteText(table.FieldByName(column + QStringLiteral("Lib")), value.Wording);
        break;
    default:
        break;
    }
}

TRGData rgReadArrayValue(const TDataSet &table, const QString &column, TRGDataType type)
{
    const TField *field = table.FieldByName(column);
    if (type != rgdtListBox && field->IsNull())
        return TRGData::null(type);
    switch (type) {
    case rgdtAlphanumeric:
        return TRGData::alphanumeric(field->AsString());
    case rgdtNumeric:
        return TRGData::numeric(field->AsFloat());
    case rgdtCurrency:
        return TRGData::currency(field->AsFloat() / arraysCurrencyScale);
    case rgdtDateTime:
        return TRGData::dateTime(field->AsDateTime());
    case rgdtListBox:
        return TRGData::listBox(arraysReadText(field),
                                arraysReadText(table.FieldByName(column + QStringLiteral("Lib"))));
    default:
        return TRGData::null(type);
    }
}

namespace {

// The width of the row indicator of an input grid (the cursor's width,
// fixed), the part of it a hidden indicator gives back, the narrowest
// column and the height of a check box.
constexpr int arraysCursorWidth = 32;
constexpr int arraysIndicatorWidth = 13;
constexpr int arraysMinColumnWidth = 15;
constexpr int arraysCheckBoxHeight = 13;

// The array forms of fields, check boxes and list boxes, the controls that
// hold an array property.
bool isArrayControl(const TControl *control)
{
    return control
           && (control->InheritsFrom(TRGFieldArray::StaticClass())
               || control->InheritsFrom(TRGCheckBoxArray::StaticClass())
               || control->InheritsFrom(TRGListBoxArray::StaticClass()));
}

TRGCustomFieldExportControl *arraysControlOf(TControl *control)
{
    if (!isArrayControl(control))
        return nullptr;
    auto *bound = rgOfClass<TRGCustomFieldExportControl>(control);
    TRGCustomField *custom = bound ? bound->CustomField() : nullptr;
    return custom && custom->FieldKind() == rgfkArray ? bound : nullptr;
}

TRGArrayProperty *arraysPropertyOf(const TControl *control)
{
    const IArrayProperty *owner = nullptr;
    if (auto *field = rgOfClass<TRGFieldArray>(control))
        owner = field;
    else if (auto *checkBox = rgOfClass<TRGCheckBoxArray>(control))
        owner = checkBox;
    else if (auto *listBox = rgOfClass<TRGListBoxArray>(control))
        owner = listBox;
    return owner ? owner->GetArrayProperty() : nullptr;
}

QString arraysFreeName(const QString &wanted, QSet<QString> &used)
{
    QString name = wanted;
    for (int n = 0; used.contains(name.toUpper()); ++n)
        name = wanted + QStringLiteral("_%1").arg(n);
    used.insert(name.toUpper());
    return name;
}

// The column of each type; a text of no size, or rich text, is a memo.
void arraysAddColumn(TRGLayoutArray &array, TRGDataType type, const QString &name, int size, bool memo)
{
    auto add = [&](const QString &column, TFieldType fieldType, int columnSize) {
        array.Table->FieldDefs().Add(column, fieldType, columnSize);
        array.Copy->FieldDefs().Add(column, fieldType, columnSize);
    };
    const bool asMemo = memo || size <= 0;
    switch (type) {
    case rgdtAlphanumeric:
        add(name, asMemo ? ftMemo : ftString, asMemo ? 0 : size);
        break;
    case rgdtNumeric:
        add(name, ftFloat, 0);
        break;
    case rgdtDateTime:
        add(name, ftDateTime, 0);
        break;
    case rgdtCurrency:
        add(name, ftCurrency, 0);
        break;
    case rgdtListBox:
        add(name, size <= 0 ? ftMemo : ftString, size <= 0 ? 0 : size);
        add(name + QStringLiteral("Lib"), size <= 0 ? ftMemo : ftString, size <= 0 ? 0 : size);
        break;
    default:
        add(name, ftString, std::max(size, 1));
        break;
    }
}


// The current row's values go into the array fields.
void arraysLoadRow(TRGLayoutArray &array)
{
    for (size_t i = 0; i < array.Controls.size(); ++i)
        if (TRGCustomField *custom = array.Controls[i]->CustomField())
            custom->Value() = rgReadArrayValue(*array.Table, array.Columns[i], custom->DataType());
    // A cell of fixed size keeps the lines built for the value it showed
    // before: they are built again for the row's.
    for (TRGCustomFieldExportControl *control : array.Controls)
        if (auto *field = rgOfClass<TRGField>(control); field && !field->AutoSize() && !field->WordWrap())
            field->BuildLines();
}

// In input mode the fields under the grid show nothing.
void arraysBlankFields(TRGLayoutArray &array)
{
    for (TRGCustomFieldExportControl *control : array.Controls) {
        TRGCustomField *custom = control->CustomField();
        if (!custom)
            continue;
        switch (custom->DataType()) {
        case rgdtAlphanumeric:
            custom->Value() = TRGData::alphanumeric(QStringLiteral(" "));
            break;
        case rgdtListBox:
            custom->Value() = TRGData::listBox(QStringLiteral(" "), QStringLiteral(" "));
            break;
        case rgdtNumeric:
            custom->Value() = TRGData::numeric(0);
            break;
        case rgdtCurrency:
            custom->Value() = TRGData::currency(0);
            break;
        case rgdtDateTime:
            custom->Value() = TRGData::dateTime(0);
            break;
        default:
            break;
        }
    }
    for (TRGCustomFieldExportControl *control : array.Controls)
        if (auto *field = rgOfClass<TRGField>(control))
            field->BuildLines();
}

// Input mode: empty rows up to the maximum, numbered on from the last one,
// so the user has room to type; then no row can be added through the grid.
void arraysOfferEmptyRows(TRGLayoutArray &array, const QString &rowColumn)
{
    double number = 0;
    if (array.Table->RecordCount() > 0) {
        array.Table->Last();
        number = array.Table->FieldByName(rowColumn)->AsFloat();
    }
    while (array.MaxRows > 0 && array.Table->RecordCount() < array.MaxRows) {
        number += 1;
        for (TKDMemTable *table : {array.Table.get(), array.Copy.get()}) {
            table->Append();
            table->FieldByName(rowColumn)->SetAsFloat(number);
            table->Post();
        }
    }
    array.Table->AfterInsert = [](TDataSet *table) { table->Cancel(); };
}

// The height of one row: the tallest control, a field's text line, a
// check box, a list box's font.
int arraysRowHeight(const TRGLayoutArray &array)
{
    int height = 0;
    for (const TRGCustomFieldExportControl *control : array.Controls) {
        height = std::max(height, control->Height());
        if (auto *field = rgOfClass<TRGFieldArray>(control))
            height = std::max(height, field->LineHeight());
        else if (rgOfClass<TRGCheckBoxArray>(control))
            height = std::max(height, arraysCheckBoxHeight);
        else if (rgOfClass<TRGListBoxArray>(control))
            height = std::max(height, std::abs(control->Font()->Height()));
    }
    return height;
}

// A title field is a child of the array's container only while it is
// measured or laid out, also when an exception passes.
class ArrayTitleParent
{
public:
    ArrayTitleParent(TRGField *title, TWinControl *container) : m_title(title) { m_title->SetParent(container); }
    ~ArrayTitleParent() { m_title->SetParent(nullptr); }
    ArrayTitleParent(const ArrayTitleParent &) = delete;
    ArrayTitleParent &operator=(const ArrayTitleParent &) = delete;

private:
    TRGField *m_title;
};

// The title of a control, in the title font, measured by a field sized to
// its text; the column is at least as wide as the control.
std::unique_ptr<TRGField> arraysMakeTitle(TRGPrint &print, TWinControl *container,
                                          TRGCustomFieldExportControl *control, const QString &text, int &width,
                                          int &height)
{
    TRGArrayProperty *property = arraysPropertyOf(control);
    auto title = std::make_unique<TRGField>(nullptr);
    title->SetParentReport(print.Report());
    title->SetName(control->Name() + QStringLiteral("Titre"));
    if (property && property->TitleFont())
        title->SetFont(property->TitleFont());
    title->SetWordWrap(false);
    title->SetAutoSize(true);
    title->SetFixedText(text);
    title->SetBounds(control->Left(), control->Top(), control->Width(), control->Height());
    {
        const ArrayTitleParent measuring(title.get(), container);
        title->AdjustBounds(nullptr);
    }
    width = std::max({arraysMinColumnWidth, control->Width(), title->Width()});
    height = title->Height();
    title->SetAutoSize(false);
    title->SetBounds(control->Left(), control->Top(), width, control->Height());
    return title;
}

// What one column's array property does to the whole grid: a hidden title
// or indicator hides it for every column (the indicator's width taken off
// once), a fixed height fixes the array's.
void arraysApplyColumnProperty(TRGPrint &print, const TRGArrayProperty *property, bool &heightFixed)
{
    if (!property)
        return;
    heightFixed = heightFixed || property->HeightFixed();
    print.ArrayTitleHidden = print.ArrayTitleHidden || property->HideGridTitle();
    if (property->HideGridIndicator() && !print.ArrayIndicatorHidden) {
        print.ArrayIndicatorHidden = true;
        print.ArrayGridWidth -= arraysIndicatorWidth;
    }
}

// An input array going on on a new page is measured again there: each
// column from its control as it is now and the title text it was built
// with, the grid's width and row height from them.
void arraysMeasureAgain(TRGPrint &print, TWinControl *container, TRGLayoutArray &array)
{
    // The rest of the geometry as this array left it.
    print.LoadArrayGeometry(array.Controls.front());
    print.ArrayGridWidth = arraysCursorWidth + 1;
    print.ArrayTitleHidden = false;
    print.ArrayIndicatorHidden = false;
    int gridRowHeight = array.RowHeight + 2;
    for (size_t i = 0; i < array.Controls.size(); ++i) {
        TRGCustomFieldExportControl *c = array.Controls[i];
        int width = 0;
        int height = 0;
        arraysMakeTitle(print, container, c, array.TitleTexts.at(i), width, height);
        print.ArrayGridWidth += width + 1;
        gridRowHeight = std::max(gridRowHeight, c->Height() + 2);
        // A title row still to print on this page spans the new width.
        if (i < array.Titles.size())
            array.Titles[i]->SetWidth(width);
        TRGArrayProperty *property = arraysPropertyOf(c);
        if (!property)
            continue;
        property->PageState.ColumnWidth = width;
        arraysApplyColumnProperty(print, property, array.HeightFixed);
    }
    print.ArrayGridRowHeight = gridRowHeight;
    print.StoreArrayGeometry(array.Controls.front());
}

bool arraysAllDone(const std::vector<TRGCustomFieldExportControl *> &controls)
{
    return std::all_of(controls.begin(), controls.end(),
                       [](const TRGCustomFieldExportControl *c) { return c->GenerationState() == rgsGenerated; });
}

bool arraysTitlesDone(const TRGLayoutArray &array)
{
    return std::all_of(array.Titles.begin(), array.Titles.end(),
                       [](const std::unique_ptr<TRGField> &t) { return t->GenerationState() == rgsGenerated; });
}

// The host's answers for the array fields of the current row.
void arraysRefreshValues(TRGPrint &print, TRGLayoutArray &array)
{
    TRGInterfaceGenerating *host = print.Report()->InterfaceGenerating();
    if (!host)
        return;
    for (TRGCustomFieldExportControl *control : array.Controls) {
        TRGInterfaceIteration iteration;
        control->GetInterfaceIteration(iteration);
        host->NeedFieldData(&print, iteration, control->CustomField());
    }
}

// The trace file reads the array's left, and the host its first column,
// while its rows are asked.
class ArrayTraceLeft
{
public:
    ArrayTraceLeft(TRGPrint &print, int left, TRGCustomFieldExportControl *firstColumn) : m_print(print)
    {
        m_print.SetTraceArrayLeft(left);
        m_print.SetCurrentArrayColumn(firstColumn);
    }
    ~ArrayTraceLeft()
    {
        m_print.SetTraceArrayLeft(-1);
        m_print.SetCurrentArrayColumn(nullptr);
    }
    ArrayTraceLeft(const ArrayTraceLeft &) = delete;
    ArrayTraceLeft &operator=(const ArrayTraceLeft &) = delete;

private:
    TRGPrint &m_print;
};

// The rows, asked one by one while the host has some and the maximum is
// not reached; a row whose condition is false is dropped.
void arraysFillTables(TRGPrint &print, TRGLayoutArray &array, const QString &rowColumn, TRGParser *rowCondition,
                      int left)
{
    TRGInterfaceGenerating *host = print.Report()->InterfaceGenerating();
    const ArrayTraceLeft trace(print, left, array.Controls.empty() ? nullptr : array.Controls.front());
    print.ArrayRowNumber = 0;
    while (host && (array.MaxRows == 0 || array.Table->RecordCount() < array.MaxRows)
           && host->NeedArray(&print, print.ArrayRowNumber + 1)) {
        ++print.ArrayRowNumber;
        array.Table->Append();
        array.Copy->Append();
        arraysRefreshValues(print, array);
        for (TKDMemTable *table : {array.Table.get(), array.Copy.get()}) {
            table->FieldByName(rowColumn)->SetAsFloat(print.ArrayRowNumber);
            for (size_t i = 0; i < array.Controls.size(); ++i)
                rgWriteArrayValue(*table, array.Columns[i], array.Controls[i]->CustomField()->Value());
            table->Post();
        }
        if (rowCondition && !print.EvaluateCondition(false, rowCondition, nullptr)) {
            array.Table->Delete();
            array.Copy->Delete();
        }
    }
    print.ArrayRowNumber = std::max<quint32>(print.ArrayRowNumber, 1);
}

// Column captions from the titles; a column the control does not let edit
// is read-only, and a field's column takes the edit mask of its display
// format's first section, thousands separators dropped.
void arraysSetColumnLooks(TRGLayoutArray &array)
{
    for (size_t i = 0; i < array.Controls.size(); ++i) {
        TRGCustomFieldExportControl *control = array.Controls[i];
        const TRGArrayProperty *property = arraysPropertyOf(control);
        const QString &column = array.Columns[i];
        for (TKDMemTable *table : {array.Table.get(), array.Copy.get()})
            table->FieldByName(column)->SetDisplayLabel(property ? property->Title() : QString());
        TField *field = array.Table->FieldByName(column);
        field->SetReadOnly(!control->Edit());
        if (control->CustomField()->DataType() == rgdtListBox)
            array.Table->FieldByName(column + QStringLiteral("Lib"))->SetReadOnly(!control->Edit());
        if (auto *text = rgOfClass<TRGFieldArray>(control))
            field->SetEditMask(text->GetDisplayFormat().section(QLatin1Char(';'), 0, 0).remove(QLatin1Char(',')));
    }
}

} // namespace

// --- the arrays and their geometry on the generation's state -----------------

void TRGPrintState::LoadArrayGeometry(TControl *arrayControl)
{
    const TRGArrayProperty *array = arraysPropertyOf(arrayControl);
    if (!array)
        return;
    ArrayRowCount = array->PageState.RowCount;
    ArrayGridWidth = array->PageState.GridWidth;
    ArrayGridRowHeight = array->PageState.GridRowHeight;
    ArrayTitleHeight = array->PageState.TitleHeight;
    ArrayTitleHidden = array->HideGridTitle();
    ArrayRowHeight = array->LayoutRowHeight;
}

void TRGPrintState::StoreArrayGeometry(TControl *arrayControl)
{
    TRGArrayProperty *array = arraysPropertyOf(arrayControl);
    if (!array)
        return;
    array->PageState.RowCount = ArrayRowCount;
    array->PageState.GridWidth = ArrayGridWidth;
    array->PageState.GridRowHeight = ArrayGridRowHeight;
    array->PageState.TitleHeight = ArrayTitleHeight;
    array->SetHideGridTitle(ArrayTitleHidden);
    array->LayoutRowHeight = ArrayRowHeight;
}

const std::shared_ptr<TRGLayoutArrays> &TRGPrintState::SharedArrays()
{
    if (!m_arrays)
        m_arrays = std::make_shared<TRGLayoutArrays>();
    return m_arrays;
}

TRGLayoutArray::TRGLayoutArray() = default;
TRGLayoutArray::~TRGLayoutArray() = default;

int rgArrayIndexOfRowColumn(const QString &name)
{
    const qsizetype at = name.lastIndexOf(QLatin1Char('_'));
    if (at < 0 || at + 1 >= name.size())
        return -1;
    bool ok = false;
    const int index = name.mid(at + 1).toInt(&ok);
    return ok && index >= 0 ? index : -1;
}

TRGLayoutArray *TRGLayoutArrays::StartingWith(const TControl *control) const
{
    for (auto it = Items.rbegin(); it != Items.rend(); ++it)
        if (!(*it)->Controls.empty() && (*it)->Controls.front() == control)
            return it->get();
    return nullptr;
}

TRGLayoutArray *TRGLayoutArrays::EndingWith(const TControl *control) const
{
    for (auto it = Items.rbegin(); it != Items.rend(); ++it)
        if (!(*it)->Controls.empty() && (*it)->Controls.back() == control)
            return it->get();
    return nullptr;
}

TRGLayoutArray *TRGLayoutArrays::Holding(const TControl *control) const
{
    for (auto it = Items.rbegin(); it != Items.rend(); ++it) {
        const auto &controls = (*it)->Controls;
        if (std::find(controls.begin(), controls.end(), control) != controls.end())
            return it->get();
    }
    return nullptr;
}

bool TRGLayoutControls::PrepareArrayFields(TRGStructurePass &pass, TRGLayoutChild &child,
                                           TRGCustomFieldControl *control, TRGWalk &walk)
{
    TRGCustomFieldExportControl *arrayControl = arraysControlOf(control);
    if (!arrayControl)
        return false;
    TRGPrint &print = pass.Print;
    if (!m_arrays)
        m_arrays = print.SharedArrays();
    TRGLayoutArray *array = m_arrays->Holding(arrayControl);

    if (!array || array->Phase == TRGArrayPhase::Idle) {
        // A new array: the array controls of the line from this one on,
        // their columns, titles and rows. An array met again (the next
        // occurrence of its iteration, a page header on the next page)
        // asks its rows again.
        auto built = std::make_unique<TRGLayoutArray>();
        // Outside an input generation a finished array of this line gives
        // its place up: nothing reads its tables any more.
        size_t place = m_arrays->Items.size();
        if (TRGLayoutArray *finished = m_arrays->StartingWith(arrayControl); finished && finished->Phase == TRGArrayPhase::Idle && !print.InputGridMode())
            place = size_t(std::find_if(m_arrays->Items.begin(), m_arrays->Items.end(),
                                        [finished](const auto &item) { return item.get() == finished; })
                           - m_arrays->Items.begin());
        const std::vector<TControl *> ordered = GetOrderedControls(pass, child.Container);
        auto at = std::find(ordered.begin(), ordered.end(), arrayControl);
        auto it = at;
        for (; it != ordered.end() && (*it)->Top() == arrayControl->Top() && arraysControlOf(*it); ++it)
            built->Controls.push_back(arraysControlOf(*it));
        built->FollowedOnLine = it != ordered.end() && (*it)->Top() == arrayControl->Top();
        built->Table = std::make_unique<TKDMemTable>();
        built->Copy = std::make_unique<TKDMemTable>();
        QSet<QString> used;
        const QString rowColumn =
            arraysFreeName(arrayControl->Name() + QStringLiteral("_%1").arg(place), used);
        built->Table->FieldDefs().Add(rowColumn, ftFloat, 0);
        built->Copy->FieldDefs().Add(rowColumn, ftFloat, 0);

        print.ArrayGridWidth = arraysCursorWidth + 1;
        print.ArrayTitleHidden = false;
        print.ArrayIndicatorHidden = false;
        print.ArrayTitleHeight = 0;
        TRGParser *rowCondition = nullptr;
        std::vector<QString> titleTexts;
        for (TRGCustomFieldExportControl *c : built->Controls) {
            TRGCustomField *custom = c->CustomField();
            auto *application = rgOfClass<TRGApplicationField>(custom);
            const QString column = arraysFreeName(custom->Name(), used);
            built->Columns.push_back(column);
            arraysAddColumn(*built, custom->DataType(), column, int(custom->Size()),
                            application && application->AllowRichText());
            if (custom->DataType() == rgdtListBox)
                used.insert((column + QStringLiteral("Lib")).toUpper());
            if (c != arrayControl && c->XMLRelativeContext() != arrayControl->XMLRelativeContext())
                c->SetXMLRelativeContext(arrayControl->XMLRelativeContext());
            if (!rowCondition && c->Condition() && c->Condition()->HasExprTree())
                rowCondition = c->Condition();
            TRGArrayProperty *property = arraysPropertyOf(c);
            const int maxRows =
                property ? int(std::min<std::uint32_t>(property->MaxOccurrence(), std::numeric_limits<int>::max()))
                         : 0;
            if (maxRows > 0 && (built->MaxRows == 0 || maxRows < built->MaxRows))
                built->MaxRows = maxRows;
            arraysApplyColumnProperty(print, property, built->HeightFixed);
            // Without a title, the column is named by its place in the walk.
            const QString title = property && !property->Title().isEmpty()
                                      ? property->Title()
                                      : QString::number(std::find(ordered.begin(), ordered.end(), c) - ordered.begin());
            titleTexts.push_back(title);
        }
        // The titles, measured even when hidden: they give the columns
        // their widths.
        for (size_t i = 0; i < built->Controls.size(); ++i) {
            TRGCustomFieldExportControl *c = built->Controls[i];
            int width = 0;
            int height = 0;
            built->Titles.push_back(arraysMakeTitle(print, child.Container, c, titleTexts[i], width, height));
            print.ArrayGridWidth += width + 1;
            print.ArrayTitleHeight = std::max(print.ArrayTitleHeight, height);
            if (TRGArrayProperty *property = arraysPropertyOf(c))
                property->PageState.ColumnWidth = width;
        }
        built->TitleHeight = print.ArrayTitleHeight;
        built->TitleTexts = std::move(titleTexts);
        if (TRGArrayProperty *property = arraysPropertyOf(arrayControl)) {
            const int rowBottom = arrayControl->Top() + arrayControl->Height();
            property->PageState.FollowsTitle = built->FollowedOnLine;
            property->PageState.FollowsRows = std::any_of(it, ordered.end(), [&](const TControl *next) {
                return next->Top() > arrayControl->Top() && next->Top() < rowBottom;
            });
        }

        built->Table->CreateDataSet();
        built->Copy->CreateDataSet();
        print.ArrayMaxRows = built->MaxRows;
        arraysFillTables(print, *built, rowColumn, rowCondition, child.X);
        if (print.InputGridMode())
            arraysOfferEmptyRows(*built, rowColumn);
        arraysSetColumnLooks(*built);
        print.ArrayRowCount = built->Table->RecordCount();
        built->GridPending = print.InputGridMode();

        built->RowHeight = arraysRowHeight(*built);
        print.ArrayRowHeight = built->RowHeight;
        print.ArrayGridRowHeight = built->RowHeight + 2;
        print.StoreArrayGeometry(arrayControl);

        if (place < m_arrays->Items.size()) {
            m_arrays->Items[place] = std::move(built);
        } else {
            m_arrays->Items.push_back(std::move(built));
        }
        array = m_arrays->Items[place].get();

        if (array->Table->RecordCount() == 0 && !print.InputGridMode()) {
            // Nothing to show: the controls give their row up.
            for (TRGCustomFieldExportControl *c : array->Controls) {
                c->SetGenerationState(rgsGenerated);
                c->SetPrintedHeight(0);
            }
            array->Titles.clear();
            walk = TRGWalk::Continue;
            return true;
        }
        array->Table->First();
        if (print.InputGridMode()) {
            // The grid shows the titles itself.
            arraysBlankFields(*array);
            for (const auto &title : array->Titles)
                title->SetFixedText(QStringLiteral(" "));
        } else {
            arraysLoadRow(*array);
        }
        if (print.ArrayTitleHidden) {
            array->Titles.clear();
            array->Phase = TRGArrayPhase::Rows;
            array->RowIndex = 0;
        } else {
            array->Phase = TRGArrayPhase::Titles;
            array->RowIndex = -1;
        }
        array->StartShift = pass.Shift;
        array->RowsHeight = 0;
        array->Resume = false;
    } else if (array->Resume) {
        // The rows go on on this page from where the control was put.
        array->StartShift = pass.Shift;
        array->RowsHeight = 0;
        array->Resume = false;
        array->GridPending = print.InputGridMode();
        if (print.InputGridMode())
            arraysMeasureAgain(print, child.Container, *array);
    }

    TRGArrayProperty *property = arraysPropertyOf(array->Controls.front());
    pass.CurrentArray = property;
    if (property)
        property->LayoutIndex = array->RowIndex;
    print.ArrayTitlePending = array->Phase == TRGArrayPhase::Titles;

    // A row starts: it goes whole to the next page when its line does not
    // start on this one. Otherwise a row with a word-wrapped cell starts:
    // its cells print what fits, whole lines, and a cell that goes on takes
    // the row on to the next page. A row of one-line cells has nothing to
    // go on with but empty space: it goes whole when it does not fit.
    if (arrayControl == array->Controls.front()) {
        print.LoadArrayGeometry(arrayControl);
        const bool wraps = std::any_of(array->Controls.begin(), array->Controls.end(), [](TControl *c) {
            const auto *field = rgOfClass<TRGField>(c);
            return field && field->WordWrap();
        });
        const bool lineOff = pass.AvailableHeight < child.Line;
        const bool rowOff = !wraps && pass.AvailableHeight < child.Line + array->RowHeight;
        const bool gridOff = !lineOff && !rowOff && array->GridPending && !PlaceInputGrid(pass, child, *array);
        if ((lineOff || rowOff || gridOff) && !pass.PlaceAnyway
            && arrayControl->GenerationState() != rgsContinues) {
            *child.PaintedTo = std::max(*child.PaintedTo, child.Top + pass.AvailableHeight - child.Line);
            ArrayDeferHook(pass, child);
            print.SetCurrentY(std::max(pass.PageTop, pass.PageTop + child.Line));
            pass.RaiseLimit(child.Top);
            print.EvaluateCondition(false, arrayControl->Condition(), arrayControl);
            arrayControl->SetGenerationState(rgsContinues);
            walk = TRGWalk::Stop;
            return true;
        }
    }

    if (array->Phase == TRGArrayPhase::Rows)
        return false;

    // The title row: the control's title is printed in its place.
    const auto at = std::find(array->Controls.begin(), array->Controls.end(), arrayControl);
    TRGField *title = array->Titles.at(size_t(at - array->Controls.begin())).get();
    const ArrayTitleParent placing(title, child.Container);
    TRGLayoutChild titleChild = child;
    titleChild.Control = title;
    titleChild.X = StructureLeft(title, 0);
    titleChild.Bottom = child.Top + title->Height() - 1;
    titleChild.Line = child.Top;
    walk = LayoutField(pass, titleChild);
    arrayControl->SetPrintedHeight(0);
    arrayControl->SetGenerationState(title->GenerationState() == rgsGenerated ? rgsNotGenerated
                                                                             : title->GenerationState());
    return true;
}

TRGLineEnd TRGLayoutControls::NextArrayRow(TRGStructurePass &pass, TRGLayoutChild &child,
                                           const std::vector<TControl *> &ordered, int &index)
{
    TRGLayoutArray *array = m_arrays ? m_arrays->EndingWith(child.Control) : nullptr;
    if (!array || array->Phase == TRGArrayPhase::Idle)
        return TRGLineEnd::Continue;
    const bool rowDone =
        array->Phase == TRGArrayPhase::Titles ? arraysTitlesDone(*array) : arraysAllDone(array->Controls);
    if (!rowDone) {
        // The row goes on on the next page.
        ArrayDeferHook(pass, child);
        return TRGLineEnd::Stop;
    }
    TRGPrint &print = pass.Print;
    const auto first = std::find(ordered.begin(), ordered.end(), array->Controls.front());
    const bool titleRow = array->Phase == TRGArrayPhase::Titles;
    // An input grid's rows are its display rows, blank under the grid.
    const bool input = print.InputGridMode();
    const int rows = input ? array->DisplayRows : array->Table->RecordCount();
    const bool more = titleRow
                      || ((array->MaxRows == 0 || array->RowIndex + 1 < array->MaxRows)
                          && array->RowIndex + 1 < rows);
    if (more && first != ordered.end()) {
        if (titleRow) {
            array->Phase = TRGArrayPhase::Rows;
            print.ArrayTitlePending = false;
        } else if (!input) {
            array->Table->Next();
            arraysLoadRow(*array);
            if (print.RunMode() == 2)
                if (TRGExport *exporter = print.Report()->Export())
                    exporter->CloseContainer(array->Controls.front(), false);
        }
        ++array->RowIndex;
        for (TRGCustomFieldExportControl *control : array->Controls) {
            control->SetGenerationState(rgsNotGenerated);
            control->SetPrintedHeight(0);
        }
        // The next row comes one row height under the previous.
        array->RowsHeight += array->RowHeight;
        pass.Shift = array->StartShift + array->RowsHeight;
        index = int(first - ordered.begin());
        return TRGLineEnd::Repeat;
    }
    // The rows are done: the first row shows again, and unless the array
    // keeps its height the lines below move down by the rows printed.
    array->Table->First();
    if (!input)
        arraysLoadRow(*array);
    array->Phase = TRGArrayPhase::Idle;
    array->RowIndex = -1;
    array->Titles.clear();
    if (TRGArrayProperty *property = arraysPropertyOf(array->Controls.front()))
        property->LayoutIndex = -1;
    pass.Shift = array->StartShift;
    pass.CurrentArray = nullptr;
    print.ArrayMaxRows = 0;
    print.ArrayRowCount = 0;
    print.ArrayRowNumber = 0;
    print.ArrayGridRowHeight = 1;
    print.ArrayTitlePending = false;
    print.ArrayTitleHidden = false;
    print.ArrayIndicatorHidden = false;
    if (!array->HeightFixed && array->RowsHeight > 0) {
        // On a page anchored for rows going on from the page before, the
        // pending value replaces Shift when applied: it carries it.
        pass.RaisePendingShift(pass.ShiftAnchored ? pass.Shift + array->RowsHeight : array->RowsHeight);
        if (!array->FollowedOnLine)
            pass.ApplyPendingShift();
    }
    array->RowsHeight = 0;
    return TRGLineEnd::Continue;
}

bool TRGLayoutControls::PlaceInputGrid(TRGStructurePass &pass, TRGLayoutChild &child, TRGLayoutArray &array)
{
    TRGPrint &print = pass.Print;
    TRGCustomFieldExportControl *first = array.Controls.front();
    const TRGArrayProperty *property = arraysPropertyOf(first);
    const TRGReport *report = print.Report();
    RGInputGridInput grid;
    grid.FirstLeft = print.OffsetX + child.X;
    grid.ArrayTop = pass.PageTop + child.Line;
    grid.MarginLeft = report->MarginLeft();
    grid.MarginTop = report->MarginTop();
    grid.LeftWaste = print.Geometry().LeftWaste;
    grid.TopWaste = print.Geometry().TopWaste;
    grid.GridWidth = print.ArrayGridWidth;
    grid.GridRowHeight = print.ArrayGridRowHeight;
    grid.TitleHeight = array.TitleHeight;
    grid.TitlesHidden = print.ArrayTitleHidden;
    // A display count given by the array holds; else the grid takes the
    // room left below its top.
    const int room = pass.AvailableHeight - child.Line;
    const int given = property ? int(std::min<std::uint32_t>(property->MaxDisplayOccurrence(), 1000000)) : 0;
    grid.RowCount = given > 0 ? given
                              : rgInputGridDisplayCount(room, grid.GridRowHeight, grid.TitleHeight, grid.TitlesHidden);
    const QRect rect = rgInputGridRect(grid);
    if (rect.height() > room && !pass.PlaceAnyway)
        return false;
    array.DisplayRows = grid.RowCount;
    print.ArrayRowCount = grid.RowCount;
    print.ArrayTitleHeight = array.TitleHeight;
    print.StoreArrayGeometry(first);
    array.GridPending = false;
    if (TRGComponentInfos *areas = print.GetComponentInfos(); areas && child.Line >= 0) {
        const TRGIteration *iteration = GetControlIteration(first);
        areas->AddObject(rect.height(), print.Geometry().LeftWaste + rect.left(), print.Geometry().TopWaste + rect.top(), rect.width(),
                         array.Table.get(), iteration ? int(iteration->RunState().OccurrencesAsked) : 0);
    }
    return true;
}

void TRGLayoutControls::StoreArrayGeometryOf(TRGPrint &print, TRGField *field)
{
    print.StoreArrayGeometry(field);
}

// A row that does not fit on the page: its start is taken again where it
// lands on the next page.
void TRGLayoutControls::ArrayDeferHook(TRGStructurePass &pass, TRGLayoutChild &child)
{
    TRGLayoutArray *array = m_arrays ? m_arrays->Holding(child.Control) : nullptr;
    if (!array || array->Phase == TRGArrayPhase::Idle)
        return;
    array->Resume = true;
}

bool TRGLayoutControls::TakeOverField(TRGStructurePass &pass, TRGLayoutChild &child, TRGField *field, TRGWalk &walk)
{
    return PrepareArrayFields(pass, child, field, walk);
}

TRGLineEnd TRGLayoutControls::EndOfLine(TRGStructurePass &pass, TRGLayoutChild &child,
                                        const std::vector<TControl *> &ordered, int &index)
{
    return NextArrayRow(pass, child, ordered, index);
}
