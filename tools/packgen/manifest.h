// The placeholder-pack manifest: one asset (or one numbered run of assets) a line.
// The format is described in docs/assets.md.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace packgen {

enum class Kind { Picture, Voice, Effect, Music, Particle, Strings, Font, Skeleton, Runtime };

const char* kindName(Kind kind);

struct Entry {
  std::string name;     // the file name in the pack (a stem for skeletons)
  std::string pattern;  // the name as written, with "%d" when the line has a range
  std::string file;     // manifest file and line, for messages
  int line = 0;
  int index = 0;        // the number put in for "%d" (0 without a range)
  Kind kind = Kind::Picture;

  // pictures
  int width = 0, height = 0;
  std::string family;   // colour group; texture-swap families share one size
  std::string shape = "plain";
  double atX = 0, atY = 0;  // a point of the shape, in picture units from the lower left

  // sounds
  double length = 0;    // seconds
  bool loop = false;    // made as a seamless loop
  std::string words;    // what a voice clip says
  std::string tone;     // the kind of effect

  // particles
  std::string style;
  double duration = 0;
  int count = 0;
  std::string colour;   // "#rrggbb"

  // fonts and strings
  std::string source;
  std::string key;

  // Everything that makes the generated file, for comparing repeated lines.
  std::string signature() const;
};

struct Manifest {
  std::vector<Entry> entries;         // expanded, in manifest order, names unique
  std::set<std::string> patterns;     // names as written ("Level_%d.png")
  std::vector<std::string> errors;    // "file:line: message"

  bool ok() const { return errors.empty(); }
  const Entry* find(std::string_view name) const;
  // Every file name the game may ask for: expanded names, the written patterns,
  // and "<stem>.json" and "<stem>.atlas" for every skeleton.
  std::set<std::string> knownNames() const;
};

// Adds the lines of one manifest file. A name given again with the same
// attributes is accepted once; given with other attributes it is an error.
void parseManifest(std::string_view text, const std::string& fileName, Manifest& into);
// Reads and parses a file; an unreadable file is an error in the manifest.
void loadManifestFile(const std::string& path, Manifest& into);
// Checks across lines: pictures of one family share one size.
void checkFamilies(Manifest& manifest);

}  // namespace packgen
