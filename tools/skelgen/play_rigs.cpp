// The play look: the test look's stems, bones, slots, attachment names and
// animation names and durations, drawn as people and moved so that moods show.
// Where the levels glue pictures to bones at fixed offsets, the bones stand
// where those pictures belong: the bump 110 above the head bone lands on the
// forehead where the ice bag comes down, a cap 200 to 225 above it on the
// crown, a mask 45 above the lips on the eyes.
#include <cmath>
#include <map>

#include <cairo.h>

#include "play_paint.h"
#include "rig_build.h"

namespace skelgen {

namespace {

using paint::Hair;
using paint::Lids;
using paint::Mood;
using paint::Person;

// ---- the people ------------------------------------------------------------

struct Look {
  Person who;
  double crown;  // hair top above the head bone
};

// The children by stem (the _P6 forms are the same children).
Look lookOf(const std::string& stem) {
  static const std::map<std::string, Look> looks{
      {"Boy_01", {{{0.98, 0.82, 0.68}, {0.45, 0.27, 0.12}, {0.25, 0.5, 0.85}, Hair::Short}, 188}},
      {"Boy_02", {{{0.55, 0.36, 0.24}, {0.1, 0.08, 0.08}, {0.35, 0.2, 0.1}, Hair::Curly}, 188}},
      {"Girl_01", {{{1.0, 0.86, 0.76}, {0.98, 0.8, 0.35}, {0.25, 0.55, 0.9}, Hair::Pigtails}, 178}},
      {"Girl_02", {{{0.78, 0.56, 0.4}, {0.25, 0.14, 0.08}, {0.35, 0.2, 0.1}, Hair::Long}, 203}},
      {"Girl_03", {{{0.99, 0.84, 0.72}, {0.85, 0.4, 0.15}, {0.3, 0.6, 0.3}, Hair::Ponytail}, 178}},
      {"Girl_04", {{{0.45, 0.3, 0.2}, {0.08, 0.06, 0.06}, {0.3, 0.18, 0.1}, Hair::Buns}, 193}},
      {"Girl_Standing_On_Beach_With_Ball", {{{0.9, 0.7, 0.52}, {0.6, 0.42, 0.2}, {0.3, 0.5, 0.8}, Hair::Pigtails}, 180}},
      {"Sitting In The sea", {{{0.7, 0.5, 0.36}, {0.1, 0.08, 0.08}, {0.3, 0.18, 0.1}, Hair::Long}, 185}},
      {"Sitting_Beach_Girl", {{{0.98, 0.83, 0.7}, {0.6, 0.2, 0.1}, {0.3, 0.5, 0.3}, Hair::Buns}, 190}},
  };
  std::string base = stem;
  if (base.size() > 3 && base.compare(base.size() - 3, 3, "_P6") == 0) base.resize(base.size() - 3);
  auto it = looks.find(base);
  return it != looks.end() ? it->second : looks.at("Boy_01");
}

// The face's slots on the head bone: eyes and brows in every look and mood,
// and the mouths beside the setup "Lips".
struct FaceLayout {
  double eyesY, eyesW, eyesH, browsY, browsW, browsH;
};

// The looking directions, named as the motions name them.
const struct {
  const char* suffix;
  double dx, dy;
} kLooks[] = {{"", 0, 0},          {"_Left", -1, 0},     {"_Right", 1, 0},
              {"_Up", 0, 1},       {"_Down", 0, -1},     {"_Up_Left", -1, 1},
              {"_Up_Right", 1, 1}, {"_Down_Left", -1, -1}, {"_Down_Right", 1, -1}};

void addFace(std::vector<Piece>& out, const std::string& headBone, const Person& who, const FaceLayout& f) {
  for (const auto& l : kLooks) {
    Piece p{"Eyes", headBone, f.eyesW, f.eyesH, 0, f.eyesY};
    p.name = std::string("Eyes") + l.suffix;
    p.paint = paint::eyes(who, l.dx * 0.9, l.dy * 0.9, Lids::Open);
    out.push_back(p);
  }
  for (auto [suffix, lids] : {std::pair{"_Shut", Lids::Shut}, std::pair{"_Smiling", Lids::Smiling}}) {
    Piece p{"Eyes", headBone, f.eyesW, f.eyesH, 0, f.eyesY};
    p.name = std::string("Eyes") + suffix;
    p.paint = paint::eyes(who, 0, 0, lids);
    out.push_back(p);
  }
  for (auto [suffix, mood] : {std::pair{"", Mood::Plain}, std::pair{"_Happy", Mood::Happy}, std::pair{"_Sad", Mood::Sad}}) {
    Piece p{"Brows", headBone, f.browsW, f.browsH, 0, f.browsY};
    p.name = std::string("Brows") + suffix;
    p.paint = paint::brows(who, mood);
    out.push_back(p);
  }
}

// The mouths other than the setup one, on the lips bone.
void addMouths(std::vector<Piece>& out, const std::string& lipsBone, double scale) {
  const struct {
    const char* name;
    double w, h, y;
    Mood mood;
    bool open;
  } mouths[] = {{"Lips_Happy", 52, 28, -5, Mood::Happy, false},
                {"Lips_Sad", 40, 16, -2, Mood::Sad, false},
                {"Lips_Open", 28, 22, -3, Mood::Plain, true}};
  for (const auto& m : mouths) {
    Piece p{"Lips", lipsBone, std::round(m.w * scale), std::round(m.h * scale), 0, m.y * scale};
    p.name = m.name;
    p.paint = paint::mouth(m.mood, m.open);
    out.push_back(p);
  }
}

void setBone(Rig& r, const std::string& name, double x, double y) {
  for (Bone& b : r.bones)
    if (b.name == name) b.x = x, b.y = y;
}

// A rounded limb from bone `from` to bone `to`, its ends `past` beyond each
// joint (half the thickness keeps the round ends centred on the joints).
Piece capsule(const Rig& rig, const std::string& from, const std::string& to, double thickness,
              double extra, paint::Painter p) {
  const Bone* a = rig.bone(from);
  const Bone* b = rig.bone(to);
  double vx = b->x - a->x, vy = b->y - a->y, len = std::hypot(vx, vy);
  double ux = vx / len, uy = vy / len;
  Piece out{from, from, len + thickness + extra, thickness, vx / 2 + ux * extra / 2,
            vy / 2 + uy * extra / 2, std::atan2(vy, vx) * 180 / M_PI};
  out.paint = std::move(p);
  return out;
}

const Rgb kShoes[] = {{0.85, 0.2, 0.2}, {0.2, 0.35, 0.8}, {0.95, 0.5, 0.7}, {0.5, 0.3, 0.6},
                      {0.2, 0.6, 0.3}, {0.95, 0.7, 0.1}};

// A child: the test look's bones with the head and lips where the levels'
// marks need them, and every piece drawn.
void playChild(Rig& r) {
  const double g = r.girl ? 20 : 0;
  const Look look = lookOf(r.stem);
  const Person& who = look.who;
  setBone(r, "Head", -6, 455 + g);
  setBone(r, "Lips", -6, 472 + g);
  const Rgb clothes = hueColour(r.hue, r.girl ? 0.55 : 0.65, 0.92);
  const Rgb trousers = hueColour(r.hue + 180, 0.5, 0.55);
  const Rgb shoes = kShoes[int(std::fmod(r.hue, 360.0) / 60) % 6];
  const Rgb skin = who.skin;
  if (r.stem == "Sitting In The sea")  // sitting: body and head lower, legs under the water
    for (Bone& b : r.bones)
      if (b.name != "root" && b.name.find("_Leg") == std::string::npos) b.y -= 120;
  // The girl on her towel sits cross-legged: body and head lower, knees out,
  // feet together in front.
  const bool crossLegged = r.stem == "Sitting_Beach_Girl";
  if (crossLegged) {
    for (Bone& b : r.bones)
      if (b.name != "root" && b.name.find("_Leg") == std::string::npos) b.y -= 150;
    setBone(r, "L_Leg1", -30, 105), setBone(r, "L_Leg2", -78, 62), setBone(r, "R_Leg3", -22, 40);
    setBone(r, "R_Leg1", 22, 105), setBone(r, "R_Leg2", 70, 62), setBone(r, "L_Leg3", 14, 40);
  }
  const double shin = crossLegged ? 0 : 45;

  std::vector<Piece> out;
  const bool inSea = r.stem == "Sitting In The sea";
  for (const Piece& old : r.pieces) {
    const std::string& s = old.slot;
    if (inSea && s.find("_Leg") != std::string::npos) {  // under the water
      Piece p = old;
      p.paint = paint::nothing();
      out.push_back(p);
    } else if (s == "L_Leg1") out.push_back(capsule(r, "L_Leg1", "L_Leg2", 38, 0, paint::limb(r.girl ? skin : trousers)));
    else if (s == "R_Leg1") out.push_back(capsule(r, "R_Leg1", "R_Leg2", 38, 0, paint::limb(r.girl ? skin : trousers)));
    else if (s == "L_Leg2") out.push_back(capsule(r, "L_Leg2", "R_Leg3", 30, shin, paint::limb(skin, 0, {})));
    else if (s == "R_Leg2") out.push_back(capsule(r, "R_Leg2", "L_Leg3", 30, shin, paint::limb(skin, 0, {})));
    else if (s == "L_Hand1") out.push_back(capsule(r, "L_Hand1", "L_Hand2", 28, 0, paint::limb(clothes)));
    else if (s == "R_Hand1") out.push_back(capsule(r, "R_Hand1", "R_Hand2", 28, 0, paint::limb(clothes)));
    else if (s == "L_Hand2") out.push_back(capsule(r, "L_Hand2", "L_Hand3", 24, 0, paint::limb(skin)));
    else if (s == "R_Hand2") out.push_back(capsule(r, "R_Hand2", "R_Hand3", 24, 0, paint::limb(skin)));
    else {
      Piece p = old;
      if (s == "R_Leg3" || s == "L_Leg3") {  // the shoes hang below the ankles
        bool left = s == "R_Leg3";
        p.width = 64, p.height = 34, p.x = left ? -10 : 10, p.y = crossLegged ? -6 : -50;
        p.paint = paint::shoe(shoes, left);
      } else if (s == "L_Hand3" || s == "R_Hand3") {
        p.width = 36, p.height = 36, p.y = -12, p.x = s == "L_Hand3" ? -5 : 4;
        p.paint = paint::hand(skin);
      } else if (s == "Body") {
        p.paint = paint::torso(clothes, trousers, skin, r.girl);
      } else if (s == "Head") {
        p.width = 200, p.height = look.crown + 52, p.x = 0, p.y = (look.crown - 52) / 2;
        p.paint = paint::head(who, look.crown, 88, 70);
        out.push_back(p);
        addFace(out, "Head", who, {60, 104, 44, 86, 110, 26});
        continue;
      } else if (s == "Lips") {
        p.paint = paint::mouth(Mood::Plain, false);
        out.push_back(p);
        addMouths(out, "Lips", 1);
        continue;
      } else if (s == "Ball") {  // on the sand at her feet, clear of the screen's corner
        setBone(r, "Ball", -150, 45);
        p.width = p.height = 90;
        p.paint = paint::ball();
      } else if (s == "Sea") {  // she sits in it to the waist
        p.width = 340, p.height = 210, p.y = 125;
        p.paint = paint::sea();
      } else if (s == "Towel") {
        p.paint = paint::towel({0.3, 0.6, 0.95});
      }
      out.push_back(p);
    }
  }
  r.pieces = std::move(out);
}

// The cleaner: the swapped pieces keep their places and sizes (the dress-up's
// pictures take their rectangles); her head is drawn, with a face like the
// children's, its lower edge on the dress's top.
void playCleaner(Rig& r) {
  const Person who{{0.96, 0.78, 0.62}, {0.35, 0.2, 0.12}, {0.3, 0.45, 0.3}, Hair::Bun};
  const Rgb uniform{0.35, 0.55, 0.85};
  std::vector<Piece> out;
  for (Piece p : r.pieces) {
    const std::string& s = p.slot;
    if (s == "Aron_Back" || s == "Aron_Front") p.paint = paint::apron(s == "Aron_Back");
    else if (s == "Dress_Back_Part" || s == "Dress") p.paint = paint::uniformDress(uniform, s != "Dress");
    else if (s == "L_Arm") p.paint = paint::sleeveArm(uniform, who.skin, 0);
    else if (s == "R_Slive") p.paint = paint::sleeveArm(uniform, who.skin, 0.45);
    else if (s == "Legs") p.paint = paint::legs({0.3, 0.3, 0.4});
    else if (s == "L_shoes" || s == "R_Shoes") p.paint = paint::shoe({0.2, 0.2, 0.25}, s == "L_shoes");
    else if (s == "Head") {
      // From 2 into the dress's top (513) to the bun (655); the face's centre 5 above the bone.
      p.width = 130, p.height = 142, p.y = 9;
      p.paint = paint::head(who, 655 - 575, 52, 5);
      out.push_back(p);
      addFace(out, "Head", who, {8, 68, 28, 26, 74, 18});
      continue;
    } else if (s == "Lips") {
      p.paint = paint::mouth(Mood::Plain, false);
      out.push_back(p);
      addMouths(out, "Lips", 0.75);
      continue;
    }
    out.push_back(p);
  }
  r.pieces = std::move(out);
}

void playSun(Rig& r) {
  for (Piece& p : r.pieces) {
    if (p.slot == "Rays1" || p.slot == "Rays2") p.paint = paint::sunRays(p.slot == "Rays2");
    else if (p.slot == "Disc") p.paint = paint::sunDisc();
    else if (p.slot == "Face") p.width = 96, p.height = 60, p.paint = paint::sunFace();
  }
}

void playButterfly(Rig& r) {
  for (Piece& p : r.pieces) {
    if (p.slot == "Body") p.width = 24, p.height = 70, p.y = 4, p.paint = paint::butterflyBody();
    else p.paint = paint::wing(p.colour, p.slot == "L_Wing");
  }
}

// ---- the main screen's beach -------------------------------------------------

// The main screen stands its beach children at fixed places and sizes, over
// its play button and title. Their play rigs are scaled about the root and
// moved from it (in skeleton units) so that each lands where it belongs on
// the beach picture: the girl with the ball on the sand at the right, the girl
// in the sea in the water right of the play button, the girl on her towel on
// the sand at the left.
struct BeachPlace {
  const char* stem;
  double scale, dx, dy;
};
const BeachPlace kBeach[] = {
    {"Girl_Standing_On_Beach_With_Ball", 0.64, 262, 28},
    {"Sitting In The sea", 0.48, 360, 170},
    {"Sitting_Beach_Girl", 1.5, -485, -195},  // its towel stays inside the atlas page
};

void reshape(Rig& r, double k, double dx, double dy) {
  for (Bone& b : r.bones)
    if (!b.parent.empty()) b.x = b.x * k + dx, b.y = b.y * k + dy;
  for (Piece& p : r.pieces) {
    const bool onRoot = r.bones.front().name == p.bone;
    p.width *= k, p.height *= k, p.x *= k, p.y *= k;
    if (onRoot) p.x += dx, p.y += dy;
    if (p.paint)  // the painters draw in skeleton units: the same drawing at the new size
      p.paint = [k, inner = std::move(p.paint)](cairo_t* cr, double w, double h) {
        cairo_scale(cr, k, k);
        inner(cr, w / k, h / k);
      };
  }
  for (Animation& a : r.animations)
    for (Timeline& t : a.timelines)
      if (t.property == "translate")
        for (auto& key : t.keys)
          for (std::size_t i = 1; i < key.size(); ++i) key[i] *= k;
}

void placeOnBeach(Rig& r) {
  for (const BeachPlace& b : kBeach)
    if (r.stem == b.stem) reshape(r, b.scale, b.dx, b.dy);
}

}  // namespace

std::vector<Rig> playRigs() {
  std::vector<Rig> rigs = allRigs();
  for (Rig& r : rigs) {
    Roles roles;
    switch (r.figure) {
      case Figure::Child:
        playChild(r);
        roles.body = "Body", roles.head = "Head", roles.lips = "Lips", roles.lArm = "L_Hand1",
        roles.rArm = "R_Hand1", roles.lFore = "L_Hand2", roles.rFore = "R_Hand2",
        roles.lHand = "L_Hand3", roles.rHand = "R_Hand3", roles.ball = "Ball";
        break;
      case Figure::Cleaner:
        playCleaner(r);
        roles.body = "Leg", roles.head = "Head", roles.lips = "Lips", roles.lArm = "L_Arm",
        roles.rArm = "R_Arm";
        break;
      case Figure::Sun:
        playSun(r);
        continue;  // its motions are the test look's
      case Figure::Butterfly:
        playButterfly(r);
        continue;
    }
    for (Animation& a : r.animations) a = playAnimation(r, roles, a);
    placeOnBeach(r);
  }
  return rigs;
}

}  // namespace skelgen
