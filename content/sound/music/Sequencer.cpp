/*
 * Collects notes in beats and turns them into mixed audio. Melody strings and drum grids both end
 * in AddNote, which appends to one list in the order written; input that cannot be read is counted
 * in parseErrors_ and does not stop the piece. Render walks that list, groups neighbouring notes
 * struck together, builds each new group from NoteVoice and hands it to the bus with its own gain
 * and offset. Both caches live for a single Render call, so a later change to a part cannot meet
 * old audio.
 */
#include "content/sound/music/Sequencer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

#include "content/sound/dsp/Rng.h"
#include "content/sound/dsp/VectorOps.h"
#include "content/sound/music/Pitch.h"

namespace Vellmora::content::music {

namespace {

// Velocity is quantised for the render cache; the exact value is applied as gain.
constexpr float VELOCITY_STEPS = 16.0f;

// The returned views point into the given text, which must outlive them. Runs of separators yield
// no empty tokens.
std::vector<std::string_view> SplitTokens(std::string_view text) {
  std::vector<std::string_view> tokens;
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '|')) ++pos;
    std::size_t end = pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\n' && text[end] != '|') ++end;
    if (end > pos) tokens.push_back(text.substr(pos, end - pos));
    pos = end;
  }
  return tokens;
}

}  // namespace

Sequencer::Sequencer(double bpm, float sampleRate) : bpm_(bpm), sampleRate_(sampleRate) {}

// The returned index is the handle for later calls; parts are never removed, so it stays valid.
int Sequencer::AddPart(PartSettings settings) {
  parts_.push_back(std::move(settings));
  return static_cast<int>(parts_.size()) - 1;
}

void Sequencer::SetPartGain(int part, float gain) {
  if (part >= 0 && part < PartCount()) parts_[static_cast<std::size_t>(part)].gain = gain;
}

void Sequencer::AddNote(int part, double beat, double lengthBeats, int midi, float velocity) {
  if (part < 0 || part >= static_cast<int>(parts_.size()) || midi < 0 || midi > 127) {
    ++parseErrors_;
    return;
  }
  notes_.push_back(Note{part, beat, lengthBeats, midi, velocity});
}

// Reads one token such as "C6+E6:4": with quarter-beat steps it adds notes 84 and 88 on the same
// beat, each 1.0 beat long. Returns false if it cannot be read.
bool Sequencer::AddToken(int part, double beat, std::string_view token, float velocity, double stepBeats,
                         double& lengthBeats) {
  int steps = 1;
  const std::size_t colon = token.find(':');
  if (colon != std::string_view::npos) {
    const std::string_view count = token.substr(colon + 1);
    const auto result = std::from_chars(count.data(), count.data() + count.size(), steps);
    // The count must be a whole positive number, so ":4x" and ":0" fail; lengthBeats then keeps
    // the single step set by the caller.
    if (result.ec != std::errc() || result.ptr != count.data() + count.size() || steps <= 0) return false;
    token = token.substr(0, colon);
  }
  // Set before the pitches are read, so a token with a bad note name still takes up its written
  // time and the rest of the tune stays in place.
  lengthBeats = steps * stepBeats;
  if (token == "r" || token == "-") return true;
  while (!token.empty()) {
    const std::size_t plus = token.find('+');
    const int midi = Pitch::FromName(token.substr(0, plus));
    // Chord notes read before the bad name have already been added and stay.
    if (midi == Pitch::INVALID) return false;
    AddNote(part, beat, lengthBeats, midi, velocity);
    token = plus == std::string_view::npos ? std::string_view{} : token.substr(plus + 1);
  }
  return true;
}

double Sequencer::AddMelody(int part, double startBeat, std::string_view pattern, float velocity,
                            double stepBeats) {
  double beat = startBeat;
  for (std::string_view token : SplitTokens(pattern)) {
    double length = stepBeats;
    if (!AddToken(part, beat, token, velocity, stepBeats, length)) ++parseErrors_;
    beat += length;
  }
  return beat - startBeat;
}

double Sequencer::AddDrumGrid(int part, double startBeat, std::string_view grid, float velocity, int midi,
                              double stepBeats) {
  double beat = startBeat;
  for (char c : grid) {
    if (c == ' ' || c == '|' || c == '\n') continue;
    switch (c) {
      case 'x':
        AddNote(part, beat, stepBeats, midi, velocity);
        break;
      case 'X':
        // Capped at full velocity: 0.8 would otherwise become 1.04.
        AddNote(part, beat, stepBeats, midi, std::min(1.0f, velocity * 1.3f));
        break;
      case 'o':
        AddNote(part, beat, stepBeats, midi, velocity * 0.5f);
        break;
      case '.':
      case '-':
        break;
      default:
        // An unknown character still uses up its step, so later hits keep their beat.
        ++parseErrors_;
        break;
    }
    beat += stepBeats;
  }
  return beat - startBeat;
}

double Sequencer::EndBeat() const {
  double end = 0.0;
  for (const Note& note : notes_) end = std::max(end, note.beat + note.lengthBeats);
  return end;
}

// Rounds a position counted from beat 0, so rounding errors do not pile up along the piece. At 100
// BPM and 44100 Hz one beat is 26460 frames.
long Sequencer::BeatsToFrames(double beats) const { return std::lround(BeatsToSeconds(beats) * sampleRate_); }

// Notes of one part struck together with the same length and velocity (a
// chord) are summed once and mixed as one voice: repeated chords then cost a
// single mix each, and every distinct note is still rendered only once.
void Sequencer::Render(MixBus& bus) const {
  std::map<NoteKey, std::vector<float>> notes;
  std::map<ChordKey, std::vector<float>> chords;
  std::size_t index = 0;
  while (index < notes_.size()) {
    const Note& first = notes_[index];
    // Only neighbours in the list are grouped, so chord notes must be added one after another.
    std::size_t end = index + 1;
    while (end < notes_.size() && SameStrike(notes_[end], first)) ++end;
    const PartSettings& part = parts_[static_cast<std::size_t>(first.part)];
    const long gateFrames = BeatsToFrames(first.lengthBeats * part.gateFraction);
    // At least one step, since the gain below divides by it. Velocity 0.55 gives 8.8, rounded to
    // 9, so the voice is drawn at 0.5625 and scaled by 0.55 / 0.5625.
    const int velocityStep = std::max(1, static_cast<int>(std::lround(first.velocity * VELOCITY_STEPS)));
    ChordKey key{first.part, {}, gateFrames, velocityStep};
    // Pitches keep their written order, so the same chord spelled in another order is cached
    // separately.
    for (std::size_t k = index; k < end; ++k) key.midis.push_back(notes_[k].midi);
    auto chord = chords.find(key);
    if (chord == chords.end()) {
      std::vector<float> sum;
      for (int midi : key.midis) {
        const std::vector<float>& voice = NoteVoice(notes, first.part, midi, gateFrames, velocityStep);
        // Voices may differ in length; the sum grows to the longest.
        if (voice.size() > sum.size()) sum.resize(voice.size(), 0.0f);
        dsp::VectorOps::MultiplyAdd(sum.data(), voice.data(), 1.0f, voice.size());
      }
      chord = chords.emplace(std::move(key), std::move(sum)).first;
    }
    // Seeded by the group's first note index, so every render of the same piece gets the same
    // timing and gain.
    dsp::Rng human(dsp::Rng::Hash(0x5eed, index));
    // Late only, never early: a note on the loop's first frame must not fall before it.
    const long jitter = std::lround(human.NextFloat() * part.timingJitter * sampleRate_);
    const float gainDb = human.NextBipolar() * part.gainJitterDb;
    const float gain = part.gain * std::pow(10.0f, gainDb / 20.0f) * first.velocity /
                       (static_cast<float>(velocityStep) / VELOCITY_STEPS);
    bus.Mix(chord->second, BeatsToFrames(first.beat) + jitter, gain, part.pan, part.reverbSend,
            part.delaySend);
    index = end;
  }
}

// Exact comparison works because the notes of one token receive the very same values.
bool Sequencer::SameStrike(const Note& a, const Note& b) {
  return a.part == b.part && a.beat == b.beat && a.lengthBeats == b.lengthBeats && a.velocity == b.velocity;
}

// The returned reference stays valid while more voices are added, because a std::map does not move
// its elements.
const std::vector<float>& Sequencer::NoteVoice(std::map<NoteKey, std::vector<float>>& cache, int part,
                                               int midi, long gateFrames, int velocityStep) const {
  const NoteKey key{part, midi, gateFrames, velocityStep};
  auto found = cache.find(key);
  if (found != cache.end()) return found->second;
  NoteRequest request;
  request.frequency = static_cast<float>(Pitch::MidiToHz(midi));
  // Taken from the rounded frame count in the key, not the written length, so equal keys make
  // equal requests.
  request.gateSeconds = static_cast<float>(gateFrames) / sampleRate_;
  request.velocity = static_cast<float>(velocityStep) / VELOCITY_STEPS;
  request.sampleRate = sampleRate_;
  // Velocity is left out of the seed, so a note keeps the same noise at every loudness.
  request.seed = dsp::Rng::Hash(static_cast<std::uint64_t>(part), static_cast<std::uint64_t>(midi),
                                static_cast<std::uint64_t>(gateFrames));
  return cache.emplace(key, parts_[static_cast<std::size_t>(part)].instrument(request)).first->second;
}

}  // namespace Vellmora::content::music
