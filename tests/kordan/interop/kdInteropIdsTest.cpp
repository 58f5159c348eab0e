/*
 * Checks the registry that gives components and Qt objects an integer id and turns an id back into
 * a typed pointer. IdOf issues the id from a live object; Find answers it as the type asked for or
 * throws EKDInteropBadId, while FindObject answers null for an object that is gone. The tests
 * share the one registry behind Instance(), so they compare ids with each other and expect no
 * particular number from IdOf.
 */
#include "kordan/interop/kdInteropIds.h"
#include "kordan/interop/kdManagedWorldConnector.h"
#include "platform/component/Component.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>

namespace {

TEST(InteropIds, AnIdThatNamesNothingOrAnotherKindIsMauvaiseId)
{
    TKDInteropIds &ids = TKDInteropIds::Instance();
    auto object = std::make_unique<TComponent>(nullptr);
    auto freed = std::make_unique<TComponent>(nullptr);
    auto connector = std::make_unique<TKDManagedWorldConnector>(nullptr);
    const std::int32_t objectId = ids.IdOf(object.get());
    const std::int32_t freedId = ids.IdOf(freed.get());
    const std::int32_t connectorId = ids.IdOf(connector.get());

    EXPECT_EQ(ids.Find<TKDManagedWorldConnector>(connectorId), connector.get());
    EXPECT_EQ(ids.Find<TComponent>(objectId), object.get());
    // A connector is a component too.
    EXPECT_EQ(ids.Find<TComponent>(connectorId), connector.get());
    // Found just before it goes: the last lookup's answer must not outlive it.
    EXPECT_EQ(ids.Find<TComponent>(freedId), freed.get());
    freed.reset();

    struct Case
    {
        const char *why;
        std::function<void()> find;
    };
    // The lambdas run only in the loop below, after freed is gone. In the last two cases objectId
    // still names a live component, so only the requested type makes them fail.
    const Case cases[] = {
        {"freed object", [&] { ids.Find<TComponent>(freedId); }},
        {"zero", [&] { ids.Find<TComponent>(0); }},
        {"negative", [&] { ids.Find<TComponent>(-5); }},
        {"never issued", [&] { ids.Find<TComponent>(connectorId + 1000); }},
        {"another kind", [&] { ids.Find<TKDManagedWorldConnector>(objectId); }},
        {"a component asked as a Qt object", [&] { ids.Find<QObject>(objectId); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.why);
        try {
            c.find();
            // Reached only when the lookup did not throw. ADD_FAILURE does not leave the test, so
            // the remaining cases still run.
            ADD_FAILURE() << "found";
        } catch (const EKDInteropBadId &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Mauvaise Id"));
        }
    }
}

TEST(InteropIds, IdsArePositiveStableAndNeverReused)
{
    TKDInteropIds &ids = TKDInteropIds::Instance();
    // Kept across rounds: each round frees its objects, and an id issued again later would make
    // insert() answer false.
    std::set<std::int32_t> seen;
    for (int round = 0; round < 3; ++round) {
        auto component = std::make_unique<TComponent>(nullptr);
        auto widget = std::make_unique<QWidget>();
        const std::int32_t componentId = ids.IdOf(component.get());
        const std::int32_t widgetId = ids.IdOf(widget.get());
        EXPECT_GT(componentId, 0);
        EXPECT_EQ(ids.IdOf(component.get()), componentId);
        EXPECT_EQ(ids.IdOf(widget.get()), widgetId);
        EXPECT_TRUE(seen.insert(componentId).second);
        EXPECT_TRUE(seen.insert(widgetId).second);
        EXPECT_EQ(ids.Find<QWidget>(widgetId), widget.get());
        // The same address again after a free still gets a fresh id.
    }
}

TEST(InteropIds, AFreedWidgetsIdIsDropped)
{
    TKDInteropIds &ids = TKDInteropIds::Instance();
    auto widget = std::make_unique<QWidget>();
    const std::int32_t id = ids.IdOf(widget.get());
    widget.reset();
    // The same dead id gives null here but an exception from Find below.
    EXPECT_EQ(ids.FindObject(id), nullptr);
    EXPECT_THROW(ids.Find<QWidget>(id), EKDInteropBadId);
}

} // namespace
