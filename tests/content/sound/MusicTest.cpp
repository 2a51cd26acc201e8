/*
 * Checks the path from written music to sound: note names to MIDI numbers, pattern text to timed
 * notes, notes to a rendered mix, and finally the finished pieces. The sequencer tests use
 * ImpulseProbe as the instrument, so that each note shows up as one sample whose position and
 * height can be read straight from the mix. Parse errors add up inside a sequencer, which is why
 * the tests compare running totals.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string_view>
#include <vector>

#include "content/sound/music/Arranger.h"
#include "content/sound/music/BossDungeonTheme.h"
#include "content/sound/music/DefeatJingle.h"
#include "content/sound/music/LobbyTheme.h"
#include "content/sound/music/Pitch.h"
#include "content/sound/music/Sequencer.h"
#include "content/sound/music/StageTheme.h"
#include "content/sound/music/VictoryJingle.h"

namespace {

using namespace Vellmora::content::music;

TEST(PitchTest, NamesGiveMidiNumbers) {
  struct Case {
    std::string_view name;
    int midi;
  };
  // The number is 12 * (octave + 1) plus the semitone, so C4 is 60 and C-1 is 0. MIDI ends at 127,
  // which is G9; G#9 would be 128 and C10 132, so both are refused.
  const Case cases[] = {{"C4", 60},
                        {"A4", 69},
                        {"C#5", 73},
                        {"Db5", 73},
                        {"Bb2", 46},
                        {"e3", 52},
                        {"C-1", 0},
                        {"G9", 127},
                        {"H4", Pitch::INVALID},
                        {"C", Pitch::INVALID},
                        {"C10", Pitch::INVALID},
                        {"", Pitch::INVALID},
                        {"G#9", Pitch::INVALID},
                        {"C4x", Pitch::INVALID}};
  for (const Case& c : cases) EXPECT_EQ(Pitch::FromName(c.name), c.midi) << c.name;
  // Compiles only while FromName can be evaluated at compile time.
  static_assert(Pitch::FromName("A4") == 69);
  EXPECT_DOUBLE_EQ(Pitch::MidiToHz(69), 440.0);
  EXPECT_NEAR(Pitch::MidiToHz(60), 261.6256, 1e-3);
}

// Renders each note as a single impulse of its velocity, and counts renders.
struct ImpulseProbe {
  int renders = 0;
  Instrument Make() {
    // The lambda keeps a pointer to the probe, so the probe must outlive any sequencer that uses
    // the instrument.
    return [this](const NoteRequest& n) {
      ++renders;
      std::vector<float> out(4, 0.0f);
      out[0] = n.velocity;
      return out;
    };
  }
};

TEST(SequencerTest, MelodiesAndGridsLandOnTheirSteps) {
  ImpulseProbe probe;
  Sequencer seq(120.0, 1000.0f);  // half a second per beat, 1000 frames per second
  const int part = seq.AddPart({"probe", probe.Make(), 1.0f, -1.0f});
  // Each step is a quarter of a beat. The steps 2 + 2 + 4 + 1 + 1 make 10, or 2.5 beats; the bar
  // line takes no time. C5 starts at step 9, beat 2.25, which is frame 1125 at 500 frames per
  // beat.
  EXPECT_DOUBLE_EQ(seq.AddMelody(part, 0.0, "C4:2 r:2 E4+G4:4 | - C5", 1.0f), 2.5);
  // Five steps, since the space takes no time. At a velocity of 0.5, x plays 0.5, o half of that
  // and X 1.3 times as much, on beats 4, 4.5 and 5.
  EXPECT_DOUBLE_EQ(seq.AddDrumGrid(part, 4.0, "x.o. X", 0.5f), 1.25);
  // Four melody notes, counting the chord as two, and three drum hits; rests add none.
  EXPECT_EQ(seq.NoteCount(), 7u);
  EXPECT_EQ(seq.ParseErrors(), 0);
  EXPECT_DOUBLE_EQ(seq.EndBeat(), 5.25);

  MixBus bus(4000);
  seq.Render(bus);
  const float left = std::numbers::sqrt2_v<float>;  // hard left, equal-power law
  struct Hit {
    long frame;
    float level;
  };
  const Hit hits[] = {{0, 1.0f},    {500, 2.0f} /* chord of two */, {1125, 1.0f}, {2000, 0.5f}, {2250, 0.25f},
                      {2500, 0.65f}};
  for (const Hit& h : hits)
    EXPECT_NEAR(bus.dry.Left()[static_cast<std::size_t>(h.frame)], h.level * left, 1e-5f) << h.frame;
  EXPECT_NEAR(bus.dry.Right()[0], 0.0f, 1e-6f);
}

TEST(SequencerTest, BadTokensAreCountedAndSkipped) {
  ImpulseProbe probe;
  Sequencer seq(120.0, 1000.0f);
  const int part = seq.AddPart({"probe", probe.Make()});
  struct Case {
    std::string_view pattern;
    int errors;
  };
  const Case cases[] = {{"X5", 1}, {"C4:0", 1}, {"C4:-2", 1}, {"C4:2x", 1}, {"C4+Q4", 1}, {"C4 D4", 0}};
  int expected = 0;
  for (const Case& c : cases) {
    seq.AddMelody(part, 0.0, c.pattern, 1.0f);
    expected += c.errors;
    // The count carries over from case to case, so it is compared with the running sum. A chord
    // with one bad name counts as a single error.
    EXPECT_EQ(seq.ParseErrors(), expected) << c.pattern;
  }
  seq.AddDrumGrid(part, 0.0, "x?x", 1.0f);
  EXPECT_EQ(seq.ParseErrors(), expected + 1);
  seq.AddNote(7, 0.0, 1.0, 60, 1.0f);  // no such part
  EXPECT_EQ(seq.ParseErrors(), expected + 2);
}

TEST(SequencerTest, RepeatedNotesAreRenderedOnce) {
  ImpulseProbe probe;
  Sequencer seq(120.0, 1000.0f);
  const int part = seq.AddPart({"probe", probe.Make()});
  // Each bar asks for five notes, 20 in all, but only four differ in pitch, and length and
  // velocity are the same throughout.
  for (int bar = 0; bar < 4; ++bar) seq.AddMelody(part, bar * 4.0, "C4:4 E4+G4:4 C4:4 D4:4", 0.8f);
  MixBus bus(10000);
  seq.Render(bus);
  EXPECT_EQ(probe.renders, 4);  // C4, E4, G4, D4
}

TEST(CompositionTest, EveryPieceIsWrittenCleanlyAndFitsItsLength) {
  using Compose = MusicPiece (*)(float);
  struct Case {
    std::string_view name;
    Compose compose;
    bool loop;
  };
  const Case cases[] = {{"boss", BossDungeonTheme::Compose, true},
                        {"lobby", LobbyTheme::Compose, true},
                        {"stage", StageTheme::Compose, true},
                        {"clear", VictoryJingle::Compose, false},
                        {"fail", DefeatJingle::Compose, false}};
  for (const Case& c : cases) {
    const MusicPiece piece = c.compose(44100.0f);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(piece.sequencer.ParseErrors(), 0);
    EXPECT_GT(piece.sequencer.NoteCount(), 10u);
    EXPECT_EQ(piece.loop, c.loop);
    // A note running past the end of a loop would smear over its start.
    EXPECT_LE(piece.sequencer.EndBeat(), piece.lengthBeats + 1e-9);
    if (c.loop) {
      EXPECT_GE(piece.sequencer.BeatsToSeconds(piece.lengthBeats), 30.0);
      // A loop has to be a whole number of bars, or its repeat would start off the beat.
      EXPECT_DOUBLE_EQ(std::fmod(piece.lengthBeats, Arranger::BEATS_PER_BAR), 0.0);
    }
  }
}

}  // namespace
