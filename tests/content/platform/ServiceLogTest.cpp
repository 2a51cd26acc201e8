/*
 * Checks the text that ServiceLog writes and when it starts a new file. The tests fill a log to a
 * chosen size, append through the static calls and then look at the log and at its neighbour
 * ending in ".1". Everything happens in the runtime's persistent data folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Application.h"
#include "platform/ServiceLog.h"
#include "support/RuntimeFixture.h"

namespace {

namespace fs = std::filesystem;
using Vellmora::ServiceLog;

class ServiceLogTest : public testsupport::RuntimeFixture {
 protected:
  static fs::path File(const std::string& name) {
    return fs::path(engine::Application::persistentDataPath()) / name;
  }
  static std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static void Fill(const fs::path& file, std::uintmax_t bytes, char c) {
    std::ofstream out(file, std::ios::trunc);
    out << std::string(static_cast<std::size_t>(bytes), c);
  }
};

TEST_F(ServiceLogTest, LinesAreAppendedInOrder) {
  ServiceLog::Call("store", "initialize");
  ServiceLog::Answer("store", "initialized", {{"products", 6}});
  // The JSON library sorts an object's keys, so "products" lands between "answer" and "service"
  // whatever order the fields were given in.
  EXPECT_EQ(Read(File(ServiceLog::FILE_NAME)),
            "{\"call\":\"initialize\",\"service\":\"store\"}\n"
            "{\"answer\":\"initialized\",\"products\":6,\"service\":\"store\"}\n");
}

// A log that has grown to its cap is moved aside whole and a new one begun;
// only the one before is kept, so two caps are the most a log ever takes.
TEST_F(ServiceLogTest, AFullLogIsMovedAsideAndTheOneBeforeReplaced) {
  const fs::path log = File("crash.log");
  fs::path older = log;
  older += ".1";
  // Ten bytes of another letter, so that a size of MAX_BYTES afterwards proves the old neighbour
  // was replaced and not added to.
  Fill(older, 10, 'o');
  Fill(log, ServiceLog::MAX_BYTES, 'x');

  ServiceLog::AppendText("crash.log", "key zone=REAL");

  EXPECT_EQ(Read(log), "key zone=REAL\n");
  EXPECT_EQ(fs::file_size(older), ServiceLog::MAX_BYTES);

  ServiceLog::AppendText("crash.log", "user 42");
  EXPECT_EQ(Read(log), "key zone=REAL\nuser 42\n");
  // The new log is far below the cap, so the second line must not move anything aside.
  EXPECT_EQ(fs::file_size(older), ServiceLog::MAX_BYTES);
}

TEST_F(ServiceLogTest, ALogJustUnderItsCapKeepsGrowing) {
  const fs::path log = File(ServiceLog::FILE_NAME);
  Fill(log, ServiceLog::MAX_BYTES - 1, 'x');
  ServiceLog::AppendText(ServiceLog::FILE_NAME, "{}");
  // The size is checked before writing, not after: MAX_BYTES - 1 is still under the cap, and two
  // characters plus a line break bring it to MAX_BYTES + 2.
  EXPECT_EQ(fs::file_size(log), ServiceLog::MAX_BYTES + 2);
  fs::path older = log;
  older += ".1";
  EXPECT_FALSE(fs::exists(older));
}

}  // namespace
