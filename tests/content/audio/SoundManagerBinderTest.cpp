/*
 * Checks that the sound manager gets a clip for each listed music, jingle and effect value,
 * whether the set is bound at once or arrives later from a worker thread. The fixture runs an
 * AudioSystem over a NullAudioMixer, and tests read which voices sound from that mixer instead of
 * listening. Expected names come from tables that pair enum values with clip names. For the
 * background path, a gate holds the loader's worker back so that frames before and after the
 * arrival can be told apart. The last tests cover the loader alone: its end while a job runs, and
 * a job that throws.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "content/audio/SoundClipLibrary.h"
#include "content/audio/SoundManagerBinder.h"
#include "content/audio/SoundSetBinding.h"
#include "content/audio/SoundSetLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioMixer.h"
#include "engine/core/GameObject.h"
#include "game/audio/E_BGM.h"
#include "game/audio/E_Jingle.h"
#include "game/audio/E_SFX.h"
#include "game/audio/SoundManager.h"
#include "game/framework/support/LogCapture.h"
#include "game/save/PrefsManager.h"
#include "support/RuntimeFixture.h"

namespace {

using Vellmora::E_BGM;
using Vellmora::E_Jingle;
using Vellmora::E_SFX;
using Vellmora::SoundManager;
using Vellmora::content::SoundClipLibrary;
using Vellmora::content::SoundManagerBinder;
using Vellmora::content::SoundSet;
using Vellmora::content::SoundSetBinding;
using Vellmora::content::SoundSetLoader;

// Pairs an enum value with the clip name expected for it, since C++ gives no way to get an
// enumerator's name at run time.
template <typename E>
struct Named {
  E value;
  const char* name;
};

// Must hold one row for each slot of the bound array, because ExpectEveryValueBound compares the
// array's size with the number of rows. A value added to the enum needs a row here too. The same
// goes for the two tables below.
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

// N is deduced from the table, so the size check follows the rows by itself. That check comes
// first and stops the helper, which keeps the indexing below within the array. An ASSERT here
// leaves only this helper, and the calling test goes on.
template <typename E, std::size_t N>
void ExpectEveryValueBound(const Vellmora::AudioClipArray& arr, const Named<E> (&table)[N],
                           const char* kind) {
  ASSERT_EQ(arr.size(), N) << kind;
  for (const Named<E>& entry : table) {
    // The slot is found by the enum's value and not by the row's position, so the rows may stand
    // in any order.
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
    // The bare pointer is taken before the move hands the mixer to the AudioSystem. It stays valid
    // only as long as audio_ lives.
    mixer_ = mixer.get();
    audio_ = std::make_unique<engine::AudioSystem>(std::move(mixer));
    rt().AddSystem(audio_.get(), engine::AudioSystem::kOrder);
  }
  void TearDown() override {
    // The runtime was given a bare pointer to audio_, so the system is taken out before anything
    // is destroyed. audio_ itself is freed only after the runtime's own teardown.
    rt().RemoveSystem(audio_.get());
    RuntimeFixture::TearDown();
    audio_.reset();
    Vellmora::PrefsManager::Reset();
  }
  // The clips of the voices sounding now, by name.
  std::vector<std::string> SoundingNames() const {
    std::vector<std::string> names;
    // Voice ids are walked from 1 up to the number started, so the names come out in the order the
    // sounds were started. The tests compare whole lists and depend on that order. An id whose
    // voice is no longer found is skipped.
    for (engine::AudioMixer::VoiceId id = 1; id <= mixer_->startedCount(); ++id) {
      const auto* v = mixer_->Find(id);
      if (v != nullptr && v->sounding && v->clip != nullptr) names.push_back(v->clip->name());
    }
    return names;
  }

  // Not owned; it points into audio_.
  engine::NullAudioMixer* mixer_ = nullptr;
  std::unique_ptr<engine::AudioSystem> audio_;
};

// Checks the arrays on the manager and then the lists held by its players. The effect array has to
// reach two players, the one for single sounds and the one for loops.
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

// Instance() makes a manager with nothing bound, so its first effect is silent. Build must then
// fill that same manager, and a second Build must neither replace it nor add a second clip library
// to its object.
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
  // This Ref does not keep the clip alive. It turns false when the clip is destroyed, which is
  // what the end of the test looks for.
  const engine::Ref<engine::AudioClip> clip = manager->arrBGM[0];
  manager->bgm()->Play(E_BGM::bgm_boss_dungeon);
  ASSERT_TRUE(clip);
  engine::DestroyImmediate(manager->gameObject());
  // The voice has to stop as soon as the object is destroyed, one frame before the clip's memory
  // goes, so that no voice is left sounding on a freed clip.
  EXPECT_EQ(mixer_->soundingCount(), 0u);
  Frames(1);  // the object's memory, and with it the clips, goes at the frame's end
  EXPECT_FALSE(clip);
  EXPECT_EQ(mixer_->soundingCount(), 0u);
  EXPECT_EQ(&SoundManagerBinder::SharedSoundSet(), &SoundManagerBinder::SharedSoundSet());
}

// A loader whose worker holds on until the test lets it go, so that the
// frames before the sounds arrive can be watched.
class GatedLoader {
 public:
  // Members are initialised in the order they are declared, so gate_ and set_ are ready before
  // loader_ receives the lambda. The shared future keeps the lambda copyable, which a plain
  // std::future would not. The worker only copies the set through the pointer.
  GatedLoader()
      : set_(&SoundManagerBinder::SharedSoundSet()),
        loader_([gate = gate_.get_future().share(), set = set_](std::string&) {
          gate.wait();
          return *set;
        }) {}
  // The gate has to open before the members are destroyed. loader_ goes first and waits for its
  // worker, so a gate still shut would hang the test for good, for example after a failed ASSERT.
  ~GatedLoader() { Release(); }
  void Release() {
    // A promise throws if its value is set twice. The flag lets a test call Release and the
    // destructor call it again.
    if (!released_) gate_.set_value();
    released_ = true;
  }
  SoundSetLoader& loader() { return loader_; }

 private:
  std::promise<void> gate_;
  const SoundSet* set_;  // made here, on the test's thread
  bool released_ = false;
  SoundSetLoader loader_;  // last: its job waits on the gate
};

// Four sounds are asked for while the gate is shut, then the gate opens. Waiting on the loader
// only proves that the worker is done; the clips are bound in the next frame. Of the four early
// requests only the music is taken up then, while the jingle, the effect and the loop stay silent.
TEST_F(SoundManagerBinderTest, SoundsPlayedBeforeTheSetArrivesAreSilentAndTheClipsAreBoundAfter) {
  GatedLoader gated;
  gametest::LogCapture log;
  SoundManager* manager = SoundManagerBinder::BuildInBackground(gated.loader());
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->gameObject()->name(), "SoundManager");
  manager->Initialize();
  manager->bgm()->Play(E_BGM::bgm_stage_mode);
  manager->jingle()->Play(E_Jingle::game_fail);
  manager->sfx()->Play(E_SFX::brick_hit);
  manager->sfx()->PlayLoop(E_SFX::drum);
  Frames(3);
  EXPECT_TRUE(SoundingNames().empty());
  EXPECT_TRUE(manager->arrSFX.empty());
  EXPECT_NE(manager->gameObject()->GetComponent<SoundSetBinding>(), nullptr);

  gated.Release();
  gated.loader().Wait();
  EXPECT_TRUE(manager->arrSFX.empty()) << "bound on the main thread, in a frame";
  Frames(1);
  ExpectEveryValueBound(manager->arrBGM, kBGM, "music");
  ExpectEveryValueBound(manager->arrJingle, kJingle, "jingle");
  ExpectEveryValueBound(manager->arrSFX, kSFX, "effect");
  EXPECT_EQ(manager->sfx()->soundPlayer()->audioClipList(), manager->arrSFX);
  EXPECT_EQ(SoundingNames(), (std::vector<std::string>{"bgm_stage_mode"})) << "the music asked for starts";
  manager->sfx()->Play(E_SFX::brick_hit);
  EXPECT_EQ(SoundingNames(), (std::vector<std::string>{"bgm_stage_mode", "brick_hit"}));
  Frames(1);
  // The binding component is still there while it waits for the set. It is expected to be gone one
  // frame after the frame that bound the clips.
  EXPECT_EQ(manager->gameObject()->GetComponent<SoundSetBinding>(), nullptr) << "gone once done";
  // The streamed part runs only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  EXPECT_TRUE(log.others.empty()) << log.others.front();
}

TEST_F(SoundManagerBinderTest, ASetAlreadyMadeIsBoundAtOnce) {
  SoundSetLoader loader([](std::string&) { return SoundManagerBinder::SharedSoundSet(); });
  // With the set ready beforehand, BuildInBackground binds within the call, so no frame is stepped
  // and no SoundSetBinding stays on the object.
  loader.Wait();
  SoundManager* manager = SoundManagerBinder::BuildInBackground(loader);
  ExpectEveryValueBound(manager->arrSFX, kSFX, "effect");
  EXPECT_EQ(manager->gameObject()->GetComponent<SoundSetBinding>(), nullptr);
}

TEST_F(SoundManagerBinderTest, AManagerGoneBeforeItsSetArrivesIsLeftAlone) {
  GatedLoader gated;
  SoundManager* manager = SoundManagerBinder::BuildInBackground(gated.loader());
  const engine::Ref<SoundManager> ref(manager);
  Frames(1);
  // The manager goes while the worker is still held, and the next frame frees it. The set then
  // arrives with nobody to receive it.
  engine::DestroyImmediate(manager->gameObject());
  Frames(1);
  gated.Release();
  gated.loader().Wait();
  Frames(2);
  EXPECT_FALSE(ref);
  // Asks through singletonInstance because Instance() would make a new manager and hide the
  // result.
  EXPECT_EQ(SoundManager::singletonInstance(), nullptr);
}

// The worker sleeps 30 ms so that the block normally ends while the job still runs. The flag can
// be true right after the block only if the loader's destructor waited. It is declared outside the
// block because the worker writes to it, and it is atomic because two threads use it.
TEST(SoundSetLoaderTest, ALoaderEndedWhileItsWorkerRunsWaitsForIt) {
  std::atomic<bool> finished{false};
  {
    SoundSetLoader loader([&finished](std::string&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      finished = true;
      return SoundSet{};
    });
  }
  EXPECT_TRUE(finished);
}

TEST(SoundSetLoaderTest, AFailedJobGivesAnEmptySetAndOneLine) {
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void.
  SoundSetLoader loader([](std::string&) -> SoundSet { throw std::runtime_error("no memory"); });
  gametest::LogCapture log;
  const SoundSet& set = loader.Wait();
  EXPECT_TRUE(set.sfx.empty());
  // Compares addresses: TryGet must hand out the very set that Wait returned, even after a failed
  // job.
  EXPECT_EQ(loader.TryGet(), &set);
  ASSERT_EQ(log.others.size(), 1u);
  EXPECT_NE(log.others[0].find("no memory"), std::string::npos);
}

}  // namespace
