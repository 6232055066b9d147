/*
 * Picks and plays character looks, where clips sound through the level kit and animations are
 * queued on track 1. Queuing appends, so a one-shot runs first and the loop added after it takes
 * over.
 */
#include "toolkit/moods.h"

#include "core/node.h"
#include "core/random.h"
#include "skeleton/skeleton_node.h"
#include "toolkit/level_kit.h"

namespace levelkit {

int drawRow(int rows) {
  // An empty table makes no draw, and the modulo below never divides by zero.
  if (rows <= 0) return 0;
  return static_cast<int>(tide::GameRandom::get().next() % static_cast<uint32_t>(rows));
}

void playLook(tide::SkeletonNode* character, const Look& look, const char* idleLoop) {
  if (look.clip) playClip(look.clip);
  queueExpression(character, look.animation, idleLoop);
}

void queueSadLook(tide::SkeletonNode* character, const char* rareOneShot, const char* sadLoop) {
  // The draw comes before the null check, so the random sequence advances equally with or without
  // a character.
  const bool rare = tide::GameRandom::get().next() == 0;
  if (!character) return;
  if (rare) character->addAnimation(1, rareOneShot, false);
  character->addAnimation(1, sadLoop, true);
}

void resetCharacter(tide::SkeletonNode* character, const char* idleLoop) {
  if (!character) return;
  character->setToSetupPose();
  character->clearTracks();
  character->addAnimation(1, idleLoop, true);
}

bool sadMoodTouchDown(int& sadMood, tide::Node* level,
                      std::initializer_list<const char*> sadTimers,
                      std::initializer_list<tide::SkeletonNode*> characters,
                      const char* idleLoop) {
  if (sadMood != 0) {
    sadMood = 0;
    // This touch only ends the mood; the timers are left as they are on this path.
    for (tide::SkeletonNode* c : characters) resetCharacter(c, idleLoop);
    return true;
  }
  for (const char* key : sadTimers) level->unschedule(key);
  return false;
}

}  // namespace levelkit
