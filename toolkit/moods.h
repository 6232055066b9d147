#pragma once
// Character moods: a look table (a clip and an animation per row and per
// character variant), one traced draw of a row from the game's random source,
// playing a look then the idle loop, resetting a character, and the touch-down
// half of the sad mood. The mood timers stay members of each level, so the
// trace keeps their keys.
#include <cstddef>
#include <initializer_list>

namespace tide {
class Node;
class SkeletonNode;
}  // namespace tide

namespace levelkit {

struct Look {
  const char* clip = nullptr;  // null: no clip
  const char* animation = nullptr;
};

// One draw from the game's random source: a row 0..rows-1 (draw % rows).
int drawRow(int rows);
// The look of one drawn row, for the character variant (a column of the table).
template <std::size_t Rows, std::size_t Variants>
const Look& drawLook(const Look (&table)[Rows][Variants], int variant) {
  return table[drawRow(static_cast<int>(Rows))][variant];
}

// The look's clip (if any) plays, its animation is queued once on track 1 (none
// when null), then `idleLoop` looping.
void playLook(tide::SkeletonNode* character, const Look& look, const char* idleLoop);
// The sad mood's look: one raw draw from the game's random source; only when
// it is exactly 0 is `rareOneShot` queued once on track 1; then `sadLoop`
// looping. No track is cleared.
void queueSadLook(tide::SkeletonNode* character, const char* rareOneShot, const char* sadLoop);
// Setup pose, tracks cleared, `idleLoop` queued looping on track 1.
void resetCharacter(tide::SkeletonNode* character, const char* idleLoop);

// The touch-down half of the sad mood. While sad (`sadMood` not 0) the mood
// ends: `sadMood` becomes 0 and each character is reset to `idleLoop`; true.
// Otherwise the level's sad timers (by key) are cancelled, so they start over
// from the next release; false.
bool sadMoodTouchDown(int& sadMood, tide::Node* level,
                      std::initializer_list<const char*> sadTimers,
                      std::initializer_list<tide::SkeletonNode*> characters,
                      const char* idleLoop);

}  // namespace levelkit
