/*
 * Builds a WAV image in memory, a 44-byte header and then the samples. Numbers go through Put16
 * and Put32, which write the low byte first whatever the host's byte order.
 */
#include "content/sound/WavEncoder.h"

#include <string_view>

namespace Vellmora::content {

namespace {

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void PutTag(std::vector<std::uint8_t>& out, std::string_view tag) {
  for (char c : tag) out.push_back(static_cast<std::uint8_t>(c));
}

}  // namespace

std::vector<std::uint8_t> WavEncoder::Encode(const SoundClip& clip) {
  const auto channels = static_cast<std::uint16_t>(clip.channels > 0 ? clip.channels : 1);
  const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
  const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
  std::vector<std::uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // Counts what follows this field: the 44 header bytes less the 8 of the tag and the size itself,
  // plus the samples.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, channels);
  Put32(out, rate);
  // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, rate * channels * 2);
  Put16(out, static_cast<std::uint16_t>(channels * 2));
  Put16(out, 16);
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (std::int16_t s : clip.samples) Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace Vellmora::content
