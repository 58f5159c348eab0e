// Where the table goes in the report's Body: a Body made when the template
// has none, the template's empty Body giving way to the table, a Body that
// holds controls getting the table below them; shapes below move, shapes
// above stay. A table without visible column still builds.
#include "TableBuildFixture.h"

#include "reportg/table/RTCreateTools.h"

#include "reportg/model/controls/TRGField.h"

using namespace rtbuild;

namespace {

enum class BodyKind { None, Empty, HoldingControls };

struct BodyCase
{
    const char *name;
    BodyKind kind;
    int bodyTop;
    int bodyHeight;
    int iterationTop;
    int tableTop;
    // Where lines first at 100 (page head), 200 (inside the old Body) and
    // 300 (page foot of the template; the page foot of a template without
    // Body starts at 130) end.
    int line100;
    int line200;
    int line300;
    const char *why;
};

class TableBodyPlacement : public TableBuild, public ::testing::WithParamInterface<BodyCase>
{
};

TEST_P(TableBodyPlacement, BodyIterationAndShapesAroundIt)
{
    const BodyCase &c = GetParam();
    gridColumns();
    if (c.kind == BodyKind::None) {
        TRGStructure *body = templReport->Body();
        templReport->SetStructure(TRGReport::BodyIndex, nullptr);
        delete body;
        ASSERT_EQ(templReport->LowPage()->Top(), 130);
    } else if (c.kind == BodyKind::HoldingControls) {
        rtCreateField(templ.get(), *builder->Font(), QStringLiteral("Avant le tableau"), templReport->Body(), false,
                      10, 10, nullptr);
    }
    for (int top : {100, 200, 300})
        rtCreateLine(templ.get(), top, 5, rgltHorizontal, 50);
    build();
    // The template's lines come first, in their order.
    const std::vector<TRGLine *> lines = componentsOf<TRGLine>(*form);
    ASSERT_GE(lines.size(), 3u);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(lines[std::size_t(i)]->Left(), 5);

    ASSERT_NE(report->Body(), nullptr);
    EXPECT_EQ(report->Body()->Top(), c.bodyTop) << c.why;
    EXPECT_EQ(report->Body()->Height(), c.bodyHeight) << c.why;
    EXPECT_EQ(iteration->Top(), c.iterationTop);
    EXPECT_EQ(iteration->Height(), 46);
    EXPECT_EQ(report->LowPage()->Top(), c.bodyTop + c.bodyHeight);
    EXPECT_EQ(lines[0]->Top(), c.line100);
    EXPECT_EQ(lines[1]->Top(), c.line200);
    EXPECT_EQ(lines[2]->Top(), c.line300);
    // The borders run from the table top to the Body's bottom.
    const std::vector<Shape> shapes = shapesOf(*form);
    ASSERT_GE(shapes.size(), 2u);
    EXPECT_EQ(shapes[shapes.size() - 2], vertical(c.tableTop, 0, 45));
    EXPECT_EQ(c.tableTop + 45, c.bodyTop + c.bodyHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TableBodyPlacement,
    ::testing::Values(
        BodyCase{"NoBody", BodyKind::None, 130, 46, 0, 131, 100, 246, 346,
                 "a new Body at the running height; everything from 130 on moves by the whole table"},
        BodyCase{"EmptyBody", BodyKind::Empty, 130, 46, 0, 131, 100, 200 - 114, 300 - 114,
                 "the empty Body (160 high) shrinks to the table: what follows moves up by 114"},
        BodyCase{"BodyHoldingControls", BodyKind::HoldingControls, 130, 206, 160, 291, 100, 200, 346,
                 "the table goes below the Body's 160 pixels; only what lies below them moves"}),
    [](const ::testing::TestParamInfo<BodyCase> &info) { return std::string(info.param.name); });

TEST_F(TableBuild, NoVisibleColumnBuildsAOnePixelHeader)
{
    column("CODE", "Code", 10)->SetVisible(false);
    build();
    // Title band 0 high, no row: the table is its 2-pixel foot.
    EXPECT_EQ(iteration->Height(), 2);
    const std::vector<Shape> expected = {
        rectangle(131, 0, 1, 0),
        horizontal(131, 0, 0),
        vertical(131, 0, 1),
        vertical(131, 0, 1),
    };
    EXPECT_EQ(shapesOf(*form), expected);
    EXPECT_TRUE(controlsIn<TRGField>(*header).empty());
    EXPECT_TRUE(controlsIn<TRGField>(*iteration).empty());
}

} // namespace
