/*
 * Feeds a campaign report with made-up tries and snapshots, then checks its totals, its hourly
 * rows, its printed table and its plot. Try records one attempt at a stage or dungeon together
 * with the player's state after it, while Observe records the state alone. Numbers are read back
 * through the accessors, and text through a temporary file.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "content/campaign/CampaignReport.h"
#include "support/TempDir.h"

namespace {

using Vellmora::content::CampaignReport;

CampaignReport::Snapshot At(double hours, int stage, int bosses = 0) {
  CampaignReport::Snapshot s;
  s.hours = hours;
  s.stage = stage;
  s.bosses = bosses;
  return s;
}

std::string Printed(const CampaignReport& report) {
  std::FILE* f = std::tmpfile();
  report.Print(f);
  // Print leaves the position at the end of the file, so without this the loop would read nothing.
  std::rewind(f);
  std::string text;
  // c stays an int so that EOF can be told from every byte value.
  for (int c = std::fgetc(f); c != EOF; c = std::fgetc(f)) text.push_back(static_cast<char>(c));
  std::fclose(f);
  return text;
}

TEST(CampaignReportTest, TriesAddUpUntilTheClearAndReplaysAfterItDoNotCount) {
  CampaignReport report;
  report.Try(1, false, 20.0, true, At(0.1, 2));
  report.Try(2, false, 30.0, false, At(0.2, 2));
  report.Try(2, false, 40.0, true, At(0.3, 3));
  // The soak plays the last stage again once it is won.
  report.Try(2, false, 50.0, true, At(0.4, 3));
  // The flag marks a dungeon, so this number 1 is counted apart from stage 1. Its two losses and
  // one win make the three tries that mostTries finds.
  report.Try(1, true, 60.0, false, At(0.5, 3));
  report.Try(1, true, 60.0, false, At(0.6, 3));
  report.Try(1, true, 60.0, true, At(0.7, 3, 1));
  ASSERT_EQ(report.stages().size(), 2u);
  EXPECT_EQ(report.stages()[1].tries, 2);
  // 30 + 40 seconds; the 50 of the replay after the clear are left out.
  EXPECT_DOUBLE_EQ(report.stages()[1].playSeconds, 70.0);
  EXPECT_DOUBLE_EQ(report.stages()[1].atClear.hours, 0.3);
  EXPECT_EQ(report.stagesCleared(), 2);
  EXPECT_EQ(report.bossesCleared(), 1);
  EXPECT_EQ(report.mostTries(), 3);
}

TEST(CampaignReportTest, StagesClearedCountsOnlyAnUnbrokenRunFromTheFirst) {
  CampaignReport report;
  report.Try(1, false, 10.0, true, At(0.1, 2));
  report.Try(2, false, 10.0, false, At(0.2, 2));
  report.Try(3, false, 10.0, true, At(0.3, 2));
  // Stage 3 was won, but stage 2 was not, so the run ends at 1.
  EXPECT_EQ(report.stagesCleared(), 1);
}

TEST(CampaignReportTest, EachHourRowIsThePlayerAsLastSeenBeforeTheHourEnded) {
  CampaignReport report;
  report.Observe(At(0.5, 3));
  report.Observe(At(1.2, 5));
  report.Observe(At(3.1, 9));
  ASSERT_EQ(report.hours().size(), 3u);
  EXPECT_EQ(report.hours()[0].stage, 3);
  EXPECT_EQ(report.hours()[1].stage, 5);
  // Nothing was seen between hours 2 and 3, so the third row repeats stage 5. The snapshot at 3.1
  // belongs to the next hour and shows only in last().
  EXPECT_EQ(report.hours()[2].stage, 5);
  EXPECT_DOUBLE_EQ(report.hours()[2].hours, 3.0);
  EXPECT_EQ(report.last().stage, 9);
}

TEST(CampaignReportTest, TheTableHasABandOfStagesPerTenAndTheDungeonsTried) {
  CampaignReport report;
  // Twelve stages fill one band of ten and leave a short band, which must be labelled 11-12 and
  // not 11-20.
  for (int s = 1; s <= 12; ++s) report.Try(s, false, 60.0, true, At(s * 0.1, s + 1));
  report.Try(1, true, 30.0, true, At(1.3, 13, 1));
  const std::string text = Printed(report);
  EXPECT_NE(text.find("  1-10 "), std::string::npos) << text;
  EXPECT_NE(text.find(" 11-12 "), std::string::npos) << text;
  EXPECT_NE(text.find("dungeon"), std::string::npos) << text;
}

TEST(CampaignReportTest, ThePlotIsAPngFileAndAFolderInItsPlaceIsRefusedWithAReason) {
  CampaignReport report;
  for (int s = 1; s <= 30; ++s) report.Try(s, false, 60.0, true, At(s * 0.05, s + 1));
  testsupport::TempDir dir;
  const std::string path = (dir.path() / "campaign.png").string();
  std::string error;
  ASSERT_TRUE(report.Plot(path, &error)) << error;
  std::ifstream in(path, std::ios::binary);
  char magic[8] = {};
  in.read(magic, 8);
  // A PNG file starts with a non-ASCII byte, and the letters follow it, hence the + 1.
  EXPECT_EQ(std::string(magic + 1, 3), "PNG");
  // The path is the temporary folder itself, which can't be opened as a file to write.
  EXPECT_FALSE(report.Plot(dir.str(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
