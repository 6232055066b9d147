// The room-cleaning scene: set-up in building order, the intro, the back key,
// the cleaner's entrance and moods, the praise voices, the tool hint hand, the
// tool-completion bursts and the completion feedback.
#include "levels/roomcleaning/room_cleaning.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/random.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "levels/level2/outfit.h"
#include "levels/phase_layer.h"
#include "levels/roomcleaning/room_layout.h"
#include "levels/roomcleaning/room_parts.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/moods.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace roomlayout;
using levelkit::playClip;
using roomparts::at;
using roomparts::bobbing;
using levelkit::addDesignSprite;

// init points this at the new room's hint layer, and the destructor sets it back to null.
HintAnimation* bath_hint = nullptr;

phase2_bad_room_view* phase2_bad_room_view::create() {
  return levels::createLevel<phase2_bad_room_view>();
}

Scene* phase2_bad_room_view::scene() {
  return levels::levelScene<phase2_bad_room_view>("phase2_bad_room_view");
}

// The exported hint pointer would dangle once the scene is gone.
phase2_bad_room_view::~phase2_bad_room_view() {
  // The comparison matters when a newer room has run init before this one is destroyed: the
  // pointer then belongs to the newer room and has to stay as it is.
  if (bath_hint == hintLayer) bath_hint = nullptr;
  // The loop goes over the addresses of the members, so that hold works on the member itself and
  // not on a copy. A particle member added to the class needs an entry here too.
  for (ParticleSystem** handle : {&completion_particle, &level_complete_particle, &dust_particle,
                                  &feather_particle, &vacuum_particle})
    roomparts::hold(*handle, nullptr);
}

// Numbers 1 and 2 are crossed against the member names: k = 1 gives basin_tool02 and k = 2 gives
// basin_tool01. Any k outside 1 to 3, including the unused index 0, gives null.
Sprite* phase2_bad_room_view::binItem(int k) const {
  switch (k) {
    case 1:
      return basin_tool02;
    case 2:
      return basin_tool01;
    case 3:
      return basin_tool03;
    default:
      return nullptr;
  }
}

bool phase2_bad_room_view::init() {
  // 1. The engine layer.
  if (!Layer::init()) return false;

  // 2., 3. The back key, analytics and the host's more-apps button.
  keyboardListener = levels::listenToBackKey(this);
  levels::sendScreenView("brightvilla_phase2_bad_room_view");

  // 4. The members start at their declared values.
  // 5. The hint layer, kept in the exported pointer.
  hintLayer = levels::addHintLayer(this, 40);
  bath_hint = hintLayer;

  // 6., 7. The intro and the back key's delay.
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::welcome_Sound), 1.5f);
  // The back key stays off until the two-second timer below runs key_back_stop, which turns key
  // events on.
  levels::keypadOffUntilTimer(this);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::key_back_stop), 2.0f);

  // 8. The background.
  background = levelkit::addBackground(this, "phase2_other_bg-ipad.png",
                                       "phase2_other_bg-iphone.png");

  // 9. The steps' objects and the frame's, in drawing order.
  buildRoomObjects();
  // Nodes of equal z order are drawn in the order they were added, so moving one of these build
  // calls can change what covers what.
  buildCleaner();
  buildFloorTools();
  buildBasinView();
  buildBedTools();
  buildVacuum();
  buildGiftObjects();
  buildArrowsAndHands();
  // dragGift, placeGift and phase2_complet_particl call through this pointer directly, so it has
  // to be set before the touch handlers are registered.
  settingPanel = levels::addOverlay(this);
  // A chooser hangs its window on a panel sprite that must exist already. For the gifts that is
  // gifts.panel from buildGiftObjects, so these two calls come after the build calls above.
  buildChooser(covers, false);
  buildChooser(gifts, true);

  // 10. The touch handlers: every touch claimed, none swallowed, no cancel.
  levels::listenToLevelTouches(this);
  return true;
}

// Building list groups 1 to 5: what lies under the cleaner.
void phase2_bad_room_view::buildRoomObjects() {
  for (int k = 1; k <= 2; ++k) vacuum_patches[k] = addDesignSprite(this, "phase2_tool03-dust.png", at(kPatch[k]));
  roomparts::setScale(vacuum_patches[2], 0.5f);

  bed_base = addDesignSprite(this, "phase2_img_bed.png", at(kBed));
  // Placed at the same point as bed_base and added after it, so the sheet lies on the bed.
  bed_sheet = addDesignSprite(this, "phase2_img_sheet.png", at(kBed));
  bed_pillow_left = addDesignSprite(this, "phase2_img_pillow-L.png", at(kBedPillowLeft));
  bed_pillow_right = addDesignSprite(this, "phase2_img_pillow-R.png", at(kBedPillowRight));
  loose_yellow = addDesignSprite(this, "phase2_img_yellow.png", at(kLooseYellow));
  loose_blue = addDesignSprite(this, "phase2_img_blue.png", at(kLooseBlue));

  // The pictures do not follow the spot numbers: spot 2 shows dust03, spot 3 dust04 and spot 4
  // dust02. Entry 0 is null because the loop starts at 1.
  static const char* const kSpotPicture[5] = {nullptr, "phase2_img_dust01.png",
                                              "phase2_img_dust03.png", "phase2_img_dust04.png",
                                              "phase2_img_dust02.png"};
  for (int k = 1; k <= 4; ++k) dust_spots[k] = addDesignSprite(this, kSpotPicture[k], at(kSpot[k]));

  duster = addDesignSprite(this, "phase2_tool-hand_tool4.png", at(kDusterStart), 40);
  duster_tip = addDesignSprite(this, "close.png", at(kDusterTipStart), 40);
  roomparts::setScale(duster_tip, 0.5f);
  duster_tip->setVisible(false);

  for (int k = 1; k <= 4; ++k)
    floor_dust[k] =
        addDesignSprite(this, levelkit::numbered("phase2_img_other_dust0%d.png", k), at(kFloorDust[k]));
  // This picture's name does not fit the numbered pattern of the other four, so the fifth patch is
  // added outside the loop.
  floor_dust[5] = addDesignSprite(this, "phase2_img_dust05.png", at(kFloorDust[5]));
}

// Group 6: the cleaner in her own layer, her shadow, her outfit and moods.
void phase2_bad_room_view::buildCleaner() {
  cleaner_layer = Layer::create();
  addChild(cleaner_layer, 0);
  cleaner = levelkit::loadSkeleton("cleaner");
  cleaner->setPosition(at(kCleanerStart));
  // The negative x scale mirrors her left to right. Code that sets her scale later has to keep the
  // sign, or she faces the other way.
  cleaner->setScale(-0.9f * POSX(), 0.95f * POSY());
  cleaner_layer->addChild(cleaner, 5);
  // The idle loop runs on track 1, the same track to which ran_sed adds the sad animations.
  cleaner->setAnimation(1, "Ideal", true);

  cleaner_shadow = SkeletonSprite::create("Ph4_character-sadow-compalsury.png", cleaner);
  if (cleaner_shadow) {
    // The shadow follows the Leg bone's position but does not turn with it. Its order 4 is one
    // below the cleaner's 5.
    cleaner_shadow->CanUpdateRotation(false);
    cleaner_shadow->setScale(DesignMean());
    cleaner_shadow->AttachBone("Leg", kShadowOffset.x, kShadowOffset.y);
    cleaner_shadow->setLocalZOrder(4);
  }
  dressFromOutfitGlobals(cleaner);  // read once; the room never changes her outfit

  // The first look comes after the 3 second delay and then one every 4 seconds, so at about 3, 7
  // and 11 seconds. bad_chang_scroll unschedules all callbacks, which stops this timer and the
  // next one unless they are scheduled again.
  schedule(TIDE_TIMER(phase2_bad_room_view::rad_haappy), 4.0f, kRepeatForever, 3.0f);
  schedule(TIDE_TIMER(phase2_bad_room_view::ran_sed), 35.0f);
}

// Group 7: the dustpan and the brooms, off-screen until the cleaner comes in.
void phase2_bad_room_view::buildFloorTools() {
  dust_pan = addDesignSprite(this, "phase2_dust-remover.png", at(kPanStart));
  broom_used = addDesignSprite(this, "phase2_broom_used.png", at(kBroomStart), 10);
  broom_used->setRotation(90);
  // The anchor is both the turning point and the point that setPosition places, so moving it
  // shifts the broom on screen as well as changing how it turns.
  broom_used->setAnchorPoint(Vec2(0.5f, 0.8f));
  broom_used->setVisible(false);
  broom = addDesignSprite(this, "phase2_broom.png", at(kBroomStart), 10);
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::char_enter), 2.0f);
}

// Groups 12 to 18: arrows and hands over the room.
void phase2_bad_room_view::buildArrowsAndHands() {
  // Arrows start hidden but get their motion during set-up, so showing one later needs no new
  // action.
  auto arrow = [this](Vec2 pos, float angle, int z) {
    Sprite* a = addDesignSprite(this, "Arrow.png", pos, z);
    a->setRotation(angle);
    a->setVisible(false);
    return a;
  };
  for (int k = 1; k <= 5; ++k) dust_arrows[k] = arrow(at(kDustArrow[k]), -60, 0);
  bed_arrow = arrow(at(kBedArrow), 0, 0);
  // Each node gets its own action from bobbing(), because a running action drives a single target.
  for (int k = 1; k <= 5; ++k) dust_arrows[k]->runAction(bobbing());
  bed_arrow->runAction(bobbing());
  for (int k = 1; k <= 4; ++k) {
    spot_arrows[k] = arrow(at(kSpotArrow[k]), kSpotArrowAngle[k], 0);
    // Arrows 1 and 2 slide between two fixed points, half a second each way; 3 and 4 bob. The
    // slide uses absolute positions, so a position set from elsewhere is overwritten while it
    // runs.
    if (k <= 2)
      spot_arrows[k]->runAction(RepeatForever::create(
          Sequence::create({MoveTo::create(0.5, at(kSpotArrow[k])),
                            MoveTo::create(0.5, at(kSpotArrowSlide[k]))})));
    else
      spot_arrows[k]->runAction(bobbing());
  }
  for (int k = 1; k <= 2; ++k) {
    patch_arrows[k] = arrow(at(kPatchArrow[k]), 0, 0);
    patch_arrows[k]->runAction(bobbing());
  }

  auto hand = [this](Vec2 pos, float scale) {
    Sprite* h = addDesignSprite(this, "Indication_Hand_phase2.png", pos, 50);
    roomparts::setScale(h, scale);
    h->setVisible(false);
    h->runAction(bobbing());
    return h;
  };
  basin_hand = hand(at(kBasinHand), 0.8f);
  basin_hand->setRotation(-60);
  tool_hint_hand = hand(at(kToolHintHand), 0.5f);

  for (int k = 1; k <= 2; ++k) {
    dirt_arrows[k] = arrow(at(kDirtArrow[k]), -60, 50);
    dirt_arrows[k]->runAction(bobbing());
  }

  puzzle_hand = addDesignSprite(this, "Indication_Hand_phase2.png", at(kPuzzleHand), 50);
  // This hand and the two pillow hints below are hidden by a scale of 0, not by setVisible, so
  // showing them means giving them a scale.
  puzzle_hand->setScale(0);

  gift_arrow = arrow(at(kGiftArrow), 0, 5);
  gift_arrow->runAction(bobbing());
  scheduleOnce(TIDE_TIMER(phase2_bad_room_view::start_tools_hint_fist), 2.0f);

  towel_hand = hand(at(kTowelHand), 0.5f);

  for (int k = 1; k <= 2; ++k) {
    // A reference to the member pointer, so the assignment below fills pillow1_hint on the first
    // pass and pillow2_hint on the second.
    Sprite*& h = k == 1 ? pillow1_hint : pillow2_hint;
    h = addDesignSprite(this, "Indication_Hand_phase2.png", at(kPillowHint[k]), 50);
    h->setScale(0);
    // With the anchor at the top left corner, kPillowHint gives the place of that corner, not of
    // the picture's centre.
    h->setAnchorPoint(Vec2(0, 1));
  }
  pillow2_hint->setFlippedX(true);
}

// ---- intro, back key, entrance --------------------------------------------------------

void phase2_bad_room_view::welcome_Sound(float) { playClip("TIME TO CLEAN THE ROOM.mp3"); }

// Ends the delay set up in init: despite the name, it switches key events on.
void phase2_bad_room_view::key_back_stop(float) { setKeypadEnabled(true); }

void phase2_bad_room_view::onKeyReleased(int keyCode, Event*) {
  levels::leaveOnBackKey(this, keyCode, "phase2_bad_room_view");
}

// The cleaner is put in place at once, while the pan and brooms slide in over half a second. The
// hidden broom_used travels with the visible broom, so both rest at the same point when one
// replaces the other.
void phase2_bad_room_view::char_enter(float) {
  dust_pan->runAction(MoveTo::create(0.5, at(kPanRest)));
  cleaner->setPosition(at(kCleanerStand));
  broom_used->runAction(MoveTo::create(0.5, at(kBroomRest)));
  broom->runAction(MoveTo::create(0.5, at(kBroomRest)));
}

// ---- the cleaner's moods -----------------------------------------------------------------

namespace {
// The idle looks, by the drawn row (r - 1 of r = random % 5 + 1).
const levelkit::Look kIdleLooks[5][1] = {{{"EYE DOWN.mp3", "Lookaround_Right_EB"}},
                                          {{"AHA.mp3", "Happy"}},
                                          {{"AHA.mp3", "Happy_EB"}},
                                          {{nullptr, "Lookaround_Left"}},
                                          {{"EYE RIGHT.mp3", "Lookaround_Right"}}};
}  // namespace

// The look is drawn before cleaner_sad is tested, so a random number is used up even when no look
// is played. Testing first would change the later draws.
void phase2_bad_room_view::rad_haappy(float) {
  const levelkit::Look& look = levelkit::drawLook(kIdleLooks, 0);
  if (cleaner_sad == 1) return;
  levelkit::playLook(cleaner, look, "Ideal");
}

// The flag is set whatever the draw, so from the first call rad_haappy plays nothing while
// cleaner_sad stays 1. Only two of the nine results add an animation: a random value of 18 gives r
// = 1 and "Sad", while 25 gives r = 8 and nothing.
void phase2_bad_room_view::ran_sed(float) {
  cleaner_sad = 1;
  const int r = static_cast<int>(GameRandom::get().next() % 9) + 1;
  if (r == 1) cleaner->addAnimation(1, "Sad", false);
  if (r == 2) cleaner->addAnimation(1, "Sad_EB", false);
}

// ---- praise voices ------------------------------------------------------------------------

namespace {
// The spaces before ".mp3" here, and the double space in one gift clip below, are part of the file
// names and must not be tidied away.
const char* const kPraiseFloor[] = {"HMM VERY NICE .mp3", "IT LOOKS SO CLEAN .mp3"};
const char* const kPraiseFour[] = {"THAT'S PERFECT .mp3", "SUPERB.mp3", "BEAUTIFUL.mp3",
                                   "VERY NICE .mp3"};
const char* const kPraiseVacuum[] = {"PERFECT .mp3", "GOOD JOB .mp3", "WELL DONE .mp3"};
const char* const kPraiseGift[] = {"HEY THAT'S SO IMPRESSIVE .mp3", "VERY IMPRESSIVE .mp3",
                                   "LOVELY .mp3", "AWW  WONDERFUL.mp3", "SUPER COOL.mp3",
                                   "THAT'S NICE .mp3"};
}  // namespace

void phase2_bad_room_view::tools_fist_sound(float) { levelkit::playOneOf(kPraiseFloor); }
// Draws from the same four clips as tools_fist_sound3. main_textuerchange calls it directly,
// without a timer, when the chosen cover's number is even.
void phase2_bad_room_view::tools_fist_sound1(float) { levelkit::playOneOf(kPraiseFour); }
void phase2_bad_room_view::tools_fist_sound2(float) { levelkit::playOneOf(kPraiseVacuum); }
void phase2_bad_room_view::tools_fist_sound3(float) { levelkit::playOneOf(kPraiseFour); }
// Called by main_textuerchange_gift for even design numbers only, so choosing design 3 brings the
// burst but no voice.
void phase2_bad_room_view::tools_fist_sound4(float) { levelkit::playOneOf(kPraiseGift); }

// ---- the tool hint hand, bursts, completion -----------------------------------------------

void phase2_bad_room_view::start_tools_hint_fist(float) {
  // Restores what and_work_hand_hint changes, the order and the visibility, and sets the scale
  // again as well.
  tool_hint_hand->setScale(0.5f * DesignMean());
  tool_hint_hand->setLocalZOrder(50);
  tool_hint_hand->setVisible(true);
}

// dragGift arms this on every move of the gift, so it may run many times in one drag; repeating it
// changes nothing.
void phase2_bad_room_view::and_work_hand_hint(float) {
  tool_hint_hand->setLocalZOrder(-1);
  tool_hint_hand->setVisible(false);
}

// The burst starts at the zero point, and the caller moves it afterwards through
// completion_particle, as main_textuerchange does after testing it for null.
void phase2_bad_room_view::prtical_done_event(float) {
  playClip("PARTICLE.mp3");
  roomparts::hold(completion_particle,
                  levelkit::addBurst(this, "Tool_Completion_Particle.plist", Vec2(), 30));
}

// Differs from prtical_done_event only in having its place fixed at the bin, so the caller has
// nothing to move.
void phase2_bad_room_view::prtical_done_event1(float) {
  playClip("PARTICLE.mp3");
  roomparts::hold(completion_particle,
                  levelkit::addBurst(this, "Tool_Completion_Particle.plist", at(kBinBurst), 30));
}

// menu_Action_gift arms this two seconds after the done button, which leaves time for the
// half-second slide of the chooser to finish first.
void phase2_bad_room_view::phase2_complet_particl(float) {
  playClip("GOOD JOB .mp3");
  levels::nextLevelPulse(settingPanel, levels::PulseMirror::XOnly);
  playClip("PARTICLE.mp3");
  // Order 50 draws this burst above the tool bursts, which use 30. It has its own handle, so it
  // does not replace a tool burst held in completion_particle.
  roomparts::hold(level_complete_particle,
                  levelkit::addBurst(this, "PhaseCompleteParticle.plist", kLevelComplete, 50));
}
