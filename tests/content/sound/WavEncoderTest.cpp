/*
 * Checks the WAV encoder byte by byte on a hand-made clip, and can also write the generated sound
 * set to disk. The first test encodes four samples and reads the header fields back at fixed
 * offsets through two little-endian helpers. The second is skipped unless an environment variable
 * names a folder; then it encodes the bank's music, jingles and effects, one file per clip.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "content/sound/SoundBank.h"
#include "content/sound/WavEncoder.h"

namespace {

using Vellmora::content::SoundBank;
using Vellmora::content::SoundClip;
using Vellmora::content::WavEncoder;

// No bounds check here: the caller must know that at + 3 is inside the buffer. The top byte is
// cast first because a byte promotes to signed int, where 128 or more shifted by 24 would not fit.
std::uint32_t Read32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Read16(const std::vector<std::uint8_t>& b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

TEST(WavEncoderTest, WritesAPcmHeaderAndLittleEndianSamples) {
  SoundClip clip;
  clip.name = "probe";
  clip.channels = 2;
  clip.sampleRate = 44100;
  clip.samples = {1, -2, 32767, -32768};
  const std::vector<std::uint8_t> bytes = WavEncoder::Encode(clip);
  // A 44-byte header plus 4 samples of 2 bytes. It is an ASSERT so that a short buffer ends the
  // test before the fixed-offset reads below run past its end.
  ASSERT_EQ(bytes.size(), 44u + 8u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
  EXPECT_EQ(Read32(bytes, 4), bytes.size() - 8);
  EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
  EXPECT_EQ(Read16(bytes, 20), 1);  // PCM
  EXPECT_EQ(Read16(bytes, 22), 2);
  EXPECT_EQ(Read32(bytes, 24), 44100u);
  // Bytes per second: 44100 frames, each of 2 channels times 2 bytes, gives 176400.
  EXPECT_EQ(Read32(bytes, 28), 44100u * 4);
  EXPECT_EQ(Read16(bytes, 32), 4);
  EXPECT_EQ(Read16(bytes, 34), 16);
  EXPECT_EQ(Read32(bytes, 40), 8u);
  EXPECT_EQ(static_cast<std::int16_t>(Read16(bytes, 44)), 1);
  // The cast restores the sign: -2 is stored as FE FF, read as 65534, and becomes -2 again.
  EXPECT_EQ(static_cast<std::int16_t>(Read16(bytes, 46)), -2);
  EXPECT_EQ(static_cast<std::int16_t>(Read16(bytes, 50)), -32768);
}

// Developer aid, not a check: FENNRICK_SOUND_DUMP_DIR=/some/dir writes every
// clip there as a WAV file for listening and inspection.
TEST(WavEncoderTest, DumpsTheSoundSetWhenAskedTo) {
  const char* dir = std::getenv("FENNRICK_SOUND_DUMP_DIR");
  if (dir == nullptr || *dir == '\0') GTEST_SKIP() << "set FENNRICK_SOUND_DUMP_DIR to write the clips";
  const auto set = SoundBank::Generate();
  std::filesystem::create_directories(dir);
  for (const std::vector<SoundClip>* list : {&set.bgm, &set.jingles, &set.sfx}) {
    for (const SoundClip& clip : *list) {
      const std::vector<std::uint8_t> bytes = WavEncoder::Encode(clip);
      std::ofstream out(std::filesystem::path(dir) / (clip.name + ".wav"), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      // A file that could not be opened also fails here, since the failed open leaves the stream's
      // error flag set.
      EXPECT_TRUE(out.good()) << clip.name;
    }
  }
}

}  // namespace
