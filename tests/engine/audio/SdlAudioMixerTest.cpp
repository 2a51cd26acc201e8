#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SdlAudioMixer.h"

namespace {

// SDL's dummy driver mixes into nothing, so this runs on machines without sound.
std::unique_ptr<engine::SdlAudioMixer> OpenDummy() {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  return engine::SdlAudioMixer::Open(22050, 512);
}

TEST(AudioSdlMixer, ConvertsEachClipOnceAndGrowsChannelsForOverlaps) {
  auto mixer = OpenDummy();
  if (mixer == nullptr) GTEST_SKIP() << "no SDL audio driver available";
  auto clip = engine::AudioClip::Create("beep", std::vector<std::int16_t>(44100, 1000), 1, 44100);
  const int channels = mixer->channelCount();
  std::vector<engine::AudioMixer::VoiceId> voices;
  for (int i = 0; i < channels + 3; ++i) voices.push_back(mixer->Start(*clip, 0.5f, false));
  for (auto v : voices) EXPECT_NE(v, 0u);
  EXPECT_EQ(mixer->chunkCount(), 1u);
  EXPECT_GE(mixer->channelCount(), channels + 3);
  for (auto v : voices) mixer->Stop(v);
  // A freed channel is used again before any new one is made.
  const int grown = mixer->channelCount();
  mixer->Start(*clip, 1.0f, true);
  EXPECT_EQ(mixer->channelCount(), grown);
  mixer->Forget(*clip);
  EXPECT_EQ(mixer->chunkCount(), 0u);
}

}  // namespace
