#pragma once
// The placeholder skeletons, as the generator builds them before writing.
#include <string>
#include <vector>

namespace skelgen {

struct Rgb {
  double r, g, b;
};

struct Bone {
  std::string name, parent;
  double x = 0, y = 0;  // skeleton space at rest (the writer makes them local)
  double rotation = 0;  // local, degrees counter-clockwise
};

// A slot with one region attachment of the same name (the region too).
struct Piece {
  std::string slot, bone;
  double width = 0, height = 0;
  double x = 0, y = 0, rotation = 0;  // in bone space
  Rgb colour{0.8, 0.8, 0.8};
};

struct Timeline {
  std::string bone;      // bone timelines
  std::string property;  // "rotate", "translate", "scale"
  bool stepped = false;
  std::vector<std::vector<double>> keys;  // [time, values...]
};

struct Animation {
  std::string name;
  double duration = 1;
  std::vector<Timeline> timelines;
};

struct Rig {
  std::string stem;
  std::vector<Bone> bones;  // parents first
  std::vector<Piece> pieces;  // draw order
  std::vector<Animation> animations;

  const Bone* bone(const std::string& name) const {
    for (const Bone& b : bones)
      if (b.name == name) return &b;
    return nullptr;
  }
};

// Every stem the game names.
std::vector<Rig> allRigs();

// Writes "<stem>.json", "<stem>.atlas" and "<stem>.png" into dir; false with a
// message on stderr when a file cannot be written.
bool writeRig(const Rig& rig, const std::string& dir);

}  // namespace skelgen
