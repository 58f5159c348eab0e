#include "TRGCustomControl.h"

#include "RGContainerRoutines.h"
#include "RGGeometry.h"
#include "RGDesignCanvas.h"
#include "TRGCanvasControl.h"
#include "TRGComponent.h"
#include "TRGGraphicControl.h"
#include "TRGReport.h"
#include "TRGParser.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"

namespace {

const QString EmptyContextMark = QStringLiteral("<Empty>");

// The form a report control created with owner belongs to.
TWinControl *formOfOwner(TComponent *owner)
{
    if (owner->InheritsFrom(THeadlessForm::StaticClass()))
        return static_cast<TWinControl *>(owner);
    if (auto *control = dynamic_cast<TControl *>(owner))
        if (TWinControl *form = rgGetParentForm(control))
            return form;
    throw EInvalidOperation(QStringLiteral("Le contrôle '%1' n'a pas de fiche parente").arg(owner->Name()));
}

} // namespace

void TRGCustomControl::PublishProperties(TPropertyPublisher<TRGCustomControl> &p)
{
    p.enumeration("BorderStyle", &TRGCustomControl::BorderStyle, &TRGCustomControl::SetBorderStyle,
                  {"bsNone", "bsSingle"})
        .byDefault(bsNone);
    p.object("Condition", &TRGCustomControl::Condition, &TRGCustomControl::SetCondition);
    p.boolean("ParentBorderStyle", &TRGCustomControl::ParentBorderStyle, &TRGCustomControl::SetParentBorderStyle)
        .byDefault(true);
    p.object("ParentReport", &TRGCustomControl::ParentReport, &TRGCustomControl::SetParentReport);
    p.boolean("ResetPageNumber", &TRGCustomControl::ResetPageNumber, &TRGCustomControl::SetResetPageNumber)
        .byDefault(false);
    p.boolean("XMLIsExported", &TRGCustomControl::XMLIsExported, &TRGCustomControl::SetXMLIsExported)
        .storedWhen([](const TRGCustomControl *c) { return c->XMLIsExported() != c->GetDefaultXMLIsExported(); });
    p.string("XMLRelativeContext", &TRGCustomControl::XMLRelativeContext, &TRGCustomControl::SetXMLRelativeContext)
        .storedWhen([](const TRGCustomControl *c) {
            return c->HasExplicitXMLRelativeContext()
                   && c->XMLRelativeContextInForce() != c->GetDefaultXMLRelativeContext();
        });
}

TRGCustomControl::TRGCustomControl(TComponent *owner)
    : TWinControl(owner), m_canvas(rgCreateControlCanvas()), m_condition(std::make_unique<TRGParser>(this))
{
    SetHeight(40);
    if (owner)
        SetParentReport(rgFindReport(formOfOwner(owner)));
}

TRGCustomControl::~TRGCustomControl() = default;

void TRGCustomControl::SetCondition(const TRGParser *value)
{
    m_condition->Assign(value);
}

void TRGCustomControl::Loaded()
{
    TWinControl::Loaded();
    m_condition->ResolveFields();
}

TRGCustomCanvas *TRGCustomControl::Canvas() const
{
    return m_canvas.get();
}

TBorderStyle TRGCustomControl::BorderStyle() const
{
    if (m_parentBorderStyle)
        if (const auto *parent = dynamic_cast<const TRGCustomControl *>(Parent()))
            m_borderStyle = parent->BorderStyle();
    return m_borderStyle;
}

void TRGCustomControl::SetBorderStyle(TBorderStyle value)
{
    if (value == BorderStyle())
        return;
    m_borderStyle = value;
    m_parentBorderStyle = false;
    Invalidate();
}

void TRGCustomControl::SetParentBorderStyle(bool value)
{
    if (value == m_parentBorderStyle)
        return;
    m_parentBorderStyle = value;
    Invalidate();
}

void TRGCustomControl::SetParentReport(TRGReport *value)
{
    m_parentReport = value;
    if (value)
        value->FreeNotification(this);
}

QString TRGCustomControl::XMLRelativeContext() const
{
    const QString value = XMLRelativeContextInForce();
    if (m_explicitXMLRelativeContext && value.isEmpty() && ComponentState().testFlag(csWriting)
        && !GetDefaultXMLRelativeContext().isEmpty())
        return EmptyContextMark;
    return value;
}

void TRGCustomControl::SetXMLRelativeContext(const QString &value)
{
    m_explicitXMLRelativeContext = true;
    if (ComponentState().testFlag(csLoading) && value == EmptyContextMark)
        m_xmlRelativeContext.SetText(QString());
    else
        m_xmlRelativeContext.SetText(value);
}

QString TRGCustomControl::XMLRelativeContextInForce() const
{
    return m_explicitXMLRelativeContext ? m_xmlRelativeContext.GetText() : GetDefaultXMLRelativeContext();
}

bool TRGCustomControl::IsXMLExported() const
{
    QString context;
    return rgGetXMLContext(this, context);
}

bool TRGCustomControl::IsXMLContextEmpty() const
{
    return XMLRelativeContextInForce().isEmpty();
}

bool TRGCustomControl::GetXMLContext(QString &context) const
{
    return rgGetXMLContext(this, context);
}

void TRGCustomControl::PaintFrame()
{
    if (BorderStyle() != bsSingle)
        return;
    DrawingCanvas *canvas = Canvas();
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetStyle(psDot);
    canvas->Pen()->SetColor(clSilver);
    const auto *parentControl = dynamic_cast<const TRGCustomControl *>(Parent());
    if (IsFixedIteration() || (parentControl && parentControl->IsFixedIteration())) {
        canvas->Rectangle(0, 0, Width() - 1, Height() - 1);
        return;
    }
    canvas->MoveTo(0, 0);
    canvas->LineTo(Width(), 0);
    canvas->MoveTo(0, Height() - 1);
    canvas->LineTo(Width(), Height() - 1);
}

void TRGCustomControl::AssignPublishedProperties(const TRGCustomControl *source)
{
    SetCursor(source->Cursor());
    SetFont(source->Font());
    SetParentFont(source->ParentFont());
    SetHelpContext(source->HelpContext());
    SetHint(source->Hint());
    SetShowHint(source->ShowHint());
    SetParentShowHint(source->ParentShowHint());
    SetBounds(source->Left(), source->Top(), source->Width(), source->Height());
    SetTag(source->Tag());
    SetBorderStyle(source->BorderStyle());
    SetParentBorderStyle(source->ParentBorderStyle());
    SetParentReport(source->ParentReport());
    SetCondition(source->Condition());
    SetResetPageNumber(source->ResetPageNumber());
    SetXMLIsExported(source->XMLIsExported());
    SetXMLRelativeContext(source->XMLRelativeContextInForce());
}

bool TRGCustomControl::IsEqualPublishedProperties(const TRGCustomControl *other) const
{
    return Font()->isSameAs(*other->Font()) && Cursor() == other->Cursor() && ParentFont() == other->ParentFont()
           && HelpContext() == other->HelpContext() && Hint() == other->Hint()
           && ParentShowHint() == other->ParentShowHint() && ShowHint() == other->ShowHint()
           && Left() == other->Left() && Top() == other->Top() && Width() == other->Width()
           && Height() == other->Height() && Tag() == other->Tag() && BorderStyle() == other->BorderStyle()
           && ParentBorderStyle() == other->ParentBorderStyle() && ParentReport() == other->ParentReport()
           && Condition()->Expression() == other->Condition()->Expression() && ResetPageNumber() == other->ResetPageNumber() && XMLIsExported() == other->XMLIsExported()
           && XMLRelativeContextInForce() == other->XMLRelativeContextInForce();
}

void TRGCustomControl::SetParent(TWinControl *parent)
{
    const bool hadParent = Parent() != nullptr;
    TWinControl::SetParent(parent);
    if (!hadParent && parent)
        SetBounds(Left(), Top(), Width(), Height());
}

void TRGCustomControl::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    if (!ComponentState().testFlag(csLoading)) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl *child = Controls(i);
            const auto *custom = dynamic_cast<const TRGCustomControl *>(child);
            const auto *graphic = dynamic_cast<const TRGGraphicControl *>(child);
            if ((custom && custom->FollowsParentWidth()) || (graphic && graphic->FollowsParentWidth()))
                child->SetBounds(child->Left(), child->Top(), child->Width(), child->Height());
        }
    }
    Invalidate();
}

void TRGCustomControl::RaiseNotSameClass()
{
    TRGComponent::RaiseNotSameClass();
}

void TRGCustomControl::Notification(TComponent *component, TOperation operation)
{
    TWinControl::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_parentReport)
        m_parentReport = nullptr;
    forgetRemovedField(m_condition.get(), component);
}
