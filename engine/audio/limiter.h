#pragma once
// The mixer's soft limiter: a voice over the music and effects can add up past
// full scale, which the device would clip hard. Samples (floats, full scale 1)
// below the knee pass unchanged; louder ones bend smoothly towards a ceiling
// just under full scale, so no sample of the output reaches it.
#include <cstddef>

namespace tide {

inline constexpr float kLimiterKnee = 0.8f;
inline constexpr float kLimiterCeiling = 0.98f;

float softLimit(float sample);
void softLimit(float* samples, std::size_t count);

}  // namespace tide
