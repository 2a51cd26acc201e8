/*
 * Checks that the device identifier comes out well formed whatever sits at the path where it is
 * stored. Each case puts something there, or nothing, while no runtime is running; the test then
 * starts one, asks for the identifier and compares the logged warnings with what the case expects.
 * A readable stored identifier has to be kept, and anything else replaced by a different one.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;
using engine::Application;

constexpr const char* kStoredId = "0123456789abcdef0123456789abcdef";

struct DeviceIdCase {
  const char* name;
  std::function<void(const fs::path&)> put;  // what is at <data>/device_id
  bool keepsStoredId;
  const char* warning;  // in a logged warning ("" for none)
};

// GoogleTest picks this up by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const DeviceIdCase& c, std::ostream* os) { *os << c.name; }

class CoreApplicationDeviceId : public testsupport::RuntimeFixture,
                                public ::testing::WithParamInterface<DeviceIdCase> {};

// Whatever is stored there, the id is 32 hex digits at once: never a crash, never a wait.
TEST_P(CoreApplicationDeviceId, IsAlwaysThirtyTwoHexDigits) {
  // The runtime from the fixture's set-up is taken down first, so that the one started by Restart
  // meets the prepared path.
  runtime_.reset();
  GetParam().put(dir_.path() / "device_id");
  std::vector<std::string> warnings;
  // Installed before Restart so that a warning given during start-up is caught as well as one from
  // the identifier call.
  auto previous = engine::Log::SetSink([&](engine::Log::Level l, std::string_view m) {
    if (l == engine::Log::Level::Warning) warnings.emplace_back(m);
  });
  Restart();
  const std::string id = Application::deviceUniqueIdentifier();
  engine::Log::SetSink(previous);
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  // Checks both ways: a stored identifier must survive, and a replacement must not happen to equal
  // it.
  EXPECT_EQ(id == kStoredId, GetParam().keepsStoredId);
  std::string all;
  for (const std::string& w : warnings) all += w + "\n";
  // An empty text asks for no warnings whatsoever; otherwise it is enough that the text appears
  // somewhere among them.
  if (*GetParam().warning == '\0') {
    EXPECT_EQ(all, "");
  } else {
    EXPECT_NE(all.find(GetParam().warning), std::string::npos) << all;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Core, CoreApplicationDeviceId,
    ::testing::Values(
        DeviceIdCase{"Missing", [](const fs::path&) {}, false, ""},
        DeviceIdCase{"Stored", [](const fs::path& p) { std::ofstream(p) << kStoredId << "\n"; }, true, ""},
        DeviceIdCase{"Damaged", [](const fs::path& p) { std::ofstream(p) << "not an id\n"; }, false,
                     "damaged"},
        DeviceIdCase{"ADirectory", [](const fs::path& p) { fs::create_directory(p); }, false,
                     "is a directory, not a file"},
        DeviceIdCase{"ANamedPipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false,
                     "is a named pipe, not a file"}),
    [](const auto& tp) { return std::string(tp.param.name); });

}  // namespace
