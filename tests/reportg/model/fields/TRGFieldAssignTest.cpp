// Assignment between report fields: every field class goes through the one
// Assign of TRGCustomField, so a field copies from a field of its own class
// and refuses one of any other class, whatever the pair.
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/support/ReportFieldsFixture.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>

using namespace reporttest;

namespace {

// Runs TRGCustomField::Assign over every ordered pair of the seven field classes in the table, 49
// pairs in all. A FieldClass joins a label for the failure trace to a factory, so the test builds
// both fields through the base pointer without naming their types. Each pair gets a fresh form,
// which owns the two fields. The 7 pairs of like classes must copy, and the 42 mixed ones must
// raise EConvertError and leave the target as it was.
struct FieldClass
{
    const char *name;
    std::function<TRGCustomField *(TComponent *owner)> make;
};

template <class T>
FieldClass fieldClass(const char *name)
{
    return {name, [](TComponent *owner) -> TRGCustomField * { return new T(owner); }};
}

TEST(TRGCustomField, AFieldCopiesFromItsOwnClassAndRefusesEveryOther)
{
    const FieldClass classes[] = {
        fieldClass<TRGTextField>("text"),       fieldClass<TRGCalculField>("calculated"),
        fieldClass<TRGTotalField>("total"),     fieldClass<TRGUniqueField>("unique"),
        fieldClass<TRGIterateField>("iterate"), fieldClass<TRGArrayField>("array"),
        fieldClass<TRGDetailField>("detail"),
    };
    for (const FieldClass &to : classes)
        for (const FieldClass &from : classes) {
            SCOPED_TRACE(std::string(from.name) + " into " + to.name);
            ReportFieldsForm f;
            TRGCustomField *target = to.make(f.form.get());
            TRGCustomField *source = from.make(f.form.get());
            target->SetDescription(QStringLiteral("target"));
            source->SetDescription(QStringLiteral("source"));
            // Same class means the same table entry, compared by address. A class listed twice
            // would therefore be expected to refuse its own twin, so keep one entry per class.
            if (&to == &from) {
                target->Assign(source);
                EXPECT_EQ(target->Description(), QStringLiteral("source"));
                EXPECT_TRUE(target->IsEqualPublishedProperties(source));
            } else {
                EXPECT_THROW(target->Assign(source), EConvertError);
                EXPECT_EQ(target->Description(), QStringLiteral("target")) << "nothing copied before the refusal";
            }
        }
}

} // namespace
