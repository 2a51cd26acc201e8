#pragma once

namespace Vellmora::content {

// Where the stage's parts sit on the 720 x 1280 board (world units, origin at
// the centre, y up) and the physics layers they use. The brick field itself
// follows the game's own constants (rows from the top edge down to the dead
// line at y -330).
class StageLayout {
 public:
  // --- physics layers ---
  static constexpr int LAYER_BALL = 8;  // balls ignore each other
  // Walls are thick enough that no ball can pass one in a physics step.
  static constexpr float WALL_THICKNESS = 400.0f;
  static constexpr float HALF_WIDTH = 360.0f;
  static constexpr float HALF_HEIGHT = 640.0f;
  // The side walls' inner faces: the frame's strips take the rest of the width.
  static constexpr float BOARD_HALF_WIDTH = 328.0f;
  // Inner face of the top wall: the lower edge of the HUD's top band.
  static constexpr float TOP_WALL_Y = 520.0f;
  // Balls below this leave the board.
  static constexpr float FLOOR_Y = -505.0f;

  // --- thrower ---
  static constexpr float THROWER_Y = -436.0f;
  static constexpr float FIRE_OFFSET_Y = 84.0f;  // barrel mouth above the thrower's centre
  static constexpr float BALL_RADIUS = 15.0f;
  static constexpr float BALL_PICTURE_SIZE = 40.0f;

  // --- depths (smaller z is drawn on top) ---
  static constexpr float BACKGROUND_Z = 3000.0f;
  static constexpr float DEADLINE_Z = 200.0f;
  static constexpr float THROWER_Z = 0.0f;
  static constexpr float BALL_Z = -5.0f;
  static constexpr float CAMERA_Z = -1000.0f;

  // --- the crash line the bricks run into ---
  static constexpr float DEADLINE_Y = -367.0f;

  // --- HUD (canvas units, 720 x 1280) ---
  static constexpr float TOP_BAND_HEIGHT = 120.0f;
  static constexpr float PROGRESS_WIDTH = 330.0f;
  static constexpr float PROGRESS_FILL_HEIGHT = 20.0f;
  static constexpr float HP_WIDTH = 260.0f;
  static constexpr float HP_FILL_HEIGHT = 22.0f;
  static constexpr float HP_BAR_Y = 96.0f;  // from the bottom edge
};

}  // namespace Vellmora::content
