/*
 * Calls UseFormsRuntime during static initialization, before main runs any test.
 */
#include "forms_fixture.h"

namespace {

const auto* const kRuntime = test_support::UseFormsRuntime();

}  // namespace
