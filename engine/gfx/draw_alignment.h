#pragma once
// Two lists of draws lined up: the longest run of equal pairs, in order
// (Myers' difference), so that a draw that appears, goes or moves between two
// frames leaves only itself unmatched.
#include <functional>
#include <vector>

namespace tide {

// Marks, for draws a[0..n) and b[0..m), which ones are paired with an equal
// draw of the other list (`same(i, j)` tells a[i] from b[j]). The pairs keep
// the lists' order and are as many as can be. False, with nothing marked,
// when more than `maxEdits` draws would stay unmatched: the work then stops
// at about (n + m) * maxEdits comparisons.
bool alignDraws(int n, int m, const std::function<bool(int, int)>& same, int maxEdits,
                std::vector<char>& pairedA, std::vector<char>& pairedB);

}  // namespace tide
