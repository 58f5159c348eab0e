// Menu items of report objects: a plain item, and the help item that runs
// the preview's hook for a component it holds weakly.
#include "reportg/model/design/ui/RGMenuItems.h"
#include "platform/component/Component.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

struct HookScope
{
    explicit HookScope(TRGFieldHelpHook hook) { rgSetFieldHelpHook(std::move(hook)); }
    ~HookScope() { rgSetFieldHelpHook(nullptr); }
};

TEST(RGMenuItems, AnItemRunsItsHandler)
{
    QMenu menu;
    int clicks = 0;
    QAction *item = rgAddMenuItem(&menu, QStringLiteral("Modifier"), [&] { ++clicks; });
    rgAddMenuItem(&menu, QStringLiteral("Sans action"), nullptr)->trigger();
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions().at(0), item);
    EXPECT_EQ(item->text(), QStringLiteral("Modifier"));
    item->trigger();
    EXPECT_EQ(clicks, 1);
}

TEST(RGMenuItems, HelpItemAfterASeparatorCallsThePreviewsHook)
{
    TComponent field(nullptr);
    TComponent *asked = nullptr;
    HookScope scope([&](TComponent *c) { asked = c; });
    QMenu menu;
    rgAddMenuItem(&menu, QStringLiteral("Modifier"), nullptr);
    QAction *help = rgAddHelpMenuItem(&menu, &field);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_EQ(help->text(), QStringLiteral("Aide"));
    help->trigger();
    EXPECT_EQ(asked, &field);
}

TEST(RGMenuItems, HelpForAFreedComponentOrWithoutHookDoesNothing)
{
    QMenu menu;
    int calls = 0;
    HookScope scope([&](TComponent *) { ++calls; });
    auto field = std::make_unique<TComponent>(nullptr);
    QAction *help = rgAddHelpMenuItem(&menu, field.get());
    field.reset();
    help->trigger();
    EXPECT_EQ(calls, 0);

    TComponent other(nullptr);
    QAction *second = rgAddHelpMenuItem(&menu, &other);
    rgSetFieldHelpHook(nullptr);
    second->trigger();
    EXPECT_EQ(calls, 0);
}

TEST(RGMenuItems, TheMenuMayOutliveOrPrecedeTheComponent)
{
    auto menu = std::make_unique<QMenu>();
    TComponent field(nullptr);
    rgAddHelpMenuItem(menu.get(), &field);
    menu.reset(); // the watch leaves the component's notification list
}

} // namespace
