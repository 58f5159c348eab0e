// Field areas of a page: growth, hit tests, editors and their checks.
#include "FieldAreaFakes.h"
#include "kordan/app/EKDAppli.h"
#include "reportg/editors/RGAreaEditorWidget.h"
#include "reportg/engine/RGReleasedControls.h"
#include "reportg/engine/TRGComponentInfos.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/support/ReportFieldsFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

// Checks how a page's list of areas is filled, searched and tied to editors. Areas enter the list
// bare, by key, or from a field control; in the last case the control's value is copied at that
// moment while the control itself stays linked for later questions. An editor is then hung on an
// area, and scaling, validation and release reach the editors through the list. Fakes stand in for
// the control where a single rule is tested, and the last test repeats the route with a real
// TRGField and its custom field.
TEST(TRGComponentInfos, AddAreaGrowsTheAreaOfItsKey)
{
    TRGComponentInfos infos;
    TRGInterfaceField field;
    field.Name = QStringLiteral("Libelle");
    // The arguments run height, left, top, width: this area is 20 high at left 100, top 50, and
    // 300 wide.
    infos.AddArea(20, 100, 50, 300, field, QStringLiteral("k"), false, QStringLiteral("a.html"));
    // Lower and narrower, further left: bottom follows, width and left stay.
    TRGComponentInfo *grown = infos.AddArea(20, 80, 90, 200, TRGInterfaceField(), QStringLiteral("k"), false,
                                            QStringLiteral("b.html"));
    ASSERT_EQ(infos.Count(), 1);
    EXPECT_EQ(grown->Top, 50);
    // The second call reaches down to 90 + 20 = 110; from the kept top of 50 that makes a height
    // of 60.
    EXPECT_EQ(grown->Height, 60);
    EXPECT_EQ(grown->Width, 300);
    EXPECT_EQ(grown->Left, 100);
    EXPECT_EQ(grown->HelpTarget, QStringLiteral("b.html"));
    EXPECT_EQ(grown->InterfaceField.Name, QStringLiteral("Libelle")) << "the first description stays";
    infos.AddArea(20, 80, 110, 200, TRGInterfaceField(), QStringLiteral("k"), true, QString());
    EXPECT_EQ(grown->Left, 80) << "ExtendLeft takes the smaller left";
    // An unknown key appends a new area at the end, so it gets index 1 and the first area keeps
    // its index.
    infos.AddArea(10, 0, 0, 10, TRGInterfaceField(), QStringLiteral("other"), false, QString());
    EXPECT_EQ(infos.Count(), 2);
    EXPECT_EQ(infos.IndexOfKey(QStringLiteral("other")), 1);
    EXPECT_EQ(infos.Items(1)->OccurrenceNumber, -1);
}

TEST(TRGComponentInfos, IndexAtWantsThePointStrictlyInside)
{
    TRGComponentInfos infos;
    infos.Add(10, 10, 10, 20); // x 10..30, y 10..20
    // Covers x 0..100 and y 0..100, so it surrounds the first area. A point the first one refuses
    // falls through to this one, and at (15, 15), where both match, the lower index wins.
    infos.Add(100, 0, 0, 100);
    const struct
    {
        int x, y, index;
    } cases[] = {
        {15, 15, 0},
        {10, 15, 1}, // on the first area's left border: the next area
        {30, 15, 1}, // right border
        {15, 20, 1}, // bottom border
        {0, 50, -1}, // on the big area's border, inside nothing else
        {200, 200, -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        EXPECT_EQ(infos.IndexAt(c.x, c.y), c.index);
    }
}

TEST(TRGComponentInfos, AddControlForEditCopiesTheField)
{
    FakeFieldControl control;
    control.interfaceField.Name = QStringLiteral("Montant");
    control.applicationName = QStringLiteral("MONTANT_HT");
    control.occurrence = 3;
    control.value = TRGData::alphanumeric(QStringLiteral("1 250,00"));
    TRGComponentInfos infos;
    TRGComponentInfo *info = infos.AddControlForEdit(20, 1, 2, 30, &control, QStringLiteral("aide.html"));
    // Changing the control after the area was made shows whether the area kept its own value.
    control.value = TRGData::alphanumeric(QStringLiteral("changé"));
    EXPECT_EQ(info->GetData().text(), QStringLiteral("1 250,00")) << "a copy of the value, not a view";
    EXPECT_EQ(info->ApplicationName, QStringLiteral("MONTANT_HT"));
    EXPECT_EQ(info->OccurrenceNumber, 3);
    EXPECT_EQ(info->Editable, 1);
    EXPECT_EQ(info->FieldControl, &control);
    EXPECT_EQ(infos.IndexOfApplicationName(1, QStringLiteral("MONTANT_HT")), 0);
    EXPECT_EQ(infos.IndexOfApplicationName(0, QStringLiteral("MONTANT_HT")), -1);
    EXPECT_TRUE(info->GetInterfaceIteration().IterationName.isEmpty());
    TRGInterfaceIteration iteration;
    iteration.IterationName = QStringLiteral("Lignes");
    control.iteration = iteration;
    // Unlike the value, the iteration is read from the control at the time of the call: it was
    // empty before and is filled now. The control must therefore live as long as its area is asked
    // for it.
    EXPECT_EQ(info->GetInterfaceIteration().IterationName, QStringLiteral("Lignes"));

    TRGData swapped = TRGData::alphanumeric(QStringLiteral("saisi"));
    // Exchanges the two values, so the caller ends up holding what the area held before.
    info->SwapData(swapped);
    EXPECT_EQ(info->Data.text(), QStringLiteral("saisi"));
    EXPECT_EQ(swapped.text(), QStringLiteral("1 250,00"));
}

TEST(TRGComponentInfos, AddControlForEditRefusesAControlWithoutCustomField)
{
    FakeFieldControl control;
    control.hasCustomField = false;
    TRGComponentInfos infos;
    // The casts give both elements one pointer type; without them the braced list has no common
    // type to deduce.
    for (IRGFieldAreaControl *c : {static_cast<IRGFieldAreaControl *>(&control), static_cast<IRGFieldAreaControl *>(nullptr)}) {
        try {
            infos.AddControlForEdit(1, 1, 1, 1, c, QString());
            // FAIL records the failure and returns from the test, so a missing exception also ends
            // the loop.
            FAIL() << "no error";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("TRGComponentInfos.AddControlForEdit error"));
        }
    }
    // The refusal must come before anything is appended, or a half-filled area would stay in the
    // list.
    EXPECT_EQ(infos.Count(), 0);
}

TEST(TRGComponentInfos, LookUpsPastTheEndRaise)
{
    TRGComponentInfos infos;
    infos.Add(1, 1, 1, 1);
    // With one area only index 0 is valid; 1 is the first index past the end.
    EXPECT_THROW(infos.Items(1), EListError);
    EXPECT_THROW(infos.Items(-1), EListError);
    EXPECT_EQ(infos.FirstWithControl(), nullptr);
    EXPECT_EQ(infos.IndexOfControl(nullptr), -1) << "no area without editor matches a null control";
}

TEST(TRGComponentInfos, AnEditorDeletedByItsParentIsForgotten)
{
    TRGComponentInfos infos;
    TRGComponentInfo *info = infos.Add(10, 0, 0, 10);
    // The page owns the editor as its Qt parent, so deleting the page deletes the editor without
    // the area being told by its caller.
    auto *page = new QWidget;
    auto *editor = new QLineEdit(page);
    info->SetEditControl(rgAreaEditor(editor));
    EXPECT_EQ(infos.FirstWithControl(), info);
    EXPECT_EQ(infos.IndexOfControl(editor), 0);
    delete page;
    EXPECT_EQ(info->GetEditControl(), nullptr);
    EXPECT_EQ(infos.LastWithControl(), nullptr);
    // Both ways of releasing, one area and the whole list, run here with the editor pointer
    // already cleared.
    info->ReleaseControl();
    infos.ReleaseControls();
    EXPECT_EQ(rgReleasedControlCount(), 0) << "nothing is queued for a control already gone";
}

TEST(TRGComponentInfos, ScaleControlsScalesEveryEditor)
{
    TRGComponentInfos infos;
    // Declared after the list, so it is destroyed first and takes the editor with it while the
    // area still exists to forget it.
    QWidget page;
    auto *editor = new QLineEdit(&page);
    editor->setGeometry(10, 20, 100, 30);
    infos.Add(1, 1, 1, 1)->SetEditControl(rgAreaEditor(editor));
    // An area without an editor must be skipped by the scaling, not dereferenced.
    infos.Add(1, 1, 1, 1);
    infos.ScaleControls(3, 2);
    // Position and size are both multiplied by 3/2: 10 to 15, 20 to 30, 100 to 150, 30 to 45.
    EXPECT_EQ(editor->geometry(), QRect(15, 30, 150, 45));
    infos.ScaleControls(1, 0);
    EXPECT_EQ(editor->geometry(), QRect(15, 30, 150, 45)) << "a zero divisor changes nothing";
}

TEST(TRGComponentInfos, ValidateChecksTypedTextByTheFieldsType)
{
    const struct
    {
        const char *what;
        TRGDataType type;
        const char *text;
        bool modified;
        bool fails;
    } cases[] = {
        {"a date matching the format", rgdtDateTime, "31/12/2024", true, false},
        {"a date not matching the format", rgdtDateTime, "31-12", true, true},
        {"an empty editor", rgdtDateTime, "", true, false},
        {"text the user did not change", rgdtDateTime, "31-12", false, false},
        {"a number", rgdtNumeric, "12,5", true, false},
        {"no number", rgdtNumeric, "douze", true, true},
        {"an amount", rgdtCurrency, "12,50", true, false},
        {"no amount", rgdtCurrency, "12 euros", true, true},
        {"text is never checked", rgdtAlphanumeric, "31-12", true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FakeFieldControl control;
        control.dataType = c.type;
        control.displayFormat = QStringLiteral("dd/mm/yyyy");
        TRGComponentInfos infos;
        TRGComponentInfo *info = infos.AddControlForEdit(10, 0, 0, 10, &control, QString());
        QWidget page;
        // Takes the focus first, so that focus on the other editor after the check can only come
        // from the validation.
        auto *other = new QLineEdit(&page);
        auto *editor = new QLineEdit(&page);
        page.show();
        // A widget has the focus only in the active window, so the page has to be shown and
        // activated before hasFocus can mean anything.
        QApplication::setActiveWindow(&page);
        other->setFocus();
        editor->setText(QString::fromUtf8(c.text));
        // Must follow setText, which resets the flag to false; with the flag off the text counts
        // as untouched and is not checked.
        editor->setModified(c.modified);
        info->SetEditControl(rgAreaEditor(editor));
        if (c.fails) {
            // Any exception will do, because the type depends on the field: the tests below get
            // EKDWarning for a date and EConvertError for an amount.
            EXPECT_ANY_THROW(infos.ValidateAll());
            EXPECT_TRUE(editor->hasFocus()) << "the editor is focused";
        } else {
            EXPECT_NO_THROW(infos.ValidateAll());
        }
    }
}

TEST(TRGComponentInfos, ADateNotMatchingTheFormatRaisesTheFrameworksWarning)
{
    FakeFieldControl control;
    control.dataType = rgdtDateTime;
    control.displayFormat = QStringLiteral("dd/mm/yyyy");
    TRGComponentInfos infos;
    TRGComponentInfo *info = infos.AddControlForEdit(10, 0, 0, 10, &control, QString());
    QLineEdit editor;
    // A real date, but year first: it is the match with dd/mm/yyyy that decides.
    editor.setText(QStringLiteral("2024-12-31"));
    editor.setModified(true);
    info->SetEditControl(rgAreaEditor(&editor));
    EXPECT_THROW(info->Validate(), EKDWarning);
    // The editor lives on the stack, so it is taken off the area before the scope ends.
    info->SetEditControl(nullptr);
}

TEST(TRGComponentInfos, AReportFieldGivesTheAreaWhatItsCustomFieldHolds)
{
    reporttest::ReportFieldsForm f;
    TRGIteration *lines = f.addIteration("I1", QStringLiteral("LIGNES"));
    auto *amount = f.addField<TRGIterateField>("Mt1", QStringLiteral("MONTANT"), rgdtCurrency, lines);
    amount->SetIterationPath(QStringLiteral("LIGNES"));
    amount->Value() = TRGData::currency(1250);
    // This is where the area's occurrence number of 4 comes from.
    lines->RunState().OccurrencesAsked = 4;
    auto *field = f.add<TRGField>("F1");
    field->SetCustomField(amount);

    TRGComponentInfos infos;
    TRGComponentInfo *info = infos.AddControlForEdit(20, 1, 2, 30, field, QStringLiteral("aide.html"));
    // The area must still hold 1250 after this, as with the fake control.
    amount->Value() = TRGData::currency(7);
    EXPECT_EQ(info->Data.Extended, 1250) << "a copy of the value at layout";
    EXPECT_EQ(info->InterfaceField.Name, QStringLiteral("MONTANT"));
    EXPECT_EQ(info->InterfaceField.IterationPath, QStringLiteral("LIGNES"));
    EXPECT_EQ(info->InterfaceField.DataType, rgdtCurrency);
    EXPECT_EQ(info->ApplicationName, QStringLiteral("MONTANT"));
    EXPECT_EQ(info->OccurrenceNumber, 4);
    EXPECT_EQ(info->GetInterfaceIteration().IterationName, QStringLiteral("LIGNES"));
    EXPECT_EQ(info->FieldControl, static_cast<IRGFieldAreaControl *>(field));
    EXPECT_TRUE(info->FieldControl->IsField());
    EXPECT_EQ(info->FieldControl->FieldDataType(), rgdtCurrency);

    // A typed amount goes through the field's own currency conversion.
    QLineEdit editor;
    info->SetEditControl(rgAreaEditor(&editor));
    editor.setText(QStringLiteral("12,50"));
    editor.setModified(true);
    EXPECT_NO_THROW(infos.ValidateAll());
    editor.setText(QStringLiteral("12 euros"));
    // The setText above cleared the flag; without setting it again the bad amount would be skipped
    // and nothing would be thrown.
    editor.setModified(true);
    EXPECT_THROW(infos.ValidateAll(), EConvertError);
    info->SetEditControl(nullptr);

    // A plain application field: no occurrence, no iteration.
    auto *title = f.addField<TRGUniqueField>("Titre1", QStringLiteral("TITRE"), rgdtAlphanumeric);
    field->SetCustomField(title);
    // The same control now shows another field and gets a second area; areas are not merged by
    // control.
    TRGComponentInfo *plain = infos.AddControlForEdit(20, 1, 40, 30, field, QString());
    EXPECT_EQ(plain->ApplicationName, QStringLiteral("TITRE"));
    EXPECT_EQ(plain->OccurrenceNumber, -1);
    EXPECT_TRUE(plain->GetInterfaceIteration().IterationName.isEmpty());

    // Without its custom field the control has no area.
    field->SetCustomField(nullptr);
    EXPECT_THROW(infos.AddControlForEdit(20, 1, 80, 30, field, QString()), Exception);
    // Still the two areas made above: the refused call added none.
    EXPECT_EQ(infos.Count(), 2);
}
