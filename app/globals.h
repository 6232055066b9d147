#pragma once
// The game's exported globals: state shared between the screens, the levels and
// the toolkit. None is persisted; each starts at its value below in every process.
#include <cstdint>

namespace tide {
class PlistDict;
class SkeletonData;
}  // namespace tide

// ---- levels and pages ----------------------------------------------------------
extern int RunningPhase;   // 1: the level 1..8 to run, set before its scene is built
extern int Which_Page;     // 1: the level page 1..8 of the level screen and the overlay

// ---- language and sound switches -------------------------------------------------
extern int LanguageID;     // 13: index into LanguageCodeTable
extern int music;          // 1: music volume on (1) or off (0)
extern int vocal_Sound;    // 1: effects volume on (1) or off (0)

// ---- level state read across screens --------------------------------------------
extern bool Phase3_enter;  // level 3 is running (fixed hint and overlay scales)
extern bool isPopupopen;   // a level-3 popup is open (the overlay stays inert)
extern int dress_check;    // 4: the level-2 outfit, each 1..6
extern int cap_check;      // 5
extern int shose_check;    // 1
extern int character;      // level 4's child 0..6
extern int keyLevelValue;  // level 5's sub-level 1..6
extern bool touchManage;   // the level screen is busy after a pick
extern bool phase_6complet;  // a level-6 guest is done
extern bool isMainScreen;  // the main screen is the current screen

// ---- the level-3 paint popup and the flood-fill layer ---------------------------
extern bool flood_fil;                 // true: fill mode
extern bool rand_texture_work;         // brush mode
extern bool rand_color;                // true: random colour mode
extern bool paint_work_problem_solve;  // seed sampling enabled
extern int flood_fill_color_choise;    // fill swatch: 1 random, 3..10 the colour table
extern int rand_color_choise;          // brush swatch: 2 random, 3..10 the colour table

// ---- screen classes, written once at launch --------------------------------------
extern bool isIphone5;     // phone-class frame
extern bool isIphone6;     // one of the four larger phone-class frames
extern int I5_Width;       // 44 on phone-class frames, else 0; added to authored x
extern float GlobalSizeX;  // the device frame in pixels
extern float GlobalSizeY;

// The localisation dictionary "MultiLanguage.plist", kept for the process; null
// when it did not load.
extern tide::PlistDict* towerPositions;

// Parsed skeleton data registered by the skeleton-data cache; slots are handed
// out from 1.
inline constexpr int kSkeletonDataSlots = 200;
extern tide::SkeletonData* mydata[kSkeletonDataSlots];

// Puts every global above back to its start value, except `towerPositions` and
// `mydata`, which the launch itself loads and empties. The game's own reset of
// everything (levels' state included) is resetGameGlobals (levels/game_globals.h).
void resetSharedGlobals();

// ---- design space ------------------------------------------------------------------
// Positions are authored in a 1024 x 768 landscape space. POSX is the window width
// over 1024 (over 768 when the window is taller than wide), POSY the window height
// over 768 (over 1024 when it is taller than wide); the design mean is their
// average, used as a uniform scale. After launch the window is the design space,
// so all three are 1.
float POSX();
float POSY();
float DesignMean();
