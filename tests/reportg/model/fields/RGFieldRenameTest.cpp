// Renaming a referenced field: a copy takes the name, every referrer
// follows, and the old object is gone when the call returns.
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/fields/RGFieldRename.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/fields/TRGTextField.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/support/ReportTestForm.h"

#include <gtest/gtest.h>

using namespace reporttest;

namespace {

// Builds one calculated field, Prix, that is referred to in each way a rename has to follow: by
// another formula, by a total's link, by a tag inside a text and by the report's condition. Prix
// gets its name before anything mentions it, so the expressions can bind to it. Each test then
// renames a field through rgRenameField and goes on with the pointer it returns.
struct RenameForm : ReportForm
{
    RenameForm()
    {
        price = new TRGCalculField(form.get());
        price->SetName(QStringLiteral("Prix"));
        price->Formula()->SetExpression(QStringLiteral("2 + 3"));
        doubled = new TRGCalculField(form.get());
        doubled->SetName(QStringLiteral("Double"));
        doubled->Formula()->SetExpression(QStringLiteral("Prix * 2"));
        total = new TRGTotalField(form.get());
        total->SetName(QStringLiteral("Somme"));
        total->SetCustomField(price);
        label = new TRGTextField(form.get());
        label->SetName(QStringLiteral("Libelle"));
        label->SetText(QStringLiteral("Prix : <|Prix|>"));
        report->Condition()->SetExpression(QStringLiteral("Prix > 0"));
    }
    TRGCalculField *price;
    TRGCalculField *doubled;
    TRGTotalField *total;
    TRGTextField *label;
};

TEST(RGFieldRename, EveryReferrerFollowsTheCopy)
{
    RenameForm f;
    const int refCount = f.price->RefCount();
    // The copy is made only for a referenced field; without references the checks below would
    // exercise the in-place rename.
    ASSERT_GT(refCount, 0);
    const int components = f.form->ComponentCount();

    // From here on f.price points to a freed object and must not be used; only the returned
    // pointer is valid.
    TRGCustomField *renamed = rgRenameField(f.price, QStringLiteral("PrixHT"));
    ASSERT_NE(renamed, nullptr);
    EXPECT_EQ(renamed->Name(), QStringLiteral("PrixHT"));
    EXPECT_EQ(dynamic_cast<TRGCalculField *>(renamed)->Formula()->Expression(), QStringLiteral("2 + 3"));
    EXPECT_EQ(f.doubled->Formula()->Expression(), QStringLiteral("PrixHT * 2"));
    EXPECT_TRUE(f.doubled->Formula()->References(renamed));
    EXPECT_EQ(f.total->CustomField(), renamed);
    EXPECT_EQ(f.label->Text(), QStringLiteral("Prix : <|PrixHT|>"));
    EXPECT_EQ(f.report->Condition()->Expression(), QStringLiteral("PrixHT > 0"));
    // Each reference moved over to the copy, with none lost and none counted twice.
    EXPECT_EQ(renamed->RefCount(), refCount);
    // One copy added and one original removed leave the count as it was.
    EXPECT_EQ(f.form->ComponentCount(), components) << "the old field is gone";
    EXPECT_EQ(f.form->FindComponent(QStringLiteral("Prix")), nullptr);

    // The formula reads the copy, which it calculates first.
    f.doubled->Calculate(nullptr);
    // 2 + 3 gives 5 in the copy, and doubled makes it 10.
    EXPECT_EQ(f.doubled->GetAsNumeric(), 10);
}

// Double is already taken, 1Prix begins with a digit and "Prix HT" contains a space. A refusal
// returns the field it was given, so callers detect it by the name and not by a null result.
TEST(RGFieldRename, ARefusedNameChangesNothing)
{
    RenameForm f;
    for (const char *name : {"Double", "1Prix", "Prix HT"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(rgRenameField(f.price, QString::fromLatin1(name)), f.price);
        EXPECT_EQ(f.price->Name(), QStringLiteral("Prix"));
        EXPECT_EQ(f.doubled->Formula()->Expression(), QStringLiteral("Prix * 2"));
        EXPECT_EQ(f.total->CustomField(), f.price);
    }
}

// With no referrer to redirect there is no need for a copy, so the same object comes back and
// pointers to it stay valid.
TEST(RGFieldRename, AnUnreferencedFieldIsRenamedInPlace)
{
    RenameForm f;
    auto *spare = new TRGCalculField(f.form.get());
    spare->SetName(QStringLiteral("Libre"));
    EXPECT_EQ(rgRenameField(spare, QStringLiteral("Autre")), spare);
    EXPECT_EQ(spare->Name(), QStringLiteral("Autre"));
}

} // namespace
