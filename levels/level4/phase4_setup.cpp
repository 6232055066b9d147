// Level 4: the child's scene, built once per instance in this order: scenery
// and the child, the shelves, the request and its bubble, the worn items, the
// drop arrows, the design panel (phase4_panels.cpp), the tap and its drops.
#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "core/log.h"
#include "core/random.h"
#include "gfx/label.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "levels/level4/phase4.h"
#include "toolkit/drag_target.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using levelkit::addDesignSprite;
using levelkit::addSprite;
using levelkit::numbered;

namespace {

// Per child 1..6 (index 0 unused).
struct ChildLook {
  // Skeleton name handed to loadSkeleton.
  const char* stem;
  // Picture the worn cap is created with; applyDesign replaces it once a design is picked.
  const char* cap;
  // Offsets from the bone each item is attached to in buildWornItems: the cap from Head, the towel
  // and bucket from Body, both masks from Lips.
  Vec2 capAt, towelAt, mask1At, mask2At, bucketAt;
};
// The index is character, and the rows do not follow the numbers in the stems: 3 is Boy_02 and 5
// is Boy_01. The cap series in applyDesign rely on this same order.
const ChildLook kChildren[7] = {
    {},
    {"Girl_01", "girl01-cap01.png", {-5, 200}, {-35, 120}, {0, 45}, {45, 56}, {120, 10}},
    {"Girl_02", "girl01-cap01.png", {0, 225}, {-35, 130}, {-2, 45}, {45, 56}, {120, 20}},
    {"Boy_02", "boy02-cap01.png", {-10, 210}, {-35, 135}, {0, 45}, {50, 65}, {120, 20}},
    {"Girl_03", "girl01-cap01.png", {-5, 200}, {-35, 130}, {-2, 45}, {45, 56}, {120, 20}},
    {"Boy_01", "girl01-cap01.png", {0, 210}, {-35, 140}, {0, 45}, {50, 65}, {120, 20}},
    {"Girl_04", "girl01-cap01.png", {0, 215}, {-35, 130}, {-2, 45}, {45, 56}, {120, 20}},
};

}  // namespace

// ---- scenery and the child ---------------------------------------------------------

void Phase4::buildScenery() {
  ImgBackground = levelkit::addBackground(this, "Ph4_bg-ipad.png", "Ph4_bg-iphone.png");
  if (character == 1) buildButterflies();
  ImgCarpet = addDesignSprite(this, "Ph4_carpet.png", Vec2(497, 173));

  characterSkeleton = levelkit::loadSkeleton(kChildren[character].stem);
  characterSkeleton->setScale(0.8f * DesignMean());
  characterSkeleton->setTimeScale(1);
  characterSkeleton->setAnchorPoint(Vec2(0.5f, 0));
  // The child starts at the right, at x 1100, and slides 600 to the left to its place at 500.
  characterSkeleton->setPosition(1100, 162);
  characterSkeleton->runAction(MoveTo::create(character == 1 ? 0.9 : 0.7, Vec2(500, 162)));
  addChild(characterSkeleton, 0);
  characterSkeleton->setAnimation(1, "Ideal_EB", true);
  schedule(TIDE_TIMER(Phase4::Expression), 4, kRepeatForever, 3);
  // onTouchEnded schedules this same timer again with 35 seconds and a touch-down holds it off, so
  // it measures time without a touch.
  schedule(TIDE_TIMER(Phase4::sad_Expression), 35, kRepeatForever, 35);

  ImgShadow = SkeletonSprite::create("Ph4_character-sadow-compalsury.png", characterSkeleton);
  // A missing shadow picture is simply skipped here. The worn items get an empty sprite instead,
  // because later code uses them without a check.
  if (ImgShadow) {
    ImgShadow->setScale(1.2f * DesignMean());
    ImgShadow->CanUpdateScaling(false);
    ImgShadow->CanUpdateRotation(false);
    ImgShadow->setVisible(true);
    ImgShadow->AttachBone("Body", 0, -220);
    ImgShadow->setLocalZOrder(-1);
  }

  ImgSprayTarget = addDesignSprite(this, "Girl_01 copy.png", Vec2(499, 392));
  ImgSprayTarget->setVisible(false);
  ImgCream = addDesignSprite(this, isBoy() ? "Ph4_boy-cream.png" : "Ph4_girl-cream.png",
                             Vec2(502, 393));
  ImgCream->setOpacity(0);

  tapWaterParticle = levelkit::addParticles(
      this, "GunSparyParticle.plist", character == 1 ? Vec2(285, 442) : Vec2(295, 438), 0);
  // The particles can be null when they fail to load, so each use tests them first. Zero scale
  // keeps the water hidden until turnTap opens the tap.
  if (tapWaterParticle) {
    tapWaterParticle->setScale(0, 0);
    tapWaterParticle->setRotation(200);
  }
  ImgTap = addDesignSprite(this, "Ph4_tap-off.png", Vec2(202, 432));
  // For child 1 this replaces the place given above. With the anchor in the lower left corner,
  // (80, 404) is that corner, and the small turn in turnTap pivots about it.
  if (character == 1) {
    ImgTap->setAnchorPoint(Vec2(0, 0));
    ImgTap->setPosition(80, 404);
  }
}

// Child 1's butterflies: each flies out and back for ever, turning to face its way.
void Phase4::buildButterflies() {
  // Added to the x of both ends of each flight, so the shift moves a path without changing its
  // length: the orange one covers 114 across whatever the value.
  const float I5 = levelkit::phoneX();
  struct Flight {
    // Address of the scene's member, so that the loop can fill it; the actions after the loop
    // start from those members.
    AnimatedSkeleton** member;
    const char* stem;
    const char* animation;
    Vec2 start, turn;
  };
  const Flight flights[3] = {
      {&butterflyOrange, "orange_Butterfly", "Fly", {220 + I5, 673}, {334 + I5, 703}},
      {&butterflyPink, "pinkBlueButterfly1png", "animation", {224 + I5, 707}, {269 + I5, 722}},
      {&butterflyBlue, "orangeBlue1", "Fly", {325 + I5, 715}, {303 + I5, 715}}};
  for (const Flight& f : flights) {
    AnimatedSkeleton* b = levelkit::loadSkeleton(f.stem);
    *f.member = b;
    b->setScale(0.09f * POSX(), 0.09f * POSY());
    b->setTimeScale(0.5f);
    b->setPosition(f.start);
    b->setOpacity(90);
    b->setRotation(1);
    addChild(b);
    b->setAnimation(1, f.animation, true);
  }
  // One round takes 20 seconds, ten each way. The flip comes before each move, so the butterfly
  // already faces its way when it sets off.
  butterflyOrange->runAction(levelkit::forever({CallFunc::create([this] { FlipAnimationFalse(); }),
                                      MoveTo::create(10, flights[0].turn),
                                      CallFunc::create([this] { FlipAnimationTrue(); }),
                                      MoveTo::create(10, flights[0].start)}));
  butterflyPink->runAction(levelkit::forever({CallFunc::create([this] { FlipAnimationPinkFalse(); }),
                                    MoveTo::create(10, flights[1].turn),
                                    CallFunc::create([this] { FlipAnimationPinkTrue(); }),
                                    MoveTo::create(10, flights[1].start)}));
  // The flips are in the opposite order to the other two because this one flies left first, from
  // 325 to 303, while they start to the right.
  butterflyBlue->runAction(levelkit::forever({CallFunc::create([this] { FlipAnimationBlueTrue(); }),
                                    MoveTo::create(10, flights[2].turn),
                                    CallFunc::create([this] { FlipAnimationBlueFalse(); }),
                                    MoveTo::create(10, flights[2].start)}));
}

// ---- shelves ---------------------------------------------------------------------------

void Phase4::buildShelves() {
  // In drawing order; tool 0 marks the scenery pieces.
  struct Row {
    int tool;
    // Set only on rows with tool 0; the other rows store their sprite in shelfItem under the tool
    // number.
    tide::Sprite** scenery;
    const char* file;
  };
  const Row rows[14] = {{0, &ImgPanelR, "Ph4_panel-R.png"},  {0, &ImgGasMachine, "Ph4_gas-machine.png"},
                        {2, nullptr, "Ph4_cap-used.png"},    {5, nullptr, "Ph4_gun.png"},
                        {10, nullptr, "Ph4_flipper.png"},    {1, nullptr, "Ph4_tube03.png"},
                        {11, nullptr, "Ph4_tube02.png"},     {6, nullptr, "Ph4_tube01.png"},
                        {0, &ImgPanelL, "Ph4_panel-L.png"},  {8, nullptr, "Ph4_towel.png"},
                        {4, nullptr, "Ph4_spray.png"},       {3, nullptr, "Ph4_bucket.png"},
                        {9, nullptr, "Ph4_mask.png"},        {7, nullptr, "Ph4_basketball.png"}};
  // Used up in the order the tool 0 rows appear, not by name. A scenery row added, removed or
  // moved needs the same change here.
  const Vec2 sceneryAt[3] = {{26, 258}, {808, 403}, {1025, 283}};
  int scenery = 0;
  for (const Row& r : rows) {
    if (r.tool == 0) {
      *r.scenery = addDesignSprite(this, r.file, sceneryAt[scenery++]);
    } else {
      // home(tool) is also where a released item returns, so picture and return place agree. The
      // rows cover tools 1 to 11 once each, and the touch code uses entries such as shelfItem[5]
      // without a null test.
      shelfItem[r.tool] = addDesignSprite(this, r.file, home(r.tool));
    }
  }
}

// ---- request and thought bubble -----------------------------------------------------------

void Phase4::drawRequest() {
  // The request icons are added as children of the bubble, so its zero scale hides them too until
  // it is shown.
  ImgThoughtBubble = addSprite(this, "Ph4toughtBubble.png", Vec2(701, 642));
  ImgThoughtBubble->setScale(0, 0);

  // Fixed (shape, start) pairs of the first cycle.
  static const int kFixed[7][2] = {{0, 0}, {1, 2}, {3, 5}, {4, 2}, {1, 2}, {2, 2}, {1, 2}};
  if (firstCycleDone(character)) {
    const uint32_t r1 = GameRandom::get().next();
    const uint32_t r2 = GameRandom::get().next();
    // The shape comes out as 1 to 6 and the start as 1 to 8. A draw of 13, for example, would give
    // shape 13 % 6 + 1 = 2, or start (13 & 7) + 1 = 6.
    randShape = static_cast<int>(r1 % 6) + 1;
    randTool = static_cast<int>(r2 & 7) + 1;
  } else {
    // These pairs pass through the remap below as well: character 2 has shape 3 and start 5, which
    // becomes start 2, so the request is tools 2, 3 and 4.
    randShape = kFixed[character][0];
    randTool = kFixed[character][1];
  }
  // The start remap keeps a run within 11, without both tool 5 and tool 6 and
  // without two tubes.
  switch (randShape) {
    // Two tools: start 5 would ask for 5 and 6, so it becomes 3 and 4.
    case 2:
      if (randTool == 5) randTool = 3;
      break;
    // Three tools: 4 to 6 and 5 to 7 both hold the forbidden pair and become 2 to 4.
    case 3:
      if (randTool == 4 || randTool == 5) randTool = 2;
      break;
    // Four tools: starts 3, 4 and 5 all take in both 5 and 6, so they become 1 to 4. Start 8 may
    // stay, as it ends exactly at 11.
    case 4:
      if (randTool >= 3 && randTool <= 5) randTool = 1;
      break;
    // Also four tools, with the same starts ruled out, but these fall to 6 to 9 instead.
    case 5:
      if (randTool >= 3 && randTool <= 5) randTool = 6;
      break;
    // Three tools again, sent to 9 to 11, a start the draw itself cannot give.
    case 6:
      if (randTool == 4 || randTool == 5) randTool = 9;
      break;
    // Shape 1 asks for a single tool, so no start can clash.
    default:
      break;
  }
  tide::log("Phase4", "randTool %d", randTool);

  static const int kWanted[7] = {0, 1, 2, 3, 4, 4, 3};
  requestShape = randShape;
  // toolCount must be 0 on entry, because it serves both as the offset from the start and as the
  // final count. Start 2 with three wanted stores 2, 3, 4 in rand_ValStore[1] to [3] and leaves
  // toolCount at 3.
  for (int i = 1; i <= kWanted[randShape]; ++i) {
    const int slot = iconSlot(i);
    ImgHintTool[slot] = addSprite(ImgThoughtBubble, numbered("Ph4_Hint_Tool%d.png", randTool + toolCount),
                                  Vec2());
    ImgHintTool[slot]->setScale(0.4f, 0.4f);
    // pickPanelItem and pickTube search this list from index 1 to toolCount to decide whether an
    // item is wanted.
    rand_ValStore[i] = randTool + toolCount;
    toolCount += 1;
  }
}

// ---- worn items ------------------------------------------------------------------------------

void Phase4::buildWornItems() {
  const ChildLook& look = kChildren[character];
  // Creates an item hanging on a bone of the child, hidden by zero scale. It returns a sprite even
  // when the picture is missing, so callers can go on without a null test; the empty one has to be
  // added to the skeleton by hand.
  auto worn = [this](const char* file, const char* bone, Vec2 at) {
    SkeletonSprite* s = SkeletonSprite::create(file, characterSkeleton);
    if (!s) {  // the engine has logged the missing picture
      s = SkeletonSprite::create();
      characterSkeleton->addChild(s);
    }
    s->setScale(0);
    s->CanUpdateScaling(false);
    s->CanUpdateRotation(false);
    s->AttachBone(bone, at.x, at.y);
    return s;
  };
  ImgWornTube03 = worn("Ph4_Used_tube03.png", "Body", Vec2(0, 30));
  ImgWornTube02 = worn("Ph4_Used_tube02.png", "Body", Vec2(0, 30));
  ImgWornTube01 = worn("Ph4_Used_tube01.png", "Body", Vec2(0, 30));
  ImgWornBucket = worn("Ph4_bucket-in-hand.png", "Body", look.bucketAt);
  // Puts the bucket behind the child, and the anchor at its top middle makes it hang down from the
  // attachment point.
  ImgWornBucket->setLocalZOrder(-1);
  ImgWornBucket->setAnchorPoint(Vec2(0.5f, 1));
  ImgWornBall = worn("Ph4_UsedTool7.png", "Body", Vec2(50, 30));
  ImgWornCap = worn(look.cap, "Head", look.capAt);
  // The cap is hidden twice, by scale and by visibility, so both must change before it shows.
  ImgWornCap->setVisible(false);
  // The picture's side and the bone's side are opposite, R on L_Leg3 and L on R_Leg3, with
  // mirrored x offsets. Keep each picture with its bone and sign.
  ImgWornFlipperR = worn("Ph4_Char_flipper-R.png", "L_Leg3", Vec2(-60, -50));
  ImgWornFlipperL = worn("Ph4_Char_flipper-L.png", "R_Leg3", Vec2(60, -50));
  ImgWornTowel = worn("Ph4_Char_towel01.png", "Body", look.towelAt);
  ImgWornMask01 = worn("Ph4_Char_mask01.png", "Lips", look.mask1At);
  bubbleParticle = levelkit::addParticles(this, "bubblePartical3.plist", Vec2(553, 619), 0);
  if (bubbleParticle) bubbleParticle->setScale(0);
  ImgWornMask02 = worn("Ph4_Char_mask02.png", "Lips", look.mask2At);

  // Both previews rest at zero scale and share a spot. pickDesign sends one flying from the touch
  // point, and applyDesign sets it back to zero scale.
  const Vec2 previewAt = levelkit::phoneAt(516, 219);
  ImgCapPreview = addSprite(this, "girl01-cap01.png", previewAt, 20);
  ImgCapPreview->setScale(0, 0);
  ImgTowelPreview = addSprite(this, "Ph4_Char_towel01.png", previewAt, 20);
  ImgTowelPreview->setScale(0, 0);
}

// ---- drop arrows ---------------------------------------------------------------------------------

void Phase4::buildArrows() {
  struct ArrowAt {
    Vec2 rest;
    float rotation;
    Vec2 bob;
  };
  // Entries 1 to 11 go by tool number; 12 guides the filled gun to the child and 13 guides a tube
  // to the nozzle. Each bob is 7 along the arrow's direction: arrow 3, turned by 45, goes from
  // (626, 385) to (619, 378), and arrow 5, turned by 180, goes up from 365 to 372.
  static const ArrowAt kArrows[14] = {{},
                                      {{500, 402}, 0, {500, 395}},
                                      {{502, 686}, 0, {502, 679}},
                                      {{626, 385}, 45, {619, 378}},
                                      {{521, 419}, 45, {514, 412}},
                                      {{299, 365}, 180, {299, 372}},
                                      {{500, 402}, 0, {500, 395}},
                                      {{521, 419}, 45, {514, 412}},
                                      {{412, 509}, -45, {419, 502}},
                                      {{500, 588}, 0, {500, 581}},
                                      {{499, 214}, 0, {499, 207}},
                                      {{500, 402}, 0, {500, 395}},
                                      {{410, 422}, 0, {410, 415}},
                                      {{776, 497}, 0, {776, 490}}};
  for (int k = 1; k <= 13; ++k) {
    ImgArrow[k] = addSprite(this, "Arrow.png", Vec2());
    // The arrows bob from the start but stay invisible; the touch code shows and hides them
    // through scale alone, without touching the motion.
    ImgArrow[k]->setScale(0);
  }
  for (int k = 1; k <= 13; ++k) {
    const ArrowAt& a = kArrows[k];
    ImgArrow[k]->setPosition(a.rest);
    if (a.rotation != 0) ImgArrow[k]->setRotation(a.rotation);
    // A huge finite count stands in for endless repetition inside the sequence: at 1.4 seconds a
    // round it lasts about 22 years.
    ImgArrow[k]->runAction(Sequence::create(
        {DelayTime::create(1), FadeIn::create(0),
         Repeat::create(Sequence::create({MoveTo::create(0.7, a.bob), MoveTo::create(0.7, a.rest)}),
                        500000000u)}));
  }
}

// ---- tap area, drag copies, mist, pump label, drops ---------------------------------------------

void Phase4::buildTapAndDrops() {
  // An invisible touch area: onTouchBegan tests only its bounding box, which works without the
  // sprite being shown, and accepts the touch only while tapReady is set.
  ImgTapDummy = addDesignSprite(this, "Ph4_tap-Dummy.png", Vec2(269, 434));
  ImgTapDummy->setVisible(false);
  // Ten copies serve eleven tools; the touch code finds a tube's copy through copyIndex rather
  // than by tool number.
  for (int k = 1; k <= 10; ++k) {
    ImgUsedTool[k] = addSprite(this, numbered("Ph4_UsedTool%d.png", k), Vec2());
    levelkit::park(ImgUsedTool[k]);
  }
  // Must follow the loop above, since the spray becomes a child of copy 5. Its position (16, 105)
  // is therefore relative to that copy, it moves along with it, and order -1 draws it behind.
  sprayParticle = ParticleSystem::create("GunSparyParticle.plist");
  if (sprayParticle) {
    sprayParticle->setScale(0);
    sprayParticle->setRotation(-45);
    sprayParticle->setPosition(16, 105);
    ImgUsedTool[5]->addChild(sprayParticle, -1);
  }
  lblHoldIt = Label::create("HOLD IT!!", "GROBOLD", 40, Size(0, 0), TextHAlign::Center,
                            TextVAlign::Top);
  lblHoldIt->setColor(Color3B(0, 0, 255));
  // Hidden until needed; pickTube (for tube 1) and releaseTube stop its actions and return it to
  // this zero scale.
  lblHoldIt->setScale(0);
  lblHoldIt->setPosition(505, 379);
  addChild(lblHoldIt, 0);

  static const Vec2 kDropHomes[8] = {{},         {320, 371}, {294, 384}, {300, 340},
                                     {328, 348}, {298, 331}, {311, 318}, {316, 285}};
  // turnTap reads these places from the member each time the water is turned on. Entry 0 is
  // unused, as drops count from 1.
  for (int k = 1; k <= 7; ++k) dropHomes[k] = kDropHomes[k];
  for (int k = 1; k <= 7; ++k) {
    // The common starting point is never seen: the drops are invisible until turnTap makes them
    // visible and, in the same step, moves each to its own home.
    ImgWaterDrop[k] = addSprite(this, "BT_WaterDrop.png", Vec2(300, 407), 20);
    ImgWaterDrop[k]->setScale(0.3f * POSX(), 0.3f * POSY());
    ImgWaterDrop[k]->setOpacity(150);
    ImgWaterDrop[k]->setVisible(false);
  }
}
