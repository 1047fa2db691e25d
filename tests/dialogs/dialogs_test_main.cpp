// The one forms run time of the dialog tests.
#include "forms_runtime.h"

namespace {

const auto* const kRuntime = test_support::UseFormsRuntime();

}  // namespace
