/*
 * Synthesises the game's sound clips in code, looking up each by name in constant tables that pair
 * names with render or compose functions. An effect is rendered to mono samples and mastered by
 * ClipMastering, while jingles and music are composed as pieces and turned into clips by
 * MusicRenderer. The full set is built in table order, which compile-time checks tie to the name
 * lists in SoundBank, and the work can be spread over threads that write to separate slots of one
 * result.
 */
#include "content/sound/SoundBank.h"

#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "content/sound/ClipMastering.h"
#include "content/sound/dsp/DenormalGuard.h"
#include "content/sound/music/BossDungeonTheme.h"
#include "content/sound/music/DefeatJingle.h"
#include "content/sound/music/LobbyTheme.h"
#include "content/sound/music/MusicRenderer.h"
#include "content/sound/music/StageTheme.h"
#include "content/sound/music/VictoryJingle.h"
#include "content/sound/sfx/ImpactSounds.h"
#include "content/sound/sfx/InterfaceSounds.h"
#include "content/sound/sfx/RewardSounds.h"
#include "content/sound/sfx/SkillSounds.h"

namespace Vellmora::content {

namespace {

// Effects must be rendered at this rate, because mastering stamps the clip with SAMPLE_RATE;
// another rate would shift pitch and length.
constexpr float FS = static_cast<float>(ClipMastering::SAMPLE_RATE);

using EffectFn = std::vector<float> (*)(float);
using PieceFn = music::MusicPiece (*)(float);

struct EffectEntry {
  std::string_view name;
  EffectFn render;
};

struct PieceEntry {
  std::string_view name;
  PieceFn compose;
};

constexpr std::array<EffectEntry, SoundBank::SFX_NAMES.size()> EFFECTS{{
    {"boss_die", sfx::ImpactSounds::BossDie},
    {"brick_break", sfx::ImpactSounds::BrickBreak},
    {"brick_hit", sfx::ImpactSounds::BrickHit},
    {"button", sfx::InterfaceSounds::Button},
    {"chest_open", sfx::RewardSounds::ChestOpen},
    {"drum", sfx::RewardSounds::DrumRoll},
    {"get_goods", sfx::RewardSounds::GetGoods},
    {"ingame_treausure_get", sfx::RewardSounds::TreasureGet},
    {"merge_result", sfx::RewardSounds::MergeResult},
    {"merge_value_down", sfx::InterfaceSounds::MergeValueDown},
    {"merge_value_up", sfx::InterfaceSounds::MergeValueUp},
    {"ready_to_fire_skill", sfx::InterfaceSounds::ReadyToFireSkill},
    {"skill_fire_random", sfx::SkillSounds::FireRandom},
    {"skill_level_up", sfx::RewardSounds::SkillLevelUp},
    {"skill_rock", sfx::ImpactSounds::SkillRock},
    {"skill_rock_attack", sfx::ImpactSounds::SkillRockAttack},
    {"skill_stop", sfx::SkillSounds::Stop},
    {"skill_thunder", sfx::SkillSounds::Thunder},
    {"skill_thunder_attack", sfx::SkillSounds::ThunderAttack},
}};

constexpr std::array<PieceEntry, SoundBank::JINGLE_NAMES.size()> JINGLES{{
    {"game_clear", music::VictoryJingle::Compose},
    {"game_fail", music::DefeatJingle::Compose},
}};

constexpr std::array<PieceEntry, SoundBank::BGM_NAMES.size()> TRACKS{{
    {"bgm_boss_dungeon", music::BossDungeonTheme::Compose},
    {"bgm_lobby", music::LobbyTheme::Compose},
    {"bgm_stage_mode", music::StageTheme::Compose},
}};

// A name added to SoundBank without a row here leaves a value-initialised last entry, whose empty
// name fails this comparison and stops the build.
template <class Table, class Names>
constexpr bool SameOrder(const Table& table, const Names& names) {
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (table[i].name != names[i]) return false;
  }
  return true;
}
static_assert(SameOrder(EFFECTS, SoundBank::SFX_NAMES), "effect table out of enumeration order");
static_assert(SameOrder(JINGLES, SoundBank::JINGLE_NAMES), "jingle table out of enumeration order");
static_assert(SameOrder(TRACKS, SoundBank::BGM_NAMES), "music table out of enumeration order");

SoundClip RenderPiece(const PieceEntry& entry) {
  return music::MusicRenderer::Render(std::string(entry.name), entry.compose(FS));
}

template <class Table>
const typename Table::value_type* FindEntry(const Table& table, std::string_view name) {
  for (const auto& entry : table) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// An unknown name is not reported as an error: the caller gets a clip with that name and no
// rendered samples.
SoundClip EmptyClip(std::string_view name) {
  SoundClip clip;
  clip.name = std::string(name);
  return clip;
}

}  // namespace

SoundClip SoundBank::GenerateEffect(std::string_view name) {
  const EffectEntry* entry = FindEntry(EFFECTS, name);
  if (entry == nullptr) return EmptyClip(name);
  // Lives until the return value is built, so it spans both the render and the mastering.
  const dsp::DenormalGuard fast;
  return ClipMastering::FinishEffect(std::string(entry->name), entry->render(FS));
}

SoundClip SoundBank::GenerateJingle(std::string_view name) {
  const PieceEntry* entry = FindEntry(JINGLES, name);
  return entry == nullptr ? EmptyClip(name) : RenderPiece(*entry);
}

SoundClip SoundBank::GenerateMusic(std::string_view name) {
  const PieceEntry* entry = FindEntry(TRACKS, name);
  return entry == nullptr ? EmptyClip(name) : RenderPiece(*entry);
}

SoundSet SoundBank::Generate(Threading threading) {
  SoundSet set;
  // Sized before the first thread starts, since workers assign by index and a later reallocation
  // would move the slots under them.
  set.bgm.resize(TRACKS.size());
  std::vector<std::thread> workers;
  for (std::size_t i = 0; i < TRACKS.size(); ++i) {
    // The index is captured by value because the loop moves on while the worker runs; the set is
    // shared by reference.
    auto job = [&set, i] { set.bgm[i] = RenderPiece(TRACKS[i]); };
    if (threading == Threading::Workers) {
      try {
        // The thread gets a copy of the job, so if starting it throws, the original can still run
        // below on the calling thread.
        workers.emplace_back(job);
        continue;
      } catch (const std::system_error&) {
        // No thread to be had: render it here instead.
      }
    }
    job();
  }
  // The jingles take one more worker, the effects stay here; each clip is
  // rendered alone from fixed seeds, so the result does not depend on the split.
  set.jingles.resize(JINGLES.size());
  auto jingles = [&set] {
    for (std::size_t i = 0; i < JINGLES.size(); ++i) set.jingles[i] = RenderPiece(JINGLES[i]);
  };
  // Stays false both without workers and when the thread could not start, so one check after the
  // effects covers both cases. With every thread started, three tracks and the jingles use four
  // workers beside the calling thread.
  bool jinglesStarted = false;
  if (threading == Threading::Workers) {
    try {
      workers.emplace_back(jingles);
      jinglesStarted = true;
    } catch (const std::system_error&) {
    }
  }
  for (const EffectEntry& entry : EFFECTS) set.sfx.push_back(GenerateEffect(entry.name));
  if (!jinglesStarted) jingles();
  // The workers write into the local set, so all must end before it is returned; destroying a
  // thread still joinable would also terminate the program.
  for (std::thread& worker : workers) worker.join();
  return set;
}

}  // namespace Vellmora::content
