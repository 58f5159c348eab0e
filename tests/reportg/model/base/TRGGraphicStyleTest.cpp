// Graphic styles and their list: elements marked when set, copied when
// assigned in the source, identifiers set once and unique without regard
// to case; display-format overloads that match nothing when new.
#include "reportg/model/base/TRGGraphicStyleList.h"
#include "reportg/model/fields/TRGDisplayFormatOverloadList.h"
#include "support/RaisedMessage.h"

#include <gtest/gtest.h>

using testsupport::raisedMessage;

namespace {

// Checks graphic styles, the list that owns them, and the display-format overloads with their
// list. A style remembers for each element whether it was assigned, and copying between styles
// follows those marks rather than the values. The style list takes ownership of what it accepts
// and refuses empty or repeated identifiers, whereas the overload list only points at items owned
// elsewhere. Because identifiers cannot be changed, a style gets its own before it is added.
std::unique_ptr<TRGGraphicStyle> styleWithId(const QString &id)
{
    auto style = std::make_unique<TRGGraphicStyle>(nullptr);
    style->SetId(id);
    return style;
}

TEST(TRGGraphicStyle, AssignStyleCopiesOnlyWhatTheSourceAssigned)
{
    TRGGraphicStyle source(nullptr);
    source.SetLineColor(clRed);
    source.SetShapeCornerCurve(12);
    TFont font;
    font.SetName(QStringLiteral("Arial"));
    // The style copies the font's content; the target later has the same font name but a font
    // object of its own.
    source.SetFont(&font);

    TRGGraphicStyle target(nullptr);
    target.SetId(QStringLiteral("Cible"));
    target.SetLineStyle(psDot);
    target.SetShapeColor(clBlue);
    // Afterwards the target's marks equal the source's: line colour, corner curve and font are
    // assigned, while the target's own line style and shape colour lose their marks. The
    // identifier is not part of the copy.
    target.AssignStyle(&source);

    EXPECT_EQ(target.Id(), QStringLiteral("Cible"));
    EXPECT_FALSE(target.isLineStyleAssigned());
    EXPECT_EQ(target.LineStyle(), psDot); // forgotten, value kept
    EXPECT_TRUE(target.isLineColorAssigned());
    EXPECT_EQ(target.LineColor(), clRed);
    EXPECT_FALSE(target.isShapeStyleAssigned());
    EXPECT_FALSE(target.isShapeColorAssigned());
    EXPECT_TRUE(target.isShapeCornerCurveAssigned());
    EXPECT_EQ(target.ShapeCornerCurve(), 12);
    EXPECT_TRUE(target.isFontAssigned());
    EXPECT_EQ(target.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_NE(target.Font(), source.Font());
}

TEST(TRGGraphicStyle, AssignStyleOfNothingLeavesNothingAssigned)
{
    TRGGraphicStyle style(nullptr);
    style.SetLineStyle(psDash);
    style.SetLineColor(clRed);
    style.SetShapeStyle(bsCross);
    style.SetShapeColor(clBlue);
    style.SetShapeCornerCurve(3);
    // Passing the style its own font must still mark the font as assigned, so that the next step
    // has all six marks to clear.
    style.SetFont(style.Font());
    // A null source is accepted and behaves like a source with nothing assigned.
    style.AssignStyle(nullptr);
    EXPECT_FALSE(style.isLineStyleAssigned() || style.isLineColorAssigned() || style.isShapeStyleAssigned()
                 || style.isShapeColorAssigned() || style.isShapeCornerCurveAssigned() || style.isFontAssigned());
}

TEST(TRGGraphicStyle, IdentifierIsSetOnce)
{
    TRGGraphicStyle style(nullptr);
    style.SetId(QString()); // empty: still free
    style.SetId(QStringLiteral("Total"));
    EXPECT_EQ(raisedMessage<Exception>([&] { style.SetId(QStringLiteral("Autre")); }),
              QStringLiteral("Identifiant non modifiable"));
    EXPECT_EQ(style.Id(), QStringLiteral("Total"));
}

struct AddCase
{
    const char *name;
    QString id; // of the style added to a list holding "Total"
    QString message; // empty: accepted
};

class TRGGraphicStyleListAdd : public ::testing::TestWithParam<AddCase>
{
};

// Each case adds one style to a list that already holds "Total", then checks the message and the
// count.
TEST_P(TRGGraphicStyleListAdd, RefusesWithoutChangingTheList)
{
    TRGGraphicStyleList list;
    ASSERT_TRUE(list.Add(styleWithId(QStringLiteral("Total")).release()));
    // Ownership stays here until the list accepts the style: a refused one is freed by this
    // pointer, an accepted one must be released to the list.
    auto style = styleWithId(GetParam().id);
    bool added = false;
    const QString message = raisedMessage<Exception>([&] { added = list.Add(style.get()); });
    EXPECT_EQ(message, GetParam().message);
    // An empty message means that nothing was raised, which is how the table marks an accepted
    // style.
    if (message.isEmpty()) {
        EXPECT_TRUE(added);
        EXPECT_EQ(list.Count(), 2);
        // Releases the style to the list and also checks that the list holds this very object, not
        // a copy.
        EXPECT_EQ(list.Items(1), style.release());
    } else {
        EXPECT_EQ(list.Count(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TRGGraphicStyleListAdd,
    ::testing::Values(AddCase{"NewIdentifier", QStringLiteral("Sous-total"), QString()},
                      AddCase{"SameIdentifier", QStringLiteral("Total"), QStringLiteral("Objet déjà présent.")},
                      AddCase{"DiffersOnlyByCase", QStringLiteral("TOTAL"), QStringLiteral("Objet déjà présent.")},
                      AddCase{"NoIdentifier", QString(), QStringLiteral("Identifiant vide")},
                      AddCase{"BlankIdentifier", QStringLiteral("  "), QStringLiteral("Identifiant vide")}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TRGGraphicStyleList, RefusesNothingAndFindsWithoutRegardToCase)
{
    TRGGraphicStyleList list;
    // Null is refused with an exception about the object's type, not by returning false.
    EXPECT_EQ(raisedMessage<Exception>([&] { list.Add(nullptr); }), QStringLiteral("Mauvais type d'objet."));
    list.Add(styleWithId(QStringLiteral("Ligne")).release());
    list.Add(styleWithId(QStringLiteral("Cadre")).release());
    EXPECT_EQ(list.IndexOf(QStringLiteral("cadre")), 1);
    EXPECT_EQ(list.IndexOf(QStringLiteral("Cadre ")), -1); // the untrimmed identifier is compared
    EXPECT_EQ(list.IndexOf(QStringLiteral("Fond")), -1);
    // Searching for a blank identifier raises, unlike an unknown one, which gives -1. Callers
    // cannot use a blank name as a harmless miss.
    EXPECT_EQ(raisedMessage<Exception>([&] { list.IndexOf(QStringLiteral(" ")); }), QStringLiteral("Identifiant vide"));
}

TEST(TRGGraphicStyleList, TakesAStyleFromItsComponentOwner)
{
    TComponent owner(nullptr);
    auto *style = new TRGGraphicStyle(&owner);
    style->SetId(QStringLiteral("Fond"));
    {
        TRGGraphicStyleList list;
        // Adding takes the style away from its component owner, as the count of 0 shows. Otherwise
        // both the list and the owner would free it.
        list.Add(style);
        EXPECT_EQ(owner.ComponentCount(), 0);
    } // the list frees it; the owner must not free it again
    EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST(TRGDisplayFormatOverload, ANewOneMatchesNoField)
{
    const TRGDisplayFormatOverload overload;
    EXPECT_EQ(overload.DataType, rgdtNone);
    EXPECT_TRUE(overload.DisplayFormat.isEmpty());
    // Tries kinds 1 to 7 with every type from rgdtNone to rgdtListBox. Even rgdtNone, the type a
    // new overload holds, must not match.
    for (int kind = 1; kind <= 7; ++kind)
        for (int type = rgdtNone; type <= rgdtListBox; ++type)
            EXPECT_FALSE(overload.matches(TRGDataType(type), kind)) << kind << " " << type;
}

TEST(TRGDisplayFormatOverloadList, LeavesItsItemsToWhoeverFilledIt)
{
    // A local object, so a list that deleted its items would try to free stack memory.
    TRGDisplayFormatOverload numeric;
    numeric.DataType = rgdtNumeric;
    // Bit n stands for kind n: bits 1 and 3 give 10, which contains 8 for kind 3 but not 4 for
    // kind 2.
    numeric.Kinds = (1u << 1) | (1u << 3);
    {
        TRGDisplayFormatOverloadList list;
        list.Add(&numeric);
        EXPECT_EQ(list.GetItem(0), &numeric);
        EXPECT_TRUE(list.GetItem(0)->matches(rgdtNumeric, 3));
        EXPECT_FALSE(list.GetItem(0)->matches(rgdtNumeric, 2));
        EXPECT_THROW(list.GetItem(1), EListError);
    }
    EXPECT_EQ(numeric.DataType, rgdtNumeric); // still alive
}

} // namespace
