/*
 * Moves a hold from one field to another, keeping observer registration and reference count in
 * step, so the destructor only has to set null.
 */
#include "TRGFieldReference.h"

#include "TRGCustomField.h"

TRGFieldReference::~TRGFieldReference()
{
    Set(nullptr);
}

void TRGFieldReference::Set(TRGCustomField *field)
{
    if (field == m_field)
        return;
    if (field) {
        field->AddRemovalObserver(this);
        if (m_counted)
            field->IncRefCount();
    }
    TRGCustomField *old = m_field;
    m_field = field;
    if (old) {
        old->RemoveRemovalObserver(this);
        if (m_counted)
            old->DecRefCount();
    }
}

// The pointer is cleared before the callback runs, so the callback sees an empty hold and may set
// another field.
void TRGFieldReference::FieldRemoved(IRGExpressionField *field)
{
    if (field != static_cast<IRGExpressionField *>(m_field))
        return;
    // The field is on its way out: its count dies with it.
    m_field = nullptr;
    if (OnFieldRemoved)
        OnFieldRemoved();
}
