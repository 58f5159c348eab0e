/*
 * Resolves a field name in two passes: first over the fields Owner already holds, then through the
 * report's design interface, whose answer is turned into a new component. Both passes feed one
 * candidate list, and when it ends with several entries the user chooses. Fields made along the
 * way are freed if they duplicate a candidate or are not chosen. The search through iterations
 * fills in the iteration description that the creation step then needs to attach an iterate field.
 */
#include "RGFieldLookup.h"

#include "TRGArrayField.h"
#include "TRGDetailField.h"
#include "TRGIterateField.h"
#include "TRGRefCustomFields.h"
#include "TRGUniqueField.h"
#include "platform/controls/TWinControl.h"
#include "platform/rtl/SysUtils.h"
#include "reportg/model/base/IRGReportUserInterface.h"
#include "reportg/model/base/RGExceptions.h"
#include "reportg/model/core/RGIterationRoutines.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/IRGInterfaceLookup.h"

#include <memory>

namespace {

bool lookupSameText(const QString &a, const QString &b)
{
    return AnsiCompareText(a, b) == 0;
}

bool lookupKindAccepted(TRGFieldKind wanted, TRGFieldKind kind)
{
    // Asking for rgfkUnique also admits detail and array fields, but asking for one of those does
    // not admit a unique field.
    return wanted == 0 || kind == wanted || (wanted == rgfkUnique && (kind == rgfkDetail || kind == rgfkArray));
}

// Whether field answers to fieldPart (and iterationPart) in the local pass.
bool lookupLocalMatch(const TRGCustomField *field, const QString &iterationPart, const QString &fieldPart,
                      bool reportLoading)
{
    // Other than application fields, a field answers to its component name too. The iteration part
    // is not compared here; the caller has by then narrowed the kind to rgfkIterate when there is
    // one.
    if (!field->IsApplicationField())
        return lookupSameText(field->ApplicationName(), fieldPart) || lookupSameText(field->Name(), fieldPart);
    if (!lookupSameText(field->ApplicationName(), fieldPart))
        return false;
    const auto *iterate = field ? field->AsIterateField() : nullptr;
    if (!iterate)
        return iterationPart.isEmpty();
    // During loading an iterate field may not have its iteration yet, so a bare field name is
    // accepted then; a name with an iteration part is not, as there is nothing to compare it with.
    if (!iterate->Iteration())
        return reportLoading && iterationPart.isEmpty();
    return iterationPart.isEmpty() || lookupSameText(iterate->Iteration()->Name(), iterationPart);
}

} // namespace

TRGDataType rgFindCustomField(TComponent *Owner, const QString &Name, bool ReturnField, bool LocalOnly, bool IncRef,
                              bool Homonym, TRGCustomField *&Field, TRGFieldKind Kind, bool StopAtFirst)
{
    Field = nullptr;
    TRGDataType result = rgdtNone;
    if (!Owner || Name.isEmpty())
        return result;
    QString iterationPart;
    QString fieldPart;
    rgSplitFieldReference(Owner, Name, iterationPart, fieldPart);
    // An iteration part overrides the kind the caller asked for: "Lines.Price" can match iterate
    // fields and no others.
    if (!iterationPart.isEmpty())
        Kind = rgfkIterate;

    TRGRefCustomFields candidates(false);
    TRGReport *report = rgFindReport(Owner);
    const bool reportLoading = report && report->ComponentState().testFlag(csLoading);
    for (int i = 0; i < Owner->ComponentCount(); ++i) {
        auto *field = dynamic_cast<TRGCustomField *>(Owner->Components(i));
        if (!field || !lookupKindAccepted(Kind, field->FieldKind())
            || !lookupLocalMatch(field, iterationPart, fieldPart, reportLoading))
            continue;
        result = field->DataType();
        candidates.AddUnique(field, TRGRefCustomFields::ByApplicationIdentity);
        if (StopAtFirst)
            break;
    }
    // Candidates from this index on were created below and are ours to free; those before it
    // belong to the form already.
    const int localCount = candidates.Count();

    IRGInterfaceLookup *lookup = report ? report->InterfaceLookup() : nullptr;
    // A local match whose data type is rgdtNone counts as not found here, so the interface may
    // still be asked.
    if (((result == rgdtNone && !LocalOnly) || !StopAtFirst) && lookup) {
        TRGInterfaceField field;
        TRGInterfaceIteration iteration;
        iteration.IterationId = iterationPart;
        for (TRGFieldKind kind : {rgfkUnique, rgfkIterate}) {
            field.FieldKind = kind;
            // Set again for each kind, because the lookup receives field by reference and may have
            // changed it.
            field.Name = fieldPart.toUpper();
            // A unique field is asked for outside any iteration, so a name with an iteration part
            // skips that question. For the iterate kind, an Owner that is not a TWinControl casts
            // to null and finds nothing.
            const bool found = kind == rgfkUnique
                                   ? iterationPart.isEmpty() && lookup->FindFieldInIteration(iteration, field, Homonym)
                                   : rgFindFieldInIterations(report, dynamic_cast<TWinControl *>(Owner), iteration,
                                                             Homonym, field);
            if (!found)
                continue;
            result = field.DataType;
            TRGApplicationField *created = rgCreateApplicationField(Owner, iteration, field);
            TRGRefCustomField *item = candidates.AddUnique(created, TRGRefCustomFields::ByApplicationIdentity);
            // A field the form already holds under that identity is not
            // created twice.
            if (!item || item->Field() != created)
                delete created;
            if (StopAtFirst)
                break;
        }
    }

    TRGCustomField *chosen = nullptr;
    if (candidates.Count() > 1) {
        QList<TRGCustomField *> fields;
        for (int i = 0; i < candidates.Count(); ++i)
            fields.append(candidates.GetItem(i)->Field());
        int index = -1;
        // A cancel or an index out of range leaves chosen null, so the loop below then frees every
        // created candidate. With 2 local and 1 created field, that is index 2 alone.
        if (rgUserInterface().SelectFieldKind(fields, index) && index >= 0 && index < fields.size()) {
            chosen = fields.at(index);
            result = chosen->DataType();
        } else {
            result = rgdtNone;
        }
        for (int i = localCount; i < fields.size(); ++i)
            if (fields.at(i) != chosen)
                delete fields.at(i);
    } else if (candidates.Count() == 1) {
        chosen = candidates.GetItem(0)->Field();
        result = chosen->DataType();
    }
    // Without ReturnField the caller learns the type alone; Field stays null and no reference is
    // counted.
    if (chosen && ReturnField) {
        Field = chosen;
        if (IncRef)
            Field->IncRefCount();
    }
    return result;
}

TRGApplicationField *rgCreateApplicationField(TComponent *Owner, const TRGInterfaceIteration &Iteration,
                                              const TRGInterfaceField &Field)
{
    const QString failure = QStringLiteral("Erreur lors de la création du champ de l'application : %1").arg(Field.Name);
    // Holds the field until the end, so an exception in any step below destroys the partly set up
    // component.
    std::unique_ptr<TRGApplicationField> field;
    try {
        switch (Field.FieldKind) {
        case rgfkUnique: field = std::make_unique<TRGUniqueField>(Owner); break;
        case rgfkIterate: field = std::make_unique<TRGIterateField>(Owner); break;
        case rgfkDetail: field = std::make_unique<TRGDetailField>(Owner); break;
        case rgfkArray: field = std::make_unique<TRGArrayField>(Owner); break;
        default: throw ERGFieldError(failure);
        }
        // The qualified call runs the base class version even if the field's class overrides the
        // method.
        field->TRGCustomField::SetApplicationName(Field.Name);
        field->SetDataType(Field.DataType);
        field->SetDescription(Field.Description);
        field->SetDisplayFormat(Field.DisplayFormat);
        field->SetSize(Field.Size);
        field->SetEdit(Field.Edit);
        field->SetAllowRichText(Field.AllowRichText);
        field->SetRichTextKind(Field.RichTextKind);
        if (auto *iterate = field->AsIterateField()) {
            // IterationId must name an iteration component of Owner. An empty or unknown one fails
            // the whole creation instead of leaving an iterate field without its iteration.
            auto *iteration = dynamic_cast<TRGIteration *>(Owner ? Owner->FindComponent(Iteration.IterationId) : nullptr);
            if (!iteration)
                throw ERGFieldError(failure);
            iterate->SetIteration(iteration);
            iterate->SetIterationPath(Field.IterationPath);
        }
        rgSetClassBasedName(field.get());
    } catch (const ERGFieldError &) {
        // Keeps the message it was raised with; the next handler turns other exceptions into the
        // general creation failure.
        throw;
    } catch (const Exception &) {
        throw ERGFieldError(failure);
    }
    return field.release();
}

namespace {

bool lookupFindInContainer(IRGInterfaceLookup *lookup, const TWinControl *container,
                           TRGInterfaceIteration &iteration, bool homonym, TRGInterfaceField &field)
{
    for (int i = 0; i < container->ControlCount(); ++i) {
        const auto *control = dynamic_cast<const TRGCustomControl *>(container->Controls(i));
        // Skipping a control also skips whatever it contains.
        if (!control)
            continue;
        if (const auto *candidate = dynamic_cast<const TRGIteration *>(control)) {
            iteration.IterationAlias = candidate->IterationAlias();
            iteration.IterationName = candidate->IterationName();
            iteration.IterationId = candidate->Name();
            // The lookup may rewrite field even when it fails, so the name is saved and put back
            // before the next iteration is asked.
            const QString name = field.Name;
            if (lookup->FindFieldInIteration(iteration, field, homonym))
                return true;
            field.Name = name;
            // Blanked after a miss, so that a search that finds nothing does not leave the last
            // iteration tried in the description.
            iteration.IterationAlias.clear();
            iteration.IterationName.clear();
            iteration.IterationId.clear();
        }
        // An iteration is asked before those nested in it, and the first hit ends the search with
        // iteration still describing it.
        if (lookupFindInContainer(lookup, control, iteration, homonym, field))
            return true;
    }
    return false;
}

} // namespace

bool rgFindFieldInIterations(TRGReport *Report, TWinControl *Container, TRGInterfaceIteration &Iteration, bool Homonym,
                             TRGInterfaceField &Field)
{
    IRGInterfaceLookup *lookup = Report ? Report->InterfaceLookup() : nullptr;
    if (!Container || !lookup)
        return false;
    // A named iteration is looked up on the report's form, and Container is not searched, though
    // it must still be non-null.
    if (!Iteration.IterationId.isEmpty()) {
        const TComponent *form = Report->Owner();
        const auto *iteration = dynamic_cast<const TRGIteration *>(form ? form->FindComponent(Iteration.IterationId) : nullptr);
        if (!iteration)
            return false;
        Iteration.IterationAlias = iteration->IterationAlias();
        Iteration.IterationName = iteration->IterationName();
        return lookup->FindFieldInIteration(Iteration, Field, Homonym);
    }
    return lookupFindInContainer(lookup, Container, Iteration, Homonym, Field);
}

void rgSetClassBasedName(TComponent *Component)
{
    if (!Component)
        return;
    // TRGUniqueField gives the base RGUniqueField; if RGUniqueField1 belongs to another component,
    // the next try is RGUniqueField2.
    const QString base = Component->ClassName().mid(1);
    const TComponent *owner = Component->Owner();
    for (int number = 1;; ++number) {
        const QString name = base + QString::number(number);
        const TComponent *found = owner ? owner->FindComponent(name) : nullptr;
        // A name Component itself already bears counts as free. Without an owner the first number
        // is taken at once.
        if (found && found != Component)
            continue;
        Component->SetName(name);
        return;
    }
}
