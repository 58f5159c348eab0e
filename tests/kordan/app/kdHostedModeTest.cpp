#include "kordan/app/kdHostedMode.h"
#include "platform/component/ClassRegistry.h"
#include "platform/component/Component.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class THostedModeProbe : public TComponent
{
    DECLARE_CLASS(THostedModeProbe, TComponent)
public:
    using TComponent::TComponent;
};

// Each test leaves the framework stand-alone, as it found it: procedures a
// test added stand-alone capture its locals, so they are handed to a list
// that drops them.
class HostedMode : public ::testing::Test
{
protected:
    void TearDown() override
    {
        THostedModeAnswers dropFinalizeProcs;
        dropFinalizeProcs.AddFinalizeProc = [](TFinalizeProc) {};
        SetHostedModeAnswers(dropFinalizeProcs);
        SetHostedModeAnswers({});
    }
};

TEST_F(HostedMode, WithoutTheBridgeEveryQuestionAnswersStandAlone)
{
    EXPECT_FALSE(IsLibraryInitialized());
    EXPECT_FALSE(NativeFormManagerExists());
    EXPECT_FALSE(NativeFormManagerForceCloseQuery());
    EXPECT_FALSE(ModuleIsLibrary());
    EXPECT_EQ(NativeFormManager(), nullptr);
    bool ran = false;
    AddFinalizeProc([&] { ran = true; });
    EXPECT_FALSE(ran);
}

TEST_F(HostedMode, TheBridgeAnswersOnceItFilledTheTable)
{
    bool initialized = false;
    THostedModeAnswers table;
    table.IsLibraryInitialized = [&] { return initialized; };
    table.NativeFormManagerExists = [] { return true; };
    SetHostedModeAnswers(table);
    EXPECT_FALSE(IsLibraryInitialized());
    initialized = true;
    EXPECT_TRUE(IsLibraryInitialized());
    EXPECT_TRUE(NativeFormManagerExists());
    // A question the bridge left empty still answers stand-alone.
    EXPECT_FALSE(NativeFormManagerForceCloseQuery());

    SetHostedModeAnswers({});
    EXPECT_FALSE(IsLibraryInitialized());
    EXPECT_FALSE(NativeFormManagerExists());
}

TEST_F(HostedMode, FinalizeProcsAddedBeforeTheBridgeKeepTheirTurn)
{
    std::vector<int> order;
    AddFinalizeProc([&] { order.push_back(1); });
    AddFinalizeProc([&] { order.push_back(2); });

    // The bridge's list: each new procedure in front.
    std::vector<TFinalizeProc> finalizeList;
    THostedModeAnswers table;
    table.AddFinalizeProc = [&](TFinalizeProc proc) { finalizeList.insert(finalizeList.begin(), std::move(proc)); };
    SetHostedModeAnswers(table);
    AddFinalizeProc([&] { order.push_back(3); });

    for (const TFinalizeProc &proc : finalizeList)
        proc();
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));

    // Handed over once: a second table does not get them again.
    finalizeList.clear();
    SetHostedModeAnswers(table);
    EXPECT_TRUE(finalizeList.empty());
}

TEST_F(HostedMode, GetInteropClassReadsTheClassRegistry)
{
    EXPECT_EQ(GetInteropClass(QStringLiteral("THostedModeProbe")), nullptr);
    RegisterClass<THostedModeProbe>();
    EXPECT_EQ(GetInteropClass(QStringLiteral("THostedModeProbe")), THostedModeProbe::StaticClass());
    EXPECT_EQ(GetInteropClass(QStringLiteral("thostedmodeprobe")), THostedModeProbe::StaticClass());
    EXPECT_EQ(GetInteropClass(QStringLiteral("TPasEnregistree")), nullptr);
    UnRegisterClass(THostedModeProbe::StaticClass());
    EXPECT_EQ(GetInteropClass(QStringLiteral("THostedModeProbe")), nullptr);
}

} // namespace
