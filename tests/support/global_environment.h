// Registers an environment of type E with the test program, which owns it from then on and
// deletes it after the last test; call at namespace scope.
#pragma once

#include <gtest/gtest.h>

namespace test_support {

template <class E>
const ::testing::Environment* AddGlobalEnvironment() {
  return ::testing::AddGlobalTestEnvironment(new E);  // NOLINT(cppcoreguidelines-owning-memory): gtest owns it
}

}  // namespace test_support
