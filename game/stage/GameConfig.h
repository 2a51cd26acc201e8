/*
 * Gathers fixed numbers, names and addresses as static members, so they are read without an
 * instance. All are constant except fixedDeltaTime, which is a plain variable and can be changed
 * at run time.
 */
#pragma once
#include <cstdint>
#include <string>

namespace Vellmora {

// Fixed constants shared by the whole game.
class GameConfig {
 public:
  static constexpr const char* DEV_VERSION = "1.10.0";
  static constexpr int32_t BUNDLE_VERSION_CODE = 12;
  static constexpr float DESIRED_WIDTH = 720.0f;
  static constexpr float DESIRED_HEIGHT = 1280.0f;
  // The two halves are written out, not computed, so they must change along with DESIRED_WIDTH and
  // DESIRED_HEIGHT: 720 / 2 = 360 and 1280 / 2 = 640.
  static constexpr float HALF_DESIRED_WIDTH = 360.0f;
  static constexpr float HALF_DESIRED_HEIGHT = 640.0f;
  // The physics step applied at start-up.
  static inline float fixedDeltaTime = 0.02f;
  static constexpr const char* CONTAINER_SCENE = "Container";
  // The content server is not in use; the address only keeps the URL shapes whole.
  static constexpr const char* CDN_SERVER_URL = "https://cdn.fennrick.invalid/vellmora/";
  static constexpr const char* CAMERA_UI = "UI";
  static constexpr const char* CAMERA_HIGHLIGHT = "Highlight";
  static constexpr int32_t DEFAULT_LANGUAGE = 10;
  static constexpr int32_t SPEED_SPARK_LEVEL = 16;
  // GameBalanceValidator rejects a shop pack whose levelMax is above this.
  static constexpr int32_t LEVEL_MAX = 30;
  // A std::string member like this cannot be constexpr in general, so the tags are inline const,
  // which gives one shared object across all files that include the header.
  static inline const std::string TAG_FLOOR = "Floor";
  static inline const std::string TAG_HITABLE = "Hitable";
  static inline const std::string TAG_VERTICALWALL = "VerticalWall";
  static constexpr int32_t LAYER_DEFAULT = 0;
  static constexpr int32_t LAYER_HITABLE = 9;
  static constexpr int32_t LAYER_WALL = 10;
  static constexpr int32_t EPISODE_PER_LEVEL = 20;
  static constexpr int32_t BRICK_COUNT_IN_ROW = 7;
  static constexpr float BALL_SCALE = 1.0f;
  static constexpr float MERGE_EFFECT_SCALE = 0.23f;
  static constexpr int32_t DEFAULT_SKILL_LEVEL = 1;
  static constexpr int32_t TREASE_BOX_TIMER_ID = 10;
  static constexpr int32_t BRICK_SIZE = 130;
  static constexpr int32_t BRICK_SPACE = 88;
  // Half of BRICK_SPACE, 88 / 2, and to be kept in step with it.
  static constexpr float BRICK_HALFSPACE = 44.0f;
  static constexpr float BRICK_INIT_Z = 500.0f;
  static constexpr float TREASURE_BOX_OPEN_SECOND = 1.0f;
  static constexpr float ENEMY_POSITION_MIN = -280.0f;
  static constexpr float ENEMY_POSITION_MAX = 280.0f;
  static constexpr const char* IOS_STORE_URL = "https://apps.apple.com/app/id0000000000";
  static constexpr float BRICK_FAIL_DEAD_LINE_Y = -330.0f;
  static constexpr float BRICKBOSS_FAIL_DEAD_LINE_Y = -365.0f;
};

}  // namespace Vellmora
