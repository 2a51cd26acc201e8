/*
 * Checks the named modes of ServiceModes, set one at a time or from a JSON file. The modes are
 * global, so the fixture declares two services of its own and resets them before and after each
 * test. A refused change has to leave the modes as they were and give a reason.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "game/services/ServiceModes.h"
#include "support/TempDir.h"

namespace {

using Vellmora::ServiceModes;

class ServiceModesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The first mode listed is the one ResetAll() goes back to, so the order matters. The
    // declaration runs again for each test and has to bear the repeat.
    ServiceModes::Declare("test_adverts", {"fill", "no_fill"});
    ServiceModes::Declare("test_analytics", {"ready", "never_answers"});
    ServiceModes::ResetAll();
  }
  void TearDown() override { ServiceModes::ResetAll(); }
  std::string Write(const std::string& text) {
    const auto path = dir_.path() / "services.json";
    // The stream is a temporary and closes at the end of this statement, so the text is on disk
    // before the path is returned. Each call overwrites the same file.
    std::ofstream(path) << text;
    return path.string();
  }
  testsupport::TempDir dir_;
};

TEST_F(ServiceModesTest, ModesStartAtTheFirstAndChangeOnlyToADeclaredOne) {
  EXPECT_EQ(ServiceModes::Get("test_adverts"), "fill");
  std::string why;
  EXPECT_TRUE(ServiceModes::Set("test_adverts", "no_fill", &why));
  EXPECT_EQ(ServiceModes::Get("test_adverts"), "no_fill");
  EXPECT_FALSE(ServiceModes::Set("test_adverts", "sometimes", &why));
  EXPECT_NE(why.find("fill, no_fill"), std::string::npos) << why;
  EXPECT_FALSE(ServiceModes::Set("test_nobody", "fill", &why));
  EXPECT_NE(why.find("unknown service"), std::string::npos) << why;
  EXPECT_EQ(ServiceModes::Get("test_adverts"), "no_fill");
  EXPECT_EQ(ServiceModes::Get("test_nobody"), "");
}

TEST_F(ServiceModesTest, AFileAppliesAllOrNothing) {
  struct Case {
    const char* name;
    const char* text;
    bool ok;
  };
  // In the "one bad mode" case the valid entry comes first: a loader that applied entries as it
  // read them would leave test_adverts at no_fill.
  const Case cases[] = {
      {"good", R"({"test_adverts": "no_fill", "test_analytics": "never_answers"})", true},
      {"one bad mode", R"({"test_adverts": "no_fill", "test_analytics": "later"})", false},
      {"not text", R"({"test_adverts": 3})", false},
      {"not an object", R"(["test_adverts"])", false},
      {"not JSON", "test_adverts=no_fill", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ServiceModes::ResetAll();
    // A new string for each case, since the check below expects it to stay empty on success.
    std::string why;
    EXPECT_EQ(ServiceModes::LoadFile(Write(c.text), &why), c.ok) << why;
    EXPECT_EQ(why.empty(), c.ok);
    EXPECT_EQ(ServiceModes::Get("test_adverts"), c.ok ? "no_fill" : "fill");
    EXPECT_EQ(ServiceModes::Get("test_analytics"), c.ok ? "never_answers" : "ready");
  }
  std::string why;
  EXPECT_FALSE(ServiceModes::LoadFile((dir_.path() / "missing.json").string(), &why));
}

}  // namespace
