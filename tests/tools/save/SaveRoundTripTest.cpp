// dump and write on the streams a standard BinaryFormatter wrote: the JSON is
// their description byte for byte, and writing it back gives the stream again.
#include <gtest/gtest.h>

#include <string>

#include "support/TempDir.h"
#include "tests/tools/save/SaveToolTestData.h"
#include "tools/save/SaveFileCodec.h"
#include "tools/save/SaveJson.h"

namespace savetool_test {
namespace {

using namespace Vellmora::savetool;

class SaveReferenceTest : public ::testing::TestWithParam<const char*> {};

TEST_P(SaveReferenceTest, DumpsAsItsDescription) {
  auto read = SaveFileCodec::Read(SaveToolTestData::Reference(GetParam()));
  ASSERT_TRUE(read.ok()) << read.error();
  EXPECT_EQ(SaveJson::Print(read.value()), SaveToolTestData::Description(GetParam()));
}

TEST_P(SaveReferenceTest, DescriptionWritesTheStreamByteForByte) {
  auto graph = SaveJson::Parse(SaveToolTestData::Description(GetParam()));
  ASSERT_TRUE(graph.ok()) << graph.error();
  auto bytes = SaveFileCodec::Write(graph.value());
  ASSERT_TRUE(bytes.ok()) << bytes.error();
  EXPECT_EQ(bytes.value(), SaveToolTestData::Reference(GetParam()));
}

// The same through the command line, files and all.
TEST_P(SaveReferenceTest, DumpThenWriteGivesTheSameFile) {
  testsupport::TempDir dir;
  const std::string json = (dir.path() / "save.json").string();
  const std::string out = (dir.path() / "save.dat").string();
  const auto dump = SaveToolTestData::Tool({"dump", SaveToolTestData::ReferencePath(GetParam(), ".dat")});
  ASSERT_EQ(dump.exitCode, 0) << dump.err;
  EXPECT_EQ(dump.err, "");
  SaveToolTestData::WriteText(json, dump.out);
  const auto write = SaveToolTestData::Tool({"write", json, out});
  ASSERT_EQ(write.exitCode, 0) << write.err;
  EXPECT_EQ(SaveToolTestData::ReadBytes(out), SaveToolTestData::Reference(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(References, SaveReferenceTest, ::testing::ValuesIn(SaveToolTestData::kReferences),
                         [](const ::testing::TestParamInfo<const char*>& p) { return std::string(p.param); });

}  // namespace
}  // namespace savetool_test
