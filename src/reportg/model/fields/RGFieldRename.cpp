/*
 * Renames a field either in place or by building a renamed copy, moving the references to it and
 * deleting the original. The order matters: the copy must have its name before any referrer is
 * touched, and the referrers must have moved before the original goes.
 */
#include "RGFieldRename.h"

#include "TRGCustomField.h"
#include "platform/controls/TWinControl.h"
#include "platform/rtl/Exceptions.h"
#include "RGFieldControlRefresh.h"
#include "reportg/model/core/RGGeometry.h"

#include <memory>

namespace {

bool renameReplacesField(const TRGCustomField *field)
{
    const TRGFieldKind kind = field->FieldKind();
    return field->RefCount() > 0 && (kind == rgfkText || kind == rgfkCalculated || kind == rgfkTotal);
}

} // namespace

TRGCustomField *rgRenameField(TRGCustomField *Field, const QString &NewName)
{
    if (!Field)
        return nullptr;
    if (!renameReplacesField(Field)) {
        Field->SetName(NewName);
        rgRefreshFieldControls(Field, Field->Owner());
        return Field;
    }
    TWinControl *form = rgGetOwnerForm(Field);
    if (!form)
        return Field;

    // Created through the class reference, so the copy has the same concrete class as Field.
    std::unique_ptr<TRGCustomField> copy(static_cast<TRGCustomField *>(Field->ClassType()->Create(form)));
    copy->AssignPublishedProperties(Field);
    try {
        // A refused name ends here, with no reference moved; the unique_ptr frees the copy.
        copy->SetName(NewName);
    } catch (const EComponentError &) {
        return Field;
    }

    // The list may change while referrers are told (a text field parses
    // again), so the referrers are gathered first.
    std::vector<TComponent *> referrers;
    for (int i = 0; i < form->ComponentCount(); ++i)
        referrers.push_back(form->Components(i));
    for (TComponent *component : referrers)
        if (component != Field)
            if (auto *referrer = dynamic_cast<IRGRefCustomField *>(component))
                referrer->ReplaceReference(Field, copy.get(), 1);

    // Deleting Field any earlier would leave referrers pointing at a freed object.
    delete Field;
    return copy.release();
}
