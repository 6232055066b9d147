#pragma once
// What both looks build their rigs with: the motion builder, the bones a
// motion moves, the words of an animation name and a colour wheel.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "rig.h"

namespace skelgen {

// One contribution to a bone property: keys [time, values...]. Contributions to
// the same property add up (rotate, translate) or multiply (scale).
struct Part {
  bool stepped = false;
  std::vector<std::vector<double>> keys;
};

class Motion {
 public:
  Motion(const Rig& rig, double duration) : rig_(rig), d_(duration) {}
  double d() const { return d_; }

  // Keys given at fractions of the duration.
  void add(const std::string& bone, const std::string& property,
           std::vector<std::vector<double>> keys, bool stepped = false) {
    if (bone.empty() || !rig_.bone(bone)) return;
    for (auto& k : keys) k[0] *= d_;
    parts_[{bone, property}].push_back({stepped, std::move(keys)});
  }
  // 0 until f0, v by f1, held until f2, back to 0 by f3 (1 for scale).
  void pulse(const std::string& bone, const std::string& property, double f0, double f1,
             double f2, double f3, double vx, double vy = 0) {
    double rx = rest(property), ry = rest(property);
    if (property == "rotate")
      add(bone, property, {{0, rx}, {f0, rx}, {f1, vx}, {f2, vx}, {f3, rx}, {1, rx}});
    else
      add(bone, property, {{0, rx, ry}, {f0, rx, ry}, {f1, vx, vy}, {f2, vx, vy}, {f3, rx, ry}, {1, rx, ry}});
  }
  // `cycles` swings between -v and v (one value; rotate) over [f0, f1].
  void swing(const std::string& bone, double v, int cycles, double f0 = 0, double f1 = 1) {
    std::vector<std::vector<double>> keys{{0, 0}};
    if (f0 > 0) keys.push_back({f0, 0});
    double step = (f1 - f0) / (4.0 * cycles);
    for (int c = 0; c < cycles; ++c) {
      double t = f0 + 4 * c * step;
      keys.push_back({t + step, v});
      keys.push_back({t + 3 * step, -v});
      keys.push_back({t + 4 * step, 0});
    }
    if (f1 < 1) keys.push_back({1, 0});
    add(bone, "rotate", keys);
  }
  // A vertical hop of `height` between f0 and f1.
  void hop(const std::string& bone, double height, double f0, double f1) {
    double mid = (f0 + f1) / 2;
    add(bone, "translate", {{0, 0, 0}, {f0, 0, 0}, {mid, 0, height}, {f1, 0, 0}, {1, 0, 0}});
  }
  // `count` up-and-down bobs of `height` over the whole duration.
  void bob(const std::string& bone, double height, int count) {
    std::vector<std::vector<double>> keys{{0, 0, 0}};
    for (int i = 0; i < count; ++i) {
      keys.push_back({(i + 0.5) / count, 0, height});
      keys.push_back({(i + 1.0) / count, 0, 0});
    }
    add(bone, "translate", keys);
  }

  std::vector<Timeline> timelines() const {
    std::vector<Timeline> out;
    for (const auto& [key, parts] : parts_) {
      Timeline tl;
      tl.bone = key.first;
      tl.property = key.second;
      if (parts.size() == 1) {
        tl.stepped = parts[0].stepped;
        tl.keys = parts[0].keys;
      } else {
        std::set<double> times;
        for (const Part& p : parts) {
          if (p.stepped) fatal("stepped keys cannot be combined: " + key.first);
          for (const auto& k : p.keys) times.insert(round4(k[0]));
        }
        std::size_t width = parts[0].keys[0].size() - 1;
        for (double t : times) {
          std::vector<double> k{t};
          for (std::size_t i = 0; i < width; ++i) {
            double v = rest(key.second);
            for (const Part& p : parts)
              v = key.second == "scale" ? v * sample(p, t, i) : v + sample(p, t, i);
            k.push_back(v);
          }
          tl.keys.push_back(k);
        }
      }
      for (auto& k : tl.keys)
        for (double& v : k) v = round4(v);
      out.push_back(std::move(tl));
    }
    return out;
  }

  [[noreturn]] static void fatal(const std::string& what) {
    std::fprintf(stderr, "skelgen: %s\n", what.c_str());
    std::exit(1);
  }

 private:
  static double rest(const std::string& property) { return property == "scale" ? 1 : 0; }
  static double round4(double v) { return std::round(v * 10000) / 10000; }
  static double sample(const Part& p, double t, std::size_t i) {
    const auto& k = p.keys;
    if (t <= k.front()[0]) return k.front()[i + 1];
    if (t >= k.back()[0]) return k.back()[i + 1];
    std::size_t j = 0;
    while (k[j + 1][0] <= t) ++j;
    double t0 = k[j][0], t1 = k[j + 1][0];
    double f = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
    return k[j][i + 1] + (k[j + 1][i + 1] - k[j][i + 1]) * f;
  }

  const Rig& rig_;
  double d_;
  std::map<std::pair<std::string, std::string>, std::vector<Part>> parts_;
};

// The bones a motion moves; empty names are skipped.
struct Roles {
  std::string root = "root", body, head, lips, lArm, rArm, lFore, rFore, lHand, rHand, ball;
};

// Gestures both looks make alike, from the words of a name.

// "stand": the ball bounces twice, or without one the forearm swings.
inline void standBy(Motion& m, const Rig& rig, const Roles& r) {
  if (!r.ball.empty() && rig.bone(r.ball)) {
    m.hop(r.ball, 30, 0, 0.5);
    m.hop(r.ball, 30, 0.5, 1);
  } else {
    m.swing(r.lFore, 10, 1);
  }
}

// A jump with the arms thrown up.
inline void jumpUp(Motion& m, const Roles& r) {
  m.hop(r.root, 90, 0.15, 0.65);
  m.pulse(r.lArm, "rotate", 0.1, 0.3, 0.55, 0.8, -80);
  m.pulse(r.rArm, "rotate", 0.1, 0.3, 0.55, 0.8, 80);
}

// A happy hop of `height` with the arms raised.
inline void cheer(Motion& m, const Roles& r, double height) {
  m.hop(r.root, height, 0.2, 0.5);
  m.pulse(r.lArm, "rotate", 0.1, 0.3, 0.6, 0.85, -55);
  m.pulse(r.rArm, "rotate", 0.1, 0.3, 0.6, 0.85, 55);
}

// Three claps: both arms swing in and back.
inline void clap(Motion& m, const Roles& r) {
  std::vector<std::vector<double>> l{{0, 0}}, rr{{0, 0}};
  for (int i = 0; i < 3; ++i) {
    l.push_back({(2 * i + 1) / 6.0, 45});
    l.push_back({(2 * i + 2) / 6.0, 0});
    rr.push_back({(2 * i + 1) / 6.0, -45});
    rr.push_back({(2 * i + 2) / 6.0, 0});
  }
  m.add(r.lArm, "rotate", l);
  m.add(r.rArm, "rotate", rr);
}

// Four words: the lips open to (openX, openY) and close to (1, shutY).
inline void talk(Motion& m, const Roles& r, double openX, double openY, double shutY) {
  std::vector<std::vector<double>> keys{{0, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    keys.push_back({(2 * i + 1) / 8.0, openX, openY});
    keys.push_back({(2 * i + 2) / 8.0, 1, shutY});
  }
  m.add(r.lips, "scale", keys);
}

// A drink: the hand to the mouth, the head tipped back by `headTurn`.
inline void drink(Motion& m, const Roles& r, double headTurn) {
  m.pulse(r.rArm, "rotate", 0.1, 0.35, 0.7, 0.9, 110);
  m.pulse(r.rFore, "rotate", 0.1, 0.35, 0.7, 0.9, 50);
  m.pulse(r.head, "rotate", 0.3, 0.45, 0.65, 0.8, headTurn);
}

// The arm raised to aim, the hand swelling at the shot.
inline void aim(Motion& m, const Roles& r) {
  m.pulse(r.rArm, "rotate", 0.1, 0.25, 0.75, 0.9, 80);
  m.add(r.rHand, "scale", {{0, 1, 1}, {0.4, 1.5, 1.5}, {0.5, 1, 1}}, true);
}

inline std::vector<std::string> words(const std::string& name) {
  std::vector<std::string> out;
  std::string w;
  for (char c : name + "_") {
    if (c == '_' || c == ' ') {
      if (!w.empty()) out.push_back(w);
      w.clear();
    } else {
      w += char(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

inline bool isIdleLoop(const std::string& name) {
  static const std::set<std::string> loops{"ideal", "ideal_p1", "idel", "idle_stand"};
  std::string lower;
  for (char c : name) lower += char(std::tolower(static_cast<unsigned char>(c)));
  return loops.count(lower) > 0;
}

inline Rgb hueColour(double hue, double s, double v) { return gendraw::hueSixths(std::fmod(hue, 360.0) / 60.0, s, v); }

// The play look's motion for an animation of the test look: the same name and
// duration, the face's slots keyed from its start (play_motion.cpp).
Animation playAnimation(const Rig& rig, const Roles& roles, const Animation& test);

}  // namespace skelgen
