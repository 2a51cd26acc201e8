/*
 * Composes a looping piece by writing note tables into a Sequencer and pairing the result with its
 * effect settings. Chords and bass read one shared harmony table, so both follow the same changes;
 * the tune and bells are melody strings and the drums are step grids. Compose registers the parts
 * first, because notes name their part by the index AddPart returns and an unknown index is
 * refused. No audio is made here: the returned piece carries the notes and instruments to be
 * rendered later.
 */
#include "content/sound/music/LobbyTheme.h"

#include <array>
#include <string_view>

#include "content/sound/music/Arranger.h"
#include "content/sound/music/DrumKit.h"
#include "content/sound/music/Instruments.h"
#include "content/sound/music/Pitch.h"

namespace Vellmora::content::music {

namespace {

constexpr int BARS = 16;
constexpr double BPM = 100.0;

// Keys voicing and bass root; a second half when the bar changes chord at beat 3.
struct BarHarmony {
  std::string_view keys;
  std::string_view root;
  // Set keys2 and root2 together: AddKeys tests only keys2 and AddBass only root2, so filling one
  // alone would leave the other part on the old chord.
  std::string_view keys2 = {};
  std::string_view root2 = {};
};

// The last bar ends on a G root, which leads back to the C of the first bar when the piece loops.
constexpr std::array<BarHarmony, BARS> HARMONY{{
    {"C4+E4+G4+B4", "C2"},
    {"A3+C4+E4+G4", "A1"},
    {"A3+C4+E4+F4", "F2"},
    {"B3+D4+F4+G4", "G2"},
    {"C4+E4+G4+B4", "C2"},
    {"B3+D4+E4+G4", "E2"},
    {"A3+C4+E4+F4", "F2"},
    {"B3+D4+F4+G4", "G2"},
    {"A3+C4+E4+G4", "A1"},
    {"A3+C4+E4+F4", "F2"},
    {"C4+E4+G4+B4", "C2"},
    {"B3+D4+F4+G4", "G2"},
    {"A3+C4+E4+F4", "F2"},
    {"B3+D4+F4+G4", "G2"},
    {"B3+D4+E4+G4", "E2", "A3+C4+E4+G4", "A1"},
    {"A3+C4+D4+F4", "D2", "B3+D4+F4+G4", "G2"},
}};

// Lengths count steps, and those of each bar add up to 16: the first is 2+2+4+2+2+4.
constexpr std::array<std::string_view, BARS> MELODY{
    "E5:2 G5:2 C6:4 B5:2 G5:2 E5:4", "A5:4 G5:2 E5:2 C5:4 r:4",
    "F5:2 A5:2 C6:4 A5:2 F5:2 D5:4", "G5:6 A5:2 B5:4 D6:4",
    "E6:4 D6:2 C6:2 G5:4 E5:4",      "G5:2 B5:2 E6:4 D6:2 B5:2 G5:4",
    "A5:4 C6:2 A5:2 F5:4 A5:4",      "G5:8 r:4 D5:2 E5:2",
    "C6:4 B5:2 A5:2 E5:4 A5:4",      "A5:2 G5:2 F5:4 C5:4 F5:4",
    "E5:2 G5:2 C6:6 r:2 G5:2 A5:2",  "B5:4 A5:2 G5:2 D5:8",
    "A5:2 C6:2 F6:4 E6:2 C6:2 A5:4", "B5:2 D6:2 G6:4 F6:2 D6:2 B5:4",
    "G5:4 E6:4 C6:4 A5:4",           "F5:4 A5:4 G5:4 B5:2 D5:2",
};

// Answering bell notes in the second half, on beat three.
constexpr std::array<std::string_view, 8> BELLS{
    "r:8 E6:4 r:4", "r:8 C6:4 r:4", "r:8 G6:4 r:4", "r:8 D6:4 r:4",
    "r:8 A6:4 r:4", "r:8 B6:4 r:4", "r:8 G6:4 r:4", "r:8 F6:4 D6:4",
};

void AddKeys(Sequencer& seq, int keys, int bar, const BarHarmony& h) {
  const double b = Arranger::BarBeat(bar);
  if (h.keys2.empty()) {
    Arranger::Chord(seq, keys, b, 1.5, h.keys, 0.55f);
    Arranger::Chord(seq, keys, b + 1.5, 1.5, h.keys, 0.42f);
    Arranger::Chord(seq, keys, b + 3.0, 1.0, h.keys, 0.45f);
  } else {
    // One chord per beat here: the 1.5-beat chords used above would hold the old harmony until
    // 3.0, past the change at 2.0.
    Arranger::Chord(seq, keys, b, 1.0, h.keys, 0.52f);
    Arranger::Chord(seq, keys, b + 1.0, 1.0, h.keys, 0.4f);
    Arranger::Chord(seq, keys, b + 2.0, 1.0, h.keys2, 0.52f);
    Arranger::Chord(seq, keys, b + 3.0, 1.0, h.keys2, 0.4f);
  }
}

// Both branches share the same onsets and lengths, so a bar with two chords keeps the groove.
void AddBass(Sequencer& seq, int bass, int bar, const BarHarmony& h) {
  const double b = Arranger::BarBeat(bar);
  const int root = Pitch::FromName(h.root);
  if (h.root2.empty()) {
    seq.AddNote(bass, b, 1.25, root, 0.85f);
    seq.AddNote(bass, b + 1.5, 0.5, root, 0.6f);
    // Seven semitones up is the fifth and twelve the octave: C2 is 36, so its bar plays 36, 36,
    // 43, 48.
    seq.AddNote(bass, b + 2.0, 1.25, root + 7, 0.75f);
    seq.AddNote(bass, b + 3.5, 0.5, root + 12, 0.6f);
  } else {
    const int root2 = Pitch::FromName(h.root2);
    seq.AddNote(bass, b, 1.25, root, 0.85f);
    seq.AddNote(bass, b + 1.5, 0.5, root + 7, 0.6f);
    seq.AddNote(bass, b + 2.0, 1.25, root2, 0.8f);
    seq.AddNote(bass, b + 3.5, 0.5, root2 + 7, 0.6f);
  }
}

void AddDrums(Sequencer& seq, int kick, int rim, int shaker, int hat, int tom) {
  for (int bar = 0; bar < BARS; ++bar) {
    const double b = Arranger::BarBeat(bar);
    // Bars count from 0, so the fills close each half of the loop, the second one running into the
    // restart.
    const bool fill = bar == 7 || bar == 15;
    seq.AddDrumGrid(kick, b, fill ? "x.......x.x...x." : "x.......x.x.....", 0.8f);
    seq.AddDrumGrid(rim, b, fill ? "....x.......x.oo" : "....x.......x...", 0.55f);
    seq.AddDrumGrid(shaker, b, "o.x.o.x.o.x.o.x.", 0.5f);
  }
  // Character 14 at a quarter beat each is beat 3.5, just ahead of the second half.
  seq.AddDrumGrid(hat, Arranger::BarBeat(7), "..............x.", 0.35f);
  const double turn = Arranger::BarBeat(15) + 3.0;
  seq.AddNote(tom, turn, 0.25, Pitch::FromName("A3"), 0.5f);
  seq.AddNote(tom, turn + 0.25, 0.25, Pitch::FromName("F3"), 0.5f);
  seq.AddNote(tom, turn + 0.5, 0.25, Pitch::FromName("D3"), 0.55f);
}

}  // namespace

MusicPiece LobbyTheme::Compose(float sampleRate) {
  MusicPiece piece{Sequencer(BPM, sampleRate)};
  Sequencer& seq = piece.sequencer;
  const int melody = seq.AddPart({"marimba", Instruments::Marimba(), 0.65f, 0.15f, 0.22f, 0.22f, 1.0f});
  const int bells = seq.AddPart({"bells", Instruments::Bell(0.8f), 0.16f, -0.45f, 0.4f, 0.3f, 1.0f});
  // Held for 0.92 of its written length, a 1.5-beat chord is released after 1.38 beats; the zero
  // delay send keeps the keys out of the echo.
  const int keys =
      seq.AddPart({"keys", Instruments::ElectricPiano(), 0.17f, -0.2f, 0.25f, 0.0f, 0.92f, 0.006f, 0.8f});
  const int bass = seq.AddPart({"bass", Instruments::RoundBass(), 0.5f, 0.0f, 0.03f, 0.0f, 0.85f});
  const int kick = seq.AddPart({"kick", DrumKit::Kick(), 0.4f, 0.0f, 0.03f});
  const int rim = seq.AddPart({"rim", DrumKit::Rim(), 0.35f, 0.1f, 0.15f});
  const int shaker = seq.AddPart({"shaker", DrumKit::Shaker(), 0.3f, 0.35f, 0.05f, 0.0f, 1.0f, 0.004f, 1.2f});
  const int hat = seq.AddPart({"open hat", DrumKit::OpenHat(), 0.16f, -0.3f, 0.1f});
  const int tom = seq.AddPart({"tom", DrumKit::Tom(), 0.32f, -0.15f, 0.12f});

  // Jitter is seeded by a note's place in the list, so reordering these calls changes the
  // looseness of the keys and shaker.
  Arranger::Bars(seq, melody, 0, MELODY, 0.8f);
  Arranger::Bars(seq, bells, 8, BELLS, 0.7f);
  for (int bar = 0; bar < BARS; ++bar) {
    AddKeys(seq, keys, bar, HARMONY[static_cast<std::size_t>(bar)]);
    AddBass(seq, bass, bar, HARMONY[static_cast<std::size_t>(bar)]);
  }
  AddDrums(seq, kick, rim, shaker, hat, tom);

  // At four beats a bar this is 64 beats, or 38.4 seconds at 100 BPM.
  piece.lengthBeats = BARS * Arranger::BEATS_PER_BAR;
  piece.reverb = {1.8f, 1.1f, 4500.0f, 0.02f};
  piece.reverbReturn = 0.9f;
  // Taken from the tempo so the echoes stay on the sixteenth grid: 0.75 beats is 0.45 seconds.
  piece.delay = {static_cast<float>(seq.BeatsToSeconds(0.75)), 0.3f, 3000.0f, true};
  piece.delayReturn = 0.6f;
  return piece;
}

}  // namespace Vellmora::content::music
