// skelgen: writes the skeletons (skeleton JSON, text atlas and an atlas page
// picture for every stem the game names).
//
//   skelgen --out DIR [--stamp FILE] [--look test|play]
//
// The test look (the default) draws labelled boxes, which the test suite reads;
// the play look draws the children, the cleaner, the sun and the butterflies a
// player sees. The output is the same on every run.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "rig.h"

namespace {

int usage() {
  std::fprintf(stderr, "usage: skelgen --out DIR [--stamp FILE] [--look test|play]\n");
  return 2;
}

// No two animations of a stem may look the same.
int sameMotions(const skelgen::Rig& rig) {
  int failures = 0;
  std::set<std::string> seen;
  for (const skelgen::Animation& a : rig.animations) {
    std::string sig;
    for (const skelgen::Timeline& t : a.timelines) {
      sig += t.bone + "/" + t.property + ":";
      for (const auto& k : t.keys)
        for (double v : k) sig += std::to_string(v) + ",";
    }
    for (const skelgen::SlotTimeline& t : a.slotTimelines) {
      sig += t.slot + ":";
      for (const auto& [time, name] : t.keys) sig += std::to_string(time) + "=" + name + ",";
    }
    if (!seen.insert(sig).second) {
      std::fprintf(stderr, "skelgen: %s: \"%s\" moves like an earlier animation\n",
                   rig.stem.c_str(), a.name.c_str());
      ++failures;
    }
  }
  return failures;
}

}  // namespace

int main(int argc, char** argv) {
  std::string out, stamp, look = "test";
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (!std::strcmp(argv[i], "--stamp") && i + 1 < argc) stamp = argv[++i];
    else if (!std::strcmp(argv[i], "--look") && i + 1 < argc) look = argv[++i];
    else return usage();
  }
  if (out.empty() || (look != "test" && look != "play")) return usage();
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "skelgen: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  const bool play = look == "play";
  int failures = 0;
  for (const skelgen::Rig& rig : play ? skelgen::playRigs() : skelgen::allRigs()) {
    failures += sameMotions(rig);
    if (!skelgen::writeRig(rig, out, play ? "play" : "placeholder")) ++failures;
  }
  if (failures) return 1;
  if (!stamp.empty()) std::ofstream(stamp) << "skeletons\n";
  return 0;
}
