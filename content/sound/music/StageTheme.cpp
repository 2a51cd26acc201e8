/*
 * Builds the looping stage music as a schedule of timed notes. Compose registers the instruments
 * with the sequencer, keeps the returned part handles in Parts, then lays down the melody, the
 * harmony and the drums before setting the effects. HARMONY and LEAD are parallel tables with one
 * entry per bar, so bar n of one sounds against bar n of the other. The bar number alone picks the
 * section: 0 to 7 is the verse, 8 to 15 the bridge and 16 to 23 the chorus.
 */
#include "content/sound/music/StageTheme.h"

#include <array>
#include <string_view>

#include "content/sound/music/Arranger.h"
#include "content/sound/music/DrumKit.h"
#include "content/sound/music/Instruments.h"
#include "content/sound/music/Pitch.h"

namespace Vellmora::content::music {

namespace {

constexpr int BARS = 24;
constexpr double BPM = 150.0;

struct BarHarmony {
  std::string_view chord;  // mid-register voicing
  std::string_view root;   // bass
};

// Keep this in step with LEAD: an entry beyond BARS fails to compile, but a shortfall leaves empty
// names at the end.
constexpr std::array<BarHarmony, BARS> HARMONY{{
    {"F#4+A4+D5", "D2"}, {"E4+A4+C#5", "A1"}, {"F#4+B4+D5", "B1"}, {"G4+B4+D5", "G1"},    {"F#4+A4+D5", "D2"},
    {"E4+A4+C#5", "A1"}, {"G4+B4+D5", "G1"},  {"E4+A4+C#5", "A1"}, {"F#4+B4+D5", "B1"},   {"G4+B4+D5", "G1"},
    {"F#4+A4+D5", "D2"}, {"E4+A4+C#5", "A1"}, {"F#4+B4+D5", "B1"}, {"G4+B4+D5", "G1"},    {"E4+G4+B4", "E2"},
    {"E4+A4+C#5", "A1"}, {"G4+B4+D5", "G1"},  {"E4+A4+C#5", "A1"}, {"F#4+A4+C#5", "F#1"}, {"F#4+B4+D5", "B1"},
    {"G4+B4+D5", "G1"},  {"E4+A4+C#5", "A1"}, {"F#4+A4+D5", "D2"}, {"E4+A4+C#5", "A1"},
}};

// The lengths in each string add up to 16 sixteenths, one bar: the first is 2+2+2+2+2+2+4. A
// changed bar has to keep that sum to stay aligned with its chord.
constexpr std::array<std::string_view, BARS> LEAD{
    // verse
    "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 D6:4",
    "E6:3 C#6:3 A5:2 E5:2 A5:2 C#6:4",
    "D6:2 C#6:2 B5:4 F#5:2 B5:2 D6:4",
    "B5:2 A5:2 G5:4 D5:2 G5:2 B5:2 A5:2",
    "F#5:2 A5:2 D6:2 A5:2 F#5:2 A5:2 D6:4",
    "E6:3 C#6:3 A5:2 E5:2 A5:2 C#6:4",
    "G5:2 B5:2 D6:4 E6:2 D6:2 B5:4",
    "C#6:4 E6:4 A6:6 r:2",
    // bridge
    "F#5:6 D5:2 B4:4 D5:4",
    "G5:6 B5:2 D6:8",
    "A5:6 F#5:2 D5:4 F#5:4",
    "E5:4 A5:4 C#6:4 E6:4",
    "F#6:6 E6:2 D6:4 B5:4",
    "D6:6 B5:2 G5:8",
    "G5:4 B5:4 E6:4 G5:4",
    "A5:8 C#6:4 E6:4",
    // chorus
    "D6:2 B5:2 D6:2 G6:4 F#6:2 E6:2 D6:2",
    "E6:2 C#6:2 E6:2 A6:4 G6:2 F#6:2 E6:2",
    "F#6:4 E6:2 C#6:2 A5:4 C#6:4",
    "D6:4 C#6:2 B5:2 F#5:4 B5:4",
    "D6:2 B5:2 D6:2 G6:4 F#6:2 E6:2 D6:2",
    "E6:2 C#6:2 E6:2 A6:4 G6:2 F#6:2 E6:2",
    "D6:6 A5:2 F#5:4 A5:4",
    "C#6:4 A5:2 B5:2 C#6:2 D6:2 E6:4",
};

struct Parts {
  int lead, arp, stab, pad, bass, kick, snare, clap, hat, openHat, crash, tom;
};

void AddHarmony(Sequencer& seq, const Parts& p) {
  for (int bar = 0; bar < BARS; ++bar) {
    const BarHarmony& h = HARMONY[static_cast<std::size_t>(bar)];
    const double b = Arranger::BarBeat(bar);
    const int root = Pitch::FromName(h.root);
    const bool bridge = bar >= 8 && bar < 16;
    // Driving eighths with octave jumps; the bridge relaxes to quarters.
    for (int e = 0; e < 8; ++e) {
      if (bridge && e % 2 == 1) continue;
      // Eighths 2 and 6 jump up an octave, so a D2 bar plays D3 there. Both are even, so the jump
      // survives when the bridge skips the odd eighths.
      const int note = root + (e % 4 == 2 ? 12 : 0);
      seq.AddNote(p.bass, b + e * 0.5, bridge ? 1.0 : 0.5, note, e % 2 == 0 ? 0.9f : 0.7f);
    }
    if (bridge) {
      Arranger::Chord(seq, p.pad, b, 4.0, h.chord, 0.6f);
    } else {
      // Stabs fall halfway between the beats, at 0.5, 1.5, 2.5 and 3.5, and at 0.35 beats long
      // they stop before the next beat.
      for (int off = 0; off < 4; ++off) Arranger::Chord(seq, p.stab, b + off + 0.5, 0.35, h.chord, 0.7f);
    }
    // The arpeggio enters with the bridge. F#4+A4+D5 gains its lowest note an octave up, then
    // everything moves up an octave, giving F#5 A5 D6 F#6. The chord must hold at least one note,
    // since front() needs one.
    if (bar >= 8) {
      std::vector<int> tones = Arranger::Notes(h.chord);
      tones.push_back(tones.front() + 12);
      for (int& t : tones) t += 12;
      Arranger::Arpeggio(seq, p.arp, b, 16, tones, bridge ? 0.45f : 0.6f);
    }
  }
}

void AddDrums(Sequencer& seq, const Parts& p) {
  for (int bar = 0; bar < BARS; ++bar) {
    const double b = Arranger::BarBeat(bar);
    const bool bridge = bar >= 8 && bar < 16;
    const bool chorus = bar >= 16;
    // True for bars 7, 15 and 23, the last of each section, so the fill leads into the crash that
    // opens the next one.
    const bool fill = bar % 8 == 7;
    seq.AddDrumGrid(p.kick, b, bridge ? "x.........x....." : "x...x...x...x...", 0.9f);
    if (bridge) {
      seq.AddDrumGrid(p.snare, b, fill ? "........x...xoxx" : "........x.......", 0.8f);
    } else {
      seq.AddDrumGrid(p.snare, b, fill ? "....x.......xxxx" : "....x.......x...", 0.8f);
    }
    if (chorus) seq.AddDrumGrid(p.clap, b, "....x.......x...", 0.7f);
    seq.AddDrumGrid(p.hat, b, chorus ? "x.o.x.o.x.o.x.o." : "x.x.x.x.x.x.x.x.", 0.5f);
    if (chorus) seq.AddDrumGrid(p.openHat, b, "..x...x...x...x.", 0.4f);
    if (bar % 8 == 0) seq.AddDrumGrid(p.crash, b, "x", 0.7f);
  }
  // Tom run into the top of the loop.
  const double run = Arranger::BarBeat(BARS - 1) + 2.0;
  // Eight sixteenths from beat 2 of the last bar fill exactly its remaining two beats; the last
  // four sound together with the snare fill.
  const char* toms[] = {"A3", "A3", "F3", "F3", "D3", "D3", "A2", "A2"};
  for (int i = 0; i < 8; ++i) seq.AddNote(p.tom, run + i * 0.25, 0.25, Pitch::FromName(toms[i]), 0.7f);
}

}  // namespace

MusicPiece StageTheme::Compose(float sampleRate) {
  MusicPiece piece{Sequencer(BPM, sampleRate)};
  // A reference into the piece, so the notes added through it are part of what is returned.
  Sequencer& seq = piece.sequencer;
  // All the handles must be assigned before AddHarmony and AddDrums run; one left at zero would
  // send its notes to whichever part has that number.
  Parts p{};
  p.lead = seq.AddPart({"lead", Instruments::PulseLead(0.25f, 5200.0f), 0.36f, 0.0f, 0.18f, 0.18f, 0.9f});
  p.arp = seq.AddPart(
      {"arp", Instruments::Pluck(dsp::Waveform::Square, 3200.0f, 0.16f), 0.2f, 0.4f, 0.2f, 0.15f, 0.8f});
  p.stab = seq.AddPart({"stab", Instruments::Pluck(dsp::Waveform::Saw, 2600.0f, 0.12f), 0.22f, -0.35f, 0.2f});
  p.pad = seq.AddPart({"pad", Instruments::Pad(1800.0f), 0.11f, -0.2f, 0.3f, 0.0f, 1.0f});
  p.bass = seq.AddPart({"bass", Instruments::DriveBass(), 0.3f, 0.0f, 0.0f, 0.0f, 0.8f});
  p.kick = seq.AddPart({"kick", DrumKit::Kick(), 0.5f, 0.0f, 0.02f});
  p.snare = seq.AddPart({"snare", DrumKit::Snare(), 0.45f, 0.05f, 0.15f});
  p.clap = seq.AddPart({"clap", DrumKit::Clap(), 0.4f, -0.1f, 0.2f});
  p.hat = seq.AddPart({"hat", DrumKit::ClosedHat(), 0.25f, 0.3f, 0.03f, 0.0f, 1.0f, 0.003f, 1.0f});
  p.openHat = seq.AddPart({"open hat", DrumKit::OpenHat(), 0.14f, -0.3f, 0.05f});
  p.crash = seq.AddPart({"crash", DrumKit::Crash(), 0.16f, 0.25f, 0.2f});
  p.tom = seq.AddPart({"tom", DrumKit::Tom(), 0.35f, -0.2f, 0.1f});

  Arranger::Bars(seq, p.lead, 0, LEAD, 0.8f);
  AddHarmony(seq, p);
  AddDrums(seq, p);

  piece.lengthBeats = BARS * Arranger::BEATS_PER_BAR;
  piece.reverb = {1.3f, 0.9f, 5500.0f, 0.012f};
  piece.reverbReturn = 0.8f;
  // The echo time is derived from the tempo: 0.75 beats at 150 BPM is 0.3 s, so it follows a
  // change of BPM.
  piece.delay = {static_cast<float>(seq.BeatsToSeconds(0.75)), 0.28f, 3500.0f, true};
  piece.delayReturn = 0.5f;
  return piece;
}

}  // namespace Vellmora::content::music
