#include "levels/level4/level4_globals.h"

int welcomeSound_Phase4 = 1;
bool character1_Complete = true;
bool is_FirstTime = false;
bool is_Char2FirstTime = false;
bool is_Char3FirstTime = false;
bool is_Char4FirstTime = false;
bool is_Char5FirstTime = false;
bool is_Char6FirstTime = false;

namespace level4 {

void resetGlobals() {
  welcomeSound_Phase4 = 1;
  character1_Complete = true;
  is_FirstTime = is_Char2FirstTime = is_Char3FirstTime = false;
  is_Char4FirstTime = is_Char5FirstTime = is_Char6FirstTime = false;
}

}  // namespace level4
