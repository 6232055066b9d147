// The play look's motions, made from the words of each animation name as the
// test look's are, but gentler: the head turns a few degrees about the neck
// (its translation undoes the turn's swing at the neck, so no gap opens), and
// the face carries the mood and the look: the eyes turn to their side and
// blink, the brows lift or drop, the mouth smiles, frowns or talks.
#include <cmath>

#include "rig_build.h"

namespace skelgen {

namespace {

struct Cues {
  bool idle, blink, happy, sad, jump, look, around, bags, talk;
  double dx, dy;
};

Cues cuesOf(const std::string& name) {
  std::vector<std::string> w = words(name);
  auto has = [&](const char* s) { return std::find(w.begin(), w.end(), s) != w.end(); };
  Cues c{};
  c.idle = isIdleLoop(name);
  c.blink = has("eb") || has("iblink");
  c.happy = has("happy");
  c.sad = has("sad") || has("no");
  c.jump = has("jump");
  c.dx = (has("left") ? -1 : 0) + (has("right") ? 1 : 0);
  c.dy = (has("up") ? 1 : 0) + (has("down") ? -1 : 0);
  c.bags = has("bags");
  c.around = c.dx == 0 && c.dy == 0 && !c.bags &&
             (has("lookaround") || has("looking") || has("around") || has("arround"));
  c.look = c.dx != 0 || c.dy != 0 || c.around || c.bags;
  c.talk = has("lipsing") || has("mouth") || has("lips");
  return c;
}

std::string eyesLooking(double dx, double dy) {
  std::string n = "Eyes";
  if (dy > 0) n += "_Up";
  if (dy < 0) n += "_Down";
  if (dx < 0) n += "_Left";
  if (dx > 0) n += "_Right";
  return n;
}

// The eyes at fraction f of the animation.
std::string eyesAt(const Cues& c, double f) {
  if (c.blink && f >= 0.4 && f < 0.47) return "Eyes_Shut";
  if ((c.happy || c.jump) && !c.look && f >= 0.2 && f < 0.36) return "Eyes_Smiling";
  if ((c.dx != 0 || c.dy != 0) && f >= 0.15 && f < 0.85) return eyesLooking(c.dx, c.dy);
  if (c.bags && f >= 0.15 && f < 0.85) return "Eyes_Down_Left";
  if (c.around && f >= 0.1 && f < 0.38) return "Eyes_Left";
  if (c.around && f >= 0.6 && f < 0.88) return "Eyes_Right";
  return c.sad ? "Eyes_Down" : "Eyes";
}

std::vector<SlotTimeline> faceKeys(const Cues& c, double d) {
  SlotTimeline eyes{"Eyes", {}};
  for (double f : {0.0, 0.1, 0.15, 0.2, 0.36, 0.38, 0.4, 0.47, 0.6, 0.85, 0.88}) {
    std::string n = eyesAt(c, f);
    if (eyes.keys.empty() || eyes.keys.back().second != n) eyes.keys.push_back({f * d, n});
  }
  const char* mood = c.happy || c.jump ? "_Happy" : c.sad ? "_Sad" : "";
  SlotTimeline brows{"Brows", {{0, std::string("Brows") + mood}}};
  SlotTimeline lips{"Lips", {{0, c.talk ? std::string("Lips_Open") : std::string("Lips") + mood}}};
  return {eyes, brows, lips};
}

// Adds, beside the head's turn, the translation that keeps the neck point
// (`neck`, in the head bone's space) where it stands at rest.
void pinNeck(std::vector<Timeline>& tls, const std::string& head, double neckX, double neckY) {
  for (const Timeline& t : tls)
    if (t.bone == head && t.property == "translate") Motion::fatal("the head's turn moves it already: " + head);
  for (const Timeline& t : tls) {
    if (t.bone != head || t.property != "rotate") continue;
    Timeline tr{head, "translate", t.stepped, {}};
    for (const auto& k : t.keys) {
      double a = k[1] * M_PI / 180;
      double x = neckX * std::cos(a) - neckY * std::sin(a), y = neckX * std::sin(a) + neckY * std::cos(a);
      tr.keys.push_back({k[0], std::round((neckX - x) * 1000) / 1000, std::round((neckY - y) * 1000) / 1000});
    }
    tls.push_back(tr);
    return;
  }
}

}  // namespace

Animation playAnimation(const Rig& rig, const Roles& r, const Animation& test) {
  const Cues c = cuesOf(test.name);
  const std::vector<std::string> w = words(test.name);
  auto has = [&](const char* s) { return std::find(w.begin(), w.end(), s) != w.end(); };
  const bool grownUp = rig.figure == Figure::Cleaner;

  Motion m(rig, test.duration);
  if (has("idel")) m.swing(r.body, 2, 1);
  else m.bob(r.body, c.idle ? 4 : 2, 1);
  if (has("p1")) {
    m.swing(r.lArm, 8, 1);
    m.swing(r.rArm, -8, 1);
  }
  if (has("stand")) standBy(m, rig, r);
  if (c.dx != 0) m.pulse(r.head, "rotate", 0.15, 0.32, 0.7, 0.88, -5 * c.dx);
  else if (c.dy != 0) m.pulse(r.head, "rotate", 0.15, 0.32, 0.7, 0.88, 2 * c.dy);
  if (c.around) m.add(r.head, "rotate", {{0, 0}, {0.25, 5}, {0.5, 0}, {0.75, -5}, {1, 0}});
  if (c.bags) {
    m.pulse(r.head, "rotate", 0.15, 0.32, 0.7, 0.88, -4);
    m.pulse(r.lArm, "rotate", 0.1, 0.3, 0.7, 0.9, 30);
    m.pulse(r.rArm, "rotate", 0.1, 0.3, 0.7, 0.9, -30);
  }
  if (c.jump) jumpUp(m, r);
  else if (c.happy) cheer(m, r, grownUp ? 30 : 40);
  if (has("sad")) {  // a droop: shoulders down, head tilted, arms hanging
    m.pulse(r.head, "rotate", 0.15, 0.4, 0.75, 0.95, -4);
    m.pulse(r.body, "scale", 0.15, 0.4, 0.75, 0.95, 1, 0.96);
    m.pulse(r.lArm, "rotate", 0.15, 0.4, 0.75, 0.95, 12);
    m.pulse(r.rArm, "rotate", 0.15, 0.4, 0.75, 0.95, -12);
  }
  if (has("claping")) clap(m, r);
  if (c.talk) talk(m, r, 1.05, 1.6, 0.7);
  if (has("drink")) drink(m, r, 5);
  if (has("no")) m.swing(r.head, 7, 3, 0.1, 0.9);
  if (has("gun")) aim(m, r);
  if (has("with")) m.swing(r.lArm, -30, 2);

  Animation a;
  a.name = test.name;
  a.duration = test.duration;
  a.timelines = m.timelines();
  // The neck: the lower edge of the head's picture, at its middle.
  for (const Piece& p : rig.pieces)
    if (p.slot == r.head && p.attachment() == r.head)
      pinNeck(a.timelines, r.head, p.x, p.y - p.height / 2);
  a.slotTimelines = faceKeys(c, test.duration);
  return a;
}

}  // namespace skelgen
