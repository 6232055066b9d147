#pragma once
// One reset of every game global: the shared ones of app/globals.h, the host
// bridge's banner scale, each level's own state and the game's random source.
// The test fixtures call it around each test, so no test sees another's state.
void resetGameGlobals();
