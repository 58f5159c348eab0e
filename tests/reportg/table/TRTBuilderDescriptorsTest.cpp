// The builder and its descriptors: defaults, the setter rules of the column
// list, the general font, the width check and its triggers, the answers to
// the designing interface, the chain and style references, streaming.
#include "BuilderFixtures.h"

#include "reportg/table/TRTSerialBuilder.h"
#include "reportg/table/TRTStyle.h"
#include "kordan/utils/KDContainer.h"
#include "platform/component/ClassRegistry.h"
#include "platform/component/Reader.h"
#include "platform/component/Writer.h"
#include "platform/graphics/TFont.h"
#include "platform/rtl/TMemoryStream.h"
#include "reportg/model/base/TRGInterfaceField.h"

#include <gtest/gtest.h>

namespace {

using rttest::BuilderHost;

// Gives the builder's column names in order and checks on the way that each column's ColumnIndex
// equals its position. Tests that call it after a change therefore check the numbering as well as
// the order.
QStringList columnNames(const TRTBuilderTable &builder)
{
    QStringList names;
    for (int i = 0; i < builder.ColumnCount(); ++i) {
        names << builder.Column(i)->Name();
        EXPECT_EQ(builder.Column(i)->ColumnIndex(), i) << builder.Column(i)->Name().toStdString();
    }
    return names;
}

// The names in the order of the owner's component list, builder included. The builder keeps its
// columns in the same order there, which the tests on moving columns compare with its own list.
QStringList ownedNames(const TComponent &owner)
{
    QStringList names;
    for (int i = 0; i < owner.ComponentCount(); ++i)
        names << owner.Components(i)->Name();
    return names;
}

// Fixes the values of a builder, a column and a group that nobody has touched. The streaming test
// uses other values than these, so that a property which was not read back shows up.
TEST(TRTBuilderTable, Defaults)
{
    BuilderHost host;
    const TRTBuilderTable &b = *host.builder;
    EXPECT_TRUE(b.DrawTitle());
    EXPECT_EQ(b.HightTableColor(), clYellow);
    EXPECT_EQ(b.LowTableColor(), clWhite);
    EXPECT_EQ(b.DesignWidth(), 20.0L);
    EXPECT_EQ(b.Margin(), 0.0L);
    EXPECT_EQ(b.Alignment(), rtaLeftAlign);
    EXPECT_TRUE(b.DisplayTableLine());
    EXPECT_FALSE(b.GeneralFont() || b.GrayedLines() || b.UserColor() || b.LinkedGroup());
    EXPECT_FALSE(b.HighDocument() || b.HighPage() || b.LowPage() || b.LowDocument());
    EXPECT_FALSE(b.NoUserMessageOnColumWidthOver() || b.HighPageTakeBackSortField());
    EXPECT_EQ(b.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(b.LowTableFont()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(b.TableTitleFont()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(b.TableTitleAlignment(), taLeftJustify);
    // The name used while IterationName is empty; FindIteration accepts the same one.
    EXPECT_EQ(b.BuiltIterationName(), QStringLiteral("Iteration1"));

    // No owner and no builder: the column lives on the stack, and its index is -1 as long as no
    // builder lists it.
    TRTBuilderTableData column(nullptr);
    EXPECT_EQ(column.ColumnIndex(), -1);
    EXPECT_EQ(column.DisplayWidth(), 5);
    EXPECT_EQ(column.DataType(), rtdtAlphanumeric);
    EXPECT_EQ(column.FieldAlignment(), rtfaDefault);
    EXPECT_EQ(column.StyleUsed(), stCompleted);
    // A new column is hidden, and addColumn in the fixture shows it explicitly.
    EXPECT_FALSE(column.Visible() || column.CheckBox() || column.RightLine() || column.FieldUnderField());
    EXPECT_EQ(column.TitleFont()->Name(), QStringLiteral("Arial"));

    TRTBuilderGroup group(nullptr);
    EXPECT_EQ(group.GroupColor(), clWhite);
    EXPECT_EQ(group.StyleUsed(), stCompleted);
    EXPECT_EQ(group.Font()->Name(), QStringLiteral("Arial"));
}

// Columns join at the end and the remaining ones are renumbered from 0 when one leaves, whether it
// is taken out or destroyed.
TEST(TRTBuilderTable, ParentBuilderAppendsAndLeavingRenumbers)
{
    BuilderHost host;
    TRTBuilderTableData *a = host.addColumn(QStringLiteral("A"), 5);
    TRTBuilderTableData *b = host.addColumn(QStringLiteral("B"), 5);
    host.addColumn(QStringLiteral("C"), 5);
    EXPECT_EQ(columnNames(*host.builder), QStringList({"Col1", "Col2", "Col3"}));

    // Takes the column out of the builder's list without destroying it; the form still owns it, so
    // it can join again below.
    b->SetParentBuilder(nullptr);
    EXPECT_EQ(b->ColumnIndex(), -1);
    EXPECT_EQ(columnNames(*host.builder), QStringList({"Col1", "Col3"}));

    // Joining again appends, and moves it to the end of its owner's list.
    b->SetParentBuilder(host.builder);
    EXPECT_EQ(columnNames(*host.builder), QStringList({"Col1", "Col3", "Col2"}));
    EXPECT_EQ(ownedNames(*host.host).last(), QStringLiteral("Col2"));

    // The destructor leaves the builder by itself. Col3 moves from index 0 on and Col2 follows it,
    // with no gap.
    delete a;
    EXPECT_EQ(columnNames(*host.builder), QStringList({"Col3", "Col2"}));
}

// Setting the index exchanges two columns instead of inserting one: moving Col3 to 0 gives Col3,
// Col2, Col1, where an insertion would give Col3, Col1, Col2.
TEST(TRTBuilderTable, ColumnIndexExchangesAndOrdersTheOwnersList)
{
    BuilderHost host;
    host.addColumn(QStringLiteral("A"), 5);
    host.addColumn(QStringLiteral("B"), 5);
    TRTBuilderTableData *c = host.addColumn(QStringLiteral("C"), 5);
    c->SetColumnIndex(0);
    EXPECT_EQ(columnNames(*host.builder), QStringList({"Col3", "Col2", "Col1"}));
    // The owner's list follows the exchange, while the builder keeps its place ahead of its
    // columns.
    EXPECT_EQ(ownedNames(*host.host), QStringList({"RTBuilderTable", "Col3", "Col2", "Col1"}));
    // Outside the list: nothing changes.
    c->SetColumnIndex(3);
    // With three columns the valid indexes are 0 to 2, so 3 and -1 are the nearest ones refused.
    c->SetColumnIndex(-1);
    EXPECT_EQ(columnNames(*host.builder), QStringList({"Col3", "Col2", "Col1"}));
}

// The builder, its columns and its groups refer to one another, and each must forget a partner
// that is destroyed. The form could free them in either order, so neither side may count on the
// other still being there.
TEST(TRTBuilderTable, EitherCanBeFreedFirst)
{
    // Held by pointer so that the host can be destroyed inside the test, after the others.
    auto host = std::make_unique<BuilderHost>();
    TRTBuilderTableData *column = host->addColumn(QStringLiteral("A"), 5);
    TRTBuilderGroup *group = host->addGroup(rtgtHighGroup, column, QStringLiteral("A"));
    // Deleting the builder also takes it off the form's list, so the form does not free it again
    // later. The host's builder pointer is not used after this.
    delete host->builder;
    EXPECT_EQ(column->ParentBuilder(), nullptr);
    EXPECT_EQ(column->ColumnIndex(), -1);
    EXPECT_EQ(group->ParentBuilder(), nullptr);
    // The group loses its break column but lives on, until the form frees it with the host.
    delete column;
    EXPECT_EQ(group->BuilderData(), nullptr);
    host.reset();
}

// A check box shows a number, so turning it on makes the type numeric; choosing text or date turns
// it off again, and choosing numeric leaves it alone.
TEST(TRTBuilderTable, CheckBoxAndDataTypeGoTogether)
{
    TRTBuilderTableData column(nullptr);
    column.SetCheckBox(true);
    EXPECT_EQ(column.DataType(), rtdtNumeric);
    column.SetDataType(rtdtNumeric);
    EXPECT_TRUE(column.CheckBox());
    column.SetDataType(rtdtDateTime);
    EXPECT_FALSE(column.CheckBox());
    // Turned on again because the date type has just cleared it; otherwise the text case would
    // prove nothing.
    column.SetCheckBox(true);
    column.SetDataType(rtdtAlphanumeric);
    EXPECT_FALSE(column.CheckBox());
}

// With GeneralFont on, the builder's font replaces those of the columns; with it off, each column
// keeps its own. The steps go from off to on, so that both sides are seen on the same column.
TEST(TRTBuilderTable, GeneralFontRulesTheColumnsFonts)
{
    BuilderHost host;
    TRTBuilderTableData *a = host.addColumn(QStringLiteral("A"), 5);
    TFont courier;
    courier.SetName(QStringLiteral("Courier New"));
    // Accepted because GeneralFont is still off. It also gives the column a font that is neither
    // the default nor the general one.
    a->SetFont(&courier);
    EXPECT_EQ(a->Font()->Name(), QStringLiteral("Courier New"));

    TFont verdana;
    verdana.SetName(QStringLiteral("Verdana"));
    host.builder->SetFont(&verdana);
    EXPECT_EQ(a->Font()->Name(), QStringLiteral("Courier New")) << "no general font yet";
    // Turning it on copies the builder's font at once into the fonts and title fonts of the
    // columns already there.
    host.builder->SetGeneralFont(true);
    EXPECT_EQ(a->Font()->Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(a->TitleFont()->Name(), QStringLiteral("Verdana"));

    // From then on the columns', groups' and foot's setters are ignored...
    a->SetFont(&courier);
    a->SetTitleFont(&courier);
    EXPECT_EQ(a->Font()->Name(), QStringLiteral("Verdana"));
    EXPECT_EQ(a->TitleFont()->Name(), QStringLiteral("Verdana"));
    TRTBuilderGroup *group = host.addGroup(rtgtHighGroup, a, QStringLiteral("A"));
    // The group is not given the general font either: its setter is ignored and its default Arial
    // stays. The foot font below behaves the same way.
    group->SetFont(&courier);
    EXPECT_EQ(group->Font()->Name(), QStringLiteral("Arial"));
    host.builder->SetLowTableFont(&courier);
    EXPECT_EQ(host.builder->LowTableFont()->Name(), QStringLiteral("Arial"));
    // ...a joining column takes the general font, and a new one is copied.
    EXPECT_EQ(host.addColumn(QStringLiteral("B"), 5)->TitleFont()->Name(), QStringLiteral("Verdana"));
    // With GeneralFont on, a new builder font goes straight to the columns.
    host.builder->SetFont(&courier);
    EXPECT_EQ(a->Font()->Name(), QStringLiteral("Courier New"));
}

// Counts the width warnings; wider: the DesignWidth the handler sets, 0 for
// none.
struct WidthWatch
{
    // Installs itself as the builder's OnDesignWidthOver handler, the call the builder makes when
    // the visible columns exceed the page.
    explicit WidthWatch(TRTBuilderTable &builder, long double wider = 0)
    {
        builder.OnDesignWidthOver = [this, &builder, wider](TObject *) {
            ++calls;
            // Setting DesignWidth runs the width check again, which can call this handler from
            // inside itself. Without the comparison, a table still too wide at the new width would
            // make the two call each other without end.
            if (wider > 0 && builder.DesignWidth() != wider)
                builder.SetDesignWidth(wider);
        };
    }
    // Calls since the last reset. The trigger test sets it to 0 before each change.
    int calls = 0;
};

// Lists which setters look at the width again. The steps build on one another: each starts from
// the state left by the one before, so moving one changes the numbers of those after it.
TEST(TRTBuilderTable, WidthCheckTriggers)
{
    BuilderHost host;
    // 20 cm = 756 pixels = 108 letters.
    TRTBuilderTableData *a = host.addColumn(QStringLiteral("A"), 100);
    // Hidden, so that at first column A alone counts: 700 of the 756 pixels.
    TRTBuilderTableData *b = host.addColumn(QStringLiteral("B"), 8, false);
    WidthWatch watch(*host.builder);
    // Runs one change and returns how many warnings that change alone caused.
    auto callsAfter = [&](const std::function<void()> &change) {
        watch.calls = 0;
        change();
        return watch.calls;
    };
    EXPECT_EQ(callsAfter([&] { b->SetVisible(true); }), 0) << "exactly 756 pixels fit";
    // 100 + 9 letters are 109 * 7 = 763 pixels, the first width past 756.
    EXPECT_EQ(callsAfter([&] { b->SetDisplayWidth(9); }), 1) << "763 do not";
    EXPECT_EQ(callsAfter([&] { b->SetFieldUnderField(true); }), 0) << "a stacked column does not count";
    EXPECT_EQ(callsAfter([&] { b->SetFieldUnderField(false); }), 1);
    // 20.5 cm are 775 pixels, room enough for 763; going back to 20 cm makes the same table too
    // wide again.
    EXPECT_EQ(callsAfter([&] { host.builder->SetDesignWidth(20.5L); }), 0);
    EXPECT_EQ(callsAfter([&] { host.builder->SetDesignWidth(20.0L); }), 1);
    // The font does not change, yet setting it checks the width.
    EXPECT_EQ(callsAfter([&] { a->SetFont(a->Font()); }), 1);
    // The table is already too wide here, so a check would have warned; silence means that none
    // was made.
    EXPECT_EQ(callsAfter([&] { host.builder->SetMargin(1.0L); }), 0) << "setting Margin is no trigger";
    auto *joining = new TRTBuilderTableData(host.host.get());
    // Made visible before it has a builder, so this setter checks nothing and the warning belongs
    // to the joining alone.
    joining->SetVisible(true);
    EXPECT_EQ(callsAfter([&] { joining->SetParentBuilder(host.builder); }), 1) << "a visible column joins";
    auto *hidden = new TRTBuilderTableData(host.host.get());
    EXPECT_EQ(callsAfter([&] { hidden->SetParentBuilder(host.builder); }), 0) << "an invisible one joins";
    // The value was already False. The setter checks without comparing, and the table is still too
    // wide because of the other columns.
    EXPECT_EQ(callsAfter([&] { hidden->SetVisible(false); }), 1) << "Visible set, even to False";
    // The warning comes although a column goes: A and the joined column keep 105 letters, 735
    // pixels, and the 1 cm margin set above leaves only 680.
    EXPECT_EQ(callsAfter([&] { b->SetParentBuilder(nullptr); }), 1) << "a leaving column";
    // A column outside any builder checks nothing.
    EXPECT_EQ(callsAfter([&] { b->SetDisplayWidth(500); }), 0);
    // While the table is being designed the check is silent, even for a column of 200 letters.
    host.builder->SetDesigning(true, false);
    EXPECT_EQ(callsAfter([&] { a->SetDisplayWidth(200); }), 0) << "not while designed";
}

// The handler may answer by widening the page. The builder then checks once more and keeps the
// handler's width.
TEST(TRTBuilderTable, AHandlerThatWidensThePageIsCheckedAgain)
{
    BuilderHost host;
    // 110 letters are 770 pixels, just over the 756 of 20 cm. The column is added before the
    // watch, so its own warnings are not counted.
    host.addColumn(QStringLiteral("A"), 110);
    WidthWatch watch(*host.builder, 28.7L);
    // 20 cm is already the width, but setting it starts the check. The handler sets 28.7 inside
    // this call, so the wider value is the one left when it returns.
    host.builder->SetDesignWidth(20.0L);
    EXPECT_EQ(watch.calls, 1) << "the second check finds 1085 pixels enough";
    EXPECT_EQ(host.builder->DesignWidth(), 28.7L);
    // 1400 pixels exceed even 1085. The handler is called once, finds its width already set and
    // changes nothing.
    host.builder->TableColumn(0)->SetDisplayWidth(200);
    EXPECT_EQ(watch.calls, 2) << "still too wide: the handler leaves it";
}

// The builder's answers to the designing interface: iteration names must match exactly, field
// names in any case.
TEST(TRTBuilderTable, FindAnswers)
{
    BuilderHost host;
    TRTBuilderTableData *amount = host.addColumn(QStringLiteral("Montant"), 5);
    amount->SetDataType(rtdtNumeric);
    amount->SetDisplayFormat(QStringLiteral("#,##0.00"));
    // Only this column has a size and a format, so the DATE case shows what is answered when they
    // were never set.
    amount->SetSize(12);
    TRTBuilderTableData *date = host.addColumn(QStringLiteral("DATE"), 5);
    date->SetDataType(rtdtDateTime);

    // The iteration is accepted under the builder's own name or under "Iteration1", which is
    // accepted even when another name is set. A blank name is refused although it equals the
    // builder's.
    struct IterationCase
    {
        const char *builderName;
        const char *asked;
        bool accepted;
    };
    const IterationCase iterations[] = {
        {"", "Iteration1", true}, {"", "Lignes", false}, {"Lignes", "Lignes", true},
        {"Lignes", "Iteration1", true}, {"  ", "  ", false}, {"Lignes", "LIGNES", false},
    };
    for (const IterationCase &c : iterations) {
        host.builder->SetIterationName(QString::fromLatin1(c.builderName));
        TRGInterfaceIteration iteration;
        iteration.ApplicationName = QString::fromLatin1(c.asked);
        bool result = false;
        // The answer comes back in two places: result, and IterationName, which is filled in on
        // acceptance and stays empty on refusal.
        host.builder->FindIteration(result, iteration);
        EXPECT_EQ(result, c.accepted) << c.builderName << " / " << c.asked;
        EXPECT_EQ(iteration.IterationName, c.accepted ? iteration.ApplicationName : QString());
    }

    // Undoes the last name set by the loop above, so that "Iteration1" is the builder's iteration
    // for the field cases.
    host.builder->SetIterationName(QString());
    // Both names are set as FindIteration leaves them after accepting.
    TRGInterfaceIteration accepted;
    accepted.ApplicationName = accepted.IterationName = QStringLiteral("Iteration1");
    TRGInterfaceIteration other;
    other.ApplicationName = other.IterationName = QStringLiteral("Autre");
    // Besides its columns, the builder knows the iteration's own name and "rg_back_color" as
    // fields, with type rgdtNone. For another iteration the columns are not found, only that
    // iteration's name.
    struct FieldCase
    {
        const TRGInterfaceIteration *iteration;
        const char *name;
        bool found;
        TRGDataType type;
        std::uint32_t size;
        const char *format;
    };
    const FieldCase fields[] = {
        {&accepted, "MONTANT", true, rgdtNumeric, 12, "#,##0.00"},
        {&accepted, "montant", true, rgdtNumeric, 12, "#,##0.00"},
        {&accepted, "Date", true, rgdtDateTime, 0, ""},
        {&accepted, "Iteration1", true, rgdtNone, 0, ""},
        {&accepted, "rg_back_color", true, rgdtNone, 0, ""},
        {&accepted, "Inconnu", false, rgdtNone, 0, ""},
        {&other, "Montant", false, rgdtNone, 0, ""},
        {&other, "Autre", true, rgdtNone, 0, ""},
    };
    for (const FieldCase &c : fields) {
        // A new field each time, so the type, size and format checked for an unknown name are its
        // initial values and not those of the case before.
        TRGInterfaceField field;
        field.Name = QString::fromLatin1(c.name);
        bool result = false;
        host.builder->FindField(result, *c.iteration, field);
        EXPECT_EQ(result, c.found) << c.name;
        EXPECT_EQ(field.DataType, c.type) << c.name;
        EXPECT_EQ(field.Size, c.size) << c.name;
        EXPECT_EQ(field.DisplayFormat, QString::fromLatin1(c.format)) << c.name;
    }
}

// Two links with nothing owned on either side: the builder refers to a chain and to a style, and
// each link must be cut whichever end is destroyed first.
TEST(TRTBuilderTable, ChainAndStyleAreForgottenWhenFreed)
{
    BuilderHost host;
    auto *first = new TRTSerialBuilder(host.host.get());
    first->SetName(QStringLiteral("Serie1"));
    auto *second = new TRTSerialBuilder(host.host.get());
    second->SetName(QStringLiteral("Serie2"));
    // Enters the builder in the chain's list and also moves it to the end of the form's
    // components.
    host.builder->SetSerialBuilder(first);
    EXPECT_EQ(first->TableCount(), 1);
    EXPECT_EQ(ownedNames(*host.host).last(), QStringLiteral("RTBuilderTable"));
    // A builder belongs to one chain at a time, so joining the second takes it out of the first.
    host.builder->SetSerialBuilder(second);
    EXPECT_EQ(first->TableCount(), 0);
    ASSERT_EQ(second->TableCount(), 1);
    EXPECT_EQ(second->Tables(0), host.builder);
    delete second;
    EXPECT_EQ(host.builder->SerialBuilder(), nullptr);

    // Shared by the builder and a chain, to show that a style clears each reference to it and not
    // just one.
    auto *style = new TRTStyle(host.host.get());
    host.builder->SetStyle(style);
    first->SetStyle(style);
    delete style;
    EXPECT_EQ(host.builder->Style(), nullptr);
    EXPECT_EQ(first->Style(), nullptr);

    // Joined again to try the other direction: here the builder goes first and the chain has to
    // drop it.
    host.builder->SetSerialBuilder(first);
    delete host.builder;
    EXPECT_EQ(first->TableCount(), 0);
}

// Joining a chain moves the builder to the end of its owner's list, so the
// owner frees it first and tells its columns, groups and chain beforehand:
// the builder used to wait forever for descriptors that had forgotten it.
TEST(TRTBuilderTable, FreedFirstByTheOwnerOfItsDescriptorsAndChain)
{
    BuilderHost host;
    TRTBuilderTableData *code = host.addColumn(QStringLiteral("CODE"), 10);
    host.addColumn(QStringLiteral("QTE"), 5);
    host.addGroup(rtgtHighGroup, code, QStringLiteral("Code"));
    auto *serial = new TRTSerialBuilder(host.host.get());
    host.builder->SetSerialBuilder(serial);
    // Makes sure the builder is last in the list, for that order is what the test is about; with
    // another one, destroying the form would take a different path.
    ASSERT_EQ(host.host->Components(host.host->ComponentCount() - 1), host.builder);
    // No check follows: the test passes when the form's destruction returns.
    host.host.reset();
}

// stNone marks the five properties as modified, stCompleted clears the marks, and stPartial leaves
// them. It is therefore tried after stNone, when there is a mark to keep.
TEST(TRTBuilderTable, StyleUsedSetsOrClearsTheModifiedFlags)
{
    BuilderHost host;
    host.builder->SetStyleUsed(stNone);
    EXPECT_TRUE(host.builder->ModifiedFont() && host.builder->ModifiedHighTableColor()
                && host.builder->ModifiedLowTableColor() && host.builder->ModifiedGrayedLines()
                && host.builder->ModifiedUserColor());
    host.builder->SetStyleUsed(stPartial);
    EXPECT_TRUE(host.builder->ModifiedUserColor());
    host.builder->SetStyleUsed(stCompleted);
    EXPECT_FALSE(host.builder->ModifiedFont() || host.builder->ModifiedUserColor());
}

// Writes the form, checks the property names in the bytes, then reads them into a second form. The
// misspelt names are part of the stream format: correcting one would make existing forms
// unreadable.
TEST(TRTBuilderTable, StreamsWithTheSystemsSpellingsAndReadsBack)
{
    // The reader finds a class by the name in the stream, so the three must be registered before
    // anything is read.
    RegisterClasses({TRTBuilderTable::StaticClass(), TRTBuilderTableData::StaticClass(),
                     TRTBuilderGroup::StaticClass()});
    BuilderHost host;
    host.builder->SetHightTableColor(clAqua);
    host.builder->SetNoUserMessageOnColumWidthOver(true);
    host.builder->SetDesignWidth(28.7L);
    host.builder->SetIterationName(QStringLiteral("Lignes"));
    TRTBuilderTableData *a = host.addColumn(QStringLiteral("CODE"), 12);
    TRTBuilderTableData *b = host.addColumn(QStringLiteral("ACTIF"), 3);
    b->SetCheckBox(true);
    b->SetFieldAlignment(rtfaCenter);
    // Puts ACTIF, named Col2, in front of CODE, so that an order other than that of creation has
    // to survive the stream.
    b->SetColumnIndex(0);
    // Tied to a column, which gives the stream a reference between two components to restore.
    host.addGroup(rtgtLowGroup, a, QStringLiteral("Code"))->SetNewPage(true);

    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(host.host.get());
    const QByteArray bytes = stream.Bytes();
    EXPECT_TRUE(bytes.contains("HightTableColor"));
    EXPECT_TRUE(bytes.contains("NoUserMessageOnColumWidthOver"));
    EXPECT_FALSE(bytes.contains("ModifiedFont")) << "read-only values are not written";

    THeadlessForm copy(nullptr);
    // Writing left the position at the end, where there would be nothing to read.
    stream.SetPosition(0);
    TReader(stream).ReadRootComponent(&copy);
    // Null if the component is missing or of another class; the assertion then stops the test
    // before the pointer is used.
    auto *builder = dynamic_cast<TRTBuilderTable *>(copy.FindComponent(QStringLiteral("RTBuilderTable")));
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->HightTableColor(), clAqua);
    EXPECT_TRUE(builder->NoUserMessageOnColumWidthOver());
    // Compared as double, since 28.7 has no exact binary form and the long double literal differs
    // from the double one.
    EXPECT_EQ(double(builder->DesignWidth()), 28.7);
    EXPECT_EQ(builder->IterationName(), QStringLiteral("Lignes"));
    ASSERT_EQ(builder->ColumnCount(), 2);
    EXPECT_EQ(builder->Column(0)->Name(), QStringLiteral("Col2"));
    EXPECT_TRUE(builder->TableColumn(0)->CheckBox());
    // The check box and the numeric type depend on each other in their setters, so reading both
    // back must not let one undo the other.
    EXPECT_EQ(builder->TableColumn(0)->DataType(), rtdtNumeric);
    EXPECT_EQ(builder->TableColumn(0)->FieldAlignment(), rtfaCenter);
    EXPECT_EQ(builder->TableColumn(1)->DisplayWidth(), 12);
    ASSERT_EQ(builder->GroupCount(), 1);
    // The reference must lead to the copy's own column, now at index 1, and not to the one on the
    // form that was written.
    EXPECT_EQ(builder->Group(0)->BuilderData(), builder->Column(1));
    EXPECT_TRUE(builder->Group(0)->NewPage());
}

} // namespace

namespace {

// The names are looked up as text, the way a reader meets them in a stream; a class that was not
// registered gives a null pointer. Registering twice matters because the builder fixture registers
// again for each host it makes.
TEST(RTBuilderClasses, TheStreamClassesAreRegisteredAndRegisteringAgainIsHarmless)
{
    RegisterTableBuilderClasses();
    EXPECT_NO_THROW(RegisterTableBuilderClasses());
    for (const char *name : {"TForm", "TRGReport", "TRGInterfaceDesigning", "TRGStructure", "TRGIteration", "TRGGroup",
                             "TRGNewPage", "TRGTotalField", "TRGUniqueField", "TRGIterateField", "TRGField",
                             "TRGLine", "TRGShape"})
        EXPECT_NE(GetClass(QString::fromLatin1(name)), nullptr) << name;
}

} // namespace
