#pragma once
// A test whose failures go through the exception hook: an application
// object of its own (kdtest::TestAppli), debug reports off, fault reports
// written to quenor.RIP in its folder. The hook goes before the
// application object, so none outlives the test.
#include "kordan/TestAppli.h"
#include "kordan/app/ExRsHook.h"
#include "kordan/app/TKDExceptionHookScope.h"

#include <gtest/gtest.h>

#include <optional>

namespace kdtest {

class FaultReportsFixture : public ::testing::Test, protected TestAppli<>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        SetDebugReports(false);
        hook.emplace(true, dir.filePath(QStringLiteral("quenor.RIP")));
    }

    std::optional<TKDExceptionHookScope> hook;
};

} // namespace kdtest
