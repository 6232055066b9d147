/*
 * Puts global state back to its starting values, through the owners' reset functions or by direct
 * assignment.
 */
#include "levels/game_globals.h"

#include "app/globals.h"
#include "bridge/android_jni.h"
#include "core/random.h"
#include "levels/level3/level3_globals.h"
#include "levels/level4/level4_globals.h"
#include "levels/level6/phase_6.h"
#include "levels/roomcleaning/room_cleaning.h"

void resetGameGlobals() {
  resetSharedGlobals();
  ScalePixels = 100.0f;
  level3::resetGlobals();
  level4::resetGlobals();
  // By reference, so the array's own elements are cleared.
  for (int& done : CharDone) done = 0;
  bath_hint = nullptr;
  tide::GameRandom::get().reset();
}
