/*
 * Ties a self-drawn control to its report and to a condition parser, and supplies the empty Draw
 * and AdjustBounds for descendants to override. The report found at construction is held as a
 * plain pointer that free notification keeps valid, and it decides whether the control is at
 * design time or in a preview run. Loaded links the condition's fields; from then on the reference
 * methods list or replace them, and Notification drops removed ones.
 */
#include "TRGGraphicControl.h"

#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/base/IRGPrintContext.h"
#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/core/RGGeometry.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "TRGCanvasControl.h"
#include "reportg/model/core/TRGComponent.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/core/IRGPrint.h"
#include "reportg/model/expr/RGReplaceFieldInParser.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"

void TRGGraphicControl::PublishProperties(TPropertyPublisher<TRGGraphicControl> &p)
{
    p.object("Condition", &TRGGraphicControl::Condition, &TRGGraphicControl::SetCondition);
    p.object("ParentReport", &TRGGraphicControl::ParentReport, &TRGGraphicControl::SetParentReport);
}

TRGGraphicControl::TRGGraphicControl(TComponent *owner)
    : TGraphicControl(owner), m_canvas(rgCreateControlCanvas()), m_condition(std::make_unique<TRGParser>(this))
{
    if (!owner)
        return;
    // The search starts from a form: an owner that is a form serves as it is, a control leads to
    // its parent form, and any other component is passed on unchanged.
    TComponent *form = owner;
    if (!owner->InheritsFrom(THeadlessForm::StaticClass()))
        if (auto *control = dynamic_cast<TControl *>(owner))
            form = rgGetParentForm(control);
    SetParentReport(rgFindReport(form));
}

TRGGraphicControl::~TRGGraphicControl() = default;

void TRGGraphicControl::SetCondition(const TRGParser *value)
{
    m_condition->Assign(value);
}

void TRGGraphicControl::Loaded()
{
    TGraphicControl::Loaded();
    m_condition->ResolveFields();
}

void TRGGraphicControl::SetParentReport(TRGReport *value)
{
    // The report can be freed before this control, so the notification requested here lets
    // Notification null the pointer. Removal of a former report changes nothing, as Notification
    // compares with the current one.
    m_parentReport = value;
    if (value)
        value->FreeNotification(this);
}

void TRGGraphicControl::SetAutoSize(bool value)
{
    if (value == m_autoSize)
        return;
    m_autoSize = value;
    // Runs when AutoSize is turned off as well as on, so an override of AdjustBounds has to test
    // AutoSize itself if the bounds should then stay.
    AdjustBounds(Canvas());
}

TRGCustomCanvas *TRGGraphicControl::Canvas() const
{
    return m_canvas.get();
}

void TRGGraphicControl::Paint()
{
    m_canvas->clear();
    markPainted();
    Draw(Canvas(), nullptr, 0, 0, Width(), Height(), 1.0L);
}

void TRGGraphicControl::AssignPublishedProperties(const TRGGraphicControl *source)
{
    SetCursor(source->Cursor());
    SetHint(source->Hint());
    SetShowHint(source->ShowHint());
    SetParentShowHint(source->ParentShowHint());
    SetParentReport(source->ParentReport());
    SetBounds(source->Left(), source->Top(), source->Width(), source->Height());
    SetTag(source->Tag());
    // The expression goes into this control's own parser, which is never replaced. AutoSize and
    // the generation state are not copied.
    SetCondition(source->Condition());
}

bool TRGGraphicControl::IsEqualPublishedProperties(const TRGGraphicControl *other) const
{
    // Conditions compare by expression text, since each control owns a separate parser; reports
    // compare by address.
    return Cursor() == other->Cursor() && Hint() == other->Hint() && ParentShowHint() == other->ParentShowHint()
           && ShowHint() == other->ShowHint() && ParentReport() == other->ParentReport() && Left() == other->Left()
           && Top() == other->Top() && Width() == other->Width() && Height() == other->Height()
           && Tag() == other->Tag() && Condition()->Expression() == other->Condition()->Expression();
}

void TRGGraphicControl::Draw(TRGCustomCanvas *, const TControl *, int, int, int, int, long double) {}

bool TRGGraphicControl::AdjustBounds(TRGCustomCanvas *)
{
    return false;
}

void TRGGraphicControl::RaiseNotSameClass()
{
    TRGComponent::RaiseNotSameClass();
}

bool TRGGraphicControl::IsDesignTime() const
{
    return !ParentReport() || !ParentReport()->IsShownInPreview();
}

IRGPrintContext *TRGGraphicControl::PrintContext() const
{
    // IsDesignTime answers true without a report, so ParentReport is dereferenced only when set.
    // The cast gives null for a generator that has no print context.
    if (IsDesignTime() || !ParentReport()->Print())
        return nullptr;
    return dynamic_cast<IRGPrintContext *>(ParentReport()->Print());
}

bool TRGGraphicControl::IsFieldNameMode() const
{
    const IRGPrintContext *print = PrintContext();
    return print && print->FieldNameMode();
}

void TRGGraphicControl::Notification(TComponent *component, TOperation operation)
{
    TGraphicControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_parentReport)
        m_parentReport = nullptr;
    forgetRemovedField(m_condition.get(), component);
}

int TRGGraphicControl::CountReferences()
{
    // The call is virtual, so fields added by an override count too. It also refills the list that
    // an earlier GetReferencedFields returned.
    return GetReferencedFields()->Count();
}

bool TRGGraphicControl::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t)
{
    if (!OldField || !NewField || !m_condition->References(OldField))
        return false;
    rgReplaceFieldInParser(m_condition.get(), OldField, NewField);
    return true;
}

TRGRefCustomFields *TRGGraphicControl::GetReferencedFields()
{
    if (!m_referencedFields)
        m_referencedFields = std::make_unique<TRGRefCustomFields>(false);
    // One list, owned by the control, is emptied and refilled at each call, so a caller must
    // neither delete it nor rely on its content after the next call.
    m_referencedFields->Clear();
    m_condition->FillRGRefCustomFields(m_referencedFields.get());
    return m_referencedFields.get();
}
