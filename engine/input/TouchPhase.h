#pragma once

namespace engine {

// Began and Ended/Canceled last one frame each; a touch that did not move this frame is Stationary.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

}  // namespace engine
