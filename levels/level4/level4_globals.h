#pragma once
// State that only level 4 reads. Each starts at its value below in every
// process; the reset of every game global puts them back. (`character`, the
// child on screen, is shared with the screens, which set it to 0.)

extern int welcomeSound_Phase4;   // 1: the welcome voice is still to come
extern bool character1_Complete;  // true: no child completed yet in this run
// The first cycle of six children is done, one flag per child (1 to 6); all
// six are set together after child 6 and nothing clears them.
extern bool is_FirstTime;
extern bool is_Char2FirstTime;
extern bool is_Char3FirstTime;
extern bool is_Char4FirstTime;
extern bool is_Char5FirstTime;
extern bool is_Char6FirstTime;

namespace level4 {
// Puts the state above back to its start values.
void resetGlobals();
}  // namespace level4
