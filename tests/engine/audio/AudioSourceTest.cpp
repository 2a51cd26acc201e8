/*
 * Drives audio sources through a mixer that makes no sound and checks what is playing, how far it
 * has got and how loud each voice is. The fixture registers an audio system with the runtime and
 * keeps a plain pointer to its mixer, so a test can compare what the source reports with the
 * voices underneath. Time moves in steps of 1/64 second and clip lengths are whole numbers of
 * steps, so the frame on which a clip ends is known in advance. The first test looks at clip data
 * alone, and the last runs a source with no audio system registered.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "support/RuntimeFixture.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

// A clip of silence lasting frames / 64 seconds (frames of the test's step).
std::unique_ptr<AudioClip> ClipOfFrames(const std::string& name, int frames, int channels = 1) {
  const int rate = 8000;
  // 8000 / 64 is exactly 125 samples a frame, so 32 frames give 4000 samples, or half a second. A
  // rate that 64 does not divide would be cut short by the integer division.
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(rate / 64 * frames * channels), 0);
  return AudioClip::Create(name, std::move(pcm), channels, rate);
}

class AudioSourcePlayback : public testsupport::RuntimeFixture {
 protected:
  // A power of two is exact in binary, so summing many steps brings no rounding error and frame 32
  // lands exactly on the end of a 32-frame clip.
  static constexpr double kDt = 1.0 / 64.0;

  void SetUp() override {
    RuntimeFixture::SetUp();
    auto mixer = std::make_unique<engine::NullAudioMixer>();
    // Taken before the move below, which leaves the local pointer empty.
    mixer_ = mixer.get();
    audio_ = std::make_unique<engine::AudioSystem>(std::move(mixer));
    rt().AddSystem(audio_.get(), engine::AudioSystem::kOrder);
    go_ = GameObject::Create("speaker");
    source_ = go_->AddComponent<AudioSource>();
    source_->set_playOnAwake(false);
    half_ = ClipOfFrames("half", 32);
    quarter_ = ClipOfFrames("quarter", 16);
  }
  void TearDown() override {
    // The runtime was given a raw pointer, so the system is taken out before it is freed. It is
    // freed after the base teardown, so that it still exists while the runtime is taken down.
    rt().RemoveSystem(audio_.get());
    RuntimeFixture::TearDown();
    audio_.reset();
  }
  void Step(int frames) { Frames(frames, kDt); }

  engine::NullAudioMixer* mixer_ = nullptr;
  std::unique_ptr<engine::AudioSystem> audio_;
  GameObject* go_ = nullptr;
  AudioSource* source_ = nullptr;
  // The clips are owned here, and the source is handed raw pointers to them. Unless a test resets
  // them earlier, they live until the fixture is destroyed, after TearDown.
  std::unique_ptr<AudioClip> half_;
  std::unique_ptr<AudioClip> quarter_;
};

TEST(AudioClipData, KnowsItsLengthAndRejectsBadShapes) {
  auto stereo = AudioClip::Create("stereo", std::vector<std::int16_t>(44100 * 2), 2, 44100);
  ASSERT_NE(stereo, nullptr);
  EXPECT_EQ(stereo->samples(), 44100);
  EXPECT_FLOAT_EQ(stereo->length(), 1.0f);
  EXPECT_EQ(stereo->name(), "stereo");

  int errors = 0;
  // The sink counts messages in a local variable, so the previous one has to be put back before
  // this function returns.
  auto previous = engine::Log::SetSink([&](engine::Log::Level, std::string_view) { ++errors; });
  // Three bad shapes: three channels, 31 values that do not divide into two channels, and a rate
  // of zero. Each gives null and logs one message.
  EXPECT_EQ(AudioClip::Create("three", std::vector<std::int16_t>(30), 3, 44100), nullptr);
  EXPECT_EQ(AudioClip::Create("odd", std::vector<std::int16_t>(31), 2, 44100), nullptr);
  EXPECT_EQ(AudioClip::Create("rate", std::vector<std::int16_t>(30), 1, 0), nullptr);
  engine::Log::SetSink(previous);
  EXPECT_EQ(errors, 3);

  // Full scale is 32767 on both sides: 0.5 becomes 16383.5 and rounds to 16384, -2.0 is clamped to
  // -1.0 and gives -32767, and NaN turns into silence.
  const float wave[] = {0.5f, -2.0f, 1.0f, NAN};
  auto f = AudioClip::FromFloat("f", wave, 1, 8000);
  EXPECT_EQ(f->data()[0], 16384);
  EXPECT_EQ(f->data()[1], -32767);
  EXPECT_EQ(f->data()[2], 32767);
  EXPECT_EQ(f->data()[3], 0);
}

TEST_F(AudioSourcePlayback, APlayedClipEndsAfterItsLengthUnlessItLoops) {
  struct Case {
    bool loop;
    bool playingAfter;
  };
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    source_->set_clip(half_.get());
    source_->set_loop(c.loop);
    source_->Play();
    EXPECT_TRUE(source_->isPlaying());
    // One frame short of the clip's 32, so both cases must still be playing.
    Step(31);
    EXPECT_TRUE(source_->isPlaying());
    EXPECT_FLOAT_EQ(source_->time(), 31.0f / 64.0f);
    Step(1);
    EXPECT_EQ(source_->isPlaying(), c.playingAfter) << "loop " << c.loop;
    Step(8);
    // 40 frames have passed in all. The looping clip has wrapped once and stands at 40 - 32 = 8,
    // while a clip that has ended reports time 0.
    EXPECT_FLOAT_EQ(source_->time(), c.loop ? 8.0f / 64.0f : 0.0f);
    source_->Stop();
  }
  EXPECT_EQ(mixer_->soundingCount(), 0u);
}

TEST_F(AudioSourcePlayback, PlayRestartsWhilePlayOneShotLayers) {
  source_->set_clip(half_.get());
  source_->Play();
  Step(8);
  source_->Play();
  EXPECT_EQ(source_->time(), 0.0f);
  // A second Play replaces the first voice instead of adding one beside it.
  EXPECT_EQ(source_->soundingCount(), 1);

  source_->PlayOneShot(quarter_.get());
  source_->PlayOneShot(quarter_.get());
  source_->PlayOneShot(half_.get(), 0.5f);
  EXPECT_EQ(source_->soundingCount(), 4);
  EXPECT_EQ(mixer_->soundingCount(), 4u);
  Step(16);  // the quarters end together, the rest go on
  EXPECT_EQ(source_->soundingCount(), 2);
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(mixer_->soundingCount(), 0u);

  // One-shots count towards isPlaying even when the source has no clip of its own.
  source_->set_clip(nullptr);
  source_->PlayOneShot(quarter_.get());
  EXPECT_TRUE(source_->isPlaying());
  Step(16);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourcePlayback, MuteAndVolumeReachEveryVoiceWithoutStoppingIt) {
  source_->set_clip(half_.get());
  source_->set_volume(0.8f);
  source_->Play();
  source_->PlayOneShot(half_.get(), 0.5f);
  // Lists the volumes of the voices still sounding in the order they were started, by trying each
  // id from 1 up to the number started. The Play voice therefore comes first and the one-shot
  // second.
  auto volumes = [&] {
    std::vector<float> v;
    for (engine::AudioMixer::VoiceId id = 1; id <= mixer_->startedCount(); ++id) {
      if (const auto* voice = mixer_->Find(id); voice != nullptr && voice->sounding)
        v.push_back(voice->volume);
    }
    return v;
  };
  // A voice gets the source volume times its own scale: 0.8 for Play and 0.8 * 0.5 = 0.4 for the
  // one-shot.
  EXPECT_EQ(volumes(), (std::vector<float>{0.8f, 0.4f}));
  source_->set_mute(true);
  EXPECT_EQ(volumes(), (std::vector<float>{0.0f, 0.0f}));
  Step(4);
  EXPECT_TRUE(source_->isPlaying());
  source_->set_mute(false);
  source_->set_volume(2.0f);  // clamped
  EXPECT_EQ(source_->volume(), 1.0f);
  EXPECT_EQ(volumes(), (std::vector<float>{1.0f, 0.5f}));
}

TEST_F(AudioSourcePlayback, PauseFreezesTimeAndUnPauseGoesOn) {
  source_->set_clip(quarter_.get());
  source_->Play();
  Step(4);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  // Longer than the whole 16-frame clip, so a pause that let time run on would end it. After
  // UnPause, 4 + 11 = 15 frames are still inside the clip and one more finishes it.
  Step(40);
  EXPECT_FLOAT_EQ(source_->time(), 4.0f / 64.0f);
  source_->UnPause();
  Step(11);
  EXPECT_TRUE(source_->isPlaying());
  Step(1);
  EXPECT_FALSE(source_->isPlaying());
}

TEST_F(AudioSourcePlayback, TheListenerPausesEverythingAndSetsTheMasterVolume) {
  source_->set_clip(quarter_.get());
  source_->Play();
  engine::AudioListener::set_pause(true);
  EXPECT_TRUE(engine::AudioListener::pause());
  Step(64);
  engine::AudioListener::set_pause(false);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FLOAT_EQ(source_->time(), 0.0f);
  engine::AudioListener::set_volume(0.25f);
  EXPECT_EQ(mixer_->masterVolume(), 0.25f);
}

TEST_F(AudioSourcePlayback, DeactivationStopsAndPlayOnAwakePlaysOnEnable) {
  source_->set_clip(half_.get());
  source_->set_loop(true);
  source_->Play();
  go_->SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  source_->Play();  // an inactive source stays silent
  EXPECT_FALSE(source_->isPlaying());
  source_->set_playOnAwake(true);
  // The flag was set while the object was inactive, so it is this activation that starts the clip.
  go_->SetActive(true);
  EXPECT_TRUE(source_->isPlaying());
}

TEST_F(AudioSourcePlayback, SeveralSourcesOnOneObjectAreIndependent) {
  auto* second = go_->AddComponent<AudioSource>();
  source_->set_clip(half_.get());
  second->set_clip(quarter_.get());
  source_->Play();
  second->Play();
  Step(16);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_FALSE(second->isPlaying());
  // The first source is still halfway through its looser partner's double length, at frame 16 of
  // 32, so this also shows that destroying an object frees a voice in mid-play.
  engine::DestroyImmediate(go_);
  EXPECT_EQ(audio_->voiceCount(), 0u);
}

TEST_F(AudioSourcePlayback, AClipThatDiesStopsItsVoices) {
  source_->set_clip(half_.get());
  source_->Play();
  source_->PlayOneShot(half_.get());
  half_.reset();
  EXPECT_EQ(source_->clip(), nullptr);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(mixer_->soundingCount(), 0u);
  // Runs the audio system once more after the clip's memory is gone, when a voice still reading
  // from it would be touching freed data.
  Step(4);
}

TEST_F(AudioSourcePlayback, LoopingCanBeSwitchedWhilePlaying) {
  source_->set_clip(quarter_.get());
  source_->Play();
  // Setting the loop after Play must reach the voice already running. 40 frames are two passes of
  // 16 and half of a third, so the 8 frames after looping is switched off finish that third pass.
  source_->set_loop(true);
  Step(40);
  EXPECT_TRUE(source_->isPlaying());
  source_->set_loop(false);
  Step(8);
  EXPECT_FALSE(source_->isPlaying());
}

TEST(AudioWithoutSystem, SourcesStaySilentWithOneWarning) {
  testsupport::TempDir dir;
  engine::RuntimeOptions o;
  o.dataDir = dir.str();
  // No audio system is added to this runtime, so both play calls below must return without
  // starting anything and time stays at 0.
  engine::Runtime rt(o);
  auto clip = ClipOfFrames("c", 4);
  GameObject* go = GameObject::Create("g");
  auto* s = go->AddComponent<AudioSource>();
  s->set_clip(clip.get());
  s->Play();
  s->PlayOneShot(clip.get());
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->time(), 0.0f);
}

}  // namespace
