/*
 * Generates the game's complete set of sounds once and checks it as a listener or the game would
 * meet it: names, format, lengths, loudness, silent edges, loop joins and repeatability.
 * SoundBankTest owns the shared set, and the tests see it only as const, so they can run in any
 * order. Most measurements go through ClipStats, which refers to clips inside that set and
 * therefore has to be finished with before the suite is torn down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "content/sound/ClipMastering.h"
#include "content/sound/SoundBank.h"
#include "content/sound/dsp/LoudnessMeter.h"
#include "content/sound/music/BossDungeonTheme.h"
#include "content/sound/music/LobbyTheme.h"
#include "content/sound/music/StageTheme.h"
#include "tests/content/sound/ClipStats.h"

namespace {

using sound_test::ClipStats;
using Vellmora::content::ClipMastering;
using Vellmora::content::SoundBank;
using Vellmora::content::SoundClip;
using Vellmora::content::SoundSet;

// The floor turns pure silence into -240 dB instead of minus infinity.
double ToDb(double x) { return 20.0 * std::log10(std::max(x, 1e-12)); }

// Generated once for the whole suite: a full generation is the slow part.
class SoundBankTest : public ::testing::Test {
 protected:
  // gtest calls this once before the first test of the suite and TearDownTestSuite once after the
  // last, so the set is a static pointer and not a member of each test object.
  static void SetUpTestSuite() { set_ = new SoundSet(SoundBank::Generate()); }
  static void TearDownTestSuite() {
    delete set_;
    set_ = nullptr;
  }
  static const SoundSet& Set() { return *set_; }
  static const SoundClip& Clip(std::string_view name) {
    const SoundClip* clip = set_->Find(name);
    EXPECT_NE(clip, nullptr) << name;
    return *clip;
  }

 private:
  static SoundSet* set_;
};
SoundSet* SoundBankTest::set_ = nullptr;

TEST_F(SoundBankTest, ListsFollowTheEnumerationOrder) {
  struct Case {
    // This has to be a reference: the test compares the address Find returns with that of the list
    // element, and a copy would have other addresses.
    const std::vector<SoundClip>& clips;
    std::vector<std::string_view> names;
  };
  const Case cases[] = {
      {Set().bgm, {SoundBank::BGM_NAMES.begin(), SoundBank::BGM_NAMES.end()}},
      {Set().jingles, {SoundBank::JINGLE_NAMES.begin(), SoundBank::JINGLE_NAMES.end()}},
      {Set().sfx, {SoundBank::SFX_NAMES.begin(), SoundBank::SFX_NAMES.end()}},
  };
  for (const Case& c : cases) {
    // Stops the test on a mismatch, because the loop indexes both lists by the same count.
    ASSERT_EQ(c.clips.size(), c.names.size());
    for (std::size_t i = 0; i < c.names.size(); ++i) {
      EXPECT_EQ(c.clips[i].name, c.names[i]) << "index " << i;
      EXPECT_EQ(Set().Find(c.names[i]), &c.clips[i]);
    }
  }
}

TEST_F(SoundBankTest, NamesAreUniqueAcrossAllLists) {
  std::set<std::string_view> seen;
  for (auto names : {std::span<const std::string_view>(SoundBank::BGM_NAMES),
                     std::span<const std::string_view>(SoundBank::JINGLE_NAMES),
                     std::span<const std::string_view>(SoundBank::SFX_NAMES)}) {
    // Find is given a name and no list, so a name used twice would make the lookup ambiguous.
    // insert reports false for a repeat.
    for (std::string_view name : names) EXPECT_TRUE(seen.insert(name).second) << name;
  }
}

TEST_F(SoundBankTest, UnknownNamesGiveNothing) {
  // The set's own key is spelled ingame_treausure_get, so this near match must find nothing.
  EXPECT_EQ(Set().Find("ingame_treasure_get"), nullptr);
  EXPECT_EQ(Set().Find(""), nullptr);
  // The last two names exist, but in another list than the one each generator serves. The answer
  // is a clip without samples.
  for (const SoundClip& clip : {SoundBank::GenerateEffect("nope"), SoundBank::GenerateJingle("bgm_lobby"),
                                SoundBank::GenerateMusic("game_clear")}) {
    EXPECT_TRUE(clip.samples.empty()) << clip.name;
  }
}

TEST_F(SoundBankTest, EveryClipIsWellFormed) {
  for (const std::vector<SoundClip>* list : {&Set().bgm, &Set().jingles, &Set().sfx}) {
    // Effects are mono, music and jingles stereo. The list is recognised by its address.
    const int channels = list == &Set().sfx ? 1 : 2;
    for (const SoundClip& clip : *list) {
      SCOPED_TRACE(clip.name);
      EXPECT_EQ(clip.sampleRate, 44100);
      EXPECT_EQ(clip.channels, channels);
      ASSERT_FALSE(clip.samples.empty());
      EXPECT_EQ(clip.samples.size() % static_cast<std::size_t>(channels), 0u);
      EXPECT_DOUBLE_EQ(clip.lengthSeconds, static_cast<double>(clip.FrameCount()) / 44100.0);
    }
  }
}

TEST_F(SoundBankTest, LengthsSuitTheirUse) {
  struct Case {
    std::string_view name;
    double minSeconds, maxSeconds;
  };
  const Case cases[] = {
      {"brick_hit", 0.02, 0.079},  // on nearly every contact: must stay short
      {"button", 0.02, 0.15},
      {"brick_break", 0.1, 0.4},
      {"skill_rock_attack", 0.1, 0.4},
      {"skill_thunder_attack", 0.1, 0.5},
      {"get_goods", 0.15, 0.6},
      {"ingame_treausure_get", 0.15, 0.6},
      {"merge_value_up", 0.2, 0.7},
      {"merge_value_down", 0.2, 0.7},
      {"merge_result", 0.3, 1.0},
      {"ready_to_fire_skill", 0.3, 1.0},
      {"skill_fire_random", 0.5, 1.5},
      {"skill_level_up", 0.6, 1.5},
      {"skill_rock", 0.4, 1.2},
      {"skill_stop", 0.6, 1.8},
      {"skill_thunder", 1.0, 2.5},
      {"chest_open", 0.8, 2.0},
      {"drum", 1.0, 2.5},
      {"boss_die", 1.2, 3.0},
      {"game_clear", 2.0, 3.2},
      {"game_fail", 1.8, 3.5},
      {"bgm_boss_dungeon", 30.0, 60.0},
      {"bgm_lobby", 30.0, 60.0},
      {"bgm_stage_mode", 30.0, 60.0},
  };
  // Ties the table to the bank: a sound added without a row for its length makes the counts
  // differ.
  EXPECT_EQ(std::size(cases),
            SoundBank::SFX_NAMES.size() + SoundBank::JINGLE_NAMES.size() + SoundBank::BGM_NAMES.size());
  for (const Case& c : cases) {
    const SoundClip& clip = Clip(c.name);
    EXPECT_GE(clip.lengthSeconds, c.minSeconds) << c.name;
    EXPECT_LE(clip.lengthSeconds, c.maxSeconds) << c.name;
  }
}

TEST_F(SoundBankTest, LevelsAreConsistentAndNothingClips) {
  for (const SoundClip& clip : Set().sfx) {
    // Effects are matched by peak, while music and jingles are matched by loudness and only have
    // their peak limited, to -1 dB or about 0.89.
    const double peakDb = ToDb(ClipStats(clip).Peak());
    EXPECT_NEAR(peakDb, ClipMastering::EFFECT_PEAK_DB, 0.3) << clip.name;
  }
  for (const std::vector<SoundClip>* list : {&Set().bgm, &Set().jingles}) {
    for (const SoundClip& clip : *list) {
      const ClipStats stats(clip);
      EXPECT_LE(ToDb(stats.Peak()), -1.0) << clip.name;
      std::vector<float> left(stats.Frames()), right(stats.Frames());
      for (std::size_t i = 0; i < stats.Frames(); ++i) {
        // The meter takes each channel as a separate array, so the interleaved clip is split
        // first.
        left[i] = static_cast<float>(stats.Sample(i, 0));
        right[i] = static_cast<float>(stats.Sample(i, 1));
      }
      const double lufs = Vellmora::content::dsp::LoudnessMeter::IntegratedLufs(left, right, 44100.0f);
      EXPECT_NEAR(lufs, ClipMastering::MUSIC_LOUDNESS_LUFS, 1.0) << clip.name;
    }
  }
}

TEST_F(SoundBankTest, NoDcOffset) {
  for (const std::vector<SoundClip>* list : {&Set().bgm, &Set().jingles, &Set().sfx}) {
    for (const SoundClip& clip : *list) {
      const ClipStats stats(clip);
      // A limit of 0.001 is about 33 steps of a 16-bit sample. Each channel is checked alone,
      // since opposite offsets would cancel in a sum.
      for (int ch = 0; ch < clip.channels; ++ch) EXPECT_LT(std::fabs(stats.Mean(ch)), 1e-3) << clip.name;
    }
  }
}

TEST_F(SoundBankTest, OneShotsStartAndEndInSilence) {
  for (const std::vector<SoundClip>* list : {&Set().jingles, &Set().sfx}) {
    for (const SoundClip& clip : *list) {
      SCOPED_TRACE(clip.name);
      const ClipStats stats(clip);
      const std::size_t n = stats.Frames();
      for (int ch = 0; ch < clip.channels; ++ch) {
        EXPECT_LT(std::fabs(stats.Sample(0, ch)), 1e-3);
        EXPECT_LT(std::fabs(stats.Sample(n - 1, ch)), 1e-3);
        for (std::size_t i = 0; i < 8; ++i) EXPECT_LT(std::fabs(stats.Sample(i, ch)), 0.05) << "frame " << i;
        // The last 5 ms are a fade, not a cut-off sound.
        EXPECT_LT(ToDb(stats.Rms(n - 220, 220, ch)), -40.0);
      }
    }
  }
}

TEST_F(SoundBankTest, MusicIsStereo) {
  for (const SoundClip& clip : Set().bgm) {
    const ClipStats stats(clip);
    double difference = 0.0;
    // Looking at every seventh frame is enough for an average, and the divisor below is scaled to
    // match.
    for (std::size_t i = 0; i < stats.Frames(); i += 7)
      difference += std::fabs(stats.Sample(i, 0) - stats.Sample(i, 1));
    EXPECT_GT(difference / (stats.Frames() / 7.0), 1e-3) << clip.name;
  }
}

// The join of a loop is compared with the tops of other sections, where the
// same drums strike: a click at the join would stand out against them.
TEST_F(SoundBankTest, MusicLoopsJoinWithoutAClick) {
  using Compose = Vellmora::content::music::MusicPiece (*)(float);
  struct Case {
    std::string_view name;
    Compose compose;
    std::vector<int> referenceBars;
  };
  const Case cases[] = {
      {"bgm_boss_dungeon", Vellmora::content::music::BossDungeonTheme::Compose, {8, 16}},
      {"bgm_lobby", Vellmora::content::music::LobbyTheme::Compose, {4, 8, 12}},
      {"bgm_stage_mode", Vellmora::content::music::StageTheme::Compose, {8, 16}},
  };
  // 64 frames on each side, about 1.5 ms, keep the window on the join itself.
  constexpr long HALF = 64;
  for (const Case& c : cases) {
    const ClipStats stats(Clip(c.name));
    // The piece is composed again only for its timing, which turns bar numbers into frames.
    const auto piece = c.compose(44100.0f);
    const long n = static_cast<long>(stats.Frames());
    // The clip must be exactly as long as the piece. Otherwise the reference bars would miss their
    // drum strikes and the join would not fall on a bar line.
    ASSERT_EQ(n, piece.sequencer.BeatsToFrames(piece.lengthBeats)) << c.name;
    for (int ch = 0; ch < 2; ++ch) {
      SCOPED_TRACE(std::string(c.name) + " channel " + std::to_string(ch));
      double referenceStep = 0.0, referenceEnergy = 0.0;
      for (int bar : c.referenceBars) {
        const long frame = piece.sequencer.BeatsToFrames(bar * 4.0);
        // The roughest of the reference bars sets the limit, so a quiet section does not make the
        // test too strict.
        referenceStep = std::max(referenceStep, stats.MaxStep(frame, HALF, ch));
        referenceEnergy = std::max(referenceEnergy, stats.HighFrequencyEnergy(frame, HALF, ch));
      }
      // The single jump from the last frame to the first gets no margin; the wider windows below
      // are allowed 25% and 50% more than the reference.
      EXPECT_LE(std::fabs(stats.Sample(static_cast<std::size_t>(n - 1), ch) - stats.Sample(0, ch)),
                referenceStep);
      // Centre 0 reaches back to frame -64, which Wrapped maps to the end of the clip, so the
      // window spans the join.
      EXPECT_LE(stats.MaxStep(0, HALF, ch), 1.25 * referenceStep);
      EXPECT_LE(stats.HighFrequencyEnergy(0, HALF, ch), 1.5 * referenceEnergy);
    }
  }
}

TEST_F(SoundBankTest, BlipsMoveInTheirDirection) {
  struct Case {
    std::string_view name;
    bool rising;
  };
  const Case cases[] = {{"merge_value_up", true}, {"merge_value_down", false}, {"skill_level_up", true}};
  for (const Case& c : cases) {
    const ClipStats stats(Clip(c.name));
    // The opening notes against the last ones (the final note rings on, so stop before its tail).
    const std::size_t span = 2200;  // 50 ms
    const double early = stats.ZeroCrossingRate(0, span, 0);
    // The late window covers frames 6600 to 8799. The shortest length allowed for the merge
    // sounds, 0.2 s, is 8820 frames, so it just fits; a longer span could run past the end and
    // lower the rate.
    const double late = stats.ZeroCrossingRate(span * 3, span, 0);
    if (c.rising) {
      // A factor of 1.2 is slightly more than three semitones, so small wobbles in the count do
      // not pass for a change of pitch.
      EXPECT_GT(late, early * 1.2) << c.name;
    } else {
      EXPECT_LT(late, early / 1.2) << c.name;
    }
  }
}

TEST_F(SoundBankTest, GenerationIsDeterministicWithOrWithoutWorkers) {
  // The shared set came from the default mode and this one is made on the calling thread alone.
  // Equality means the result does not depend on how the work is divided or which part finishes
  // first.
  const SoundSet again = SoundBank::Generate(SoundBank::Threading::CallingThreadOnly);
  EXPECT_TRUE(again == Set());
}

}  // namespace
