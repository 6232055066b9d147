#pragma once
// The placeholder skeletons, as the generator builds them before writing.
#include <functional>
#include <string>
#include <vector>

#include "../common/draw.h"

namespace skelgen {

using gendraw::Rgb;

struct Bone {
  std::string name, parent;
  double x = 0, y = 0;  // skeleton space at rest (the writer makes them local)
  double rotation = 0;  // local, degrees counter-clockwise
};

// A region attachment of a slot, its region named as it is. The first piece
// of a slot places the slot in the draw order and names its setup attachment
// (the slot's own name unless `name` says otherwise); later pieces of the same
// slot are attachments the animations swap in.
struct Piece {
  std::string slot, bone;
  double width = 0, height = 0;
  double x = 0, y = 0, rotation = 0;  // in bone space
  Rgb colour{0.8, 0.8, 0.8};
  std::string name;  // the attachment and its region; empty: the slot's name
  // Draws the picture into (0, 0, width, height), y down; none: a labelled box.
  std::function<void(cairo_t*, double w, double h)> paint;

  const std::string& attachment() const { return name.empty() ? slot : name; }
};

struct Timeline {
  std::string bone;      // bone timelines
  std::string property;  // "rotate", "translate", "scale"
  bool stepped = false;
  std::vector<std::vector<double>> keys;  // [time, values...]
};

// A slot's attachment from each key's time on ("" shows nothing).
struct SlotTimeline {
  std::string slot;
  std::vector<std::pair<double, std::string>> keys;
};

struct Animation {
  std::string name;
  double duration = 1;
  std::vector<Timeline> timelines;
  std::vector<SlotTimeline> slotTimelines;
};

// What a stem is, so that the play look knows what to draw.
enum class Figure { Child, Cleaner, Sun, Butterfly };

struct Rig {
  std::string stem;
  Figure figure = Figure::Child;
  bool girl = false;
  double hue = 0;
  std::vector<Bone> bones;  // parents first
  std::vector<Piece> pieces;  // draw order
  std::vector<Animation> animations;

  const Bone* bone(const std::string& name) const {
    for (const Bone& b : bones)
      if (b.name == name) return &b;
    return nullptr;
  }
};

// Every stem the game names, in the test look: labelled boxes.
std::vector<Rig> allRigs();

// The same stems in the play look: the same bones, slots, attachments (and
// more attachments for the faces), animation names and durations, drawn as
// children, a grown-up, a sun and butterflies.
std::vector<Rig> playRigs();

// Writes "<stem>.json", "<stem>.atlas" and "<stem>.png" into dir; false with a
// message on stderr when a file cannot be written. `look` names the look in
// the atlas's first line.
bool writeRig(const Rig& rig, const std::string& dir, const std::string& look);

}  // namespace skelgen
