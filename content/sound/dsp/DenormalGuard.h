#pragma once

namespace Vellmora::content::dsp {

// While alive, the calling thread flushes subnormal floats to zero. Decaying
// envelopes and filter tails otherwise sink into subnormals, which the CPU
// handles tens of times slower. The previous mode is restored on destruction.
// No effect on targets without the control register.
class DenormalGuard {
 public:
  DenormalGuard();
  ~DenormalGuard();
  DenormalGuard(const DenormalGuard&) = delete;
  DenormalGuard& operator=(const DenormalGuard&) = delete;

 private:
  unsigned int saved_ = 0;
};

}  // namespace Vellmora::content::dsp
