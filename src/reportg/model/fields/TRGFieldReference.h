#pragma once
// A report object's hold on one field. A counted hold owns one unit of the
// field's RefCount for as long as it points to it: setting, clearing and
// destroying the hold are the only places that count. When the field goes
// away first, the hold hears of it and becomes empty without counting.
#include "reportg/model/expr/IRGExpressionField.h"

#include <functional>

class TRGCustomField;

class TRGFieldReference : public IRGFieldRemovalObserver
{
public:
    explicit TRGFieldReference(bool counted = true) : m_counted(counted) {}
    ~TRGFieldReference() override;
    TRGFieldReference(const TRGFieldReference &) = delete;
    TRGFieldReference &operator=(const TRGFieldReference &) = delete;

    TRGCustomField *Field() const { return m_field; }
    bool Counted() const { return m_counted; }
    // Points to field (null clears): the new field is counted before the
    // old one is released, so setting the same field changes nothing.
    void Set(TRGCustomField *field);
    void Clear() { Set(nullptr); }

    // Told after the hold became empty because its field went away.
    std::function<void()> OnFieldRemoved;

private:
    void FieldRemoved(IRGExpressionField *field) override;

    TRGCustomField *m_field = nullptr;
    bool m_counted;
};
