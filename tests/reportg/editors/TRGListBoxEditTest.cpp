// The list-box editor over a report list box whose value the host answers
// by script: its value, Delete, F4, the choice through the generation
// interface, and a list box freed under the editor.
#include "EditorTestSupport.h"
#include "reportg/editors/TRGListBoxBitBtn.h"
#include "reportg/editors/TRGListBoxEdit.h"

#include "platform/ui/testing/UiTesting.h"
#include "reportg/model/base/TRGData.h"
#include "reportg/model/controls/TRGListBox.h"
#include "reportg/model/core/TRGInterfaceGenerating.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "reportg/model/support/ReportTestForm.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace editortest;

namespace {

// A report shown in a preview with one list box on a list-box field valued
// "FR" / "France", and a host that answers each choice from a script.
struct ListBoxEditTest : ::testing::Test, reporttest::ReportForm
{
    TRGUniqueField *field = nullptr;
    TRGListBox *listBox = nullptr;
    TRGInterfaceGenerating *generating = nullptr;
    QWidget window;
    // Must stay declared after window, whose address it takes as parent. It gives the focus
    // somewhere to rest outside the editors.
    QLineEdit *other = new QLineEdit(&window);
    // What the host was asked with, and what it answers.
    QStringList asked;
    // What the next choice returns; a test may replace it between two choices.
    TRGData answer = TRGData::listBox(QStringLiteral("BE"), QStringLiteral("Belgique"));
    int changes = 0;

    // Builds the report side only. The editor is left to make(), so that a test can still change
    // the report's settings before the editor exists.
    void SetUp() override
    {
        field = new TRGUniqueField(form.get());
        field->SetName(QStringLiteral("Pays"));
        field->SetDataType(rgdtListBox);
        field->Value() = TRGData::listBox(QStringLiteral("FR"), QStringLiteral("France"));
        listBox = add<TRGListBox>("Liste");
        listBox->SetCustomField(field);
        listBox->SetBounds(0, 0, 200, 21);
        // Starts right-justified, so the left alignment checked later can only come from making
        // the editor.
        listBox->SetAlignment(taRightJustify);
        generating = new TRGInterfaceGenerating(form.get());
        generating->OnNeedListBoxData = [this](TRGInterfaceGenerating *, IRGPrint *, const TRGInterfaceField &,
                                               TRGData &data) {
            // Noted before data is overwritten, so asked holds the value the editor sent, as
            // "FR|France". A missing code or wording is written as an empty string.
            asked << data.Code.value_or(QString()) + QLatin1Char('|') + data.Wording.value_or(QString());
            data = answer;
        };
        report->SetInterfaceGenerating(generating);
        report->SetShownInPreview(true);
        // Off by default, so that merely focusing the button does not ask the host and upset the
        // counts in asked and changes.
        report->SetAutoDisplayListBoxEdit(false);
        new QVBoxLayout(&window);
        window.layout()->addWidget(other);
        window.resize(300, 200);
    }

    // Parents the editor to the window, which frees it unless the test does so first. OnChange is
    // attached after construction, so changes counts only what happens from then on. The window is
    // activated last, so that focus and typed keys reach its widgets.
    TRGListBoxEdit *make()
    {
        auto *edit = new TRGListBoxEdit(&window, listBox);
        window.layout()->addWidget(edit);
        edit->OnChange = [this](QObject *) { ++changes; };
        UiTesting::activate(&window);
        return edit;
    }
};

TEST_F(ListBoxEditTest, ShowsTheFieldsValueOnAPanelTheSizeOfTheListBox)
{
    TRGListBoxEdit *edit = make();
    EXPECT_EQ(edit->Code(), QStringLiteral("FR"));
    EXPECT_EQ(edit->Label(), QStringLiteral("France"));
    EXPECT_EQ(edit->CodeLabel()->text(), QStringLiteral("FR"));
    EXPECT_EQ(edit->LabelLabel()->text(), QStringLiteral("France"));
    EXPECT_EQ(listBox->Alignment(), taLeftJustify) << "the list box is left-justified for editing";
    EXPECT_TRUE(edit->Built());
    EXPECT_EQ(edit->Button()->width(), 20);
    // Four pixels less than the editor, whatever height the layout gave it.
    EXPECT_EQ(edit->Button()->height(), edit->height() - 4);
    EXPECT_EQ(edit->DialogCode(), 0);
}

TEST_F(ListBoxEditTest, DeleteOnTheButtonClearsCodeAndLabelAndFiresOnChange)
{
    TRGListBoxEdit *edit = make();
    // Typed keys go to the widget with the focus, so the button must have it, and the pending
    // events must be handled, before Delete is sent.
    edit->Button()->setFocus();
    settle();
    UiTesting::typeKey({Qt::Key_Delete});
    settle();
    EXPECT_EQ(edit->Code(), QString());
    EXPECT_EQ(edit->Label(), QString());
    EXPECT_EQ(edit->CodeLabel()->text(), QString());
    EXPECT_EQ(changes, 1);
    // Delete empties the value by itself, without a choice by the host.
    EXPECT_TRUE(asked.isEmpty());
}

TEST_F(ListBoxEditTest, F4AndAClickAskTheHostWithTheCurrentValueAndShowItsAnswer)
{
    TRGListBoxEdit *edit = make();
    edit->Button()->setFocus();
    settle();
    UiTesting::typeKey({Qt::Key_F4});
    settle();
    EXPECT_EQ(asked, QStringList({QStringLiteral("FR|France")}));
    EXPECT_EQ(edit->Code(), QStringLiteral("BE"));
    EXPECT_EQ(edit->LabelLabel()->text(), QStringLiteral("Belgique"));
    EXPECT_EQ(changes, 1);

    // Both parts are absent this time, unlike the first answer, to show that the old "BE" is not
    // kept.
    answer = TRGData::listBox(std::nullopt, std::nullopt);
    UiTesting::mouseClick(edit->Button());
    settle();
    EXPECT_EQ(asked.last(), QStringLiteral("BE|Belgique"));
    EXPECT_EQ(edit->Code(), QString()) << "a value the host leaves empty empties the editor";
    EXPECT_EQ(changes, 2);
}

TEST_F(ListBoxEditTest, EnteringTheButtonChoosesOnlyWhenTheReportAsksAndNeverInAGrid)
{
    // Set before either editor is made and shared by both, since they edit the same list box of
    // the same report.
    report->SetAutoDisplayListBoxEdit(true);
    TRGListBoxEdit *edit = make();
    auto *inGrid = new TRGListBoxEditForGrid(&window, listBox);
    window.layout()->addWidget(inGrid);
    UiTesting::activate(&window);
    // The focus is parked elsewhere first, so that the next setFocus is a real entry into the
    // button.
    other->setFocus();
    settle();
    edit->Button()->setFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(asked.size(), 1);
    other->setFocus();
    settle();
    inGrid->Button()->setFocus(Qt::TabFocusReason);
    settle();
    // Still the single request made by the first editor: entering the grid's button added none,
    // although the report's setting is on.
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(inGrid->Button()->focusPolicy(), Qt::ClickFocus) << "no tab stop in a grid";
}

TEST_F(ListBoxEditTest, AListBoxFreedUnderItsEditorLeavesTheValueAndNoChoice)
{
    TRGListBoxEdit *edit = make();
    // The editor stays alive and has to drop its pointer by itself, which the null ListBox() below
    // confirms.
    delete listBox;
    listBox = nullptr;
    EXPECT_EQ(edit->ListBox(), nullptr);
    // Choosing, laying out and resizing are run with no list box to work on. None may ask the host
    // or alter the "FR" already read.
    edit->ChooseValue();
    edit->Layout();
    edit->resize(150, 30);
    settle();
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_EQ(edit->Code(), QStringLiteral("FR"));
    // The editor holds its own value, so it can still be set and shown without the list box.
    edit->SetValue(QStringLiteral("DE"), QStringLiteral("Allemagne"));
    EXPECT_EQ(edit->CodeLabel()->text(), QStringLiteral("DE"));
}

TEST_F(ListBoxEditTest, AnEditorFreedBeforeItsListBoxLeavesNoWatchBehind)
{
    delete make();
    // The list box's free notification must not reach the freed editor.
    delete listBox;
    listBox = nullptr;
    // Getting this far is the whole check: there is no value to compare once both objects are
    // gone.
    SUCCEED();
}

} // namespace
