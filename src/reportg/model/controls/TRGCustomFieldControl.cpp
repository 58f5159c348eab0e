/*
 * Links a report control to one field and answers questions about that field for the rest of the
 * engine. The link lives in m_field, which calls back when the field goes away; SetCustomField is
 * the way to change it and also keeps the edit flag in step. The query methods read through the
 * link at each call and return an empty or default result when no field is linked. A new parent or
 * a refresh leads to AdjustBounds and a repaint, except while loading or destroying.
 */
#include "TRGCustomFieldControl.h"

#include "platform/component/ComponentTreeVersion.h"
#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/fields/TRGApplicationField.h"
#include "reportg/model/fields/TRGArrayField.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGDetailField.h"
#include "reportg/model/base/TRGInterfaceField.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/RGOfClass.h"

#include <algorithm>

void TRGCustomFieldControl::PublishProperties(TPropertyPublisher<TRGCustomFieldControl> &p)
{
    p.object("CustomField", &TRGCustomFieldControl::CustomField,
             [](TRGCustomFieldControl *c, TRGCustomField *f) { c->SetCustomField(f); });
    p.enumeration("WhereGenerate", &TRGCustomFieldControl::WhereGenerate, &TRGCustomFieldControl::SetWhereGenerate,
                  {"rgwgDefault", "rgwgAllPages"})
        .byDefault(rgwgDefault);
}

TRGCustomFieldControl::TRGCustomFieldControl(TComponent *owner) : TRGGraphicControl(owner)
{
    m_field.OnFieldRemoved = [this] { CustomFieldRemoved(); };
}

TRGCustomFieldControl::~TRGCustomFieldControl()
{
    // The callback holds this, so it is detached before the members are destroyed; otherwise
    // m_field could call into a control that is partly gone.
    m_field.OnFieldRemoved = nullptr;
}

void TRGCustomFieldControl::SetCustomField(TRGCustomField *Field)
{
    // Setting the same field again changes nothing, so the edit flag survives it.
    if (Field == CustomField())
        return;
    // Both refusals throw before anything is changed. Derived controls widen what is allowed
    // through AcceptsDetailField and AcceptsArrayField.
    if (Field && Field->IsDetailField() && !AcceptsDetailField())
        throw ERGFieldError(QStringLiteral("La propriété CustomField ne doit pas être liée à un champ détail"));
    if (Field && Field->IsArrayField() && !AcceptsArrayField())
        throw ERGFieldError(QStringLiteral("La propriété CustomField ne doit pas être liée à un champ tableau"));
    if (Field) {
        // The edit flag survives a change of field only when the new one is an application field
        // that is itself editable. Nothing here turns the flag on.
        auto *application = Field ? Field->AsApplicationField() : nullptr;
        if (!application || !application->Edit())
            m_edit = false;
    } else {
        m_edit = false;
    }
    m_field.Set(Field);
    // Walks that looked for the controls of a field see it.
    ComponentTree::noteChanged();
}

void TRGCustomFieldControl::CustomFieldRemoved()
{
    m_edit = false;
}

TRGDataType TRGCustomFieldControl::GetDataType() const
{
    return CustomField() ? CustomField()->DataType() : rgdtNone;
}

void TRGCustomFieldControl::SetEdit(bool value)
{
    if (value == m_edit)
        return;
    TRGCustomField *field = CustomField();
    // Clearing the flag is always accepted. Setting it takes a unique, iterate or array field,
    // except while loading, when the value is kept even if no field is linked yet. With a plain
    // field or none, true ends as false.
    if (IsLoading() || !value || (field && (field->IsUniqueField() || field->AsIterateField() || field->IsArrayField())))
        m_edit = value;
    else
        m_edit = false;
}

QString TRGCustomFieldControl::FieldNameText() const
{
    const TRGCustomField *field = CustomField();
    if (!field)
        return QString();
    if (field->IsApplicationField())
        return field->ApplicationName();
    return field->Name();
}

void TRGCustomFieldControl::GetInterfaceField(TRGInterfaceField &Field) const
{
    // Reset first, so a caller that reuses its variable does not keep the previous field's data
    // when nothing is linked.
    Field = TRGInterfaceField();
    if (CustomField())
        CustomField()->GetInterfaceField(Field);
}

void TRGCustomFieldControl::GetInterfaceIteration(TRGInterfaceIteration &Iteration) const
{
    Iteration = TRGInterfaceIteration();
    if (CustomField())
        CustomField()->GetInterfaceIteration(Iteration);
}

TRGInterfaceField TRGCustomFieldControl::GetInterfaceField() const
{
    TRGInterfaceField field;
    GetInterfaceField(field);
    return field;
}

std::optional<QString> TRGCustomFieldControl::ApplicationFieldName() const
{
    if (auto *application = CustomField() ? CustomField()->AsApplicationField() : nullptr)
        return application->ApplicationName();
    return std::nullopt;
}

std::optional<int> TRGCustomFieldControl::IterateOccurrenceNumber() const
{
    auto *iterate = CustomField() ? CustomField()->AsIterateField() : nullptr;
    if (!iterate)
        return std::nullopt;
    const TRGIteration *iteration = iterate->Iteration();
    // An iterate field without an iteration gives 0, which callers can tell from the empty result
    // for other kinds of field.
    return iteration ? int(iteration->RunState().OccurrencesAsked) : 0;
}

std::optional<TRGInterfaceIteration> TRGCustomFieldControl::IterateInterfaceIteration() const
{
    auto *iterate = CustomField() ? CustomField()->AsIterateField() : nullptr;
    if (!iterate)
        return std::nullopt;
    TRGInterfaceIteration iteration;
    iterate->GetInterfaceIteration(iteration);
    return iteration;
}

const TRGData &TRGCustomFieldControl::CustomFieldValue() const
{
    // Static because a reference is returned: it must outlive the call when there is no field.
    static const TRGData empty;
    return CustomField() ? CustomField()->Value() : empty;
}

long double TRGCustomFieldControl::TextToCurrencyValue(const QString &text) const
{
    return StrToFloat(text);
}

void TRGCustomFieldControl::SetParent(TWinControl *parent)
{
    TRGGraphicControl::SetParent(parent);
    if (IsLoadingOrDestroying())
        return;
    // Runs after the inherited call, since sizing may depend on the parent; TRGCheckBox, for one,
    // refuses to size itself without one.
    AdjustBounds(Canvas());
    Invalidate();
}

void TRGCustomFieldControl::SetBounds(int left, int top, int width, int height)
{
    // A negative width means keep the present one, and a negative left becomes 0; top and height
    // pass unchanged. On a control 80 wide, (-5, 10, -1, 20) becomes (0, 10, 80, 20).
    if (width < 0)
        width = Width();
    TRGGraphicControl::SetBounds(std::max(left, 0), top, width, height);
}

int TRGCustomFieldControl::CountReferences()
{
    // Calls the inherited list by name: this class's own version already adds the linked field,
    // which would then be counted twice.
    return TRGGraphicControl::GetReferencedFields()->Count() + (CustomField() ? 1 : 0);
}

bool TRGCustomFieldControl::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t Flag)
{
    if (!OldField || !NewField)
        return false;
    TRGGraphicControl::ReplaceReference(OldField, NewField, Flag);
    // Goes through SetCustomField, so its checks apply: an unsuitable new field throws, and the
    // edit flag may be cleared.
    if (CustomField() == OldField)
        SetCustomField(NewField);
    // True says that both fields were given, not that a link was changed.
    return true;
}

TRGRefCustomFields *TRGCustomFieldControl::GetReferencedFields()
{
    TRGRefCustomFields *list = TRGGraphicControl::GetReferencedFields();
    if (CustomField())
        list->Add(CustomField());
    return list;
}

void TRGCustomFieldControl::AssignPublishedProperties(const TRGGraphicControl *source)
{
    const auto *control = rgOfClass<TRGCustomFieldControl>(source);
    if (!control) {
        Assign(source);
        return;
    }
    TRGGraphicControl::AssignPublishedProperties(source);
    // The field goes first: SetCustomField may clear the edit flag, and SetEdit judges its value
    // by the field linked at that moment.
    SetCustomField(control->CustomField());
    SetEdit(control->Edit());
}

bool TRGCustomFieldControl::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    const auto *control = rgOfClass<TRGCustomFieldControl>(other);
    if (!control)
        RaiseNotSameClass();
    // Fields are compared by identity, so two different field objects with the same content make
    // the controls unequal.
    return TRGGraphicControl::IsEqualPublishedProperties(other) && CustomField() == control->CustomField()
           && Edit() == control->Edit() && WhereGenerate() == control->WhereGenerate();
}

void TRGCustomFieldControl::RefreshFromField()
{
    // While loading or destroying, neither the size nor the picture is touched, as in SetParent.
    if (IsLoadingOrDestroying())
        return;
    AdjustBounds(Canvas());
    Invalidate();
}
