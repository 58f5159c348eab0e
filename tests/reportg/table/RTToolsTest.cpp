// The table tools on a report form: totals over the eight operations and
// three kinds of source, shapes moved below a line, the creation routines,
// their reuse of existing fields and their failure messages, the searches.
#include "reportg/table/RTComponentSearch.h"
#include "reportg/table/RTCreateTools.h"
#include "reportg/table/RTExceptions.h"
#include "reportg/table/RTFileTools.h"
#include "reportg/table/RTShiftShapes.h"

#include "reportg/model/controls/RGModelClasses.h"
#include "reportg/model/fields/TRGCalculField.h"
#include "reportg/model/controls/TRGCheckBox.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/core/TRGGroup.h"
#include "reportg/model/fields/TRGIterateField.h"
#include "reportg/model/core/TRGIteration.h"
#include "reportg/model/expr/TRGParser.h"
#include "reportg/model/core/TRGReport.h"
#include "reportg/model/core/TRGStructure.h"
#include "reportg/model/fields/TRGTotalField.h"
#include "reportg/model/fields/TRGUniqueField.h"
#include "platform/controls/THeadlessForm.h"
#include "support/RaisedMessage.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using testsupport::raisedMessage;

namespace {

// A form holding a report, a structure and an iteration inside that structure, built anew for each
// test. The form owns the components, so the tests keep plain pointers and delete nothing.
struct TableForm : ::testing::Test
{
    TableForm()
    {
        // Comes before the first component is made, so that the model classes are registered by
        // the time the creation routines run.
        RegisterReportModelClasses();
        form = std::make_unique<THeadlessForm>(nullptr);
        form->SetName(QStringLiteral("Etat"));
        form->SetBounds(0, 0, 800, 600);
        report = new TRGReport(form.get());
        report->SetName(QStringLiteral("RGReport1"));
        // The structure comes before the iteration because it is the iteration's parent. The
        // search by class relies on this order too: it expects the structure, not the iteration,
        // as the first control found.
        body = rtCreateStructure(form.get());
        iteration = rtCreateIteration(form.get(), body);
    }

    // Makes a field that the totals can add up. Component name and application name are the same,
    // so an update condition reads the same whichever of the two it is built from.
    TRGUniqueField *source(const char *name, TRGDataType type, const QString &displayFormat)
    {
        auto *field = new TRGUniqueField(form.get());
        field->SetName(QString::fromLatin1(name));
        // The qualified call runs TRGCustomField's own setter, even if a derived class has one of
        // the same name.
        field->TRGCustomField::SetApplicationName(QString::fromLatin1(name));
        field->SetDataType(type);
        field->SetDisplayFormat(displayFormat);
        return field;
    }

    // Owner of what the pointers below designate; they are valid for as long as it lives.
    std::unique_ptr<THeadlessForm> form;
    TRGReport *report = nullptr;
    TRGStructure *body = nullptr;
    TRGIteration *iteration = nullptr;
};

// Runs the 24 pairs of source and operation with no name, no reset group and no format given, so
// that what is checked is what the routine chooses by itself.
TEST_F(TableForm, TotalFieldOverEveryOperationAndKindOfSource)
{
    struct Source
    {
        TRGUniqueField *field;
        // The expected update condition. A text field is compared with the empty string; a numeric
        // or date field stands alone by its name.
        const char *condition;
    };
    const Source sources[] = {
        {source("LIBELLE", rgdtAlphanumeric, QString()), "LIBELLE<> \"\""},
        {source("PRIX", rgdtNumeric, QStringLiteral("#,##0.000")), "PRIX"},
        {source("JOUR", rgdtDateTime, QStringLiteral("dd/mm/yyyy")), "JOUR"},
    };
    struct Operation
    {
        // Expected result for the position in the table below, which is also the number handed to
        // rtCreateTotalField.
        TRGOperation operation;
        // Null: the source's display format.
        const char *displayFormat;
    };
    // The order is the routine's numbering: 0 is the average, 1 the count, 5 the sum, 7 the
    // weighted average. Maximum, minimum and sum keep the source's format, so the sum of PRIX
    // shows "#,##0.000", while its average shows "#0.00;;0".
    const Operation operations[] = {
        {rgoAverage, "#0.00;;0"},         {rgoCount, "#0;;0"},    {rgoMax, nullptr},    {rgoMin, nullptr},
        {rgoStandardDeviation, "#0.00;;0"}, {rgoSum, nullptr},     {rgoVariance, "#0.00;;0"},
        {rgoWeightedAverage, "#0.00;;0"},
    };
    for (const Source &s : sources) {
        for (int index = 0; index < 8; ++index) {
            const Operation &op = operations[index];
            // The empty name asks the routine to find one, the false asks for an update condition,
            // the null group makes the total reset on a field, and the empty format leaves the
            // choice to the operation.
            TRGTotalField *total =
                rtCreateTotalField(form.get(), QString(), s.field, false, iteration, nullptr, QString(), index);
            // Adds the source's name and the operation's number to a failure, which the loops
            // would otherwise hide.
            SCOPED_TRACE((s.field->Name() + QStringLiteral(" ") + QString::number(index)).toStdString());
            EXPECT_FALSE(total->Name().isEmpty());
            EXPECT_EQ(total->CustomField(), s.field);
            EXPECT_EQ(total->UpdateIteration(), iteration);
            EXPECT_EQ(total->GetUpdate(), rguIteration);
            EXPECT_EQ(total->GetReset(), rgrField);
            EXPECT_EQ(total->UpdateCondition()->Expression(), QString::fromLatin1(s.condition));
            EXPECT_EQ(total->GetDisplayFormat(),
                      op.displayFormat ? QString::fromLatin1(op.displayFormat) : s.field->GetDisplayFormat());
            // The operation is compared for the numeric and the date source; for the text source
            // this test checks just the condition, format and links.
            if (s.field->DataType() != rgdtAlphanumeric) {
                EXPECT_EQ(total->Operation(), op.operation);
            }
        }
    }
}

// The opposite of the defaults above: a given name and format are taken as they are, a group turns
// the reset from rgrField to rgrGroup, and the true argument leaves the update condition empty.
TEST_F(TableForm, TotalFieldNameResetGroupGivenFormatAndNoCondition)
{
    // Its format differs from the one passed below, so the last check can tell which of the two
    // won.
    TRGUniqueField *prix = source("PRIX", rgdtNumeric, QStringLiteral("0.0"));
    TRGGroup *group = rtCreateGroup(form.get(), iteration, true, 20, 0);
    TRGTotalField *total = rtCreateTotalField(form.get(), QStringLiteral("TOTPRIX"), prix, true, iteration, group,
                                              QStringLiteral("# ##0,00"), 5);
    EXPECT_EQ(total->Name(), QStringLiteral("TOTPRIX"));
    EXPECT_EQ(total->ResetGroup(), group);
    EXPECT_EQ(total->GetReset(), rgrGroup);
    EXPECT_EQ(total->UpdateCondition()->Expression(), QString());
    EXPECT_EQ(total->GetDisplayFormat(), QStringLiteral("# ##0,00"));
}

// Regression: a count over a linked break value (a calculated field, with no
// application name) failed on its empty update condition.
TEST_F(TableForm, TotalFieldOverACalculatedFieldCountsByItsName)
{
    // A formula of two texts, which gives the field a name but no application name; the assertion
    // after it makes sure the case is really the one meant.
    TRGCalculField *linked = rtFindOrCreateCalculField(form.get(), QStringLiteral("\"a\" + \"b\""), report, nullptr);
    ASSERT_TRUE(linked->ApplicationName().isEmpty());
    TRGTotalField *count = rtCreateTotalField(form.get(), QString(), linked, false, iteration, nullptr, QString(), 1);
    // The type of the calculated field decides the form of the condition, as it does for ordinary
    // sources, but here the component name has to stand in for the missing application name.
    const QString expected = linked->DataType() == rgdtAlphanumeric ? linked->Name() + QStringLiteral("<> \"\"")
                                                                    : linked->Name();
    EXPECT_EQ(count->UpdateCondition()->Expression(), expected);
}

// Each failing call must also remove the component it had begun to make; the count taken before
// and after would show one left on the form.
TEST_F(TableForm, CreationFailuresRaiseTheirMessageAndLeaveNothingBehind)
{
    TRGUniqueField *prix = source("PRIX", rgdtNumeric, QString());
    // Taken after the source is made, so that PRIX is not mistaken for something left behind.
    const int before = form->ComponentCount();
    // The operations are numbered 0 to 7, so 8 is the first number out of range.
    EXPECT_EQ(raisedMessage<Exception>([&] {
                  rtCreateTotalField(form.get(), QString(), prix, false, iteration, nullptr, QString(), 8);
              }),
              QStringLiteral("Erreur lors de la création de RGTotalField"));
    EXPECT_EQ(raisedMessage<Exception>([&] {
                  rtCreateTotalField(form.get(), QStringLiteral("PRIX"), prix, false, iteration, nullptr, QString(), 5);
              }),
              QStringLiteral("Erreur lors de la création de RGTotalField"))
        << "a name the form already has";
    // A formula that stops after its operator cannot be parsed, and the failure is raised under
    // the creation message.
    EXPECT_EQ(raisedMessage<Exception>([&] { rtFindOrCreateCalculField(form.get(), QStringLiteral("PRIX +"), report, nullptr); }),
              QStringLiteral("Erreur lors de la création de RGCalculField"));
    // The last argument is the data type; 0 and 2 are accepted elsewhere in these tests, and 3 is
    // refused.
    EXPECT_EQ(raisedMessage<Exception>([&] {
                  rtFindOrCreateIterateField(form.get(), QStringLiteral("CODE"), QString(), iteration, 3);
              }),
              QStringLiteral("Erreur lors de la création de RGIterateField"));
    // raisedMessage gives an empty string here because nothing was raised.
    EXPECT_EQ(raisedMessage<Exception>([&] { rtCreateCheckBox(form.get(), nullptr, 0, body, 0); }), QString())
        << "a check box without field is no failure";
    // The one component added is the check box without a field; the four failures added none.
    EXPECT_EQ(form->ComponentCount(), before + 1);
}

// A field is reused when what was asked for is the same, and otherwise a second one is made.
// Reusing too freely would let a total reset on the wrong iteration or a value print in the wrong
// format.
TEST_F(TableForm, FindOrCreateReusesTheSameFieldOnly)
{
    TRGCalculField *sum = rtFindOrCreateCalculField(form.get(), QStringLiteral("1 + 2"), report, iteration);
    EXPECT_EQ(sum->Formula()->Expression(), QStringLiteral("1 + 2"));
    EXPECT_EQ(sum->ResetIteration(), iteration);
    EXPECT_EQ(rtFindOrCreateCalculField(form.get(), QStringLiteral("1 + 2"), report, iteration), sum);
    // Same formula and same report, but no reset iteration: that alone makes it another field.
    EXPECT_NE(rtFindOrCreateCalculField(form.get(), QStringLiteral("1 + 2"), report, nullptr), sum);

    TRGIterateField *code = rtFindOrCreateIterateField(form.get(), QStringLiteral("CODE"), QString(), iteration, 0);
    EXPECT_EQ(code->Iteration(), iteration);
    EXPECT_EQ(code->ApplicationName(), QStringLiteral("CODE"));
    EXPECT_EQ(code->DataType(), rgdtAlphanumeric);
    EXPECT_EQ(rtFindOrCreateIterateField(form.get(), QStringLiteral("CODE"), QString(), iteration, 0), code);
    // Type 2 is date and time. The name and iteration equal those of the field above, so the type
    // and format keep the two apart.
    TRGIterateField *date =
        rtFindOrCreateIterateField(form.get(), QStringLiteral("CODE"), QStringLiteral("dd/mm/yy"), iteration, 2);
    EXPECT_NE(date, code);
    EXPECT_EQ(date->DataType(), rgdtDateTime);
    EXPECT_EQ(date->GetDisplayFormat(), QStringLiteral("dd/mm/yy"));
}

// Checks the argument order of the creation routines, which differs between them: lines and shapes
// take top before left, fields take left before top.
TEST_F(TableForm, CreatedControlsTakeTheirPlaceAndSettings)
{
    // Top 40, left 10, then the length, which becomes the width of a horizontal line and the
    // height of a vertical one.
    TRGLine *across = rtCreateLine(form.get(), 40, 10, rgltHorizontal, 200);
    EXPECT_EQ(across->Parent(), form.get());
    EXPECT_EQ(QRect(across->Left(), across->Top(), across->Width(), across->Height()).topLeft(), QPoint(10, 40));
    EXPECT_EQ(across->Width(), 200);
    TRGLine *down = rtCreateLine(form.get(), 40, 10, rgltVertical, 50);
    EXPECT_EQ(down->Height(), 50);

    // Top 5, left 6, and after the kind of shape the height 18 comes before the width 300.
    TRGShape *band = rtCreateShape(form.get(), 5, 6, clYellow, rgstRectangle, 18, 300);
    EXPECT_EQ(QRect(band->Left(), band->Top(), band->Width(), band->Height()), QRect(6, 5, 300, 18));
    EXPECT_EQ(band->Brush()->Color(), clYellow);

    TRGUniqueField *prix = source("PRIX", rgdtNumeric, QStringLiteral("#0.000"));
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    font.SetHeight(-11);
    // Here 12 is the left and 3 the top. The field is placed in the iteration, not on the form,
    // and takes its display format from the source.
    TRGField *field = rtCreateField(form.get(), font, QStringLiteral("Prix"), iteration, true, 12, 3, prix);
    EXPECT_EQ(field->Parent(), iteration);
    EXPECT_EQ(QPoint(field->Left(), field->Top()), QPoint(12, 3));
    EXPECT_TRUE(field->ExportAllLines());
    EXPECT_TRUE(field->WordWrap());
    EXPECT_EQ(field->DisplayFormat(), QStringLiteral("#0.000"));
    EXPECT_EQ(field->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(field->FixedText(), QStringLiteral("Prix"));

    // The box is asked for at left 30 and stands at 31, one pixel further in; the top is used as
    // given.
    TRGCheckBox *box = rtCreateCheckBox(form.get(), prix, 2, iteration, 30);
    EXPECT_EQ(QPoint(box->Left(), box->Top()), QPoint(31, 2));
    EXPECT_EQ(box->CustomField(), prix);

    // The boolean chooses the kind: true makes a low group, false a high one. The 16 is the
    // height.
    TRGGroup *low = rtCreateGroup(form.get(), iteration, true, 16, 4);
    TRGGroup *high = rtCreateGroup(form.get(), iteration, false, 16, 4);
    EXPECT_EQ(low->GroupType(), rggtLowGroup);
    EXPECT_EQ(high->GroupType(), rggtHighGroup);
    EXPECT_FALSE(low->Option());
    EXPECT_EQ(high->Height(), 16);
    EXPECT_EQ(high->Parent(), iteration);
}

// Makes room of h pixels at line y. What starts at or below y moves down by h, what crosses y
// grows by h, and what ends at or above y stays.
TEST_F(TableForm, ShiftShapesMovesWhatIsBelowAndStretchesWhatSpans)
{
    struct Case
    {
        const char *what;
        TRGCustomShape *shape;
        // Bounds expected after the shift, as left, top, width and height.
        QRect after;
    };
    const int y = 100;
    const int h = 30;
    // The shapes are made while this table is filled, so all six are on the form when the shift
    // runs. The first covers 80 to 120 and grows from 40 to 70; the last ends exactly at 100 and
    // does not count as crossing.
    const Case cases[] = {
        {"a rectangle spanning y grows", rtCreateShape(form.get(), 80, 0, clWhite, rgstRectangle, 40, 50),
         QRect(0, 80, 50, 70)},
        {"a vertical line spanning y grows", rtCreateLine(form.get(), 90, 5, rgltVertical, 20), QRect(5, 90, 1, 50)},
        {"a horizontal line at y moves", rtCreateLine(form.get(), 100, 0, rgltHorizontal, 200), QRect(0, 130, 200, 1)},
        {"a rectangle below moves", rtCreateShape(form.get(), 150, 0, clWhite, rgstRectangle, 10, 10),
         QRect(0, 180, 10, 10)},
        {"a rectangle above stays", rtCreateShape(form.get(), 10, 0, clWhite, rgstRectangle, 20, 20),
         QRect(0, 10, 20, 20)},
        {"a rectangle ending at y stays", rtCreateShape(form.get(), 80, 0, clWhite, rgstRectangle, 20, 20),
         QRect(0, 80, 20, 20)},
    };
    // A single call for the six shapes, which also shows that moving one does not disturb the
    // others.
    rtShiftShapes(form.get(), y, h);
    for (const Case &c : cases)
        EXPECT_EQ(QRect(c.shape->Left(), c.shape->Top(), c.shape->Width(), c.shape->Height()), c.after) << c.what;
}

TEST_F(TableForm, SearchesFindIterationsByNameAndComponentsByClass)
{
    TRGIteration *inner = rtCreateIteration(form.get(), iteration);
    // The lower-case name shows that the search ignores case.
    EXPECT_EQ(rtFindIterationByName(form.get(), inner->Name().toLower()), inner);
    // The starting component is itself a candidate, not just what lies inside it.
    EXPECT_EQ(rtFindIterationByName(iteration, iteration->Name()), iteration);
    EXPECT_EQ(rtFindIterationByName(form.get(), QStringLiteral("absente")), nullptr);
    // A null starting point finds nothing and does no harm, so callers need not test for it.
    EXPECT_EQ(rtFindIterationByName(nullptr, QStringLiteral("I0")), nullptr);
    // Searches by class return the first match in the form's list; the report was the first
    // component made there.
    EXPECT_EQ(rtFindComponentOfClass(form.get(), TRGReport::StaticClass()), report);
    EXPECT_EQ(rtFindComponentOfClass(form.get(), TRGCustomControl::StaticClass()), body)
        << "a derived class counts";
    EXPECT_EQ(rtFindComponentOfClass(form.get(), TRGTotalField::StaticClass()), nullptr);
}

TEST(RTClearReadOnly, TheOwnerMayWriteAgain)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("etat.rgr"));
    QFile file(path);
    // Creates the file, since permissions can be set only on one that exists.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Leaves the owner the right to read and nothing more, which is the state rtClearReadOnly has
    // to undo.
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    rtClearReadOnly(path);
    EXPECT_TRUE(QFile::permissions(path).testFlag(QFileDevice::WriteOwner));
    // A missing file is passed over in silence, and the next check makes sure it is not created on
    // the way.
    EXPECT_NO_THROW(rtClearReadOnly(dir.filePath(QStringLiteral("absent.rgr"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("absent.rgr"))));
}

// ClassNames runs from the class itself up to Exception, so the order tells which handlers, by
// ancestor, would catch the error.
TEST(RTExceptions, NamesAndAncestors)
{
    const ERTCOLUMNWITHOVER error(QStringLiteral("trop large"));
    EXPECT_EQ(error.ClassNames(), (QStringList{QStringLiteral("ERTCOLUMNWITHOVER"), QStringLiteral("ERTBuilderTableError"),
                                               QStringLiteral("ERTException"), QStringLiteral("Exception")}));
    EXPECT_EQ(error.Message(), QStringLiteral("trop large"));
}

} // namespace
