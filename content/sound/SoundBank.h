#pragma once
#include <array>
#include <string_view>

#include "content/sound/SoundClip.h"
#include "content/sound/SoundSet.h"

namespace Vellmora::content {

// The game's whole sound set, synthesized at start-up (no sound files ship).
// The name arrays give the order of the game's sound enumerations; a clip's
// index in its list equals its enumeration value. Each clip is ready for the
// engine's audio clip as it is: name, 16-bit interleaved samples, channel
// count and rate. Effects are mono and peak at -3 dBFS; jingles and music are
// stereo at about -14 LUFS, and the music tracks loop without a seam.
class SoundBank {
 public:
  static constexpr std::array<std::string_view, 3> BGM_NAMES{"bgm_boss_dungeon", "bgm_lobby",
                                                             "bgm_stage_mode"};
  static constexpr std::array<std::string_view, 2> JINGLE_NAMES{"game_clear", "game_fail"};
  static constexpr std::array<std::string_view, 19> SFX_NAMES{"boss_die",
                                                              "brick_break",
                                                              "brick_hit",
                                                              "button",
                                                              "chest_open",
                                                              "drum",
                                                              "get_goods",
                                                              "ingame_treausure_get",
                                                              "merge_result",
                                                              "merge_value_down",
                                                              "merge_value_up",
                                                              "ready_to_fire_skill",
                                                              "skill_fire_random",
                                                              "skill_level_up",
                                                              "skill_rock",
                                                              "skill_rock_attack",
                                                              "skill_stop",
                                                              "skill_thunder",
                                                              "skill_thunder_attack"};

  enum class Threading { Workers, CallingThreadOnly };

  // Every clip. With Workers the music tracks render on their own threads;
  // the result is identical either way.
  static SoundSet Generate(Threading threading = Threading::Workers);

  // One clip by name; an unknown name gives an empty clip (no samples) with that name.
  static SoundClip GenerateEffect(std::string_view name);
  static SoundClip GenerateJingle(std::string_view name);
  static SoundClip GenerateMusic(std::string_view name);
};

}  // namespace Vellmora::content
