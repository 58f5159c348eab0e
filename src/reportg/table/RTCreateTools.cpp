#include "RTCreateTools.h"

#include "RTExceptions.h"

#include "reportg/model/design/RGUniqueName.h"
#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "platform/rtl/Exception.h"

#include <array>
#include <memory>

namespace {

// Runs make on a new component of the form; any failure frees it and
// raises E with message.
template <class T, class E = Exception, class Make>
T *rtCreateOrRaise(TWinControl *form, const char *message, Make make)
{
    std::unique_ptr<T> component;
    try {
        component = std::make_unique<T>(form);
        make(component.get());
    } catch (const std::exception &) {
        throw E(QString::fromUtf8(message));
    }
    return component.release();
}

template <class T>
T *rtNewNamed(TWinControl *form)
{
    auto *component = new T(form);
    rgSetUniqueName(component);
    return component;
}

struct RTTotalOperation
{
    TRGOperation operation;
    // Null: the source field's display format.
    const char *displayFormat;
};

const std::array<RTTotalOperation, 8> rtTotalOperations = {{
    {rgoAverage, "#0.00;;0"},
    {rgoCount, "#0;;0"},
    {rgoMax, nullptr},
    {rgoMin, nullptr},
    {rgoStandardDeviation, "#0.00;;0"},
    {rgoSum, nullptr},
    {rgoVariance, "#0.00;;0"},
    {rgoWeightedAverage, "#0.00;;0"},
}};

// What makes a source value count: a non-empty text, else the value itself.
// A field of the report's own (a calculated break value) has no
// application name: expressions know it by its component name.
QString rtTotalUpdateCondition(const TRGCustomField &source)
{
    const QString name = source.ApplicationName().isEmpty() ? source.Name() : source.ApplicationName();
    switch (source.DataType()) {
    case rgdtAlphanumeric:
        return name + QStringLiteral("<> \"\"");
    case rgdtNumeric:
    case rgdtDateTime:
    case rgdtCurrency:
        return name;
    default:
        return QString();
    }
}

} // namespace

TRGLine *rtCreateLine(TWinControl *form, int top, int left, TRGLineType lineType, int length)
{
    return rtCreateOrRaise<TRGLine, ERTBuilderTableError>(
        form, "Erreur lors de la création de RGLine", [&](TRGLine *line) {
            rgSetUniqueName(line);
            line->SetParent(form);
            line->SetLine(lineType);
            if (lineType == rgltVertical)
                line->SetBounds(left, top, line->Width(), length);
            else
                line->SetBounds(left, top, length, line->Height());
        });
}

TRGShape *rtCreateShape(TWinControl *form, int top, int left, TColor brushColor, TRGShapeType shapeType,
                        int height, int width)
{
    return rtCreateOrRaise<TRGShape, ERTBuilderTableError>(
        form, "Erreur lors de la création de RGShape", [&](TRGShape *shape) {
            rgSetUniqueName(shape);
            shape->SetParent(form);
            shape->SetShape(shapeType);
            shape->SetBounds(left, top, width, height);
            shape->Brush()->SetColor(brushColor);
        });
}

TRGCheckBox *rtCreateCheckBox(TWinControl *form, TRGCustomField *field, int top, TWinControl *parent, int left)
{
    return rtCreateOrRaise<TRGCheckBox>(form, "Erreur lors de la création de RGCheckBox", [&](TRGCheckBox *box) {
        rgSetUniqueName(box);
        box->SetCustomField(field);
        box->SetParent(parent);
        box->SetBounds(left + 1, top, box->Width(), box->Height());
    });
}

TRGField *rtCreateField(TWinControl *form, const TFont &font, const QString &fixedText, TWinControl *parent,
                        bool wordWrap, int left, int top, TRGCustomField *customField)
{
    return rtCreateOrRaise<TRGField>(form, "Erreur lors de la création de RGField", [&](TRGField *field) {
        rgSetUniqueName(field);
        field->SetFont(&font);
        field->SetFixedText(fixedText);
        if (customField) {
            field->SetCustomField(customField);
            field->SetDisplayFormat(customField->GetDisplayFormat());
        }
        field->SetWordWrap(wordWrap);
        field->SetParent(parent);
        field->SetBounds(left, top, field->Width(), field->Height());
        field->SetExportAllLines(true);
    });
}

TRGGroup *rtCreateGroup(TWinControl *form, TRGIteration *iteration, bool low, int height, int topOffset)
{
    auto *group = rtNewNamed<TRGGroup>(form);
    group->SetParent(iteration);
    group->SetHeight(height);
    group->SetOption(false);
    if (low) {
        group->SetGroupType(rggtLowGroup);
    } else {
        group->SetGroupType(rggtHighGroup);
        group->SetTop(height + topOffset);
    }
    return group;
}

TRGIteration *rtCreateIteration(TWinControl *form, TWinControl *parent)
{
    auto *iteration = rtNewNamed<TRGIteration>(form);
    iteration->SetParent(parent);
    return iteration;
}

TRGStructure *rtCreateStructure(TWinControl *form, const std::optional<QRect> &bounds)
{
    auto *structure = rtNewNamed<TRGStructure>(form);
    if (bounds)
        structure->SetBounds(bounds->left(), bounds->top(), bounds->width(), bounds->height());
    structure->SetParent(form);
    return structure;
}

TRGCalculField *rtFindOrCreateCalculField(TWinControl *form, const QString &formula, TRGReport *report,
                                          TRGIteration *resetIteration)
{
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto *field = dynamic_cast<TRGCalculField *>(form->Components(i));
        if (field && field->Formula()->Expression() == formula && field->ParentReport() == report &&
            field->ResetIteration() == resetIteration)
            return field;
    }
    return rtCreateOrRaise<TRGCalculField>(form, "Erreur lors de la création de RGCalculField",
                                           [&](TRGCalculField *field) {
                                               rgSetUniqueName(field);
                                               field->SetParentReport(report);
                                               field->Formula()->SetExpression(formula);
                                               field->SetResetIteration(resetIteration);
                                           });
}

TRGIterateField *rtFindOrCreateIterateField(TWinControl *form, const QString &applicationName,
                                            const QString &displayFormat, TRGIteration *iteration, int dataType)
{
    static const TRGDataType types[] = {rgdtAlphanumeric, rgdtNumeric, rgdtDateTime};
    const char *message = "Erreur lors de la création de RGIterateField";
    if (dataType < 0 || dataType > 2)
        throw Exception(QString::fromUtf8(message));
    const TRGDataType type = types[dataType];
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto *field = dynamic_cast<TRGIterateField *>(form->Components(i));
        if (field && field->Iteration() == iteration && field->ApplicationName() == applicationName &&
            field->DataType() == type)
            return field;
    }
    return rtCreateOrRaise<TRGIterateField>(form, message, [&](TRGIterateField *field) {
        rgSetUniqueName(field);
        // The iteration first: a field without application name takes any.
        field->SetIteration(iteration);
        // The builder writes the report itself: no design interface is asked.
        field->TRGCustomField::SetApplicationName(applicationName);
        field->SetDataType(type);
        field->SetDisplayFormat(displayFormat);
    });
}

TRGTotalField *rtCreateTotalField(TWinControl *form, const QString &name, TRGCustomField *source,
                                  bool noUpdateCondition, TRGIteration *updateIteration,
                                  TRGCustomControl *resetGroup, const QString &displayFormat, int operation)
{
    const char *message = "Erreur lors de la création de RGTotalField";
    if (operation < 0 || operation >= int(rtTotalOperations.size()) || !source)
        throw Exception(QString::fromUtf8(message));
    const RTTotalOperation &op = rtTotalOperations[std::size_t(operation)];
    return rtCreateOrRaise<TRGTotalField>(form, message, [&](TRGTotalField *total) {
        if (name.trimmed().isEmpty())
            rgSetUniqueName(total);
        else
            total->SetName(name);
        total->SetCustomField(source);
        total->SetOperation(op.operation);
        total->SetUpdateIteration(updateIteration);
        total->SetUpdate(rguIteration);
        if (resetGroup) {
            total->SetResetGroup(resetGroup);
            total->SetReset(rgrGroup);
        } else {
            total->SetReset(rgrField);
        }
        if (!noUpdateCondition)
            total->UpdateCondition()->SetExpression(rtTotalUpdateCondition(*source));
        total->SetDisplayFormat(op.displayFormat ? QString::fromLatin1(op.displayFormat)
                                                 : source->GetDisplayFormat());
        if (!displayFormat.isEmpty())
            total->SetDisplayFormat(displayFormat);
    });
}
