// Every preview test runs with the control kinds registered, as the
// program's services register them: the edit-mode pages make their editors
// through them.
#include "reportg/model/core/RGControlKindTable.h"
#include "reportg/services/RGControlKindRegistration.h"

#include <gtest/gtest.h>

namespace {

class ControlKindsEnvironment : public testing::Environment
{
public:
    void SetUp() override { rgRegisterControlKinds(); }
    void TearDown() override { RGControlKindTable::Clear(); }
};

const testing::Environment *const controlKinds = testing::AddGlobalTestEnvironment(new ControlKindsEnvironment);

} // namespace
