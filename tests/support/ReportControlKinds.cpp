// The control-kind table filled as the program fills it, for the test
// programs whose reports are laid out, drawn or exported without the whole
// services installed.
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/services/RGControlKindRegistration.h"

#include <gtest/gtest.h>

namespace {

class ReportControlKinds : public ::testing::Environment
{
public:
    void SetUp() override { rgRegisterControlKinds(); }
    void TearDown() override { RGControlKindTable::Clear(); }
};

const auto *const environment = ::testing::AddGlobalTestEnvironment(new ReportControlKinds);

} // namespace
