/*
 * Starts the delay as silence, at least one sample long.
 */
#include "content/sound/dsp/DelayLine.h"

#include <algorithm>

namespace Vellmora::content::dsp {

DelayLine::DelayLine(std::size_t length) : buffer_(std::max<std::size_t>(length, 1), 0.0f) {}

}  // namespace Vellmora::content::dsp
