#pragma once
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "content/sound/music/MixBus.h"
#include "content/sound/music/NoteRequest.h"

namespace Vellmora::content::music {

// How one part of a piece sounds in the mix.
struct PartSettings {
  std::string name;
  Instrument instrument;
  float gain = 1.0f;
  float pan = 0.0f;
  float reverbSend = 0.0f;
  float delaySend = 0.0f;
  float gateFraction = 0.9f;  // share of a written note that is held
  float timingJitter = 0.0f;  // seconds, a small human looseness
  float gainJitterDb = 0.0f;
};

// A tiny step sequencer. Time is in beats at a fixed tempo. Notes are written
// one by one, as melody strings ("E5:2 G5:2 C6+E6:4 r:4", lengths in steps) or
// as drum grids ("x...o...x.x.o..."). Rendering draws each distinct note once
// and reuses it, which is what keeps a minute of music cheap to generate.
class Sequencer {
 public:
  Sequencer(double bpm, float sampleRate);

  int AddPart(PartSettings settings);
  int PartCount() const { return static_cast<int>(parts_.size()); }
  const PartSettings& Part(int part) const { return parts_[static_cast<std::size_t>(part)]; }
  // For checking a mix part by part (solo, mute); ignored for an unknown part.
  void SetPartGain(int part, float gain);
  void AddNote(int part, double beat, double lengthBeats, int midi, float velocity);
  // Returns the length of the pattern in beats.
  double AddMelody(int part, double startBeat, std::string_view pattern, float velocity,
                   double stepBeats = 0.25);
  // 'x' hit, 'X' accent, 'o' ghost, '.' or '-' rest; spaces and '|' are only for reading.
  double AddDrumGrid(int part, double startBeat, std::string_view grid, float velocity, int midi = 60,
                     double stepBeats = 0.25);

  void Render(MixBus& bus) const;

  double Bpm() const { return bpm_; }
  float SampleRate() const { return sampleRate_; }
  double BeatsToSeconds(double beats) const { return beats * 60.0 / bpm_; }
  long BeatsToFrames(double beats) const;
  std::size_t NoteCount() const { return notes_.size(); }
  // Tokens that could not be read; the compositions are checked to have none.
  int ParseErrors() const { return parseErrors_; }
  // Lets arrangers that check their own input (bar lengths) report a mistake.
  void CountError() { ++parseErrors_; }
  // Beat at which the last written note ends.
  double EndBeat() const;

 private:
  struct Note {
    int part;
    double beat;
    double lengthBeats;
    int midi;
    float velocity;
  };
  using NoteKey = std::tuple<int, int, long, int>;  // part, midi, gate frames, velocity step
  struct ChordKey {
    int part;
    std::vector<int> midis;
    long gateFrames;
    int velocityStep;
    auto operator<=>(const ChordKey&) const = default;
  };

  static bool SameStrike(const Note& a, const Note& b);
  const std::vector<float>& NoteVoice(std::map<NoteKey, std::vector<float>>& cache, int part, int midi,
                                      long gateFrames, int velocityStep) const;

  bool AddToken(int part, double beat, std::string_view token, float velocity, double stepBeats,
                double& lengthBeats);

  double bpm_;
  float sampleRate_;
  std::vector<PartSettings> parts_;
  std::vector<Note> notes_;
  int parseErrors_ = 0;
};

}  // namespace Vellmora::content::music
