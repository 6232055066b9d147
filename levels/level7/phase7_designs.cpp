// Level 7: a design pick flies its preview(s) into the room; the category's
// change 0.5 s later swaps the room's pictures with a sparkle and particles.
// Every third change of one category is praised; the completion comes once
// every category has been picked.
#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level7/phase7.h"
#include "levels/level7/phase7_layout.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/design_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace phase7layout;
using levelkit::numbered;
using levelkit::phoneAt;
using levelkit::tagOf;

namespace {

// Shifts a design position by the phone frame. fly applies it to its targets, so callers pass the
// plain layout values; burst positions go without it.
Vec2 i5(Vec2 p) { return phoneAt(p.x, p.y); }

// Splits the eight designs: 4 still goes to the lower lamps and the table, 5 is the first for the
// upper lamps and the side table.
bool low(int design) { return design <= kLowDesigns; }

// Undoes the scale 0 that hides a sprite; a new picture alone would leave it unseen.
void fullSize(Node* n) { levelkit::setDesignScale(n); }

// The praise clips, one drawn: (random & 7) + 1 picks the row.
const char* const kPraise[8] = {"BEAUTIFUL.mp3",   "GOOD 1 .mp3",       "FANTASTIC .mp3",
                                "NICE CHOICE .mp3", "TERRIFIC .mp3",     "THAT'S NICE .mp3",
                                "VERY GOOD .mp3",   "WONDERFUL.mp3"};

}  // namespace

// ---- picks ----------------------------------------------------------------------------

void Phase7::designPick(int category, Ref* item) {
  levelkit::giveAnimation(cleaner, "Lookaround_Left_EB", false);
  hintAnimation->HideHint();
  // Set at the pick and not at the change, so Phase_Complete counts picked categories.
  categoryChanged[category] = true;
  // Each pick asks for the completion check, with the same 0.5 s delay as the change, so the
  // flight is not cut short by the ending.
  scheduleOnce(TIDE_TIMER(Phase7::Phase_Complete), 0.5f);
  levelkit::playClip("tap button.mp3");
  // The item's tag is the design number. It must be stored before the callers build their file
  // names, and the change reads it again when it runs, so after two quick picks the later design
  // counts.
  designOf(category) = tagOf(item);
  levelkit::breatheChosen(designList.items.data(), kDesigns, designOf(category));
}

// Sends the preview from the last touch position to the target, wearing the picked design: pattern
// "Phase7_bed0%d.png" with 3 gives "Phase7_bed03.png".
void Phase7::fly(Sprite* preview, const char* pattern, int n, Vec2 to) {
  levelkit::flyCopy(preview, touchPoint, numbered(pattern, n), 0.3, i5(to), 0.5, 0);
}

// The pattern for all six picks: designPick stores the number, fly uses it, and the timer swaps
// the room's picture 0.5 s later. Calling fly first would show the previous design.
void Phase7::bed_MenuAction(Ref* item) {
  designPick(kBed, item);
  fly(bedPreview, "Phase7_bed0%d.png", bedDesign, kBedFlight);
  scheduleOnce(TIDE_TIMER(Phase7::bed_TextureChange), 0.5f);
}

void Phase7::floor_MenuAction(Ref* item) {
  designPick(kFloor, item);
  fly(floorPreview, "Phase7_floor0%d.png", floorDesign, kFloorFlight);
  scheduleOnce(TIDE_TIMER(Phase7::floor_TextureChange), 0.5f);
}

// One pick changes two things: the door takes the window's number and flies along with its own
// preview.
void Phase7::window_MenuAction(Ref* item) {
  designPick(kWindow, item);
  fly(windowPreview, "Phase7_window0%d.png", windowDesign, kWindowFlight);
  fly(doorPreview, "Phase7_door0%d.png", windowDesign, kDoorFlight);
  scheduleOnce(TIDE_TIMER(Phase7::window_TextureChange), 0.5f);
}

void Phase7::lamp_MenuAction(Ref* item) {
  designPick(kLamp, item);
  // Entry 0 is the right lamp and entry 1 the left. Design 5, for example, flies to (641, 521) and
  // (308, 520) before the phone shift.
  const Vec2* to = low(lampDesign) ? kLowLampFlight : kHighLampFlight;
  fly(lampPreviewRight, "Phase7_lamp0%d.png", lampDesign, to[0]);
  fly(lampPreviewLeft, "Phase7_lamp0%d.png", lampDesign, to[1]);
  scheduleOnce(TIDE_TIMER(Phase7::lamp_TextureChange), 0.5f);
}

void Phase7::wall_MenuAction(Ref* item) {
  designPick(kWall, item);
  fly(wallPreview, "Phase7_wall0%d.png", wallDesign, kWallFlight);
  scheduleOnce(TIDE_TIMER(Phase7::wall_TextureChange), 0.5f);
}

void Phase7::bedBackPart_MenuAction(Ref* item) {
  designPick(kBedBackPart, item);
  fly(bedBackPartPreview, "Phase7_bed_back_part0%d.png", bedBackPartDesign, kBedBackFlight);
  // The table comes with the bed back part under the same number: design 2 flies table 2 to the
  // table's place, design 6 flies table 6 to the side table's.
  if (low(bedBackPartDesign))
    fly(tablePreview, "Phase7_table0%d.png", bedBackPartDesign, kTableFlight);
  else
    fly(sideTablePreview, "Phase7_table0%d.png", bedBackPartDesign, kSideTableFlight);
  scheduleOnce(TIDE_TIMER(Phase7::bedBackPart_TextureChange), 0.5f);
}

// ---- changes --------------------------------------------------------------------------

void Phase7::changeStart(int category, std::initializer_list<Sprite*> previews) {
  // Brings the hint back 35 s after a change; designPick hides it at the next pick.
  scheduleOnce(TIDE_TIMER(Phase7::idle_Hint), 35);
  levelkit::hideCopies(previews);
  // Counts first, then tests, so praise comes at the 3rd, 6th and 9th change. Each category has
  // its own count: two bed changes and one floor change bring none.
  if (++changesOf(category) % 3 == 0) Appreciation();
  levelkit::playClip("sparkle for objects.mp3");
}

void Phase7::burst(Vec2 at) { levelkit::addParticles(this, "ToolCompleteParticle.plist", at, 10000); }

void Phase7::bed_TextureChange(float) {
  changeStart(kBed, {bedPreview});
  burst(kBedBurst);
  bedSprite->setTexture(numbered("Phase7_bed0%d.png", bedDesign));
}

void Phase7::floor_TextureChange(float) {
  changeStart(kFloor, {floorPreview});
  burst(kFloorBurst);
  // Floor and wall fill the background and have a separate picture set for the phone frame; the
  // other categories use one set for both.
  floorSprite->setTexture(
      numbered(isIphone5 ? "Phase7_iphonefloor0%d.png" : "Phase7_floor0%d.png", floorDesign));
}

void Phase7::window_TextureChange(float) {
  changeStart(kWindow, {windowPreview, doorPreview});
  burst(kWindowBurst);
  burst(kDoorBurst);
  windowSprite->setTexture(numbered("Phase7_window0%d.png", windowDesign));
  doorSprite->setTexture(numbered("Phase7_door0%d.png", windowDesign));
}

void Phase7::lamp_TextureChange(float) {
  changeStart(kLamp, {lampPreviewRight, lampPreviewLeft});
  const bool lower = low(lampDesign);
  const Vec2* at = lower ? kLowLampBurst : kHighLampBurst;
  burst(at[0]);
  burst(at[1]);
  // Both arrays run left, then right, so index k is the same side in each. The lamp pair that fits
  // the design is shown and the other is shrunk.
  Sprite* shown[2] = {lower ? lowerLampLeft : upperLampLeft, lower ? lowerLampRight : upperLampRight};
  Sprite* other[2] = {lower ? upperLampLeft : lowerLampLeft, lower ? upperLampRight : lowerLampRight};
  for (int k = 0; k < 2; ++k) {
    shown[k]->setTexture(numbered("Phase7_lamp0%d.png", lampDesign));
    // Needed when the pair changes: going from design 2 to 6, the upper lamps are still at scale 0
    // from the start or an earlier change.
    fullSize(shown[k]);
    other[k]->setScale(0);
  }
}

void Phase7::wall_TextureChange(float) {
  changeStart(kWall, {wallPreview});
  burst(kWallBurst);
  wallSprite->setTexture(
      numbered(isIphone5 ? "Phase7_iphonewall0%d.png" : "Phase7_wall0%d.png", wallDesign));
}

void Phase7::bedBackPart_TextureChange(float) {
  // Hides both table previews, although only one flew, so it needn't know which.
  changeStart(kBedBackPart, {bedBackPartPreview, tablePreview, sideTablePreview});
  const bool lower = low(bedBackPartDesign);
  burst(kBedBackBurst);
  burst(lower ? kTableBurst : kSideTableBurst);
  bedBackPartSprite->setTexture(numbered("Phase7_bed_back_part0%d.png", bedBackPartDesign));
  // Just one of the two tables stays visible: this one gets the picture and full size, the other
  // goes to scale 0.
  Sprite* shown = lower ? tableSprite : sideTableSprite;
  shown->setTexture(numbered("Phase7_table0%d.png", bedBackPartDesign));
  fullSize(shown);
  (lower ? sideTableSprite : tableSprite)->setScale(0);
}

// ---- praise, hint, completion ------------------------------------------------------------

void Phase7::Appreciation() { levelkit::playOneOf(kPraise); }

void Phase7::idle_Hint(float) { startHint(); }

// Runs after every pick but does nothing until all six categories have been picked.
void Phase7::Phase_Complete(float) {
  for (int c : {kBed, kFloor, kBedBackPart, kWall, kLamp, kWindow})
    if (!categoryChanged[c]) return;
  // Picks go on after the completion and keep scheduling this check; the flag lets the ending play
  // only once.
  if (levelCompleted) return;
  levelCompleted = true;
  levels::nextLevelPulse(settingPanel, levels::PulseMirror::XOnly);
  levelkit::playClip("THE ROOM LOOKS BEAUTIFUL NOW .mp3");
  levelkit::LevelCompleteBurst(this, kCompletion, 10000);
}
