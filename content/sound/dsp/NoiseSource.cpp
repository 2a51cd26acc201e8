/*
 * Seeds the generator behind Next, so equal seeds and colours repeat the same noise.
 */
#include "content/sound/dsp/NoiseSource.h"

namespace Vellmora::content::dsp {

NoiseSource::NoiseSource(NoiseColor color, std::uint64_t seed) : color_(color), rng_(seed) {}

}  // namespace Vellmora::content::dsp
