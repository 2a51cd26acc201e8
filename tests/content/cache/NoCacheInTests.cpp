// The test program never touches the player's cache folder: caching is off
// unless a test points it at a folder of its own.
#include <gtest/gtest.h>

#include "content/cache/CacheFolder.h"

namespace {

class NoCacheInTests : public ::testing::Environment {
 public:
  void SetUp() override { Vellmora::content::CacheFolder::SwitchOff(); }
};

const ::testing::Environment* const kNoCache = ::testing::AddGlobalTestEnvironment(new NoCacheInTests);

}  // namespace
