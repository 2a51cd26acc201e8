#pragma once

namespace Vellmora {

// The floor-and-frame picture set of one episode. Its sprites come with the
// art; the stage only counts the sets so far.
struct EpisodeBackgroundSprite {};

}  // namespace Vellmora
