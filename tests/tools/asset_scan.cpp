/*
 * Walks C++ source text once and reports the string literals that end in an asset extension, each
 * with the line where it starts. Neighbouring literals are joined first, as the compiler would do,
 * and the joined text is tested when another token or the end of the source follows. Comments and
 * character literals are skipped, so quotes inside them start no string.
 */
#include "asset_scan.h"

#include <algorithm>
#include <cctype>

namespace assetscan {

namespace {

// Ignores case and needs at least one character before the extension: "A.PNG" matches, ".png"
// alone does not.
bool namesAsset(const std::string& s) {
  static const char* const exts[] = {".png", ".mp3", ".plist", ".ttf", ".json", ".atlas"};
  std::string lower(s);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* ext : exts) {
    std::string_view e(ext);
    if (lower.size() > e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

}  // namespace

std::vector<Found> scanSource(std::string_view src) {
  std::vector<Found> out;
  std::size_t i = 0;
  int line = 1;
  std::string pending;  // the literal being joined with its neighbours
  int pendingLine = 0;
  bool havePending = false;

  // Ends the current run of literals and keeps it only if it names an asset.
  auto flush = [&] {
    if (havePending && namesAsset(pending)) out.push_back({pending, pendingLine});
    pending.clear();
    havePending = false;
  };
  auto skipBlank = [&] {  // whitespace and comments between joined literals
    for (;;) {
      if (i < src.size() && std::isspace(static_cast<unsigned char>(src[i]))) {
        if (src[i] == '\n') ++line;
        ++i;
      } else if (src.compare(i, 2, "//") == 0) {
        while (i < src.size() && src[i] != '\n') ++i;
      } else if (src.compare(i, 2, "/*") == 0) {
        std::size_t end = src.find("*/", i + 2);
        // An unclosed comment runs to the end of the source.
        end = end == std::string_view::npos ? src.size() : end + 2;
        line += static_cast<int>(std::count(src.begin() + i, src.begin() + end, '\n'));
        i = end;
      } else {
        return;
      }
    }
  };

  while (i < src.size()) {
    skipBlank();
    if (i >= src.size()) break;
    char c = src[i];
    // The R must not be the tail of a longer identifier.
    bool raw = c == 'R' && i + 1 < src.size() && src[i + 1] == '"' &&
               (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_'));
    if (raw) {
      // R"delim( ... )delim"
      std::size_t open = src.find('(', i + 2);
      if (open == std::string_view::npos) break;
      // The delimiter is part of the end mark: R"x(a)x" closes at )x", so a plain )" inside is
      // content.
      std::string close = ")" + std::string(src.substr(i + 2, open - i - 2)) + "\"";
      std::size_t end = src.find(close, open + 1);
      if (end == std::string_view::npos) end = src.size();
      if (!havePending) pendingLine = line;
      havePending = true;
      pending.append(src.substr(open + 1, end - open - 1));
      line += static_cast<int>(std::count(src.begin() + i, src.begin() + std::min(end, src.size()), '\n'));
      i = std::min(src.size(), end + close.size());
      continue;
    }
    if (c == '"') {
      // A joined literal keeps the line of its first piece.
      if (!havePending) pendingLine = line;
      havePending = true;
      ++i;
      // A line break also ends the literal, so a stray quote cannot swallow the following lines.
      while (i < src.size() && src[i] != '"' && src[i] != '\n') {
        if (src[i] == '\\' && i + 1 < src.size()) {
          char e = src[i + 1];
          switch (e) {
            case 'n': pending.push_back('\n'); break;
            case 't': pending.push_back('\t'); break;
            default: pending.push_back(e); break;
          }
          i += 2;
        } else {
          pending.push_back(src[i++]);
        }
      }
      ++i;  // the closing quote
      continue;
    }
    // Any other token separates literals: the comma in "a.png", "b.png" yields two results.
    flush();
    if (c == '\'' && i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1]))) {
      ++i;  // a digit separator (1'000)
      continue;
    }
    if (c == '\'') {
      // A character literal: '"' must not start a string.
      ++i;
      while (i < src.size() && src[i] != '\'' && src[i] != '\n') i += src[i] == '\\' ? 2 : 1;
      ++i;
      continue;
    }
    ++i;
  }
  // Covers a literal that is the last thing in the source.
  flush();
  return out;
}

}  // namespace assetscan
