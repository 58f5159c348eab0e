// A control's answers are its own class's, or its nearest ancestor's, slot by
// slot; registering or clearing is seen by the next question.
#include "reportg/model/controls/TRGCustomShape.h"
#include "reportg/model/controls/TRGField.h"
#include "reportg/model/controls/TRGLine.h"
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/model/core/TRGCustomControl.h"

#include <gtest/gtest.h>

namespace {

// Distinct addresses stand for the answers: the table never calls them.
template <class T>
T *answer(int &tag)
{
    // The int behind the address is never read as a T. Two answers are equal exactly when they
    // were built from the same tag.
    return reinterpret_cast<T *>(&tag);
}

class RGControlKindTableTest : public ::testing::Test
{
protected:
    // Registrations are static and would outlive a test, so they are dropped after each one.
    // Otherwise the second test could get answers left by the first.
    void TearDown() override { RGControlKindTable::Clear(); }
    // Three separate members give three different addresses, which stay valid for the whole test.
    int a = 0, b = 0, c = 0;
};

TEST_F(RGControlKindTableTest, EachSlotComesFromTheNearestClassThatAnswersIt)
{
    // The slots are given by position: layout first, then draw. A null means that this class has
    // no answer of its own there.
    RGControlKindTable::Register(TRGCustomShape::StaticClass(),
                                 {answer<IRGControlLayout>(a), answer<IRGControlDraw>(a), nullptr, nullptr});
    RGControlKindTable::Register(TRGLine::StaticClass(), {nullptr, answer<IRGControlDraw>(b), nullptr, nullptr});

    // The line left layout null, so a comes from the shape. Its draw is its own b, and exporter is
    // null in both classes.
    const TRGControlKindEntry &line = RGControlKindTable::Find(TRGLine::StaticClass());
    EXPECT_EQ(line.layout, answer<IRGControlLayout>(a));
    EXPECT_EQ(line.draw, answer<IRGControlDraw>(b));
    EXPECT_EQ(line.exporter, nullptr);

    const TRGControlKindEntry &shape = RGControlKindTable::Find(TRGCustomShape::StaticClass());
    EXPECT_EQ(shape.draw, answer<IRGControlDraw>(a));

    // A later registration changes what was already asked.
    RGControlKindTable::Register(TRGCustomShape::StaticClass(),
                                 {answer<IRGControlLayout>(c), nullptr, nullptr, nullptr});
    // Find is asked again instead of reading the earlier reference. The shape's new null draw does
    // not touch the line's b, which is registered for the line itself.
    EXPECT_EQ(RGControlKindTable::Find(TRGLine::StaticClass()).layout, answer<IRGControlLayout>(c));
    EXPECT_EQ(RGControlKindTable::Find(TRGLine::StaticClass()).draw, answer<IRGControlDraw>(b));
}

TEST_F(RGControlKindTableTest, UnansweredClassesNullAndClearedTablesAnswerNothing)
{
    // The cast picks the form of Find that takes an object.
    EXPECT_EQ(RGControlKindTable::Find(static_cast<const TObject *>(nullptr)).layout, nullptr);
    RGControlKindTable::Register(TRGLine::StaticClass(), {answer<IRGControlLayout>(a), nullptr, nullptr, nullptr});
    // The line's answer reaches neither of these two classes, which have none registered.
    EXPECT_EQ(RGControlKindTable::Find(TRGField::StaticClass()).layout, nullptr);
    EXPECT_EQ(RGControlKindTable::Find(TRGCustomControl::StaticClass()).layout, nullptr);
    RGControlKindTable::Clear();
    EXPECT_EQ(RGControlKindTable::Find(TRGLine::StaticClass()).layout, nullptr);
}

} // namespace
