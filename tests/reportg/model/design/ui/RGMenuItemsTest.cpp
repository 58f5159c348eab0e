// Menu items of report objects: a plain item, and the help item that runs
// the preview's hook for a control it holds weakly.
#include "reportg/model/design/ui/RGMenuItems.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <gtest/gtest.h>

namespace {

// The hook is global, and those set here capture local variables by reference. Clearing it when
// the scope ends keeps a later test from calling into variables that are gone.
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
    // An item without a handler can still be triggered and simply does nothing.
    rgAddMenuItem(&menu, QStringLiteral("Sans action"), nullptr)->trigger();
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions().at(0), item);
    EXPECT_EQ(item->text(), QStringLiteral("Modifier"));
    item->trigger();
    EXPECT_EQ(clicks, 1);
}

TEST(RGMenuItems, HelpItemAfterASeparatorCallsThePreviewsHook)
{
    QLineEdit editor;
    QWidget *asked = nullptr;
    // Declared after the variable it captures, so it is destroyed first and the hook is cleared
    // while that variable still exists.
    HookScope scope([&](QWidget *c) { asked = c; });
    QMenu menu;
    rgAddMenuItem(&menu, QStringLiteral("Modifier"), nullptr);
    QAction *help = rgAddHelpMenuItem(&menu, &editor);
    ASSERT_EQ(menu.actions().size(), 3);
    EXPECT_TRUE(menu.actions().at(1)->isSeparator());
    EXPECT_EQ(help->text(), QStringLiteral("Aide"));
    help->trigger();
    EXPECT_EQ(asked, &editor);
}

TEST(RGMenuItems, HelpForAFreedControlOrWithoutHookDoesNothing)
{
    QMenu menu;
    int calls = 0;
    HookScope scope([&](QWidget *) { ++calls; });
    // Held by pointer so that it can be freed before the menu, which leaves the help item with a
    // control that no longer exists.
    auto editor = std::make_unique<QLineEdit>();
    QAction *help = rgAddHelpMenuItem(&menu, editor.get());
    editor.reset();
    help->trigger();
    EXPECT_EQ(calls, 0);

    QLineEdit other;
    QAction *second = rgAddHelpMenuItem(&menu, &other);
    // The item was made while a hook was set. Clearing it now shows that the hook is looked up at
    // the click, not when the item is created.
    rgSetFieldHelpHook(nullptr);
    second->trigger();
    EXPECT_EQ(calls, 0);
}

TEST(RGMenuItems, TheMenuMayOutliveOrPrecedeTheControl)
{
    auto menu = std::make_unique<QMenu>();
    QLineEdit editor;
    rgAddHelpMenuItem(menu.get(), &editor);
    // The menu goes first here and the editor at the end of the test; neither destruction may
    // reach for the other object.
    menu.reset();
}

} // namespace
