// The desktop content service against real HTTP servers on loopback ports:
// python3's http.server serving a folder, and a server that truncates its
// answers or never answers at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/DesktopContentDownloadService.h"
#include "support/LocalHttpServer.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Vellmora::DesktopContentDownloadService;

// Short bounds keep the failing cases quick; the stalled one waits for them.
DesktopContentDownloadService::Options QuickOptions() {
  DesktopContentDownloadService::Options o;
  o.connectTimeoutMs = 1000;
  o.transferTimeoutMs = 500;
  o.attempts = 2;
  o.retryDelayMs = 10;
  return o;
}

TEST(HttpContentDownloadTest, FetchesServedFilesAndRefusesMissingOnesWithoutRetrying) {
  testsupport::TempDir dir;
  std::ofstream(dir.path() / "bundle.bin", std::ios::binary) << std::string("\x00\x01payload", 9);
  fs::create_directories(dir.path() / "sub");
  std::ofstream(dir.path() / "sub" / "empty.txt", std::ios::binary);
  auto server = testsupport::LocalHttpServer::Folder(dir.str());
  ASSERT_TRUE(server.ready());

  struct Case {
    std::string path;
    bool ok;
    std::string body;
    int attempts;  // a 404 is final: tried once
  };
  const Case cases[] = {
      {"bundle.bin", true, std::string("\x00\x01payload", 9), 1},
      {"sub/empty.txt", true, "", 1},
      {"missing.bin", false, "", 1},
  };
  for (const Case& c : cases) {
    DesktopContentDownloadService service(QuickOptions());
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_EQ(service.Fetch(server.url() + c.path, out, error), c.ok) << c.path << ": " << error;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.body) << c.path;
    EXPECT_EQ(error.empty(), c.ok) << c.path;
    EXPECT_EQ(service.attempts(), c.attempts) << c.path;
    if (!c.ok) {
      EXPECT_NE(error.find("404"), std::string::npos) << error;
    }
  }
}

TEST(HttpContentDownloadTest, TruncatedAndStalledAnswersFailAfterRetries) {
  for (const char* mode : {"truncate", "stall"}) {
    auto server = testsupport::LocalHttpServer::Misbehaving(mode);
    ASSERT_TRUE(server.ready()) << mode;
    DesktopContentDownloadService service(QuickOptions());
    std::vector<std::uint8_t> out;
    std::string error;
    EXPECT_FALSE(service.Fetch(server.url() + "Android", out, error)) << mode;
    EXPECT_TRUE(out.empty()) << mode;  // no part of a cut-off body is handed on
    EXPECT_EQ(service.attempts(), 2) << mode;
    EXPECT_NE(error.find("after 2 attempts"), std::string::npos) << mode << ": " << error;
    // The same server is not waited for again; another is.
    EXPECT_FALSE(service.Fetch(server.url() + "shop", out, error)) << mode;
    EXPECT_EQ(service.attempts(), 2) << mode;
    EXPECT_NE(error.find("not asked again"), std::string::npos) << mode << ": " << error;
  }
}

TEST(HttpContentDownloadTest, OriginOfAnAddress) {
  struct Case {
    const char* url;
    const char* origin;
  };
  const Case cases[] = {{"http://127.0.0.1:8000/AssetBundles/x", "http://127.0.0.1:8000"},
                        {"https://cdn.example", "https://cdn.example"},
                        {"http://h:1?q=/x", "http://h:1"},
                        {"plain/path", ""}};
  for (const Case& c : cases) EXPECT_EQ(DesktopContentDownloadService::OriginOf(c.url), c.origin) << c.url;
}

TEST(HttpContentDownloadTest, ServerThatIsNotThereFailsWithAReason) {
  int port = 0;
  {
    auto server = testsupport::LocalHttpServer::Misbehaving("stall");
    ASSERT_TRUE(server.ready());
    port = server.port();
  }  // stopped: nothing listens on the port now
  DesktopContentDownloadService service(QuickOptions());
  std::vector<std::uint8_t> out;
  std::string error;
  EXPECT_FALSE(service.Fetch("http://127.0.0.1:" + std::to_string(port) + "/Android", out, error));
  EXPECT_NE(error.find("could not fetch"), std::string::npos) << error;
}

}  // namespace
