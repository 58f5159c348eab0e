/*
 * Gives report containers their link to the report, their design view and their published
 * settings. Some values are worked out on reading: the border style may come from the parent, and
 * the XML settings fall back on class defaults until set. Paint fills the control's own canvas
 * from background to frame, then has the children paint theirs. The condition parser and the
 * report pointer refer to components owned elsewhere, so Notification lets go of them on removal.
 * Layout changes pass through SetBounds, which also refits dependent children.
 */
#include "TRGCustomControl.h"

#include "reportg/model/core/RGContainerRoutines.h"
#include "reportg/model/core/RGDesignCanvas.h"
#include "reportg/model/core/RGDesignGrid.h"
#include "reportg/model/core/RGGeometry.h"
#include "TRGCanvasControl.h"
#include "reportg/model/core/TRGComponent.h"
#include "TRGGraphicControl.h"
#include "reportg/model/core/TRGGrid.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/expr/RGReplaceFieldInParser.h"
#include "reportg/model/fields/TRGCustomField.h"
#include "reportg/model/fields/TRGRefCustomFields.h"
#include "reportg/model/core/TRGReport.h"
#include "platform/controls/THeadlessForm.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Part of the saved form's format: XMLRelativeContext writes it and SetXMLRelativeContext reads it
// back, so changing the text would break forms already saved.
const QString EmptyContextMark = QStringLiteral("<Empty>");

// The form a report control created with owner belongs to.
TWinControl *formOfOwner(TComponent *owner)
{
    // The owner must not be null; the constructor checks that first. A form is its own answer,
    // while a control is asked for the form it sits on.
    if (owner->InheritsFrom(THeadlessForm::StaticClass()))
        return static_cast<TWinControl *>(owner);
    if (auto *control = dynamic_cast<TControl *>(owner))
        if (TWinControl *form = rgGetParentForm(control))
            return form;
    throw EInvalidOperation(QStringLiteral("Le contrôle '%1' n'a pas de fiche parente").arg(owner->Name()));
}

// The control's brush: report controls take the colour of their form.
TColor backgroundColorOf(const TControl *control)
{
    // A control without a form, or on another kind of window, gets the standard button face
    // colour.
    if (const auto *form = dynamic_cast<const THeadlessForm *>(rgGetParentForm(control)))
        return form->Color();
    return clBtnFace;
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
    // The default is virtual and varies with the class, so it is compared at writing time instead
    // of being fixed with byDefault.
    p.boolean("XMLIsExported", &TRGCustomControl::XMLIsExported, &TRGCustomControl::SetXMLIsExported)
        .storedWhen([](const TRGCustomControl *c) { return c->XMLIsExported() != c->GetDefaultXMLIsExported(); });
    p.string("XMLRelativeContext", &TRGCustomControl::XMLRelativeContext, &TRGCustomControl::SetXMLRelativeContext)
        .storedWhen([](const TRGCustomControl *c) {
            // Tests the value in force, since XMLRelativeContext may return the "<Empty>" mark
            // during writing. An explicit value equal to the default is left out, so after loading
            // the control follows its class again.
            return c->HasExplicitXMLRelativeContext()
                   && c->XMLRelativeContextInForce() != c->GetDefaultXMLRelativeContext();
        });
}

TRGCustomControl::TRGCustomControl(TComponent *owner)
    : TWinControl(owner), m_canvas(rgCreateControlCanvas()), m_condition(std::make_unique<TRGParser>(this))
{
    SetHeight(40);
    // Without an owner the control starts with no report, and ParentReport stays null until it is
    // set.
    if (owner)
        SetParentReport(rgFindReport(formOfOwner(owner)));
}

// Defined here because the header only forward declares the types held by unique_ptr, and
// destroying them needs the full classes.
TRGCustomControl::~TRGCustomControl() = default;

void TRGCustomControl::SetCondition(const TRGParser *value)
{
    // The parser object itself stays in place, so pointers obtained from Condition() remain valid.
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
    // The parent may follow its own parent in turn, so the call climbs until a control has a style
    // of its own or no report control is above it. The result is stored, so a control that stops
    // following keeps the style last read.
    if (m_parentBorderStyle)
        if (const auto *parent = dynamic_cast<const TRGCustomControl *>(Parent()))
            m_borderStyle = parent->BorderStyle();
    return m_borderStyle;
}

void TRGCustomControl::SetBorderStyle(TBorderStyle value)
{
    // Compared with the effective style: setting what the parent already gives changes nothing,
    // and the control goes on following it.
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
    // The report is not owned. Registering here makes it announce its removal, on which
    // Notification clears the pointer.
    if (value)
        value->FreeNotification(this);
}

QString TRGCustomControl::XMLRelativeContext() const
{
    const QString value = XMLRelativeContextInForce();
    // The mark appears solely during writing and where an empty text would hide a default that is
    // not empty. Code that needs the real value calls XMLRelativeContextInForce.
    if (m_explicitXMLRelativeContext && value.isEmpty() && ComponentState().testFlag(csWriting)
        && !GetDefaultXMLRelativeContext().isEmpty())
        return EmptyContextMark;
    return value;
}

void TRGCustomControl::SetXMLRelativeContext(const QString &value)
{
    m_explicitXMLRelativeContext = true;
    // Outside loading, "<Empty>" is taken as ordinary text.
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

void TRGCustomControl::Paint()
{
    // Drops the previous painting first, so repeated calls do not pile up on the canvas.
    m_canvas->clear();
    DrawingCanvas *canvas = m_canvas.get();
    canvas->Brush()->SetColor(backgroundColorOf(this));
    canvas->Brush()->SetStyle(bsSolid);
    canvas->FillRect(QRect(0, 0, Width(), Height()));
    const QRect formRect = rgControlFormRect(this);
    const TRGReport *report = ParentReport();
    if (report && !report->IsShownInPreview() && report->Grid()->Show())
        rgDrawDesignGrid(*canvas, *report->Grid(), formRect);
    // Shapes are children of the form, never of a band: this is how they
    // show over the bands they cross.
    if (const TWinControl *form = rgGetParentForm(this))
        drawShapesIn(form, this, formRect);
    // The frame comes after the grid and the shapes so that it stays visible over them.
    PaintFrame();
    markPainted();
    // Children paint on canvases of their own, so nothing they draw lands on this one. A child of
    // any other class is passed over.
    for (int i = 0; i < ControlCount(); ++i) {
        TControl *child = Controls(i);
        if (auto *graphic = dynamic_cast<TRGGraphicControl *>(child))
            graphic->Paint();
        else if (auto *custom = dynamic_cast<TRGCustomControl *>(child))
            custom->Paint();
    }
}

// Walks the control tree from container downwards. A report control that does not meet formRect is
// skipped with everything in it.
void TRGCustomControl::drawShapesIn(const TWinControl *container, const TControl *reserved, const QRect &formRect)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        TControl *child = container->Controls(i);
        const QRect childRect = rgControlFormRect(child);
        QRect common;
        // This control is skipped too, so shapes placed inside it are not drawn here; as its
        // graphic children they are painted by Paint.
        if (child == this || !rgIntersectRect(common, childRect, formRect))
            continue;
        // Shapes are the controls room's: known by their class name, drawn as
        // graphic controls.
        if (child->InheritsFrom(QStringLiteral("TRGCustomShape"))) {
            auto *shape = static_cast<TRGGraphicControl *>(child);
            // Form coordinates become canvas coordinates: a shape at (50,120) over a control at
            // (0,100) is drawn at (50,20). An offset is negative when the shape begins above or
            // left of the control.
            shape->Draw(m_canvas.get(), reserved, childRect.left() - formRect.left(), childRect.top() - formRect.top(),
                        shape->Width(), shape->Height(), 1.0L);
        } else if (const auto *custom = dynamic_cast<const TRGCustomControl *>(child))
            drawShapesIn(custom, custom, formRect);
    }
}

void TRGCustomControl::PaintFrame()
{
    if (BorderStyle() != bsSingle)
        return;
    DrawingCanvas *canvas = Canvas();
    // A clear brush keeps the rectangle below from covering the background, grid and shapes
    // already drawn.
    canvas->Brush()->SetStyle(bsClear);
    canvas->Pen()->SetStyle(psDot);
    canvas->Pen()->SetColor(clSilver);
    const auto *parentControl = dynamic_cast<const TRGCustomControl *>(Parent());
    // A fixed iteration and its direct children get a closed box; other controls get just a top
    // and a bottom line.
    if (IsFixedIteration() || (parentControl && parentControl->IsFixedIteration())) {
        // Rectangle includes its right and bottom edges, hence the minus one: a control of 200 by
        // 40 is framed from (0,0) to (199,39).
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
    // SetBorderStyle can clear ParentBorderStyle, so the flag must be copied after it; in the
    // other order a copy could stop following its parent.
    SetBorderStyle(source->BorderStyle());
    SetParentBorderStyle(source->ParentBorderStyle());
    SetParentReport(source->ParentReport());
    SetCondition(source->Condition());
    SetResetPageNumber(source->ResetPageNumber());
    SetXMLIsExported(source->XMLIsExported());
    // Copies the value in force, never the "<Empty>" mark substituted for writing. The copy's
    // value becomes explicit even where the source used its class default.
    SetXMLRelativeContext(source->XMLRelativeContextInForce());
}

bool TRGCustomControl::IsEqualPublishedProperties(const TRGCustomControl *other) const
{
    // Compares effective values: an explicit setting equal to the class default matches an unset
    // one. Conditions are compared by the text of their expression, and the name and generation
    // state play no part.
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
    // Read before the base call, which changes the parent. A move from one parent to another does
    // not apply the bounds again.
    const bool hadParent = Parent() != nullptr;
    TWinControl::SetParent(parent);
    if (!hadParent && parent)
        SetBounds(Left(), Top(), Width(), Height());
}

void TRGCustomControl::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    // During loading the children keep their bounds as they are read.
    if (!ComponentState().testFlag(csLoading)) {
        for (int i = 0; i < ControlCount(); ++i) {
            TControl *child = Controls(i);
            const auto *custom = dynamic_cast<const TRGCustomControl *>(child);
            const auto *graphic = dynamic_cast<const TRGGraphicControl *>(child);
            // The child gets its current bounds back; its own SetBounds puts in the new width.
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
    // Called for every component removed, whatever its class; the helper gets the parser and the
    // component and sorts out whether it matters.
    forgetRemovedField(m_condition.get(), component);
}

int TRGCustomControl::CountReferences()
{
    return GetReferencedFields()->Count();
}

bool TRGCustomControl::ReplaceReference(TRGCustomField *OldField, TRGCustomField *NewField, std::uint8_t)
{
    // False tells the caller that nothing was replaced, be it for a null field or for one the
    // condition does not use.
    if (!OldField || !NewField || !m_condition->References(OldField))
        return false;
    rgReplaceFieldInParser(m_condition.get(), OldField, NewField);
    return true;
}

TRGRefCustomFields *TRGCustomControl::GetReferencedFields()
{
    // Created on first use and then reused. CountReferences refills the same list, so a caller
    // must not hold on to its contents across either call.
    if (!m_referencedFields)
        m_referencedFields = std::make_unique<TRGRefCustomFields>(false);
    m_referencedFields->Clear();
    m_condition->FillRGRefCustomFields(m_referencedFields.get());
    return m_referencedFields.get();
}
