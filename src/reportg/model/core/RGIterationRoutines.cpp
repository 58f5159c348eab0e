/*
 * Finds the iteration enclosing a control, and separates an iteration name from a field name in a
 * dotted reference.
 */
#include "RGIterationRoutines.h"

#include "TRGIteration.h"
#include "platform/controls/THeadlessForm.h"

TRGIteration *rgGetParentIteration(const TControl *Control)
{
    for (const TControl *c = Control; c; c = c->Parent()) {
        // The form is tested first, so the search never leaves the form holding the control.
        if (c->InheritsFrom(THeadlessForm::StaticClass()))
            return nullptr;
        if (c->InheritsFrom(TRGIteration::StaticClass()))
            return static_cast<TRGIteration *>(const_cast<TControl *>(c));
    }
    return nullptr;
}

void rgSplitFieldReference(const TComponent *Owner, const QString &Name, QString &IterationName, QString &FieldName)
{
    IterationName.clear();
    FieldName = Name;
    const qsizetype point = Name.indexOf(QLatin1Char('.'));
    if (point < 0 || !Owner)
        return;
    // With an iteration It owned by Owner, "It .A.B" gives It and "A.B": only the first point
    // splits, and only the head is trimmed. If It is anything else, the outputs set above stand.
    const QString head = Name.left(point).trimmed();
    if (!dynamic_cast<const TRGIteration *>(Owner->FindComponent(head)))
        return;
    IterationName = head;
    FieldName = Name.mid(point + 1);
}
