/*
 * Collects notes as an instrument index, a beat, a length and a frequency, then renders each one
 * separately and adds it into a buffer at its time. Text patterns go through AddPattern, ParseNote
 * and AddNote to AddTone, the one place that stores notes. An instrument must be added before the
 * notes that name it, because the index is checked there and Render uses it unchecked. Beats
 * become seconds only in Render.
 */
#include "engine/audio/synth/NoteSequencer.h"

#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace engine {

NoteSequencer::NoteSequencer(float beatsPerMinute, int sampleRate)
    : bpm_(beatsPerMinute > 0.0f ? beatsPerMinute : 120.0f),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

int NoteSequencer::AddInstrument(Instrument instrument) {
  instruments_.push_back(std::move(instrument));
  return static_cast<int>(instruments_.size()) - 1;
}

void NoteSequencer::AddNote(int instrument, double beat, double lengthBeats, int midiNote, float velocity) {
  AddTone(instrument, beat, lengthBeats, Frequency(midiNote), velocity);
}

void NoteSequencer::AddTone(int instrument, double beat, double lengthBeats, float frequencyHz,
                            float velocity) {
  if (instrument < 0 || instrument >= static_cast<int>(instruments_.size())) {
    Log::Error("a note names an instrument the sequencer does not have");
    return;
  }
  notes_.push_back({instrument, beat, lengthBeats, frequencyHz, velocity});
}

float NoteSequencer::Frequency(int midiNote) {
  // Twelve semitones double the frequency: note 81 gives 440 * 2^(12 / 12) = 880 Hz.
  return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f);
}

int NoteSequencer::ParseNote(std::string_view name) {
  static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return -1;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return -1;
  int semitone = kSemitone[letter - 'A'];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semitone;
    ++i;
  } else if (name[i] == 'b') {
    // May go below 0, which crosses into the octave below: Cb4 is 5 * 12 - 1 = 59, the same number
    // as B3.
    --semitone;
    ++i;
  }
  int octave = 0;
  const char* first = name.data() + i;
  const char* last = name.data() + name.size();
  auto [end, ec] = std::from_chars(first, last, octave);
  // The number must use up the rest of the name, so "C4x" fails, and so does "C#" with no octave.
  if (ec != std::errc() || end != last || octave < -1 || octave > 9) return -1;
  return (octave + 1) * 12 + semitone;
}

double NoteSequencer::AddPattern(int instrument, double startBeat, std::string_view pattern, float velocity) {
  double beat = startBeat;
  std::size_t pos = 0;
  while (pos < pattern.size()) {
    while (pos < pattern.size() && pattern[pos] == ' ') ++pos;
    if (pos >= pattern.size()) break;
    std::size_t stop = pattern.find(' ', pos);
    if (stop == std::string_view::npos) stop = pattern.size();
    std::string_view token = pattern.substr(pos, stop - pos);
    pos = stop;
    double length = 1.0;
    if (const std::size_t colon = token.find(':'); colon != std::string_view::npos) {
      // strtod needs a terminated string, which a view does not promise, hence the copy. A length
      // such as "2x" or "0" is refused and the step keeps its one beat.
      const std::string number(token.substr(colon + 1));
      char* end = nullptr;
      const double v = std::strtod(number.c_str(), &end);
      if (end != number.c_str() && *end == '\0' && v > 0.0) {
        length = v;
      } else {
        Log::Warning("pattern step \"" + std::string(token) + "\" has an unreadable length");
      }
      token = token.substr(0, colon);
    }
    if (token != "-") {
      std::size_t from = 0;
      // With <= rather than <, an empty note still reaches ParseNote and is reported: "C4+" leaves
      // from at 3, equal to the size. A plain "C4" moves from to 3, past its size of 2, and ends
      // the loop.
      while (from <= token.size()) {
        std::size_t plus = token.find('+', from);
        if (plus == std::string_view::npos) plus = token.size();
        const int note = ParseNote(token.substr(from, plus - from));
        if (note >= 0) {
          AddNote(instrument, beat, length, note, velocity);
        } else {
          Log::Warning("pattern step \"" + std::string(token) + "\" is not a note");
        }
        from = plus + 1;
      }
    }
    // Advances once per token, so the notes of a chord share a beat and a rest or unreadable step
    // still takes its time. "A4:2 - C5" places its notes at beats 0 and 3 and spans 4.
    beat += length;
  }
  return beat - startBeat;
}

SampleBuffer NoteSequencer::Render(double lengthBeats, bool loop) const {
  const double spb = secondsPerBeat();
  SampleBuffer out = SampleBuffer::Seconds(sampleRate_, lengthBeats * spb);
  for (const Note& n : notes_) {
    const Instrument& inst = instruments_[static_cast<std::size_t>(n.instrument)];
    const SampleBuffer note = inst.Render(n.frequency, n.length * spb, sampleRate_, n.velocity);
    if (loop) {
      out.MixWrapped(note, n.beat * spb);
    } else {
      out.Mix(note, n.beat * spb);
    }
  }
  return out;
}

}  // namespace engine
