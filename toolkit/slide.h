#pragma once
// A slide that ends on its own target. Moves add up while they overlap (a
// container paged while it still drops in), so on its own a move-to can stop
// off its target; this one places the node on the target when it ends, so of
// overlapping slides the one that ends last decides where the node rests.
#include "core/types.h"

namespace tide {
class Action;
}  // namespace tide

namespace levelkit {

// Move-to `target` over `seconds`, then placed exactly at `target`.
tide::Action* slideTo(double seconds, tide::Vec2 target);

}  // namespace levelkit
