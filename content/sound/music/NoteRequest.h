#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Vellmora::content::music {

// What an instrument is asked to play: one note, rendered on its own.
struct NoteRequest {
  float frequency = 440.0f;
  float gateSeconds = 0.25f;  // how long the key is held; release follows
  float velocity = 0.8f;      // 0..1, louder and usually brighter
  float sampleRate = 44100.0f;
  std::uint64_t seed = 0;  // for any noise in the voice
};

// An instrument renders one note to mono samples (attack to end of release).
// It must depend only on the request, so identical notes can be rendered once.
using Instrument = std::function<std::vector<float>(const NoteRequest&)>;

}  // namespace Vellmora::content::music
