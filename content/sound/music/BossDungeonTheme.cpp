/*
 * Writes a 24-bar piece from tables: one harmony entry and one lead string per bar. Compose
 * registers the parts first, because every note is addressed by the index that AddPart returned,
 * then lets the lead, harmony and drum passes write into the same sequencer. The passes do not
 * depend on each other; they agree only through the bar number and the eight-bar sections. Length
 * and effect settings are filled in last, on the piece that is returned.
 */
#include "content/sound/music/BossDungeonTheme.h"

#include <array>
#include <string_view>

#include "content/sound/music/Arranger.h"
#include "content/sound/music/DrumKit.h"
#include "content/sound/music/Instruments.h"
#include "content/sound/music/Pitch.h"

namespace Vellmora::content::music {

namespace {

constexpr int BARS = 24;
constexpr double BPM = 140.0;

// The same chord in three forms, so a change of harmony has to be made in all of them.
struct BarHarmony {
  std::string_view pad;   // sustained voicing
  std::string_view cell;  // four-note string figure, played twice a bar
  std::string_view root;
};

constexpr BarHarmony DM{"D4+F4+A4", "D5+A4+F5+A4", "D2"};
constexpr BarHarmony BB{"D4+F4+Bb4", "Bb4+F4+D5+F4", "Bb1"};
constexpr BarHarmony A{"C#4+E4+A4", "A4+E4+C#5+E4", "A1"};
constexpr BarHarmony GM{"D4+G4+Bb4", "G4+D4+Bb4+D4", "G1"};
constexpr BarHarmony C{"C4+E4+G4", "G4+E4+C5+E4", "C2"};
constexpr BarHarmony EB{"Eb4+G4+Bb4", "G4+Eb4+Bb4+Eb4", "Eb2"};

// Indexed by bar in step with LEAD. Bar 14, for example, is the only EB bar, and the lead touches
// Eb6 there. A shorter list would still compile and leave empty names at the end.
constexpr std::array<BarHarmony, BARS> HARMONY{
    DM, DM, BB, A, DM, DM, BB, A,  // menace
    GM, DM, BB, A, GM, DM, EB, A,  // rising
    DM, C,  BB, A, DM, C,  BB, A,  // the fight
};

// The number after each colon counts sixteenths and every string must add up to 16, which
// Arranger::Bars checks. Bars 20 to 22 repeat bars 16 to 18; only the closing bar differs.
constexpr std::array<std::string_view, BARS> LEAD{
    "D5:6 E5:2 F5:4 E5:4",
    "D5:4 A4:4 D5:2 F5:2 A5:4",
    "Bb5:6 A5:2 G5:4 F5:4",
    "E5:4 C#5:4 E5:2 G5:2 A5:4",
    "D6:6 C#6:2 D6:4 A5:4",
    "F5:4 E5:2 D5:2 A4:8",
    "G5:4 Bb5:4 D6:4 Bb5:4",
    "A5:8 C#6:4 E6:4",
    "G5:2 Bb5:2 D6:4 Bb5:2 A5:2 G5:4",
    "F5:2 A5:2 D6:4 E6:2 F6:2 D6:4",
    "F6:4 D6:4 Bb5:4 F5:4",
    "E6:6 C#6:2 A5:4 E5:4",
    "Bb5:4 A5:2 G5:2 D6:8",
    "F6:4 E6:2 D6:2 A5:8",
    "G6:4 F6:2 Eb6:2 Bb5:4 G5:4",
    "A5:4 C#6:4 E6:4 A6:4",
    "D6:2 F6:2 A6:2 F6:2 D6:2 A5:2 F5:2 A5:2",
    "E6:2 G6:2 C7:2 G6:2 E6:2 C6:2 G5:2 C6:2",
    "D6:2 F6:2 Bb6:4 A6:2 G6:2 F6:4",
    "E6:4 C#6:2 E6:2 A6:8",
    "D6:2 F6:2 A6:2 F6:2 D6:2 A5:2 F5:2 A5:2",
    "E6:2 G6:2 C7:2 G6:2 E6:2 C6:2 G5:2 C6:2",
    "D6:2 F6:2 Bb6:4 A6:2 G6:2 F6:4",
    "A6:4 G6:2 F6:2 E6:2 D6:2 C#6:4",
};

struct Parts {
  int lead, brass, strings, pad, bass, kick, snare, hat, crash, tom;
};

void AddHarmony(Sequencer& seq, const Parts& p) {
  for (int bar = 0; bar < BARS; ++bar) {
    const BarHarmony& h = HARMONY[static_cast<std::size_t>(bar)];
    const double b = Arranger::BarBeat(bar);
    const int root = Pitch::FromName(h.root);
    // Gallop: an eighth and two sixteenths on every beat, the fifth on the last.
    for (int beat = 0; beat < 4; ++beat) {
      // Seven semitones up is the fifth: a D2 root gives A2 on the last beat.
      const int note = beat == 3 ? root + 7 : root;
      seq.AddNote(p.bass, b + beat, 0.5, note, 0.9f);
      seq.AddNote(p.bass, b + beat + 0.5, 0.25, note, 0.65f);
      seq.AddNote(p.bass, b + beat + 0.75, 0.25, note, 0.7f);
    }
    const std::vector<int> cell = Arranger::Notes(h.cell);
    for (int e = 0; e < 8; ++e) {
      // The cell size is the divisor here, so every cell needs at least one readable name. With
      // four names the louder notes, e = 0 and 4, fall where the figure restarts. Each note lasts
      // 0.4 of its 0.5 beat, which leaves a gap before the next.
      seq.AddNote(p.strings, b + e * 0.5, 0.4, cell[static_cast<std::size_t>(e) % cell.size()],
                  e % 4 == 0 ? 0.85f : 0.65f);
    }
    Arranger::Chord(seq, p.pad, b, 4.0, h.pad, 0.55f);
    // Brass plays only in the middle section: a stab on the first beat, then one from beat 2.5 to
    // 3.5 of the bar.
    if (bar >= 8 && bar < 16) Arranger::Chord(seq, p.brass, b, 1.5, h.pad, 0.7f);
    if (bar >= 8 && bar < 16) Arranger::Chord(seq, p.brass, b + 2.5, 1.0, h.pad, 0.6f);
  }
}

void AddDrums(Sequencer& seq, const Parts& p) {
  for (int bar = 0; bar < BARS; ++bar) {
    const double b = Arranger::BarBeat(bar);
    // Selects one of three kick patterns, so going beyond 24 bars needs another entry in KICKS.
    const int section = bar / 8;
    // True in the last bar of each section: 7, 15 and 23.
    const bool fill = bar % 8 == 7;
    static constexpr std::string_view KICKS[] = {"x.......x.x.....", "x...x...x...x...", "x.x.x...x.x.x.x."};
    seq.AddDrumGrid(p.kick, b, KICKS[section], 0.9f);
    seq.AddDrumGrid(p.snare, b, fill ? "....x.......xxxx" : "....x.......x..o", 0.8f);
    seq.AddDrumGrid(p.hat, b, section == 0 ? "x.x.x.x.x.x.x.x." : "xoxoxoxoxoxoxoxo", 0.45f);
    if (bar % 4 == 0) {
      seq.AddDrumGrid(p.crash, b, "x", section == 2 ? 0.75f : 0.55f);
      seq.AddNote(p.tom, b, 0.5, Pitch::FromName("D2"), 0.9f);
    }
  }
  // Eight sixteenths from beat 62 end exactly at beat 64, where bar 16 opens the last section.
  const double run = Arranger::BarBeat(15) + 2.0;
  const char* toms[] = {"D3", "D3", "A2", "A2", "F2", "F2", "D2", "D2"};
  for (int i = 0; i < 8; ++i) seq.AddNote(p.tom, run + i * 0.25, 0.25, Pitch::FromName(toms[i]), 0.75f);
}

}  // namespace

MusicPiece BossDungeonTheme::Compose(float sampleRate) {
  MusicPiece piece{Sequencer(BPM, sampleRate)};
  Sequencer& seq = piece.sequencer;
  Parts p{};
  p.lead = seq.AddPart({"lead", Instruments::SawLead(1300.0f), 0.3f, 0.1f, 0.22f, 0.15f, 0.92f});
  p.brass = seq.AddPart({"brass", Instruments::Brass(), 0.1f, -0.3f, 0.25f, 0.0f, 0.9f});
  p.strings = seq.AddPart(
      {"strings", Instruments::Pluck(dsp::Waveform::Saw, 2400.0f, 0.2f), 0.3f, -0.4f, 0.22f, 0.0f, 0.8f});
  p.pad = seq.AddPart({"pad", Instruments::Pad(1000.0f), 0.14f, 0.3f, 0.35f, 0.0f, 1.0f});
  p.bass = seq.AddPart({"bass", Instruments::DriveBass(), 0.28f, 0.0f, 0.0f, 0.0f, 0.85f});
  p.kick = seq.AddPart({"kick", DrumKit::Kick(), 0.42f, 0.0f, 0.03f});
  p.snare = seq.AddPart({"snare", DrumKit::Snare(), 0.42f, 0.05f, 0.2f});
  p.hat = seq.AddPart({"hat", DrumKit::ClosedHat(), 0.22f, 0.3f, 0.03f, 0.0f, 1.0f, 0.003f, 1.0f});
  p.crash = seq.AddPart({"crash", DrumKit::Crash(), 0.15f, -0.25f, 0.25f});
  p.tom = seq.AddPart({"tom", DrumKit::Tom(), 0.4f, 0.15f, 0.2f});

  Arranger::Bars(seq, p.lead, 0, LEAD, 0.8f);
  AddHarmony(seq, p);
  AddDrums(seq, p);

  // 24 bars of 4 beats make 96 beats, about 41.1 seconds at 140 BPM.
  piece.lengthBeats = BARS * Arranger::BEATS_PER_BAR;
  piece.reverb = {2.0f, 1.3f, 4000.0f, 0.02f};
  piece.reverbReturn = 0.9f;
  // Half a beat converted to seconds, so the echo time follows a change of BPM.
  piece.delay = {static_cast<float>(seq.BeatsToSeconds(0.5)), 0.25f, 2500.0f, true};
  piece.delayReturn = 0.45f;
  return piece;
}

}  // namespace Vellmora::content::music
