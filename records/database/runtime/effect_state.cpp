/*
 * Per-frame step of an effect run: a span of 640 over 10 tenths gives 640 / 60, about 10.67.
 */
#include "records/database/runtime/effect_state.h"

#include <cmath>

double cEffectStateBase::StepOver(int32_t start, int32_t end, int32_t duration) {
  const double span = std::fabs(static_cast<double>(end) - static_cast<double>(start));
  if (duration <= 0) return span + 1.0;
  return span / (duration * kFramesPerTenth);
}
