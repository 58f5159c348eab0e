// Controls bound to a field hear of its changes: a new size, text, name or
// type reaches every control showing that field, at any depth, and no other.
#include "reportg/model/support/ReportFieldsFixture.h"
#include "reportg/model/fields/IRGFieldBoundControl.h"
#include "reportg/model/fields/RGFieldControlRefresh.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Stands in for a control showing a field and records what it hears, so the test can compare the
// counts of a control owned by the form, one owned by another component and one bound to a
// different field. BoundField is what ties a control to its field. Type changes are kept apart
// from refreshes, which lets the test tell the two notifications from each other.
class RefreshTestControl : public TComponent, public IRGFieldBoundControl
{
public:
    RefreshTestControl(TComponent *owner, TRGCustomField *field) : TComponent(owner), m_field(field) {}
    TRGCustomField *BoundField() const override { return m_field; }
    void RefreshFromField() override { ++refreshes; }
    void FieldDataTypeChanged(TRGDataType type) override { types.push_back(type); }

    int refreshes = 0;
    std::vector<TRGDataType> types;

private:
    TRGCustomField *m_field;
};

TEST(RGFieldControlRefresh, OnlyTheControlsOfTheFieldAreTold)
{
    ReportFieldsForm f;
    auto *name = f.addField<TRGUniqueField>("Nom1", QStringLiteral("NOM"), rgdtAlphanumeric);
    auto *other = f.addField<TRGUniqueField>("Autre1", QStringLiteral("AUTRE"), rgdtAlphanumeric);
    auto *direct = new RefreshTestControl(f.form.get(), name);
    // Not a bound control itself: nested is reached only if the walk goes down into the components
    // that others own.
    auto *holder = new TComponent(f.form.get());
    auto *nested = new RefreshTestControl(holder, name);
    auto *unrelated = new RefreshTestControl(f.form.get(), other);

    name->SetSize(40);
    name->SetSize(40); // unchanged: nothing
    name->SetText(QStringLiteral("Dupont"));
    name->SetName(QStringLiteral("Nom2"));
    name->SetDataType(rgdtNumeric);
    for (RefreshTestControl *control : {direct, nested}) {
        // Size, text and name make the three refreshes. The repeated size adds none, and the type
        // change arrives through FieldDataTypeChanged instead.
        EXPECT_EQ(control->refreshes, 3);
        EXPECT_EQ(control->types, std::vector<TRGDataType>{rgdtNumeric});
    }
    EXPECT_EQ(unrelated->refreshes, 0);
    EXPECT_TRUE(unrelated->types.empty());

    rgRefreshFieldControls(nullptr, f.form.get());
    EXPECT_EQ(unrelated->refreshes, 1) << "no field: every bound control";
    // A null root has to be accepted; returning without a crash is the whole check.
    rgRefreshFieldControls(name, nullptr);
}

} // namespace
