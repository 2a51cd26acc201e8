#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "support/TempDir.h"

namespace testsupport {

// One runtime per test, with its own data folder and a fixed seed.
class RuntimeFixture : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }
  void TearDown() override { runtime_.reset(); }

  // Ends the current runtime (saving settings) and starts a new one on the same folder.
  void Restart() {
    runtime_.reset();
    engine::RuntimeOptions o;
    o.dataDir = dir_.str();
    o.assetsDir = FENNRICK_ASSETS_DIR;
    o.seed = 12345;
    o.language = "en";
    runtime_ = std::make_unique<engine::Runtime>(o);
  }
  engine::Runtime& rt() { return *runtime_; }
  void Frames(int n, double dt = 1.0 / 60.0) { runtime_->StepFrames(n, dt); }

  TempDir dir_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace testsupport
