// Array fields on the page: the array controls of one line print one row
// of their tables each time the walk goes over them, the rows coming one
// row height under the other; the lines below move down by the rows
// printed unless the array keeps its height.
#include "TRGLayoutArrays.h"
#include "TRGLayoutControls.h"

#include "TRGPrint.h"
#include "platform/data/TField.h"
#include "reportg/model/TRGArrayProperty.h"
#include "reportg/model/TRGApplicationField.h"
#include "reportg/model/TRGCustomField.h"
#include "reportg/model/TRGData.h"
#include "reportg/model/TRGFieldArray.h"
#include "reportg/model/TRGInterfaceGenerating.h"
#include "reportg/model/TRGParser.h"
#include "reportg/model/TRGReport.h"

#include <QSet>

#include <algorithm>

namespace {

// The width the row indicator takes in an input grid.
constexpr int arraysCursorWidth = 32;

TRGCustomField *arraysFieldOf(const TControl *control)
{
    auto *field = dynamic_cast<const TRGFieldArray *>(control);
    TRGCustomField *custom = field ? field->CustomField() : nullptr;
    return custom && custom->FieldKind() == rgfkArray ? custom : nullptr;
}

TRGArrayProperty *arraysPropertyOf(const TRGField *control)
{
    auto *owner = dynamic_cast<const IArrayProperty *>(control);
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

void arraysWriteValue(TDataSet &table, const QString &column, const TRGData &value)
{
    TField *field = table.FieldByName(column);
    switch (value.DataType) {
    case rgdtAlphanumeric:
        field->SetAsString(value.text());
        break;
    case rgdtNumeric:
    case rgdtCurrency:
        field->SetAsFloat(double(value.Extended));
        break;
    case rgdtDateTime:
        field->SetAsDateTime(value.DateTime);
        break;
    case rgdtListBox:
        field->SetAsString(value.Code.value_or(QString()));
        table.FieldByName(column + QStringLiteral("Lib"))->SetAsString(value.Wording.value_or(QString()));
        break;
    default:
        break;
    }
}

// The current row's values go into the array fields.
void arraysLoadRow(TRGLayoutArray &array)
{
    for (size_t i = 0; i < array.Controls.size(); ++i) {
        TRGCustomField *custom = arraysFieldOf(array.Controls[i]);
        const QString &column = array.Columns[i];
        TField *field = array.Table->FieldByName(column);
        switch (custom->DataType()) {
        case rgdtAlphanumeric:
            custom->Value() = TRGData::alphanumeric(field->AsString());
            break;
        case rgdtNumeric:
            custom->Value() = TRGData::numeric(field->AsFloat());
            break;
        case rgdtCurrency:
            custom->Value() = TRGData::currency(field->AsFloat());
            break;
        case rgdtDateTime:
            custom->Value() = TRGData::dateTime(field->AsDateTime());
            break;
        case rgdtListBox:
            custom->Value() = TRGData::listBox(field->AsString(),
                                               array.Table->FieldByName(column + QStringLiteral("Lib"))->AsString());
            break;
        default:
            break;
        }
    }
}

} // namespace

TRGLayoutArray *TRGLayoutArrays::StartingWith(const TRGField *control) const
{
    for (const auto &array : Items)
        if (!array->Controls.empty() && array->Controls.front() == control)
            return array.get();
    return nullptr;
}

TRGLayoutArray *TRGLayoutArrays::EndingWith(const TRGField *control) const
{
    for (const auto &array : Items)
        if (!array->Controls.empty() && array->Controls.back() == control)
            return array.get();
    return nullptr;
}

bool TRGLayoutControls::PrepareArrayFields(TRGStructurePass &pass, TRGLayoutChild &child, TRGField *field,
                                           TRGWalk &walk)
{
    if (!arraysFieldOf(field))
        return false;
    TRGPrint &print = pass.Print;
    if (!m_arrays)
        m_arrays = std::make_shared<TRGLayoutArrays>();
    TRGLayoutArray *array = m_arrays->StartingWith(field);
    if (array && array->RowIndex >= 0) {
        pass.CurrentArray = arraysPropertyOf(field);
        return false;
    }
    if (!array) {
        auto built = std::make_unique<TRGLayoutArray>();
        array = built.get();
        const std::vector<TControl *> ordered = GetOrderedControls(pass, child.Container);
        auto at = std::find(ordered.begin(), ordered.end(), field);
        for (auto it = at; it != ordered.end() && (*it)->Top() == field->Top() && arraysFieldOf(*it); ++it)
            array->Controls.push_back(static_cast<TRGField *>(*it));
        array->Table = std::make_unique<TKDMemTable>();
        array->Copy = std::make_unique<TKDMemTable>();
        QSet<QString> used;
        const QString rowColumn =
            arraysFreeName(field->Name() + QStringLiteral("_%1").arg(m_arrays->Items.size()), used);
        array->Table->FieldDefs().Add(rowColumn, ftFloat, 0);
        array->Copy->FieldDefs().Add(rowColumn, ftFloat, 0);
        std::uint32_t maxRows = 0;
        TRGParser *rowCondition = nullptr;
        for (TRGField *control : array->Controls) {
            TRGCustomField *custom = arraysFieldOf(control);
            auto *application = dynamic_cast<TRGApplicationField *>(custom);
            const QString column = arraysFreeName(custom->Name(), used);
            array->Columns.push_back(column);
            arraysAddColumn(*array, custom->DataType(), column, int(custom->Size()),
                            application && application->AllowRichText());
            if (custom->DataType() == rgdtListBox)
                used.insert((column + QStringLiteral("Lib")).toUpper());
            array->RowHeight = std::max({array->RowHeight, control->LineHeight(), control->Height()});
            if (!rowCondition && control->Condition() && control->Condition()->HasExprTree())
                rowCondition = control->Condition();
            if (TRGArrayProperty *property = arraysPropertyOf(control)) {
                if (property->MaxOccurrence() > 0 && (maxRows == 0 || property->MaxOccurrence() < maxRows))
                    maxRows = property->MaxOccurrence();
                array->HeightFixed = array->HeightFixed || property->HeightFixed();
            }
        }
        array->Table->CreateDataSet();
        array->Copy->CreateDataSet();
        print.ArrayGridWidth = arraysCursorWidth + 1;
        print.ArrayMaxRows = int(maxRows);
        print.ArrayRowHeight = array->RowHeight;
        print.ArrayGridRowHeight = array->RowHeight + 2;

        // The rows, asked one by one.
        TRGInterfaceGenerating *host = print.Report()->InterfaceGenerating();
        print.SetTraceArrayLeft(child.X);
        std::uint32_t asked = 0;
        while (host && (maxRows == 0 || std::uint32_t(array->Table->RecordCount()) < maxRows)
               && host->NeedArray(&print, asked + 1)) {
            ++asked;
            for (TKDMemTable *table : {array->Table.get(), array->Copy.get()}) {
                table->Append();
                table->FieldByName(rowColumn)->SetAsFloat(asked);
            }
            for (size_t i = 0; i < array->Controls.size(); ++i) {
                TRGCustomField *custom = arraysFieldOf(array->Controls[i]);
                host->NeedFieldData(&print, TRGInterfaceIteration(), custom);
                arraysWriteValue(*array->Table, array->Columns[i], custom->Value());
                arraysWriteValue(*array->Copy, array->Columns[i], custom->Value());
            }
            array->Table->Post();
            array->Copy->Post();
            if (rowCondition && !print.EvaluateCondition(false, rowCondition, nullptr)) {
                array->Table->Delete();
                array->Copy->Delete();
            }
        }
        print.SetTraceArrayLeft(-1);
        print.ArrayRowNumber = std::max<quint32>(asked, 1);
        print.ArrayRowCount = array->Table->RecordCount();
        StoreArrayGeometryOf(print, field);
        m_arrays->Items.push_back(std::move(built));
    }
    if (array->Table->RecordCount() == 0) {
        // Nothing to show: the controls give their row up.
        for (TRGField *control : array->Controls)
            control->SetGenerationState(rgsGenerated);
        walk = TRGWalk::Continue;
        return true;
    }
    array->Table->First();
    arraysLoadRow(*array);
    array->RowIndex = 0;
    array->StartShift = pass.Shift;
    array->RowsHeight = 0;
    pass.CurrentArray = arraysPropertyOf(field);
    return false;
}

TRGLineEnd TRGLayoutControls::NextArrayRow(TRGStructurePass &pass, TRGLayoutChild &child,
                                           const std::vector<TControl *> &ordered, int &index)
{
    auto *field = dynamic_cast<TRGField *>(child.Control);
    TRGLayoutArray *array = m_arrays && field ? m_arrays->EndingWith(field) : nullptr;
    if (!array || array->RowIndex < 0)
        return TRGLineEnd::Continue;
    // The row goes on on the next page when one of its controls does.
    const bool rowDone = std::all_of(array->Controls.begin(), array->Controls.end(),
                                     [](const TRGField *c) { return c->GenerationState() == rgsGenerated; });
    if (!rowDone)
        return TRGLineEnd::Stop;
    array->RowsHeight += array->RowHeight;
    if (array->RowIndex + 1 < array->Table->RecordCount()) {
        ++array->RowIndex;
        array->Table->Next();
        arraysLoadRow(*array);
        for (TRGField *control : array->Controls) {
            control->SetGenerationState(rgsNotGenerated);
            control->SetPrintedHeight(0);
        }
        // The next row comes one row height under the previous.
        pass.Shift = array->StartShift + array->RowsHeight;
        auto first = std::find(ordered.begin(), ordered.end(), array->Controls.front());
        index = int(first - ordered.begin());
        return TRGLineEnd::Repeat;
    }
    // The rows are done: the first row shows again, and unless the array
    // keeps its height the lines below move down by the rows printed.
    array->Table->First();
    arraysLoadRow(*array);
    array->RowIndex = -1;
    pass.Shift = array->StartShift;
    pass.CurrentArray = nullptr;
    TRGPrint &print = pass.Print;
    print.ArrayMaxRows = 0;
    print.ArrayRowCount = 0;
    print.ArrayRowNumber = 0;
    print.ArrayGridRowHeight = 1;
    print.ArrayTitlePending = false;
    if (!array->HeightFixed) {
        pass.RaisePendingShift(array->RowsHeight);
        const auto last = std::find(ordered.begin(), ordered.end(), array->Controls.back());
        const bool followed = last + 1 != ordered.end() && (*(last + 1))->Top() == array->Controls.back()->Top();
        if (!followed)
            pass.ApplyPendingShift();
    }
    array->RowsHeight = 0;
    return TRGLineEnd::Continue;
}

void TRGLayoutControls::StoreArrayGeometryOf(TRGPrint &print, TRGField *field)
{
    print.StoreArrayGeometry(field);
}

// The hooks of the walk for the fields whose lines the layout repeats.
void TRGLayoutControls::ArrayDeferHook(TRGStructurePass &, TRGLayoutChild &) {}

bool TRGLayoutControls::TakeOverField(TRGStructurePass &pass, TRGLayoutChild &child, TRGField *field, TRGWalk &walk)
{
    return PrepareArrayFields(pass, child, field, walk);
}

TRGLineEnd TRGLayoutControls::EndOfLine(TRGStructurePass &pass, TRGLayoutChild &child,
                                        const std::vector<TControl *> &ordered, int &index)
{
    return NextArrayRow(pass, child, ordered, index);
}
