#include "forms_fixture.h"

namespace {

const auto* const kRuntime = ::testing::AddGlobalTestEnvironment(new forms_test::RuntimeEnvironment);

}  // namespace
