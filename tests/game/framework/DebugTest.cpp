#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/framework/Debug.h"
#include "game/framework/DebugSimpleInfo.h"
#include "game/framework/support/GameTestSupport.h"

namespace {

using namespace Vellmora;

class DebugTest : public gametest::GameFixture {
 protected:
  void TearDown() override {
    Debug::bWrite = true;
    GameFixture::TearDown();
  }
  gametest::LogCapture log_;
};

TEST_F(DebugTest, ErrorsReachTheConsoleAndTheCrashLog) {
  Debug::LogError("잘못된 값");
  ASSERT_EQ(log_.errors.size(), 1u);
  EXPECT_EQ(log_.errors[0], "잘못된 값");
  ASSERT_EQ(analytics_.crashLines.size(), 1u);
  EXPECT_EQ(analytics_.crashLines[0], "RecordCustomException::잘못된 값");
}

TEST_F(DebugTest, ArrayMessagesAreJoinedWithCommas) {
  Debug::LogError(std::vector<std::string>{"a", "b", "c"});
  EXPECT_EQ(log_.errors.at(0), "a, b, c");
  EXPECT_EQ(Debug::ToStringFromParams({}), "");
}

TEST_F(DebugTest, ContextNamesTheObjectOnTheConsoleOnly) {
  engine::GameObject* go = engine::GameObject::Create("Brick");
  Debug::LogError("no sprite", go);
  EXPECT_EQ(log_.errors.at(0), "no sprite (Brick)");
  EXPECT_EQ(analytics_.crashLines.at(0), "RecordCustomException::no sprite");
}

TEST_F(DebugTest, ExceptionsGoToTheCrashLogWithTheirText) {
  Debug::LogException(std::runtime_error("boom"));
  EXPECT_EQ(analytics_.crashLines.at(0), "RecordCustomException::boom");
  EXPECT_EQ(log_.Count("boom"), 1);
}

TEST_F(DebugTest, WriteSwitchSilencesLogAndWarningButNotErrors) {
  Debug::bWrite = false;
  Debug::Log("quiet");
  Debug::LogWarning("quiet too");
  Debug::LogError("loud");
  EXPECT_TRUE(log_.others.empty());
  EXPECT_EQ(log_.errors.size(), 1u);
  Debug::bWrite = true;
  Debug::LogWarning("heard");
  EXPECT_EQ(log_.others.size(), 1u);
}

TEST_F(DebugTest, OrdinaryLoggingKeepsNoLogFileEntries) {
  std::size_t before = Debug::logList().size();
  Debug::LogError("x");
  Debug::Log("y");
  EXPECT_EQ(Debug::logList().size(), before);
}

TEST_F(DebugTest, FullWriterKeepsTheLastHundredEntriesAndWritesTheFile) {
  for (int i = 0; i < Debug::MAX_LOG_LINE + 5; ++i) Debug::WriteLog(1, "entry " + std::to_string(i), {});
  ASSERT_EQ(Debug::logList().size(), static_cast<std::size_t>(Debug::MAX_LOG_LINE));
  EXPECT_NE(Debug::logList().front().find("entry 5"), std::string::npos);
  EXPECT_NE(Debug::logList().back().find("entry 104"), std::string::npos);
  Debug::WriteLog(1, "with null", {std::string("ctx"), std::nullopt});
  const std::string& last = Debug::logList().back();
  EXPECT_NE(last.find(",\"ctxparameter[1]이 null입니다\n\""), std::string::npos);
  EXPECT_NE(last.find("DebugTest_FullWriterKeepsTheLastHundredEntriesAndWritesTheFile_Test.TestBody()"), std::string::npos);
}

TEST_F(DebugTest, SimpleInfoLineHoldsServerPlatformVersionAndUser) {
  DebugSimpleInfo* info = DebugSimpleInfo::Instance();
  info->SetServer("live");
  info->SetUID("u7");
  EXPECT_EQ(info->GetGUIText(), ",live,aos,1.10.0,uid:u7");
  info->Reset();
  EXPECT_EQ(info->GetGUIText(), ",live,aos,1.10.0,uid:");
  info->SetActive(false);
  EXPECT_EQ(info->GetGUIText(), "");
}

}  // namespace
