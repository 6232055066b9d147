#include "audio/limiter.h"

#include <cmath>

namespace tide {

float softLimit(float x) {
  const float a = std::fabs(x);
  if (!(a > kLimiterKnee)) return std::isnan(x) ? 0.f : x;
  // tanh keeps the slope 1 at the knee and never reaches the ceiling.
  const float room = kLimiterCeiling - kLimiterKnee;
  const float y = kLimiterKnee + room * std::tanh((a - kLimiterKnee) / room);
  return x < 0 ? -y : y;
}

void softLimit(float* samples, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) samples[i] = softLimit(samples[i]);
}

}  // namespace tide
