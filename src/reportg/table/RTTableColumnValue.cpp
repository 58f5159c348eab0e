/*
 * Ties a table column to the iterate field that prints its value. The field starts with the
 * column's own type and format, which the designing interface's answer then replaces; without an
 * interface, or when it does not find the field, the column's settings stay.
 */
#include "RTTableColumnValue.h"

#include "RTCreateTools.h"
#include "RTTableBuild.h"
#include "TRTBuilderTableData.h"

#include "reportg/model/base/RGValueKinds.h"
#include "reportg/model/design/TRGInterfaceDesigning.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "platform/controls/THeadlessForm.h"

TRGIterateField *rtColumnValueField(RTTableBuild &build, const TRTBuilderTableData &column)
{
    TRGIterateField *field = rtFindOrCreateIterateField(&build.form, column.FieldName(), column.DisplayFormat(),
                                                        build.iteration, int(column.DataType()));
    TRGInterfaceDesigning *designing = build.report.InterfaceDesigning();
    if (!designing)
        return field;
    // The iteration is asked for by both its application name and its iteration name, the field by
    // the column's field name.
    TRGInterfaceIteration iteration;
    iteration.ApplicationName = build.iteration->ApplicationName();
    iteration.IterationName = build.iteration->IterationName();
    TRGInterfaceField answer;
    answer.FieldKind = rgfkIterate;
    answer.Name = column.FieldName();
    if (!designing->FindFieldInIteration(iteration, answer, false))
        return field;
    // The type first: setting it resets the display format.
    field->SetDataType(answer.DataType);
    // Must stay below SetDataType, or the answered format would be lost.
    field->SetDisplayFormat(answer.DisplayFormat);
    field->SetSize(answer.Size);
    return field;
}
