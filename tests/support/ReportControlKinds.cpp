// The control-kind table filled as the program fills it, for the test
// programs whose reports are laid out, drawn or exported without the whole
// services installed. Filled before each test: a test that installs and
// removes the services empties it.
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/services/RGControlKindRegistration.h"

#include <gtest/gtest.h>

namespace {

class ReportControlKinds : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo &) override { rgRegisterControlKinds(); }
    void OnTestProgramEnd(const ::testing::UnitTest &) override { RGControlKindTable::Clear(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReportControlKinds);
    return true;
}();

} // namespace
