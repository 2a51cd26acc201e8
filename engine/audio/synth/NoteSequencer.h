#pragma once
#include <string_view>
#include <vector>

#include "engine/audio/synth/Instrument.h"
#include "engine/audio/synth/SampleBuffer.h"

namespace engine {

// Places notes of instruments on a beat grid and renders them into one buffer.
// Patterns are written as text, one token per step:
//
//   seq.AddPattern(lead, 0, "E5 G5 A5:2 - C6+E6:2");
//
// A token is a note (C..B, optional # or b, octave: A4 is 440 Hz), several
// notes joined with + (a chord), or - (a rest), optionally followed by
// :beats (one beat when left out). Unreadable tokens are logged and rest.
class NoteSequencer {
 public:
  explicit NoteSequencer(float beatsPerMinute, int sampleRate = 44100);

  int AddInstrument(Instrument instrument);
  // lengthBeats is how long the note is held; its release sounds after that.
  void AddNote(int instrument, double beat, double lengthBeats, int midiNote, float velocity = 1.0f);
  void AddTone(int instrument, double beat, double lengthBeats, float frequencyHz, float velocity = 1.0f);
  // Returns the beats the pattern spans.
  double AddPattern(int instrument, double startBeat, std::string_view pattern, float velocity = 1.0f);

  // Exactly lengthBeats long. With loop, sound running past the end continues
  // from the start, so the result repeats without a seam; without, the
  // buffer grows to hold the last release.
  SampleBuffer Render(double lengthBeats, bool loop) const;

  double secondsPerBeat() const { return 60.0 / bpm_; }
  int sampleRate() const { return sampleRate_; }
  std::size_t noteCount() const { return notes_.size(); }

  // MIDI note number to Hz (69 is A4 = 440 Hz).
  static float Frequency(int midiNote);
  // "C4" -> 60, "A#3" -> 58, "Bb3" -> 58; -1 when unreadable.
  static int ParseNote(std::string_view name);

 private:
  struct Note {
    int instrument;
    double beat;
    double length;
    float frequency;
    float velocity;
  };

  float bpm_;
  int sampleRate_;
  std::vector<Instrument> instruments_;
  std::vector<Note> notes_;
};

}  // namespace engine
