// The game's exported globals live here.
#include "app/globals.h"

#include "core/director.h"

int RunningPhase = 1;
int Which_Page = 1;

int LanguageID = 13;
int music = 1;
int vocal_Sound = 1;

bool Phase3_enter = false;
bool isPopupopen = false;
int dress_check = 4;
int cap_check = 5;
int shose_check = 1;
int character = 0;
int keyLevelValue = 0;
bool touchManage = false;
bool phase_6complet = false;
bool isMainScreen = false;

bool flood_fil = true;
bool rand_texture_work = false;
bool rand_color = true;
bool paint_work_problem_solve = false;
int flood_fill_color_choise = 0;
int rand_color_choise = 0;

bool isIphone5 = false;
bool isIphone6 = false;
int I5_Width = 0;
float GlobalSizeX = 0.0f;
float GlobalSizeY = 0.0f;

tide::PlistDict* towerPositions = nullptr;
tide::SkeletonData* mydata[kSkeletonDataSlots] = {};

// Repeats the initialisers above by hand, so a changed start value or a new global must be entered
// in both places, or a reset will differ from a fresh process.
void resetSharedGlobals() {
  RunningPhase = 1;
  Which_Page = 1;
  LanguageID = 13;
  music = 1;
  vocal_Sound = 1;
  Phase3_enter = false;
  isPopupopen = false;
  dress_check = 4;
  cap_check = 5;
  shose_check = 1;
  character = 0;
  keyLevelValue = 0;
  touchManage = false;
  phase_6complet = false;
  isMainScreen = false;
  flood_fil = true;
  rand_texture_work = false;
  rand_color = true;
  paint_work_problem_solve = false;
  flood_fill_color_choise = 0;
  rand_color_choise = 0;
  isIphone5 = false;
  isIphone6 = false;
  I5_Width = 0;
  GlobalSizeX = 0.0f;
  GlobalSizeY = 0.0f;
}

// Computed from the current window on each call: 2208 x 1242 gives 2208 / 1024 = 2.16, and 768 x
// 1024 gives 768 / 768 = 1.
float POSX() {
  tide::Size win = tide::Director::get().getWinSize();
  return win.width / (win.height > win.width ? 768.0f : 1024.0f);
}

// A square window fails both strict comparisons, so both axes then divide by 1024. For 2208 x 1242
// the result is 1242 / 768 = 1.62.
float POSY() {
  tide::Size win = tide::Director::get().getWinSize();
  return win.height / (win.width > win.height ? 768.0f : 1024.0f);
}

// For 2208 x 1242 this is about 1.89.
float DesignMean() { return (POSX() + POSY()) / 2; }
