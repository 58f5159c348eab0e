/*
 * Follows an assignment from the destination to the source and on to the error. Assign on the
 * destination tries the source types it knows, then falls back to TPersistent, which turns to the
 * source's AssignTo. When the source does not know the destination either, the base raises
 * EConvertError with both class names.
 */
#include "platform/component/Component.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

class TPen : public TPersistent
{
    DECLARE_CLASS(TPen, TPersistent)
public:
    int width = 1;
    void Assign(const TPersistent *source) override
    {
        if (auto pen = dynamic_cast<const TPen *>(source)) {
            width = pen->width;
            return;
        }
        // A null source fails the cast as well and takes this way.
        TPersistent::Assign(source);
    }
};

// Knows how to copy itself into a pen, which does not know it.
class TBrushLike : public TPersistent
{
    DECLARE_CLASS(TBrushLike, TPersistent)
public:
    int size = 5;

protected:
    void AssignTo(TPersistent *dest) const override
    {
        if (auto pen = dynamic_cast<TPen *>(dest)) {
            pen->width = size;
            return;
        }
        TPersistent::AssignTo(dest);
    }
};

} // namespace

TEST(Persistent, AssignGoesToTheSourceWhenTheDestinationDoesNotKnowIt)
{
    TPen pen, other;
    other.width = 3;
    pen.Assign(&other);
    EXPECT_EQ(pen.width, 3);
    TBrushLike brush;
    pen.Assign(&brush);
    // TPen does not know the brush, so the 5 is its size, written by AssignTo.
    EXPECT_EQ(pen.width, 5);
}

TEST(Persistent, UnknownAssignmentIsAConversionError)
{
    struct Case { const TPersistent *source; const char *message; };
    TPen pen;
    TComponent component(nullptr);
    // TBrushLike has no Assign of its own, so these sources go straight to the base; a null one is
    // named nil.
    const Case cases[] = {
        {&pen, "Impossible d'assigner un TPen à un TBrushLike"},
        {&component, "Impossible d'assigner un TComponent à un TBrushLike"},
        {nullptr, "Impossible d'assigner un nil à un TBrushLike"},
    };
    for (const Case &c : cases) {
        TBrushLike brush;
        try {
            brush.Assign(c.source);
            ADD_FAILURE() << c.message;
        } catch (const EConvertError &e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}
