// Finds the asset file names that C++ source names in string literals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace assetscan {

struct Found {
  std::string name;  // the literal's text, adjacent literals joined
  int line = 0;      // where the literal starts
};

// String literals ending in an asset extension (.png .mp3 .plist .ttf .json
// .atlas, in any case). Comments and character literals are skipped; escapes
// are decoded; a literal that is only an extension (".mp3" appended to a
// variable) names nothing.
std::vector<Found> scanSource(std::string_view source);

}  // namespace assetscan
