#include "kordan/QStringPrint.h"
#include "kordan/controls/kdCheckb.h"
#include "kordan/forms/kdForm.h"
#include "platform/data/TDataSource.h"
#include "platform/data/TField.h"
#include "platform/data/TMemDataSet.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/testing/UiTesting.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// A box on a form, bound to a table of a Boolean field B and a text field S.
class BoundCheckBox : public ::testing::Test
{
protected:
    void SetUp() override
    {
        table.FieldDefs().Add(QStringLiteral("B"), ftBoolean);
        table.FieldDefs().Add(QStringLiteral("S"), ftString, 10);
        table.CreateDataSet();
        table.AppendRecord({true, QStringLiteral("1")});
        table.AppendRecord({false, QStringLiteral("N")});
        table.AppendRecord({Variant::Null(), Variant::Null()});
        table.First();
        source.SetDataSet(&table);
        box = new TKDCheckBox(&form);
        box->setGeometry(10, 10, 120, 20);
        box->SetDataSource(&source);
        box->SetDataField(QStringLiteral("B"));
    }

    TField *field(const char *name) { return table.FieldByName(QString::fromLatin1(name)); }

    TMemDataSet table;
    TDataSource source;
    TKDForm form;
    TKDCheckBox *box = nullptr;
};

} // namespace

TEST_F(BoundCheckBox, FollowsTheBooleanFieldFromRecordToRecord)
{
    EXPECT_EQ(box->checkState(), Qt::Checked);
    table.Next();
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    table.Next();
    EXPECT_EQ(box->checkState(), Qt::Unchecked) << "Null reads unchecked, never grey";
}

TEST_F(BoundCheckBox, ValueListsReadTheTextCaseInsensitively)
{
    box->SetDataField(QStringLiteral("S"));
    box->SetValueChecked(QStringLiteral("O;o;1"));
    const Qt::CheckState expected[] = {Qt::Checked, Qt::Unchecked, Qt::Unchecked};
    for (Qt::CheckState state : expected) {
        EXPECT_EQ(box->checkState(), state) << field("S")->AsString().toStdString();
        table.Next();
    }
    table.First();
    box->SetValueChecked(QStringLiteral("X"));
    EXPECT_EQ(box->checkState(), Qt::Unchecked) << "a new list is read at once";
}

TEST_F(BoundCheckBox, ClickEditsTheRecordAndLeavingWritesTheField)
{
    table.Next();
    UiTesting::activate(&form);
    UiTesting::mouseClick(box, Qt::LeftButton, QPoint(6, 10));
    EXPECT_EQ(box->checkState(), Qt::Checked);
    EXPECT_EQ(table.State(), dsEdit);
    EXPECT_FALSE(field("B")->AsBoolean()) << "written on exit, not at the click";
    box->UpdateRecord();
    EXPECT_TRUE(field("B")->AsBoolean());
    table.Post();
    EXPECT_TRUE(field("B")->AsBoolean());
}

TEST_F(BoundCheckBox, SpaceWithUpdateOnToggleWritesAtOnceAndEscapeRestores)
{
    box->SetUpdateOnToggle(true);
    UiTesting::activate(&form);
    box->setFocus();
    UiTesting::typeKey({Qt::Key_Space, Qt::NoModifier, " "});
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_FALSE(field("B")->AsBoolean());
    table.Cancel();
    EXPECT_EQ(box->checkState(), Qt::Checked);
}

TEST_F(BoundCheckBox, WritesTheFirstEntryOfTheListOrClearsForGrey)
{
    struct Case {
        Qt::CheckState state;
        QString expected;
        bool null;
    } cases[] = {
        {Qt::Checked, QStringLiteral("Oui"), false},
        {Qt::Unchecked, QStringLiteral("Non"), false},
        {Qt::PartiallyChecked, QString(), true},
    };
    box->SetDataField(QStringLiteral("S"));
    box->SetValueChecked(QStringLiteral("Oui;O"));
    box->SetValueUnchecked(QStringLiteral("Non;N"));
    for (const Case &c : cases) {
        table.Edit();
        box->setCheckState(c.state);
        box->DataLink()->Modified();
        box->UpdateRecord();
        EXPECT_EQ(field("S")->IsNull(), c.null) << c.state;
        if (!c.null) {
            EXPECT_EQ(field("S")->AsString(), c.expected);
        }
        table.Cancel();
    }
}

TEST_F(BoundCheckBox, ReadOnlyOrLinkOffBehaveAsThePlatformBox)
{
    box->SetReadOnly(true);
    UiTesting::activate(&form);
    UiTesting::mouseClick(box, Qt::LeftButton, QPoint(6, 10));
    EXPECT_EQ(box->checkState(), Qt::Checked) << "a read-only link refuses the edit";
    EXPECT_EQ(table.State(), dsBrowse);

    box->SetLinkActive(false);
    UiTesting::mouseClick(box, Qt::LeftButton, QPoint(6, 10));
    EXPECT_EQ(box->checkState(), Qt::Checked) << "a plain read-only box does not toggle";
    box->SetReadOnly(false);
    UiTesting::mouseClick(box, Qt::LeftButton, QPoint(6, 10));
    EXPECT_EQ(box->checkState(), Qt::Unchecked);
    EXPECT_EQ(table.State(), dsBrowse);
    UiTesting::mouseClick(box, Qt::LeftButton, QPoint(6, 10));
    table.Next();
    EXPECT_EQ(box->checkState(), Qt::Checked) << "no longer follows the record";
}

TEST_F(BoundCheckBox, ARefusedValueOnExitRefocusesTheBoxAndIsReported)
{
    QStringList reported;
    TApplication::SetOnException([&](QObject *, const Exception &e) { reported << e.Message(); });
    field("B")->OnValidate = [](TField *) { throw EDatabaseError(QStringLiteral("refusé")); };
    auto *other = new QLineEdit(&form);
    other->setGeometry(10, 40, 120, 20);
    UiTesting::activate(&form);
    UiTesting::mouseClick(box, Qt::LeftButton, QPoint(6, 10));
    other->setFocus();
    QCoreApplication::processEvents();
    TApplication::SetOnException(nullptr);
    // Another test may leave messages ending with a full stop.
    ASSERT_EQ(reported.size(), 1);
    EXPECT_TRUE(reported[0].startsWith(QStringLiteral("refusé")));
    EXPECT_TRUE(box->hasFocus());
    field("B")->OnValidate = nullptr;
    table.Cancel();
}
