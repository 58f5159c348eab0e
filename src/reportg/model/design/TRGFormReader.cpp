/*
 * Lists a report form's iterations and its text, calculated or total fields. SetForm comes first,
 * then SetIteration may narrow the listing, and both end in Reset. SetParentIteration walks the
 * controls below a container to fill Iterations(), while ReadFields goes through the form's
 * components to fill Fields(). The form and the iteration are not owned; free notifications clear
 * the pointers to them.
 */
#include "TRGFormReader.h"

#include "reportg/model/core/RGIterationRoutines.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGCustomField.h"

#include "platform/controls/TWinControl.h"
#include "platform/rtl/Exception.h"

#include <functional>

namespace {

// Iteration and the iterations that enclose it.
QList<const TRGIteration *> formReaderEnclosingChain(TRGIteration *iteration)
{
    QList<const TRGIteration *> chain;
    for (TRGIteration *it = iteration; it; it = it->Parent() ? rgGetParentIteration(it->Parent()) : nullptr) {
        // Stops the climb if an iteration turns up twice, so a loop in the parent links cannot run
        // forever.
        if (chain.contains(it))
            break;
        chain.append(it);
    }
    return chain;
}

} // namespace

TRGFormReader::TRGFormReader(TComponent *AOwner) : TRGReaderDesigning(AOwner) {}

TRGFormReader::~TRGFormReader()
{
    SetForm(nullptr);
}

void TRGFormReader::SetForm(TWinControl *Form)
{
    // Done even when Form is the form already held, because setting a form always drops the
    // current iteration.
    if (m_iterationControl)
        m_iterationControl->RemoveFreeNotification(this);
    m_iterationControl = nullptr;
    if (m_form != Form) {
        if (m_form)
            m_form->RemoveFreeNotification(this);
        m_form = Form;
        if (m_form)
            m_form->FreeNotification(this);
    }
    Reset();
}

TWinControl *TRGFormReader::Form() const
{
    return m_form;
}

void TRGFormReader::SetIteration(TRGIteration *Iteration)
{
    // With a form set, a null Iteration is accepted and lifts the restriction on what is listed.
    if (!m_form || (Iteration && Iteration->Owner() != m_form))
        throw Exception(QStringLiteral("TRGFormReader.SetIteration error"));
    if (m_iterationControl != Iteration) {
        if (m_iterationControl)
            m_iterationControl->RemoveFreeNotification(this);
        m_iterationControl = Iteration;
        if (m_iterationControl)
            m_iterationControl->FreeNotification(this);
    }
    Reset();
}

TRGIteration *TRGFormReader::GetIteration() const
{
    return m_iterationControl;
}

void TRGFormReader::Notification(TComponent *component, TOperation operation)
{
    TRGReaderDesigning::Notification(component, operation);
    if (operation != opRemove)
        return;
    if (component == m_iterationControl)
        m_iterationControl = nullptr;
    // The iteration goes with the form, since SetIteration accepts only an iteration the form
    // owns.
    if (component == m_form) {
        m_form = nullptr;
        m_iterationControl = nullptr;
        Reset();
    }
}

void TRGFormReader::SetParentIteration(const QString &Name)
{
    TRGReaderDesigning::SetParentIteration(Name);
    if (Name == rgNotInitialisedParent)
        return;
    TWinControl *container = nullptr;
    // An empty name and rgEveryIterationParent both start from the report's body; another name
    // must be that of an iteration on the form. A lookup that fails, or a missing form or report,
    // leaves container null and raises the error below.
    if (!Name.isEmpty() && Name != rgEveryIterationParent) {
        container = m_form ? dynamic_cast<TRGIteration *>(m_form->FindComponent(Name)) : nullptr;
    } else if (TRGReport *report = m_form ? rgFindReport(m_form) : nullptr) {
        container = report->Body();
    }
    if (!container)
        throw Exception(QStringLiteral("TRGFormReader.SetParentIteration error"));

    // If A encloses B, B encloses C and B is current, shown holds B and A. Listing the body then
    // gives A, listing A gives B, and listing B gives nothing, as C is not in the chain.
    const QList<const TRGIteration *> shown = formReaderEnclosingChain(m_iterationControl);
    // Depth first, stopping at each iteration: those below it are its children.
    std::function<void(const TWinControl *)> walk = [&](const TWinControl *parent) {
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl *control = parent->Controls(i);
            if (auto *iteration = dynamic_cast<TRGIteration *>(control)) {
                if (!m_iterationControl || shown.contains(iteration)) {
                    TRGInterfaceIteration description;
                    iteration->GetInterfaceIteration(description);
                    Iterations().Add(description);
                }
            } else if (auto *child = dynamic_cast<const TWinControl *>(control)) {
                // Other containers are looked through, so an iteration inside a nested one is
                // still listed.
                walk(child);
            }
        }
    };
    walk(container);
}

void TRGFormReader::SelectIteration(const TRGInterfaceIteration &Iteration)
{
    if (ParentIteration() != Iteration.IterationId)
        SelectParentIteration(Iteration.IterationId);
}

void TRGFormReader::ReadFields()
{
    // One kind is read per call: text fields win over calculated ones, and totals are read when
    // neither flag is set.
    const TRGFieldKind kind = (Filter() & rgrfTextFields)         ? rgfkText
                              : (Filter() & rgrfCalculatedFields) ? rgfkCalculated
                                                                  : rgfkTotal;
    // Recorded before the form is checked, so it follows the filter even when there is no form to
    // read.
    SetLastFieldKind(kind);
    if (!m_form)
        return;
    for (int i = 0; i < m_form->ComponentCount(); ++i) {
        auto *field = dynamic_cast<const TRGCustomField *>(m_form->Components(i));
        if (!field || field->FieldKind() != kind)
            continue;
        TRGInterfaceField description;
        FieldToInterfaceField(field, description);
        Fields().Add(description);
    }
}
