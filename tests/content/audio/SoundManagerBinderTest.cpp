#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/audio/SoundClipLibrary.h"
#include "content/audio/SoundManagerBinder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/GameObject.h"
#include "game/audio/E_BGM.h"
#include "game/audio/E_Jingle.h"
#include "game/audio/E_SFX.h"
#include "game/audio/SoundManager.h"
#include "game/save/PrefsManager.h"
#include "support/RuntimeFixture.h"

namespace {

using Vellmora::E_BGM;
using Vellmora::E_Jingle;
using Vellmora::E_SFX;
using Vellmora::SoundManager;
using Vellmora::content::SoundClipLibrary;
using Vellmora::content::SoundManagerBinder;

template <typename E>
struct Named {
  E value;
  const char* name;
};

const Named<E_BGM> kBGM[] = {
    {E_BGM::bgm_boss_dungeon, "bgm_boss_dungeon"},
    {E_BGM::bgm_lobby, "bgm_lobby"},
    {E_BGM::bgm_stage_mode, "bgm_stage_mode"},
};
const Named<E_Jingle> kJingle[] = {
    {E_Jingle::game_clear, "game_clear"},
    {E_Jingle::game_fail, "game_fail"},
};
const Named<E_SFX> kSFX[] = {
    {E_SFX::boss_die, "boss_die"},
    {E_SFX::brick_break, "brick_break"},
    {E_SFX::brick_hit, "brick_hit"},
    {E_SFX::button, "button"},
    {E_SFX::chest_open, "chest_open"},
    {E_SFX::drum, "drum"},
    {E_SFX::get_goods, "get_goods"},
    {E_SFX::ingame_treausure_get, "ingame_treausure_get"},
    {E_SFX::merge_result, "merge_result"},
    {E_SFX::merge_value_down, "merge_value_down"},
    {E_SFX::merge_value_up, "merge_value_up"},
    {E_SFX::ready_to_fire_skill, "ready_to_fire_skill"},
    {E_SFX::skill_fire_random, "skill_fire_random"},
    {E_SFX::skill_level_up, "skill_level_up"},
    {E_SFX::skill_rock, "skill_rock"},
    {E_SFX::skill_rock_attack, "skill_rock_attack"},
    {E_SFX::skill_stop, "skill_stop"},
    {E_SFX::skill_thunder, "skill_thunder"},
    {E_SFX::skill_thunder_attack, "skill_thunder_attack"},
};

template <typename E, std::size_t N>
void ExpectEveryValueBound(const Vellmora::AudioClipArray& arr, const Named<E> (&table)[N],
                           const char* kind) {
  ASSERT_EQ(arr.size(), N) << kind;
  for (const Named<E>& entry : table) {
    const engine::AudioClip* clip = arr[static_cast<std::size_t>(entry.value)].get();
    ASSERT_NE(clip, nullptr) << kind << " " << entry.name;
    EXPECT_EQ(clip->name(), entry.name) << kind;
    EXPECT_GT(clip->length(), 0.0f) << entry.name;
  }
}

class SoundManagerBinderTest : public testsupport::RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Vellmora::PrefsManager::SetUID("uid");
    auto mixer = std::make_unique<engine::NullAudioMixer>();
    mixer_ = mixer.get();
    audio_ = std::make_unique<engine::AudioSystem>(std::move(mixer));
    rt().AddSystem(audio_.get(), engine::AudioSystem::kOrder);
  }
  void TearDown() override {
    rt().RemoveSystem(audio_.get());
    RuntimeFixture::TearDown();
    audio_.reset();
    Vellmora::PrefsManager::Reset();
  }
  // The clips of the voices sounding now, by name.
  std::vector<std::string> SoundingNames() const {
    std::vector<std::string> names;
    for (engine::AudioMixer::VoiceId id = 1; id <= mixer_->startedCount(); ++id) {
      const auto* v = mixer_->Find(id);
      if (v != nullptr && v->sounding && v->clip != nullptr) names.push_back(v->clip->name());
    }
    return names;
  }

  engine::NullAudioMixer* mixer_ = nullptr;
  std::unique_ptr<engine::AudioSystem> audio_;
};

TEST_F(SoundManagerBinderTest, EveryEnumerationValueHasTheClipOfItsName) {
  SoundManager* manager = SoundManagerBinder::Build();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(SoundManager::Instance(), manager);
  EXPECT_EQ(manager->gameObject()->name(), "SoundManager");
  ExpectEveryValueBound(manager->arrBGM, kBGM, "music");
  ExpectEveryValueBound(manager->arrJingle, kJingle, "jingle");
  ExpectEveryValueBound(manager->arrSFX, kSFX, "effect");
  // The players woke with the arrays already bound.
  EXPECT_EQ(manager->bgm()->soundPlayer()->audioClipList(), manager->arrBGM);
  EXPECT_EQ(manager->jingle()->audioClipList(), manager->arrJingle);
  EXPECT_EQ(manager->sfx()->soundPlayer()->audioClipList(), manager->arrSFX);
  EXPECT_EQ(manager->sfx()->soundPlayerLoop()->audioClipList(), manager->arrSFX);
}

TEST_F(SoundManagerBinderTest, TheBoundSoundsPlayThroughThePlayers) {
  SoundManager* manager = SoundManagerBinder::Build();
  manager->Initialize();
  manager->bgm()->Play(E_BGM::bgm_lobby);
  manager->jingle()->Play(E_Jingle::game_clear);
  manager->sfx()->Play(E_SFX::merge_result);
  EXPECT_EQ(SoundingNames(), (std::vector<std::string>{"bgm_lobby", "game_clear", "merge_result"}));
}

TEST_F(SoundManagerBinderTest, AManagerMadeEarlierIsBoundInPlace) {
  SoundManager* early = SoundManager::Instance();
  early->sfx()->Play(E_SFX::button);
  EXPECT_TRUE(SoundingNames().empty());
  EXPECT_EQ(SoundManagerBinder::Build(), early);
  EXPECT_EQ(SoundManagerBinder::Build(), early);
  std::vector<SoundClipLibrary*> libraries;
  early->gameObject()->GetComponents(libraries);
  EXPECT_EQ(libraries.size(), 1u);
  ExpectEveryValueBound(early->arrSFX, kSFX, "effect");
  Frames(1);
  early->sfx()->Play(E_SFX::button);
  EXPECT_EQ(SoundingNames(), (std::vector<std::string>{"button"}));
}

TEST_F(SoundManagerBinderTest, TheClipsDieWithTheManagersObject) {
  SoundManager* manager = SoundManagerBinder::Build();
  const engine::Ref<engine::AudioClip> clip = manager->arrBGM[0];
  manager->bgm()->Play(E_BGM::bgm_boss_dungeon);
  ASSERT_TRUE(clip);
  engine::DestroyImmediate(manager->gameObject());
  EXPECT_EQ(mixer_->soundingCount(), 0u);
  Frames(1);  // the object's memory, and with it the clips, goes at the frame's end
  EXPECT_FALSE(clip);
  EXPECT_EQ(mixer_->soundingCount(), 0u);
  EXPECT_EQ(&SoundManagerBinder::SharedSoundSet(), &SoundManagerBinder::SharedSoundSet());
}

}  // namespace
