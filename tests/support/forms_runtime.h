// One forms run time for a whole test program, as a program has: it starts before the first test
// and ends before the process's own exit.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "forms/runtime.h"
#include "global_environment.h"

namespace test_support {

class FormsRuntimeEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    runtime_ = std::make_unique<forms::Runtime>(argc, argv);
  }
  void TearDown() override { runtime_.reset(); }
  static forms::Runtime& Get() { return *runtime_; }

 private:
  static inline std::unique_ptr<forms::Runtime> runtime_;
};

// Registers the run time with the test program; call once, at namespace scope, in one file.
inline const ::testing::Environment* UseFormsRuntime() { return AddGlobalEnvironment<FormsRuntimeEnvironment>(); }

}  // namespace test_support
