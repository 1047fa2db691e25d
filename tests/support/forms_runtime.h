// One forms run time for a whole test program, as a program has: it starts before the first test
// and ends before the process's own exit; on a screen of twice the density if the program asks.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QtGlobal>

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

// The run time on a screen of twice the density: Qt scales every window by 2.
class DenseScreenEnvironment : public FormsRuntimeEnvironment {
 public:
  void SetUp() override {
    qputenv("QT_SCALE_FACTOR", "2");
    FormsRuntimeEnvironment::SetUp();
  }
};

// Registers the run time with the test program; call once, at namespace scope, in one file.
inline const ::testing::Environment* UseFormsRuntime() { return AddGlobalEnvironment<FormsRuntimeEnvironment>(); }
inline const ::testing::Environment* UseDenseScreenFormsRuntime() {
  return AddGlobalEnvironment<DenseScreenEnvironment>();
}

}  // namespace test_support
