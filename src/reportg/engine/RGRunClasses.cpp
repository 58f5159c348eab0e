#include "RGRunClasses.h"

#include "reportg/wordprocessing/TRGWordProcessingBody.h"
#include "reportg/wordprocessing/TRGWordProcessingControl.h"

#include "reportg/charts/model/ChartClasses.h"
#include "reportg/charts/report/TRGAreaSeries.h"
#include "reportg/charts/report/TRGChart.h"
#include "reportg/charts/report/TRGChartControl.h"
#include "reportg/charts/report/TRGFastLineSeries.h"
#include "reportg/charts/report/TRGHorizBarSeries.h"
#include "reportg/charts/report/TRGLineSeries.h"
#include "reportg/charts/report/TRGPieSeries.h"
#include "reportg/charts/report/TRGPointSeries.h"
#include "reportg/charts/report/TRGVertBarSeries.h"
#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/controls/TRGArrayProperty.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGCheckBoxArray.h"
#include "reportg/model/controls/TRGImage.h"
#include "reportg/model/controls/TRGBarCode.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/controls/TRGListBox.h"
#include "reportg/model/controls/TRGListBoxArray.h"
#include "reportg/model/controls/TRGShape.h"
#include "reportg/model/controls/TRGCondition.h"
#include "reportg/model/controls/TRGConditionShape.h"
#include "reportg/model/fields/TRGDetailField.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGFieldArray.h"
#include "reportg/model/controls/TRGFieldDetail.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/controls/TRGNewPage.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "platform/component/ClassRegistry.h"

#include <utility>
#include <vector>

namespace {

// The input grid's cell editors are no stream components: they have no
// stream class, and join the grid's cell-editor classes instead.
constexpr const TClass *GridCellEditor = nullptr;

// Name and stream class, in registration order.
const std::vector<std::pair<QString, const TClass *>> &runClassTable()
{
    static const std::vector<std::pair<QString, const TClass *>> table = {
        {QStringLiteral("TRGParser"), TRGParser::StaticClass()},
        {QStringLiteral("TRGReport"), TRGReport::StaticClass()},
        {QStringLiteral("TRGInterfaceDesigning"), TRGInterfaceDesigning::StaticClass()},
        {QStringLiteral("TRGInterfaceGenerating"), TRGInterfaceGenerating::StaticClass()},
        {QStringLiteral("TRGStructure"), TRGStructure::StaticClass()},
        {QStringLiteral("TRGIteration"), TRGIteration::StaticClass()},
        {QStringLiteral("TRGGroup"), TRGGroup::StaticClass()},
        {QStringLiteral("TRGCondition"), TRGCondition::StaticClass()},
        {QStringLiteral("TRGNewPage"), TRGNewPage::StaticClass()},
        {QStringLiteral("TRGTextField"), TRGTextField::StaticClass()},
        {QStringLiteral("TRGCalculField"), TRGCalculField::StaticClass()},
        {QStringLiteral("TRGTotalField"), TRGTotalField::StaticClass()},
        {QStringLiteral("TRGUniqueField"), TRGUniqueField::StaticClass()},
        {QStringLiteral("TRGIterateField"), TRGIterateField::StaticClass()},
        {QStringLiteral("TRGDetailField"), TRGDetailField::StaticClass()},
        {QStringLiteral("TRGField"), TRGField::StaticClass()},
        {QStringLiteral("TRGFieldDetail"), TRGFieldDetail::StaticClass()},
        {QStringLiteral("TRGCheckBox"), TRGCheckBox::StaticClass()},
        {QStringLiteral("TRGListBox"), TRGListBox::StaticClass()},
        {QStringLiteral("TRGImage"), TRGImage::StaticClass()},
        {QStringLiteral("TRGBarCode"), TRGBarCode::StaticClass()},
        {QStringLiteral("TRGLine"), TRGLine::StaticClass()},
        {QStringLiteral("TRGShape"), TRGShape::StaticClass()},
        {QStringLiteral("TRGChart"), TRGChart::StaticClass()},
        {QStringLiteral("TRGChartControl"), TRGChartControl::StaticClass()},
        {QStringLiteral("TRGLineSeries"), TRGLineSeries::StaticClass()},
        {QStringLiteral("TRGPointSeries"), TRGPointSeries::StaticClass()},
        {QStringLiteral("TRGAreaSeries"), TRGAreaSeries::StaticClass()},
        {QStringLiteral("TRGVertBarSeries"), TRGVertBarSeries::StaticClass()},
        {QStringLiteral("TRGHorizBarSeries"), TRGHorizBarSeries::StaticClass()},
        {QStringLiteral("TRGPieSeries"), TRGPieSeries::StaticClass()},
        {QStringLiteral("TRGFastLineSeries"), TRGFastLineSeries::StaticClass()},
        {QStringLiteral("TRGSeriesValue"), TRGSeriesValue::StaticClass()},
        {QStringLiteral("TRGFieldArray"), TRGFieldArray::StaticClass()},
        {QStringLiteral("TRGCheckBoxArray"), TRGCheckBoxArray::StaticClass()},
        {QStringLiteral("TRGListBoxArray"), TRGListBoxArray::StaticClass()},
        {QStringLiteral("TRGArrayField"), TRGArrayField::StaticClass()},
        {QStringLiteral("TRGArrayProperty"), TRGArrayProperty::StaticClass()},
        {QStringLiteral("TRGGridListBoxEdit"), GridCellEditor},
        {QStringLiteral("TRGGridAlphanumericEdit"), GridCellEditor},
        {QStringLiteral("TRGGridNumericEdit"), GridCellEditor},
        {QStringLiteral("TRGGridMaskEdit"), GridCellEditor},
        {QStringLiteral("TRGGridRichEdit"), GridCellEditor},
        {QStringLiteral("TRGGridCheckBoxEdit"), GridCellEditor},
        {QStringLiteral("TRGWordProcessingBody"), TRGWordProcessingBody::StaticClass()},
        {QStringLiteral("TRGWordProcessingControl"), TRGWordProcessingControl::StaticClass()},
        {QStringLiteral("TRGConditionShape"), TRGConditionShape::StaticClass()},
    };
    return table;
}

RGGridCellEditorClasses &gridCellEditorClasses()
{
    static RGGridCellEditorClasses classes;
    return classes;
}

} // namespace

void rgSetGridCellEditorClasses(RGGridCellEditorClasses classes)
{
    gridCellEditorClasses() = std::move(classes);
}

const QStringList &rgRunClassNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto &entry : runClassTable())
            list << entry.first;
        return list;
    }();
    return names;
}

const TClass *rgRunClass(const QString &name)
{
    for (const auto &entry : runClassTable())
        if (entry.first == name)
            return entry.second;
    return nullptr;
}

bool rgIsRunClassBuilt(const QString &name)
{
    if (rgRunClass(name))
        return true;
    const auto &isBuilt = gridCellEditorClasses().isBuilt;
    return isBuilt && isBuilt(name);
}

void RegisterRunClasses()
{
    // The headless form ("TForm") and the controls the report classes
    // derive from come with the model's classes.
    RegisterReportModelClasses();
    // The chart platform's own series and functions, which report charts
    // may hold besides the report series.
    RegisterChartClasses();
    for (const auto &entry : runClassTable())
        if (entry.second != GridCellEditor)
            RegisterClass(entry.second);
        else if (const auto &registerClass = gridCellEditorClasses().registerClass)
            registerClass(entry.first);
}

void UnRegisterRunClasses()
{
    for (const auto &entry : runClassTable())
        if (entry.second != GridCellEditor)
            UnRegisterClass(entry.second);
        else if (const auto &unregisterClass = gridCellEditorClasses().unregisterClass)
            unregisterClass(entry.first);
}
