// Level 8: the draw of the patient's two injuries, the kits built 2 s after
// the patient sits, and 0.5 s later the hidden hit areas and hint arrows.
#include "actions/actions.h"
#include "app/globals.h"
#include "core/log.h"
#include "core/random.h"
#include "gfx/render_context.h"
#include "gfx/render_texture.h"
#include "gfx/sprite.h"
#include "levels/level8/phase8.h"
#include "levels/level8/phase8_layout.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"

using namespace tide;
using namespace level8;

namespace {

// Indexed by fist_tools as ran_no_pass leaves it, 1 to 4. Slot 0 is null because the draw starts
// at 1, so buildFirstCase must run after the draw.
const char* const kFirstKitPicture[5] = {nullptr, "phase3_ice_bag.png", "phase3_syringe_panel.png",
                                         "phase3_tweezers.png", "phase3_panel_hammer.png"};
// Indexed by second_no, 1 to 5, with the same empty slot 0. The order must match the secondState
// table in ran_no_pass and the switch in buildSecondCase, or a kit would show one tool and treat
// another injury.
const char* const kSecondKitPicture[6] = {nullptr,
                                          "phase3_oxygen_bottle_panel.png",
                                          "phase3_spoon_full.png",
                                          "phase3_spray01.png",
                                          "phase3_xray_panel.png",
                                          "phase3_bandage_roll.png"};

// The jump has zero displacement, so a sprite lands where it took off and endless repeats cannot
// make it drift.
Action* hopForever(double seconds) {
  return RepeatForever::create(JumpBy::create(seconds, Vec2(0, 0), 10, 1));
}

}  // namespace

// ---- the draw ------------------------------------------------------------------------------

void Phase8::ran_no_pass() {
  // Turns random numbers into two case numbers and sets the matching state fields to 1, which is
  // what the build, hit-area and hint code tests later.
  GameRandom& random = GameRandom::get();
  // These tables map a drawn number to the field it switches on, so the draw needs no switch of
  // its own.
  int* const firstState[5] = {nullptr, &ice_bag_state, &syringe_state, &tweezers_state,
                              &hammer_state};
  int* const secondState[6] = {nullptr,      &oxygen_state, &syrup_state,
                               &spray_state, &xray_state,   &bandage_state};
  // The mask keeps the low two bits, 0 to 3, and the added 1 moves that to 1 to 4: a draw of 6
  // gives 6 & 3 = 2, so fist_tools is 3.
  fist_tools = static_cast<int>(random.next() & 3) + 1;
  *firstState[fist_tools] = 1;
  // The early return skips the second draw, so the pairing set here stands.
  if (fist_tools == 3) {  // thorns always come with the syrup
    syrup_state = 1;
    second_no = 2;
    return;
  }
  if (fist_tools == 2) {  // the injection always comes with the wound
    bandage_state = 1;
    second_no = 5;
    return;
  }
  // Reached with fist_tools 1 or 4, since 2 and 3 have returned. A draw of 13 leaves remainder 3,
  // so second_no becomes 4.
  second_no = static_cast<int>(random.next() % 5) + 1;
  log("Phase8", "second no = %d", second_no);
  *secondState[second_no] = 1;
  // This case rewrites the first draw. With fist_tools 4, hammer_state was already set to 1; it
  // now becomes 11, the ice bag takes its place and fist_tools drops to 1 so that pictures and
  // states agree.
  if (second_no == 4) {  // a fracture always comes with the bump
    ice_bag_state = 1;
    fist_tools = 1;
    // The list leaves out ice_bag_state and xray_state, which stay 1. The value 11 fails the tests
    // against 1 by which the build and hint code picks its objects.
    for (int* s : {&syringe_state, &tweezers_state, &hammer_state, &oxygen_state, &syrup_state,
                   &spray_state, &bandage_state})
      *s = 11;
    return;
  }
  log("Phase8", "fist_tools = %d", fist_tools);
}

// ---- the kits ------------------------------------------------------------------------------

void Phase8::buildFirstCase() {
  // Created at the origin; all_toll_ran_move moves it to the upper slot once both kits exist.
  first_kit = addSprite(kFirstKitPicture[fist_tools], Vec2(), 5);
  switch (fist_tools) {
    case 1:
      ice_bag_state = 1;
      break;
    case 2:
      syringe = addSprite("phase3_syringe01.png", Vec2(), 3);
      syringe_state = 1;
      syringe_stage = 1;
      break;
    case 3:
      tweezers_tip = addSprite("phase3_tweezers_use_uppart.png", Vec2(), 2);
      tweezers_grip_box = addSprite("close.png", Vec2(), 2);
      tweezers_grip_box->setScale(0.5f);
      tweezers_grip_box->setVisible(false);
      tweezers_state = 1;
      // Thorns count from 1, matching the hit-area and arrow tables, so index 0 is left alone.
      for (int k = 1; k <= 4; ++k) {
        thorn_progress[k] = 1;
        thorn_carried[k] = false;
      }
      tweezers_empty = true;
      break;
    case 4:
      hammer = addSprite("phase3_hammer_use.png", Vec2(), 3);
      hammer_state = 1;
      break;
  }
  first_kit->setScale(1);
  // The state test also guards the pointer: syringe and hammer are created just in their own cases
  // above, and the draw leaves at most one of these states at 1.
  if (syringe_state == 1) {
    syringe->setScale(1);
    syringe->setVisible(false);
  } else if (hammer_state == 1) {
    hammer->setScale(1);
    hammer->setVisible(false);
    // Anchored at its bottom right corner, the hammer is positioned by that corner and swings
    // about it when carryHammer rotates it.
    hammer->setAnchorPoint(Vec2(1, 0));
  }
}

// Creates the second kit and the extra sprites its treatment needs, mostly hidden until the tool
// is picked up. Pointers belonging to the other cases are not set here, so code that uses them
// must test the matching state first.
void Phase8::buildSecondCase() {
  second_kit = addSprite(kSecondKitPicture[second_no], Vec2(), 5);
  // Makes an invisible half-size box for contact tests: the carry methods pass such boxes to
  // meets, so hiding them does not take them out of play.
  auto hiddenBox = [this](Vec2 at, int z) {
    Sprite* s = addSprite("close.png", shifted(at.x, at.y), z);
    s->setScale(0.5f);
    s->setVisible(false);
    return s;
  };
  switch (second_no) {
    case 1:
      oxygen_mask = addSprite("oxygen_phase3_mask.png", kMaskParked, 6);
      oxygen_mask->setVisible(false);
      mask_box = hiddenBox(kMaskBox, 2);
      oxygen_mouth_target = hiddenBox(kOxygenMouth, 2);
      oxygen_bottle_use =
          addSprite(isIphone5 ? "i5_ph8_new_oxygen_bottle_use.png" : "phase3_oxygen_bottle_use.png",
                    shifted(kBottleUse.x, kBottleUse.y), 2);
      oxygen_bottle_use->setVisible(false);
      oxygen_state = 1;
      break;
    case 2:
      syrup_mouth_target = hiddenBox(kSyrupMouth, 2);
      empty_spoon = addSprite("phase3_spoon_empty_use.png", Vec2(), 5);
      empty_spoon->setVisible(false);
      syrup_pour = addSprite("syrup_phase3_use.png", Vec2(), 5);
      syrup_pour->setVisible(false);
      // With the anchor at the top left, the poured syrup is placed by that corner and shrinks
      // towards it when carrySyrup scales it to nothing.
      syrup_pour->setAnchorPoint(Vec2(0, 1));
      syrup_bottle = addSprite("phase8_syrup_bottle.png", Vec2(), 4);
      syrup_state = 1;
      break;
    case 3:
      spray_state = 1;
      spray_ready = true;
      spray_counter = 1;
      break;
    case 4:
      buildXrayObjects();
      xray_state = 1;
      break;
    case 5:
      second_kit->setRotation(-30);
      bandage_state = 1;
      break;
  }
  second_kit->setScale(1);
}

// Prepares the x-ray sprites ahead of use: the pictures and target boxes start hidden, while the
// cast waits at x 1233, beyond the 1024-wide canvas.
void Phase8::buildXrayObjects() {
  xray_picture = addSprite(isGirl() ? "skeleton_girl_break.png" : "scalaton (2).png",
                           isIphone5 ? kXrayPicturePhone : kXrayPicture, 50);
  xray_picture->setVisible(false);
  xray_viewer1 = addSprite("phase3_xray_use01.png", shifted(kXrayViewer.x, kXrayViewer.y), 5);
  xray_viewer2 = addSprite("phase3_xray_use02.png", shifted(kXrayViewer.x, kXrayViewer.y), 5);
  for (Sprite* s : {xray_viewer1, xray_viewer2}) s->setVisible(false);
  fracture_target = addSprite("close.png", shifted(kFractureTarget.x, kFractureTarget.y), 5);
  viewer_box = addSprite("close.png", shifted(kViewerBoxParked.x, kViewerBoxParked.y), 5);
  for (Sprite* s : {fracture_target, viewer_box}) {
    s->setScale(0.2f);
    s->setVisible(false);
  }
  reveal_window = Sprite::create();
  reveal_window->setScale(1);
  addChild(reveal_window, 40);
  // The canvas size goes with its centre: 568 by 320 is centred at (284, 160) and 1024 by 768 at
  // (512, 384). Creation may yield null, so the set-up below is guarded and later users need the
  // same test.
  reveal_canvas = isIphone5 ? RenderTexture::create(568, 320) : RenderTexture::create(1024, 768);
  if (reveal_canvas) {
    reveal_canvas->setAnchorPoint(Vec2(0.5f, 0.5f));
    reveal_canvas->getSprite()->setBlendFunc(kBlendAlpha);
    reveal_canvas->setPosition(isIphone5 ? kCanvasCentrePhone : kCanvasCentre);
    addChild(reveal_canvas, 14);
  }
  cast_in_hand = addSprite("pahse8_cast.png", shifted(kCastParked.x, kCastParked.y), 5);
}

// Order matters: both kits must be built before they are placed, and the states must be settled
// before the half-second timers run, because those choose their hit areas and arrows by state.
void Phase8::all_toll_ran_move(float) {
  levelkit::playClip("YOU WILL BE OK NOW .mp3");
  buildFirstCase();
  buildSecondCase();
  tools_pos = 1;
  log("Phase8", "tools_pos = %d", tools_pos);
  first_kit->setPosition(upperSlot());
  second_kit->setPosition(lowerSlot());
  // At most one branch runs. The spoon and the pour are placed here if no syringe, tweezers or
  // hammer is in play; carrySyrup sets their positions on each call in any case.
  if (syringe_state == 1) {
    syringe->setPosition(upperSlot());
  } else if (tweezers_state == 1) {
    tweezers_tip->setPosition(upperSlot());
    tweezers_grip_box->setPosition(upperSlot());
  } else if (hammer_state == 1) {
    hammer->setPosition(upperSlot());
  } else if (syrup_state == 1) {
    empty_spoon->setPosition(lowerSlot());
    syrup_pour->setPosition(lowerSlot());
  }
  panel_open();
  scheduleOnce(TIDE_TIMER(Phase8::second_tools_all_injaty), 0.5f);
  scheduleOnce(TIDE_TIMER(Phase8::fist_tools_all_injaty), 0.5f);
  scheduleOnce(TIDE_TIMER(Phase8::all_hint_injaury_second), 0.5f);
  scheduleOnce(TIDE_TIMER(Phase8::all_hint_injaury_fist), 0.5f);
  schedule(TIDE_TIMER(Phase8::ran_effect), 1, kRepeatForever, 2);
}

// Layer 2 puts the panel beneath the kits, which are on layer 5.
void Phase8::panel_open() { kit_panel = addSprite("phase8_panel.png", shifted(kKitPanel.x, kKitPanel.y), 2); }

// ---- hit areas and hints -------------------------------------------------------------------

Sprite* Phase8::hitArea(const char* picture, Vec2 at) {
  // The picture gives the area its size while staying unseen, as the visible injury is drawn
  // elsewhere.
  Sprite* s = addSprite(picture, shifted(at.x, at.y), 4);
  s->setVisible(false);
  return s;
}

// Creates the area for the one active first injury. The carry methods use these pointers without a
// null test, so this must have run before a tool is carried.
void Phase8::fist_tools_all_injaty(float) {
  if (tweezers_state == 1) {
    // For k = 2 the name becomes phase8_tweezers_injury02.png. The temporary string lives until
    // the call ends, so passing its c_str() is valid.
    for (int k = 1; k <= 4; ++k)
      thorn_hit_area[k] =
          hitArea(levelkit::numbered("phase8_tweezers_injury0%d.png", k).c_str(), kThornHit[k]);
  } else if (ice_bag_state == 1) {
    bump_hit_area = hitArea("phase3_bump.png", kBumpHit);
  } else if (hammer_state == 1) {
    jar_hit_area = hitArea("pahse_3_jar_up01.png", kJarHit);
  } else if (syringe_state == 1) {
    injection_hit_area = hitArea("phase3_syringe_injury.png", kInjectionHit);
  }
}

// Syrup needs its bottle placed, as its mouth target was made with the kit; the x-ray and the
// bandage need nothing at this point.
void Phase8::second_tools_all_injaty(float) {
  if (oxygen_state == 1) {
    oxygen_hit_area = hitArea("oxygen_injury_use_boy01.png", kOxygenHit);
  } else if (syrup_state == 1) {
    syrup_bottle->setPosition(lowerSlot());
  } else if (spray_state == 1) {
    bruise_body_hit_area = hitArea("phase3_spray_injury_body.png", kBruiseBodyHit);
    bruise_face_hit_area = hitArea("phase3_spray_injury_face.png", kBruiseFaceHit);
  }
}

// Starts hidden with its hop already running, so making it visible later is enough to show a
// moving hint.
Sprite* Phase8::arrow(Vec2 at, float rotation, bool hop) {
  Sprite* a = addSprite("Arrow.png", shifted(at.x, at.y), 5);
  a->setVisible(false);
  a->setRotation(rotation);
  if (hop) a->runAction(hopForever(1.5));
  return a;
}

void Phase8::all_hint_injaury_fist(float) {
  if (tweezers_state == 1)
    for (int k = 1; k <= 4; ++k) thorn_arrow[k] = arrow(kThornArrow[k], kThornArrowTurn[k], true);
  if (ice_bag_state == 1) ice_bag_arrow = arrow(kIceBagArrow, 0, true);
  if (syringe_state == 1) {
    syringe_arrow = arrow(kSyringeArrow, 0, true);
    tube_hint_hand = addSprite("Indication_Hand_phase2.png", shifted(kTubeHand.x, kTubeHand.y), 5);
    tube_hint_hand->setRotation(-90);
    // Hidden by zero scale rather than by the visible flag, unlike the button hand below; showing
    // it takes a scale change.
    tube_hint_hand->setScale(0);
    button_hint_hand =
        addSprite("Indication_Hand_phase2.png", shifted(kButtonHand.x, kButtonHand.y), 5);
    button_hint_hand->setScale(0.4f);
    button_hint_hand->setVisible(false);
    button_hint_hand->runAction(hopForever(1));
  }
  if (hammer_state == 1) hammer_arrow = arrow(kHammerArrow, 0, true);
}

void Phase8::all_hint_injaury_second(float) {
  if (oxygen_state == 1) oxygen_arrow = arrow(kOxygenArrow, 0, true);
  if (syrup_state == 1) {
    // The phone points are final and used as they stand, while the others get the room shift.
    const Vec2 a = isIphone5 ? kSyrupArrowPhoneA : shifted(kSyrupArrowA.x, kSyrupArrowA.y);
    const Vec2 b = isIphone5 ? kSyrupArrowPhoneB : shifted(kSyrupArrowB.x, kSyrupArrowB.y);
    syrup_arrow = addSprite("Arrow.png", a, 5);
    syrup_arrow->setVisible(false);
    syrup_arrow->setRotation(-90);
    // Slides between two absolute points instead of hopping, so this arrow bypasses the helper. A
    // cycle takes 0.8 s, and the first leg is a pause because the arrow already stands at its
    // target.
    syrup_arrow->runAction(RepeatForever::create(
        Sequence::create({MoveTo::create(0.4, a), MoveTo::create(0.4, b)})));
  }
  if (spray_state == 1) spray_arrow = arrow(kSprayArrow, 0, true);
}
