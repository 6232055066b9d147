#pragma once
// Easing curves used by the ease wrappers. Each maps progress t to f(t), with
// f(0) = 0 and f(1) = 1; in between the value may leave [0, 1].
namespace tide::easing {

inline constexpr double kBackOvershoot = 1.70158;
inline constexpr double kElasticPeriod = 0.3;

double backIn(double t);
double backOut(double t);
double backInOut(double t);
double bounceOut(double t);
double bounceIn(double t);
double bounceInOut(double t);
double elasticIn(double t, double period = kElasticPeriod);
double elasticOut(double t, double period = kElasticPeriod);
double elasticInOut(double t, double period = kElasticPeriod);

}  // namespace tide::easing
