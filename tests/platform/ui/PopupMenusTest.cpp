// What the platform adds to a pop-up menu: the control it belongs to, the
// component it was invoked for, its change event and its pop-up event.
#include "platform/ui/PopupMenus.h"

#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The menu and the invoker are held by unique_ptr so that each can be freed at a chosen moment;
// the calls get plain pointers and take no ownership.
TEST(PopupMenus, AControlsMenuAndInvokingComponentReadNullOnceFreed)
{
    QLineEdit edit;
    EXPECT_EQ(PopupMenus::popupMenu(&edit), nullptr);
    EXPECT_EQ(PopupMenus::popupMenu(nullptr), nullptr);
    auto menu = std::make_unique<QMenu>();
    PopupMenus::setPopupMenu(&edit, menu.get());
    EXPECT_EQ(PopupMenus::popupMenu(&edit), menu.get());

    auto invoker = std::make_unique<QLineEdit>();
    PopupMenus::setPopupComponent(menu.get(), invoker.get());
    EXPECT_EQ(PopupMenus::popupComponent(menu.get()), invoker.get());
    // The invoker goes first, while the menu is still alive to be asked about it. Freed the other
    // way round, there would be no menu left to pass to popupComponent.
    invoker.reset();
    EXPECT_EQ(PopupMenus::popupComponent(menu.get()), nullptr);

    menu.reset();
    EXPECT_EQ(PopupMenus::popupMenu(&edit), nullptr);
}

TEST(PopupMenus, TheChangeEventTellsWhatChanged)
{
    QMenu menu;
    struct Change
    {
        QAction *source;
        bool rebuild;
    };
    std::vector<Change> changes;
    // The handler runs inside the call that changes the menu, so the vector is already filled when
    // addAction, setEnabled or removeAction returns.
    PopupMenus::setOnChange(&menu, [&](QMenu *sender, QAction *source, bool rebuild) {
        EXPECT_EQ(sender, &menu);
        changes.push_back({source, rebuild});
    });
    QAction *copy = menu.addAction(QStringLiteral("Copier"));
    copy->setEnabled(false);
    // Removing an action does not delete it: the menu stays its parent, so copy is still valid in
    // the comparison below.
    menu.removeAction(copy);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_TRUE(changes[0].rebuild) << "added";
    EXPECT_EQ(changes[1].source, copy) << "changed";
    EXPECT_FALSE(changes[1].rebuild);
    EXPECT_TRUE(changes[2].rebuild) << "removed";

    // A handler that replaces itself: the one running finishes, the new one
    // hears the next change.
    int replaced = 0;
    PopupMenus::setOnChange(&menu, [&](QMenu *, QAction *, bool) {
        PopupMenus::setOnChange(&menu, [&](QMenu *, QAction *, bool) { ++replaced; });
    });
    menu.addAction(QStringLiteral("Coller"));
    menu.addAction(QStringLiteral("Couper"));
    // "Coller" runs the first handler, which installs the counting one and leaves 0; "Couper" then
    // counts 1.
    EXPECT_EQ(replaced, 1);

    PopupMenus::setOnChange(&menu, {});
    EXPECT_FALSE(PopupMenus::onChange(&menu));
    menu.addAction(QStringLiteral("Tout"));
    EXPECT_EQ(replaced, 1);
}

TEST(PopupMenus, ThePopupEventRunsWithoutShowingTheMenu)
{
    QMenu menu;
    int popups = 0;
    QObject::connect(&menu, &QMenu::aboutToShow, [&popups] { ++popups; });
    PopupMenus::firePopup(&menu);
    PopupMenus::firePopup(nullptr);
    // Two calls, one popup: the null menu is accepted and raises nothing.
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(menu.isVisible());
}

} // namespace
