// Lining up two frames' draws: every pair equal, in order, and as many pairs as
// the longest common run has; nothing when the edits pass the bound.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gfx/draw_alignment.h"

using tide::alignDraws;

namespace {

// Each letter a draw; equal letters equal draws. Returns the unpaired letters
// of each list ("-" when it could not be done within the bound).
std::string unpaired(const std::string& a, const std::string& b, int maxEdits = 64) {
  std::vector<char> pa, pb;
  const bool ok = alignDraws(int(a.size()), int(b.size()),
                             [&](int i, int j) { return a[std::size_t(i)] == b[std::size_t(j)]; },
                             maxEdits, pa, pb);
  if (!ok) {
    for (char c : pa) EXPECT_FALSE(c);
    for (char c : pb) EXPECT_FALSE(c);
    return "-";
  }
  std::string out;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!pa[i]) out += a[i];
  out += '|';
  for (std::size_t j = 0; j < b.size(); ++j)
    if (!pb[j]) out += b[j];
  return out;
}

// The longest common run's length, by the plain table.
int longestCommon(const std::string& a, const std::string& b) {
  std::vector<std::vector<int>> t(a.size() + 1, std::vector<int>(b.size() + 1, 0));
  for (std::size_t i = 1; i <= a.size(); ++i)
    for (std::size_t j = 1; j <= b.size(); ++j)
      t[i][j] = a[i - 1] == b[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
  return t[a.size()][b.size()];
}

TEST(DrawAlignment, OnlyWhatAppearsGoesOrMovesIsLeftUnpaired) {
  struct Case {
    const char* what;
    std::string a, b, unpaired;
    int maxEdits = 64;
  };
  const std::vector<Case> cases = {
      {"the same draws", "abcdef", "abcdef", "|"},
      {"one added in the middle", "abcdef", "abcXdef", "|X"},
      {"one gone from the middle", "abcdef", "abdef", "c|"},
      {"one moved later", "abcdef", "acdebf", "b|b"},
      {"one changed", "abcdef", "abXdef", "c|X"},
      {"added at both ends", "abc", "XabcY", "|XY"},
      {"nothing alike", "abc", "XYZ", "abc|XYZ"},
      {"the new list empty", "abc", "", "abc|"},
      {"the old list empty", "", "ab", "|ab"},
      {"both empty", "", "", "|"},
      {"repeated draws", "aaab", "aab", "a|"},
      {"within the bound", "abcdef", "abXYdef", "c|XY", 3},
      {"past the bound", "abcdef", "abWXYZdef", "-", 3},
      {"past the bound, empty side", "abcd", "", "-", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(unpaired(c.a, c.b, c.maxEdits), c.unpaired);
  }
}

TEST(DrawAlignment, PairsAreEqualInOrderAndAsManyAsTheLongestCommonRun) {
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    std::string a, b;
    const int n = int(rng() % 40), alphabet = 2 + int(rng() % 6);
    for (int i = 0; i < n; ++i) a += char('a' + rng() % unsigned(alphabet));
    // The new list: the old one with a few draws added, dropped or changed.
    b = a;
    for (int e = int(rng() % 6); e > 0; --e) {
      const std::size_t at = b.empty() ? 0 : rng() % (b.size() + 1);
      switch (rng() % 3) {
        case 0: b.insert(at, 1, char('a' + rng() % unsigned(alphabet))); break;
        case 1: if (at < b.size()) b.erase(at, 1); break;
        default: if (at < b.size()) b[at] = char('a' + rng() % unsigned(alphabet)); break;
      }
    }
    SCOPED_TRACE(a + " / " + b);
    std::vector<char> pa, pb;
    ASSERT_TRUE(alignDraws(int(a.size()), int(b.size()),
                           [&](int i, int j) { return a[std::size_t(i)] == b[std::size_t(j)]; },
                           int(a.size() + b.size()), pa, pb));
    std::string pairedA, pairedB;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (pa[i]) pairedA += a[i];
    for (std::size_t j = 0; j < b.size(); ++j)
      if (pb[j]) pairedB += b[j];
    EXPECT_EQ(pairedA, pairedB);  // equal draws, in the same order
    EXPECT_EQ(int(pairedA.size()), longestCommon(a, b));
  }
}

}  // namespace
