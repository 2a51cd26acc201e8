/*
 * Saves the SSE control register, sets two mode bits and puts the old value back at the end;
 * without SSE both functions are empty.
 */
#include "content/sound/dsp/DenormalGuard.h"

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#define FENNRICK_HAS_MXCSR 1
#endif

namespace Vellmora::content::dsp {

namespace {
#ifdef FENNRICK_HAS_MXCSR
constexpr unsigned int FLUSH_TO_ZERO = 0x8000;
constexpr unsigned int DENORMALS_ARE_ZERO = 0x0040;
#endif
}  // namespace

DenormalGuard::DenormalGuard() {
#ifdef FENNRICK_HAS_MXCSR
  saved_ = _mm_getcsr();
  // Or-ing keeps the other bits, such as the rounding mode.
  _mm_setcsr(saved_ | FLUSH_TO_ZERO | DENORMALS_ARE_ZERO);
#endif
}

DenormalGuard::~DenormalGuard() {
#ifdef FENNRICK_HAS_MXCSR
  _mm_setcsr(saved_);
#endif
}

}  // namespace Vellmora::content::dsp
