// skelgen: writes the placeholder skeletons (skeleton JSON, text atlas and an
// atlas page picture for every stem the game names).
//
//   skelgen --out DIR [--stamp FILE]
//
// The output is the same on every run.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "rig.h"

int main(int argc, char** argv) {
  std::string out, stamp;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--out") && i + 1 < argc) out = argv[++i];
    else if (!std::strcmp(argv[i], "--stamp") && i + 1 < argc) stamp = argv[++i];
    else {
      std::fprintf(stderr, "usage: skelgen --out DIR [--stamp FILE]\n");
      return 2;
    }
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: skelgen --out DIR [--stamp FILE]\n");
    return 2;
  }
  std::error_code ec;
  std::filesystem::create_directories(out, ec);
  if (ec) {
    std::fprintf(stderr, "skelgen: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }

  int failures = 0;
  for (const skelgen::Rig& rig : skelgen::allRigs()) {
    // No two animations of a stem may look the same.
    std::set<std::string> seen;
    for (const skelgen::Animation& a : rig.animations) {
      std::string sig;
      for (const skelgen::Timeline& t : a.timelines) {
        sig += t.bone + "/" + t.property + ":";
        for (const auto& k : t.keys)
          for (double v : k) sig += std::to_string(v) + ",";
      }
      if (!seen.insert(sig).second) {
        std::fprintf(stderr, "skelgen: %s: \"%s\" moves like an earlier animation\n",
                     rig.stem.c_str(), a.name.c_str());
        ++failures;
      }
    }
    if (!skelgen::writeRig(rig, out)) ++failures;
  }
  if (failures) return 1;
  if (!stamp.empty()) std::ofstream(stamp) << "skeletons\n";
  return 0;
}
