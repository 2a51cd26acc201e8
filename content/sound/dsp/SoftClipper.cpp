/*
 * Floors the drive at 0.01 so the normaliser never divides by zero.
 */
#include "content/sound/dsp/SoftClipper.h"

#include <algorithm>

namespace Vellmora::content::dsp {

SoftClipper::SoftClipper(float drive)
    : drive_(std::max(drive, 0.01f)), normaliser_(1.0f / Shape(std::max(drive, 0.01f))) {}

}  // namespace Vellmora::content::dsp
