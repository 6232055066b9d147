// The stems, their bones and pieces, and an animation for every name the game
// plays. Motions are made from the words in the name (a look direction, a
// mood, a blink, a clap...) so each name moves visibly and differently.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>

#include "rig_build.h"

namespace skelgen {

namespace {

// A character animation from the words of its name.
Animation characterAnimation(const Rig& rig, const Roles& r, const std::string& name) {
  std::vector<std::string> w = words(name);
  auto has = [&](const char* s) { return std::find(w.begin(), w.end(), s) != w.end(); };
  bool idle = isIdleLoop(name);
  bool blink = has("eb") || has("iblink");
  bool happy = has("happy"), sad = has("sad"), jump = has("jump");
  double dx = (has("left") ? -1 : 0) + (has("right") ? 1 : 0);
  double dy = (has("up") ? 1 : 0) + (has("down") ? -1 : 0);
  bool look = dx != 0 || dy != 0 || has("lookaround") || has("looking") || has("around") ||
              has("arround") || has("bags");
  bool special = has("claping") || has("lipsing") || has("mouth") || has("lips") ||
                 has("drink") || has("no") || has("gun") || has("with") || has("bags");
  double duration = idle ? 1.0 : (look || happy || sad || jump || special) ? 1.5 : 1.2;

  Motion m(rig, duration);
  // Breathing: a small bob in everything; the misspelt "idel" family sways instead.
  if (has("idel")) m.swing(r.body, 3, 1);
  else m.bob(r.body, idle ? 5 : 2, 1);
  if (has("p1")) {  // the first-level set swings its arms a little
    m.swing(r.lArm, 8, 1);
    m.swing(r.rArm, -8, 1);
  }
  if (has("stand")) standBy(m, rig, r);
  // A light squash: a head hung from its neck keeps its crown under a worn cap.
  if (blink) m.pulse(r.head, "scale", 0.38, 0.45, 0.47, 0.54, 1.03, 0.9);
  if (look) {
    if (dx != 0 || dy != 0) {
      m.pulse(r.head, "rotate", 0.15, 0.32, 0.7, 0.88, -14 * dx);
      m.pulse(r.head, "translate", 0.15, 0.32, 0.7, 0.88, 12 * dx, 12 * dy);
    } else if (has("bags")) {
      m.pulse(r.head, "rotate", 0.15, 0.32, 0.7, 0.88, -10);
      m.pulse(r.head, "translate", 0.15, 0.32, 0.7, 0.88, 0, -14);
      m.pulse(r.lArm, "rotate", 0.1, 0.3, 0.7, 0.9, 30);
      m.pulse(r.rArm, "rotate", 0.1, 0.3, 0.7, 0.9, -30);
    } else {  // a look around: left, then right
      m.add(r.head, "rotate", {{0, 0}, {0.25, 14}, {0.5, 0}, {0.75, -14}, {1, 0}});
      m.add(r.head, "translate", {{0, 0, 0}, {0.25, -12, 0}, {0.5, 0, 4}, {0.75, 12, 0}, {1, 0, 0}});
    }
  }
  if (jump) jumpUp(m, r);
  else if (happy) cheer(m, r, 40);
  if (sad) {  // a droop
    m.pulse(r.head, "translate", 0.15, 0.4, 0.75, 0.95, 0, -12);
    m.pulse(r.head, "rotate", 0.15, 0.4, 0.75, 0.95, -8);
    m.pulse(r.body, "scale", 0.15, 0.4, 0.75, 0.95, 1, 0.94);
    m.pulse(r.lArm, "rotate", 0.15, 0.4, 0.75, 0.95, 12);
    m.pulse(r.rArm, "rotate", 0.15, 0.4, 0.75, 0.95, -12);
  }
  if (has("claping")) clap(m, r);
  if (has("lipsing") || has("mouth") || has("lips")) talk(m, r, 1.1, 2.2, 1);
  if (has("drink")) drink(m, r, 10);
  if (has("no")) m.swing(r.head, 15, 3, 0.1, 0.9);
  if (has("gun")) aim(m, r);
  if (has("with")) m.swing(r.lArm, -30, 2);

  Animation a;
  a.name = name;
  a.duration = duration;
  a.timelines = m.timelines();
  return a;
}

// ---- the stems -----------------------------------------------------------------

const Rgb kSkin{0.96, 0.80, 0.65}, kLips{0.85, 0.25, 0.30}, kShoe{0.30, 0.25, 0.25};

// A piece along the bone from `from` towards the bone `to`.
Piece limb(const Rig& rig, const std::string& from, const std::string& to, double thickness, Rgb c) {
  const Bone* a = rig.bone(from);
  const Bone* b = rig.bone(to);
  double vx = b->x - a->x, vy = b->y - a->y, len = std::hypot(vx, vy);
  Piece p{from, from, len + thickness * 0.6, thickness, vx / 2, vy / 2,
          std::atan2(vy, vx) * 180 / M_PI, c};
  return p;
}

// The child template: every bone the game glues to, at the rest positions the
// levels' hit areas imply. Girls stand 20 higher in body and head. The head
// hangs from its bone at the neck and rises 215 above it, so a cap worn 200 to
// 225 above the bone (level 4) sits on the crown and a bump 110 above it
// (level 8) on the forehead; the lips stay where the masks expect them.
Rig child(const std::string& stem, bool girl, double hue) {
  Rig r;
  r.stem = stem;
  r.girl = girl;
  r.hue = hue;
  double g = girl ? 20 : 0;
  r.bones = {
      {"root", "", 0, 0},
      {"Body", "root", -12, 226 + g},
      {"Head", "Body", 3, 400 + g},
      {"Lips", "Head", -5, 455 + g},
      {"L_Hand1", "Body", -43, 403},
      {"L_Hand2", "L_Hand1", -84, 351},
      {"L_Hand3", "L_Hand2", -113, 286},
      {"R_Hand1", "Body", 43, 403},
      {"R_Hand2", "R_Hand1", 84, 351},
      {"R_Hand3", "R_Hand2", 109, 312},
      {"L_Leg1", "root", -35, 254},
      {"L_Leg2", "L_Leg1", -30, 185},
      {"R_Leg3", "L_Leg2", -22, 115},
      {"R_Leg1", "root", 28, 230},
      {"R_Leg2", "R_Leg1", 25, 161},
      {"L_Leg3", "R_Leg2", 22, 115},
  };
  Rgb clothes = hueColour(hue, girl ? 0.45 : 0.6, 0.9), trousers = hueColour(hue + 180, 0.5, 0.6);
  r.pieces = {
      limb(r, "L_Leg1", "L_Leg2", 34, trousers),
      limb(r, "L_Leg2", "R_Leg3", 30, kSkin),
      limb(r, "R_Leg1", "R_Leg2", 34, trousers),
      limb(r, "R_Leg2", "L_Leg3", 30, kSkin),
      {"R_Leg3", "R_Leg3", 56, 24, -8, 0, 0, kShoe},
      {"L_Leg3", "L_Leg3", 56, 24, 8, 0, 0, kShoe},
      {"Body", "Body", 124, 215, 0, 72, 0, clothes},
      limb(r, "L_Hand1", "L_Hand2", 24, clothes),
      limb(r, "L_Hand2", "L_Hand3", 22, kSkin),
      {"L_Hand3", "L_Hand3", 30, 30, 0, 0, 0, kSkin},
      limb(r, "R_Hand1", "R_Hand2", 24, clothes),
      limb(r, "R_Hand2", "R_Hand3", 22, kSkin),
      {"R_Hand3", "R_Hand3", 30, 30, 0, 0, 0, kSkin},
      {"Head", "Head", 150, 220, 0, 105, 0, kSkin},
      {"Lips", "Lips", 36, 12, 0, 0, 0, kLips},
  };
  return r;
}

Roles childRoles() {
  Roles r;
  r.body = "Body";
  r.head = "Head";
  r.lips = "Lips";
  r.lArm = "L_Hand1";
  r.rArm = "R_Hand1";
  r.lFore = "L_Hand2";
  r.rFore = "R_Hand2";
  r.lHand = "L_Hand3";
  r.rHand = "R_Hand3";
  r.ball = "Ball";
  return r;
}

void animate(Rig& rig, const Roles& roles, const std::vector<std::string>& names) {
  for (const std::string& n : names) rig.animations.push_back(characterAnimation(rig, roles, n));
}

// Names with {a, b} alternatives expanded in order.
std::vector<std::string> expand(const std::string& pattern) {
  auto open = pattern.find('{');
  if (open == std::string::npos) return {pattern};
  auto close = pattern.find('}', open);
  std::vector<std::string> out;
  std::stringstream alts(pattern.substr(open + 1, close - open - 1));
  std::string alt;
  while (std::getline(alts, alt, ',')) {
    alt.erase(0, alt.find_first_not_of(' '));
    for (const std::string& rest : expand(pattern.substr(close + 1)))
      out.push_back(pattern.substr(0, open) + alt + rest);
  }
  return out;
}

std::vector<std::string> expandAll(std::initializer_list<const char*> patterns) {
  std::vector<std::string> out;
  for (const char* p : patterns)
    for (const std::string& n : expand(p)) out.push_back(n);
  return out;
}

const std::vector<std::string>& childAnimationNames() {
  static const std::vector<std::string> names = expandAll({
      // the first-level set
      "Ideal_p1", "Ideal_EB_p1", "Ideal_Happy_p1", "Ideal_Happy_EB_p1", "Ideal_Sad_p1",
      "Ideal_Sad_EB_p1", "Lookaround_{Down,Left,Right,Up}_p1",
      "Lookaround_{Down,Left,Right,Up}_Sad_p1", "Claping_EB_P1", "Lipsing_P1", "Drink",
      // the fourth-level set
      "Ideal", "Ideal_EB", "Ideal_Happy", "Ideal_Happy_EB", "Ideal_Sad", "Ideal_Sad_EB", "No",
      "Gun", "Ideal_{Down,Left,Right,Up,Up_Left,Up_Right}_around_EB_Normal",
      "Ideal_{Left,Right,Up_Left,Up_Right}_around_EB_Sad",
      "Lookaround_{Down,Down_Left,Down_Right,Left,Right,Up}_Happy",
      "Lookaround_Down_{Left,Right}_Normal",
      "Lookaround_{Down,Down_Left,Down_Right,Left,Right,Up}_Sad",
      // the eighth level
      "Ideal_EB_Mouth", "Ideal_Sad_EB_With", "Jump_happy"});
  return names;
}

Rig cleaner() {
  Rig r;
  r.stem = "cleaner";
  r.figure = Figure::Cleaner;
  // Each swappable piece sits on a bone turned against the rotation the
  // dress-up swap gives its picture, so both look upright. She is sized for
  // the screen, animations included: the dress-up stands her at scale 1 with
  // 698 units above her feet, the room at 0.95 with 713, mirrored, 113 units
  // from the left edge along +x. The room's swaps keep the bones' turn, so a
  // piece lies there on its side: no swapped piece is longer than 210, and none
  // reaches past x 110. "Leg" stays 370 up, where the room hangs her shadow;
  // the dress and apron stand at the heights where the dress-up's previews land.
  r.bones = {
      {"root", "", 0, 0},
      {"Leg", "root", 0, 370},
      {"L_Shoe", "root", -30, 18, -90},
      {"R_Shoe", "root", 30, 18, -90},
      {"Dress_Back", "Leg", 0, 410, 90},
      {"Dress", "Leg", 0, 368, 90},
      {"Apron_Back", "Leg", 0, 390, -90},
      {"Apron", "Leg", 0, 356, -90},
      {"L_Arm", "Leg", -62, 490},
      {"R_Arm", "Leg", 50, 470, -80},
      {"Head", "Leg", 0, 575},
      {"Lips", "Head", 0, 545},
  };
  Rgb uniform{0.35, 0.55, 0.85}, apron{0.95, 0.95, 0.9}, legs{0.25, 0.25, 0.35};
  r.pieces = {
      {"Aron_Back", "Apron_Back", 110, 200, 0, 0, 90, apron},
      {"Dress_Back_Part", "Dress_Back", 180, 210, 0, 0, -90, hueColour(220, 0.6, 0.6)},
      {"L_Arm", "L_Arm", 40, 130, 0, -65, 0, kSkin},
      {"Legs", "Leg", 70, 350, 0, -175, 0, legs},
      {"L_shoes", "L_Shoe", 60, 30, 0, 0, 90, kShoe},
      {"R_Shoes", "R_Shoe", 60, 30, 0, 0, 90, kShoe},
      {"Dress", "Dress", 150, 200, 0, 0, -90, uniform},
      {"Aron_Front", "Apron", 110, 170, 0, 0, 90, apron},
      {"R_Slive", "R_Arm", 40, 100, 0, 0, 80, uniform},
      {"Head", "Head", 120, 120, 0, 0, 0, kSkin},
      {"Lips", "Lips", 36, 12, 0, 0, 0, kLips},
  };
  Roles roles;
  roles.body = "Leg";
  roles.head = "Head";
  roles.lips = "Lips";
  roles.lArm = "L_Arm";
  roles.rArm = "R_Arm";
  animate(r, roles,
          {"Ideal", "Ideal_EB", "Happy", "Happy_EB", "Lookaround_Down", "Lookaround_Down_EB",
           "Lookaround_Left", "Lookaround_Left_EB", "Lookaround_Left_EB_LIPS", "Lookaround_Right",
           "Lookaround_Right_EB", "Lookaround_Up", "Sad", "Sad_EB"});
  return r;
}

Rig sun() {
  Rig r;
  r.stem = "Sun";
  r.figure = Figure::Sun;
  r.bones = {{"root", "", 0, 0}, {"Rays", "root", 0, 0}, {"Disc", "root", 0, 0},
             {"Face", "Disc", 0, 10}};
  r.pieces = {{"Rays1", "Rays", 200, 200, 0, 0, 0, {1.0, 0.75, 0.2}},
              {"Rays2", "Rays", 200, 200, 0, 0, 45, {1.0, 0.65, 0.15}},
              {"Disc", "Disc", 150, 150, 0, 0, 0, {1.0, 0.9, 0.3}},
              {"Face", "Face", 90, 30, 0, 0, 0, {0.9, 0.5, 0.2}}};
  Motion ideal(r, 1.0);  // turning rays (a square repeats every 90 degrees) and a glow pulse
  ideal.add("Rays", "rotate", {{0, 0}, {1, -90}});
  ideal.add("Disc", "scale", {{0, 1, 1}, {0.5, 1.06, 1.06}, {1, 1, 1}});
  Motion around(r, 1.5);  // the face looks left, then right
  around.add("Face", "translate", {{0, 0, 0}, {0.25, -30, 0}, {0.5, 0, 0}, {0.75, 30, 0}, {1, 0, 0}});
  around.add("Face", "rotate", {{0, 0}, {0.25, 10}, {0.5, 0}, {0.75, -10}, {1, 0}});
  r.animations = {{"Ideal", 1.0, ideal.timelines()}, {"Lookaround", 1.5, around.timelines()}};
  return r;
}

Rig butterfly(const std::string& stem, const std::string& animation, Rgb wing, int flaps) {
  Rig r;
  r.stem = stem;
  r.figure = Figure::Butterfly;
  r.bones = {{"root", "", 0, 0}, {"Body", "root", 0, 0}, {"L_Wing", "Body", -4, 0},
             {"R_Wing", "Body", 4, 0}};
  r.pieces = {{"L_Wing", "L_Wing", 56, 64, -30, 0, 0, wing},
              {"R_Wing", "R_Wing", 56, 64, 30, 0, 0, wing},
              {"Body", "Body", 12, 56, 0, 0, 0, {0.25, 0.2, 0.2}}};
  Motion fly(r, 1.0);
  std::vector<std::vector<double>> keys{{0, 1, 1}};
  for (int i = 0; i < flaps; ++i) {
    keys.push_back({(i + 0.5) / flaps, 0.25, 1});
    keys.push_back({(i + 1.0) / flaps, 1, 1});
  }
  fly.add("L_Wing", "scale", keys);
  fly.add("R_Wing", "scale", keys);
  fly.bob("Body", 6, 1);
  r.animations = {{animation, 1.0, fly.timelines()}};
  return r;
}

}  // namespace

std::vector<Rig> allRigs() {
  std::vector<Rig> rigs;
  const Roles roles = childRoles();
  const struct {
    const char* stem;
    bool girl;
    double hue;
  } children[] = {{"Boy_01", false, 210}, {"Boy_02", false, 120}, {"Girl_01", true, 330},
                  {"Girl_02", true, 280}, {"Girl_03", true, 30},  {"Girl_04", true, 170}};
  for (const auto& c : children) {
    Rig r = child(c.stem, c.girl, c.hue);
    animate(r, roles, childAnimationNames());
    rigs.push_back(std::move(r));
  }
  for (const auto& c : children) {
    Rig r = child(std::string(c.stem) + "_P6", c.girl, c.hue + 15);
    animate(r, roles,
            {"Ideal", "Ideal_EB", "Ideal_Happy", "Ideal_Happy_EB", "Ideal_Sad_EB",
             "Lookaround_Down", "Lookaround_Down_Sad", "Lookaround_Left", "Lookaround_Left_Sad",
             "Lookaround_Right", "Lookaround_Right_Sad", "Lookaround_Up", "Lookaround_Up_Sad",
             "Looking_At_Bags"});
    rigs.push_back(std::move(r));
  }
  rigs.push_back(cleaner());
  rigs.push_back(sun());
  rigs.push_back(butterfly("orange_Butterfly", "Fly", {1.0, 0.55, 0.1}, 2));
  rigs.push_back(butterfly("orangeBlue1", "Fly", {0.3, 0.55, 1.0}, 3));
  rigs.push_back(butterfly("pinkBlueButterfly1png", "animation", {1.0, 0.5, 0.8}, 4));

  {  // the beach girl with her ball, on the main screen
    Rig r = child("Girl_Standing_On_Beach_With_Ball", true, 0);
    r.bones.push_back({"Ball", "root", 150, 40});
    r.pieces.push_back({"Ball", "Ball", 70, 70, 0, 0, 0, {0.95, 0.3, 0.3}});
    std::vector<std::string> names{"idle_stand", "idel", "idel_EB", "idel_happy",
                                   "idel_happy_EB", "idel_looking_arround_EB",
                                   "idel_looking_arround_happy_EB"};
    for (const char* side : {"down_left_side", "down_right_side", "down_side", "left_side",
                             "left_side_up", "right_side", "right_side_up", "up_side"}) {
      names.push_back(std::string("idel_") + side + "_looking_EB");
      names.push_back(std::string("idel_") + side + "_looking_happy_EB");
    }
    animate(r, roles, names);
    rigs.push_back(std::move(r));
  }
  {  // a girl sitting in the sea: the water covers her legs
    Rig r = child("Sitting In The sea", true, 60);
    r.pieces.push_back({"Sea", "root", 360, 200, 0, 100, 0, {0.3, 0.6, 0.9}});
    animate(r, roles,
            expandAll({"Idel", "Ideal", "Ideal_EB", "Ideal_Happy", "Ideal_Happy_EB",
                       "Lookaround_{Down,Down_Left,Down_Right,Left,Right,Up}_Happy"}));
    rigs.push_back(std::move(r));
  }
  {  // a girl on her beach towel
    Rig r = child("Sitting_Beach_Girl", true, 300);
    r.pieces.insert(r.pieces.begin(), Piece{"Towel", "root", 320, 40, 0, 20, 0, {0.9, 0.9, 0.4}});
    animate(r, roles,
            {"idle_stand", "idle_stand_iblink", "idle_stand_looking_arround",
             "idle_stand_looking_left_side", "idle_stand_looking_right_side"});
    rigs.push_back(std::move(r));
  }
  return rigs;
}

}  // namespace skelgen
