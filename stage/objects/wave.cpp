/*
 * Computes a sine wave's velocity and acceleration terms for one sub-step, with the phase counted
 * in sub-steps and scaled by g_Stage's sub-steps per frame. Each call reads the phase before
 * AdvancePhase moves it on.
 */
#include "stage/objects/wave.h"

#include <cmath>

#include "records/stage/stage_globals.h"

const double g_dInvSqrt2 = 1.0 / std::sqrt(2.0);
const double g_dSqrt2 = std::sqrt(2.0);

namespace wave_terms {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// One subtraction only: a phase far beyond the wrap stays beyond it, as the
// stored replays had it.
void AdvancePhase(double* phase, double step, double L) {
  *phase += step;
  if (*phase >= 360 * L) *phase -= 360 * L;
}

}  // namespace wave_terms

double WaveVelocity(double amplitude, double degrees, double* phase, double step, double phase0) {
  const double L = g_Stage.m_dSubSteps;
  const double w = degrees * wave_terms::kRadiansPerDegree;
  const double v = w * amplitude * std::cos(w * (*phase / L + phase0)) / L;
  // The value above used the phase from before this call's step; the step only shows in the next
  // call.
  wave_terms::AdvancePhase(phase, step, L);
  return v;
}

double WaveAcceleration(double amplitude, double degrees, double* phase, double step, double phase0) {
  const double L = g_Stage.m_dSubSteps;
  const double w = degrees * wave_terms::kRadiansPerDegree;
  // The derivative of the velocity term: the sine, negated, with a further factor of w and one
  // more division by L.
  const double a = -(w * amplitude * std::sin(w * (*phase / L + phase0)) * w / L) / L;
  wave_terms::AdvancePhase(phase, step, L);
  return a;
}
