/*
 * Maps progress t to an eased value with closed-form formulas; nothing is stored between calls.
 * The back curves are cubics that overshoot, the bounce curves are all built from bounceOut, and
 * the elastic ones are a sine under an exponential envelope.
 */
#include "actions/easing.h"

#include <cmath>

namespace tide::easing {

namespace {
constexpr double kTwoPi = 2.0 * M_PI;
}

double backIn(double t) {
  const double s = kBackOvershoot;
  return t * t * ((s + 1) * t - s);
}

double backOut(double t) {
  const double s = kBackOvershoot;
  double u = t - 1;
  return u * u * ((s + 1) * u + s) + 1;
}

double backInOut(double t) {
  const double s = kBackOvershoot * 1.525;
  double u = t * 2;
  if (u < 1) return u * u * ((s + 1) * u - s) / 2;
  u -= 2;
  return u * u * ((s + 1) * u + s) / 2 + 1;
}

// Four parabolas of equal curvature that meet at height 1. At t = 1/2.75 the first gives 7.5625 /
// 7.5625 = 1, and the second gives 0.25 + 0.75 = 1.
double bounceOut(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

double bounceIn(double t) { return 1 - bounceOut(1 - t); }

double bounceInOut(double t) {
  if (t < 0.5) return (1 - bounceOut(1 - 2 * t)) / 2;
  return bounceOut(2 * t - 1) / 2 + 0.5;
}

double elasticIn(double t, double p) {
  // The formula misses the end points slightly (about -0.0005 at t = 0 with p = 0.3), so they are
  // returned exactly. p must not be 0.
  if (t == 0 || t == 1) return t;
  double q = p / 4;
  double u = t - 1;
  return -std::pow(2.0, 10 * u) * std::sin((u - q) * kTwoPi / p);
}

double elasticOut(double t, double p) {
  if (t == 0 || t == 1) return t;
  double q = p / 4;
  return std::pow(2.0, -10 * t) * std::sin((t - q) * kTwoPi / p) + 1;
}

double elasticInOut(double t, double p) {
  if (t == 0 || t == 1) return t;
  double q = p / 4;
  double u = 2 * t - 1;
  if (u < 0) return -0.5 * std::pow(2.0, 10 * u) * std::sin((u - q) * kTwoPi / p);
  return 0.5 * std::pow(2.0, -10 * u) * std::sin((u - q) * kTwoPi / p) + 1;
}

}  // namespace tide::easing
