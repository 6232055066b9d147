#include "gfx/draw_alignment.h"

#include <algorithm>

namespace tide {

bool alignDraws(int n, int m, const std::function<bool(int, int)>& same, int maxEdits,
                std::vector<char>& pairedA, std::vector<char>& pairedB) {
  pairedA.assign(std::size_t(std::max(n, 0)), 0);
  pairedB.assign(std::size_t(std::max(m, 0)), 0);
  if (n <= 0 || m <= 0) return n + m <= maxEdits;
  const int most = std::min(n + m, std::max(maxEdits, 0));
  // v[k + off]: the furthest x reached on diagonal k (y = x - k).
  const int off = most + 1;
  std::vector<int> v(std::size_t(2 * most + 3), 0);
  // After each step d, diagonals -d..d, to walk the path back.
  std::vector<std::vector<int>> steps;
  int found = -1;
  for (int d = 0; d <= most && found < 0; ++d) {
    for (int k = -d; k <= d; k += 2) {
      int x = (k == -d || (k != d && v[k - 1 + off] < v[k + 1 + off])) ? v[k + 1 + off]
                                                                      : v[k - 1 + off] + 1;
      int y = x - k;
      while (x < n && y < m && same(x, y)) ++x, ++y;
      v[k + off] = x;
      if (x >= n && y >= m) found = d;
    }
    steps.emplace_back(v.begin() + (off - d), v.begin() + (off + d + 1));
  }
  if (found < 0) return false;
  int x = n, y = m;
  for (int d = found; d > 0; --d) {
    const std::vector<int>& prev = steps[std::size_t(d - 1)];  // diagonals -(d-1)..d-1
    auto at = [&prev, d](int k) { return prev[std::size_t(k + d - 1)]; };
    const int k = x - y;
    const int pk = (k == -d || (k != d && at(k - 1) < at(k + 1))) ? k + 1 : k - 1;
    const int px = at(pk), py = px - pk;
    // The equal run after the edit that reached (px, py), then the edit itself.
    const int ex = pk == k + 1 ? px : px + 1, ey = ex - k;
    for (; x > ex && y > ey; --x, --y) pairedA[std::size_t(x - 1)] = pairedB[std::size_t(y - 1)] = 1;
    x = px;
    y = py;
  }
  for (; x > 0 && y > 0; --x, --y) pairedA[std::size_t(x - 1)] = pairedB[std::size_t(y - 1)] = 1;
  return true;
}

}  // namespace tide
