#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/framework/support/GameTestSupport.h"

namespace gametest {

// A sound manager bound to silent clips, over the null mixer. Frames are
// 1/128 s so that every wait lands on a frame exactly: a fade tick of 0.1 s
// takes 13 frames, and clip lengths are whole frames.
class SoundFixture : public GameFixture {
 protected:
  static constexpr double kDt = 1.0 / 128.0;
  static constexpr int kRate = 12800;  // 100 samples per frame
  static constexpr int kTick = 13;     // frames per fade tick

  void SetUp() override {
    GameFixture::SetUp();
    auto mixer = std::make_unique<engine::NullAudioMixer>();
    mixer_ = mixer.get();
    audio_ = std::make_unique<engine::AudioSystem>(std::move(mixer));
    rt().AddSystem(audio_.get(), engine::AudioSystem::kOrder);
    for (const char* name : {"bgm_boss_dungeon", "bgm_lobby", "bgm_stage_mode"})
      bgmClips_.push_back(Clip(name, 640));
    for (const char* name : {"game_clear", "game_fail"}) jingleClips_.push_back(Clip(name, 32));
    for (int i = 0; i < 19; ++i) sfxClips_.push_back(Clip("sfx" + std::to_string(i), 8 + i));
  }

  void TearDown() override {
    rt().RemoveSystem(audio_.get());
    GameFixture::TearDown();
    audio_.reset();
  }

  // The manager as the root scene places it: arrays bound before it wakes.
  Vellmora::SoundManager* MakeManager() {
    engine::GameObject* go = engine::GameObject::Create("SoundManager");
    go->SetActive(false);
    auto* manager = go->AddComponent<Vellmora::SoundManager>();
    manager->arrBGM = Handles(bgmClips_);
    manager->arrJingle = Handles(jingleClips_);
    manager->arrSFX = Handles(sfxClips_);
    go->SetActive(true);
    return manager;
  }

  static std::unique_ptr<engine::AudioClip> Clip(const std::string& name, int frames) {
    return engine::AudioClip::Create(
        name, std::vector<std::int16_t>(static_cast<std::size_t>(frames) * 100, 0), 1, kRate);
  }
  static Vellmora::AudioClipArray Handles(const std::vector<std::unique_ptr<engine::AudioClip>>& clips) {
    Vellmora::AudioClipArray out;
    for (const auto& c : clips) out.emplace_back(c.get());
    return out;
  }

  void Step(int frames = 1) { Frames(frames, kDt); }

  // Voices started so far, over every source.
  int Started() const { return static_cast<int>(mixer_->startedCount()); }
  // Voices of clip sounding now.
  int Sounding(const engine::AudioClip* clip) const {
    int n = 0;
    for (engine::AudioMixer::VoiceId id = 1; id <= mixer_->startedCount(); ++id) {
      const auto* v = mixer_->Find(id);
      n += (v != nullptr && v->sounding && v->clip == clip) ? 1 : 0;
    }
    return n;
  }

  engine::AudioClip* bgm(Vellmora::E_BGM e) const { return bgmClips_[static_cast<std::size_t>(e)].get(); }
  engine::AudioClip* jingle(Vellmora::E_Jingle e) const {
    return jingleClips_[static_cast<std::size_t>(e)].get();
  }
  engine::AudioClip* sfx(Vellmora::E_SFX e) const { return sfxClips_[static_cast<std::size_t>(e)].get(); }

  engine::NullAudioMixer* mixer_ = nullptr;
  std::unique_ptr<engine::AudioSystem> audio_;
  std::vector<std::unique_ptr<engine::AudioClip>> bgmClips_, jingleClips_, sfxClips_;
};

}  // namespace gametest
