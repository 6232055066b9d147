// Level 1: construction of the scene and its task objects, the intro, the
// ambience and the back key.
#include "levels/level1/phase1.h"

#include <cstdio>
#include <new>
#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "audio/audio_engine.h"
#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "core/director.h"
#include "core/log.h"
#include "gfx/animation.h"
#include "gfx/particles.h"
#include "gfx/scroll_view.h"
#include "gfx/sprite.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/menu.h"
#include "screens/level_screen.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/menu_touch_down.h"
#include "toolkit/particle_setup.h"
#include "toolkit/skeleton_sprite.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/sound_action.h"
#include "toolkit/transition_round_fade.h"
#include "levels/level1/phase1_layout.h"
#include "levels/phase_layer.h"
#include "toolkit/scene_build.h"

using namespace tide;
using namespace phase1layout;
using levelkit::addDesignSprite;
using levelkit::addSprite;
using levelkit::forever;
using levelkit::frames;
using levelkit::numbered;
using levelkit::phoneAt;
using levelkit::setDesignScale;

namespace {

// A sprite parked out of sight until its stage shows it.
Sprite* addParked(Node* parent, const std::string& file, int z = 0) {
  // Parked sprites need both a position and a scale before they show; those from addHidden()
  // already have the position given to them.
  Sprite* s = addSprite(parent, file, Vec2(levelkit::kParkedAt, levelkit::kParkedAt), z);
  s->setScale(0);
  return s;
}

// A sprite at scale 0 until its stage shows it.
Sprite* addHidden(Node* parent, const std::string& file, Vec2 at) {
  Sprite* s = addSprite(parent, file, at);
  s->setScale(0);
  return s;
}

// Lets the layout tables' Vec2 entries go straight into phoneAt().
Vec2 phone(Vec2 p) { return phoneAt(p.x, p.y); }

}  // namespace

Phase1* Phase1::create() { return levels::createLevel<Phase1>(); }

Scene* Phase1::scene() { return levels::levelScene<Phase1>("Phase1"); }

// The numbers match the rows of the table in buildChildren(), so child(k) belongs with
// kidTowel[k]. Any other number gives null.
AnimatedSkeleton* Phase1::child(int k) const {
  switch (k) {
    case 1:
      return girl1;
    case 2:
      return boy1;
    case 3:
      return girl2;
    case 4:
      return boy2;
    default:
      return nullptr;
  }
}

// The order of the build steps matters for drawing as well: among sprites of equal z a later one
// lies over an earlier one, so the sky comes first and the front grass after the task objects and
// children.
bool Phase1::init() {
  if (!Layer::init()) return false;
  buildLevelShape();
  buildSky();
  buildPool();
  buildTaskObjectsBeforeChildren();
  buildChildren();
  buildServingTools();
  buildContainers();
  buildPanelAndToys();
  buildToolBar();
  buildFrontGrassAndButterflies();
  buildLevelEnd();
  return true;
}

// The back key, analytics, the keypad off until key_back_stop, the hint layer,
// the overlay and the first hint.
void Phase1::buildLevelShape() {
  keyboardListener = levels::listenToBackKey(this);
  levels::sendScreenView("brightvilla_Phase1");
  // key_back_stop(), set for 2 seconds in buildLevelEnd(), switches the keypad on again.
  levels::keypadOffUntilTimer(this);
  hintAnimation = levels::addHintLayer(this);
  settingPanel = levels::addOverlay(this);
  showCleanUpHint(kGarbage4Hint);
}

// The far background, the sun, sky particles, clouds, birds, grass, trees and
// the top grass.
void Phase1::buildSky() {
  const float I5 = levelkit::phoneX();
  backgroundPart2 = levelkit::addBackground(this, "Phase1_bg-part02.png", "Phase1_i5_bg-part02.png");

  sun = levelkit::loadSkeleton("Sun");
  sun->setScale(0.5f * POSX(), 0.5f * POSY());
  sun->setTimeScale(1);
  // Anchored at the middle of its lower edge, so the position below is where that edge sits.
  sun->setAnchorPoint(Vec2(0.5f, 0));
  sun->setPosition(693, 695);
  addChild(sun, 0);
  sun->setAnimation(1, "Ideal", true);
  // Every 6 seconds, after a starting delay of 3.
  schedule(TIDE_TIMER(Phase1::sun_Expression), 6, kRepeatForever, 3);

  levelkit::addParticles(this, "SkyParticle.plist", Vec2(742, 700), 0);

  // The tables here start with an unused slot 0, so that k runs from 1 as in the member arrays.
  const float cloudDelay[7] = {0, 0.7f, 10, 20, 30, 40, 50};
  const float cloudY[7] = {0, 735, 715, 735, 715, 735, 715};
  for (int k = 1; k <= 6; ++k) {
    cloud[k] = addDesignSprite(this, "phase4_Cloud.png", Vec2(-200, 715));
    // Each cloud crosses to the right in 40 seconds and returns hidden in another 40. Its delay is
    // part of the loop, so the rounds differ in length: 80.7 seconds for cloud 1 and 130 for cloud
    // 6. Show is needed because each round ends hidden.
    cloud[k]->runAction(forever({DelayTime::create(cloudDelay[k]), Show::create(),
                                 MoveTo::create(40, Vec2(1100, cloudY[k])), Hide::create(),
                                 MoveTo::create(40, Vec2(-200, 715))}));
  }

  const float birdY[4] = {0, 735, 750, 735};
  const float wingDelay[4] = {0, 0.1f, 0.15f, 0.2f};
  for (int k = 1; k <= 3; ++k) {
    bird[k] = addDesignSprite(this, "Phase1_mapBird00.png", Vec2(-100, birdY[k]));
    // The wings beat on their own, independent of the flight; the last argument is the frame time,
    // so each bird flaps at its own pace.
    bird[k]->runAction(RepeatForever::create(
        Animate::create(frames("Phase1_mapBird0%d.png", 2, 9, wingDelay[k]))));
    // The move of 0 seconds puts the hidden bird back at the left edge before it is shown for the
    // next round.
    Action* flight[] = {MoveTo::create(10, Vec2(1100 + I5, birdY[k])), Hide::create(),
                        MoveTo::create(0, Vec2(-100, birdY[k])), Show::create()};
    // Bird 2 flies without a pause, while birds 1 and 3 wait 1 and 3 seconds in every round, so
    // the three do not stay in a fixed formation.
    if (k == 2)
      bird[k]->runAction(forever({flight[0], flight[1], flight[2], flight[3]}));
    else
      bird[k]->runAction(
          forever({DelayTime::create(k == 1 ? 1 : 3), flight[0], flight[1], flight[2], flight[3]}));
  }

  grass[1] = addDesignSprite(this, "Phase1_grass.png", Vec2(890, 586));
  grass[2] = addDesignSprite(this, "Phase1_grass.png", Vec2(693, 586));

  for (int k = 1; k <= 7; ++k) {
    tree[k] = addDesignSprite(this, numbered("Phase1_tree0%d.png", k), Vec2());
    // The foot of the trunk is the pivot, so the rotations below sway the crown.
    tree[k]->setAnchorPoint(Vec2(0.5f, 0));
  }
  const Vec2 treeAt[8] = {{},         {970 + I5, 500}, {781, 601}, {597, 603},
                          {314, 607}, {556, 603},      {10, 556},  {982 + I5, 664}};
  for (int k = 1; k <= 7; ++k) tree[k]->setPosition(treeAt[k]);
  // These four swing between 4 and -4 degrees in step; tree 5 swings the opposite way, and trees 1
  // and 6 stand still.
  for (int k : {2, 3, 4, 7})
    tree[k]->runAction(forever({RotateTo::create(4, 4), RotateTo::create(4, -4)}));
  tree[5]->runAction(forever({RotateTo::create(4, -4), RotateTo::create(4, 4)}));

  topGrass = addDesignSprite(this, "Phase1_top-grass.png", Vec2(-10, 800));
  // Moves the pivot toward the upper left of the picture, so the swing from 2 to -4 degrees turns
  // around that point.
  topGrass->setAnchorPoint(Vec2(0.2f, 0.8f));
  topGrass->runAction(forever({RotateTo::create(2, 2), RotateTo::create(2, -4)}));
}

// The near background (over the sky), the pool and its water, the waves, the
// stair and the jumping board.
void Phase1::buildPool() {
  backgroundPart1 = levelkit::addBackground(this, "Phase1_bg-part01.png", "Phase1_i5_bg-part01.png");

  pool = addDesignSprite(this, "Phase1_bath.png", phoneAt(519, 284));
  // At the same point as the pool and added after it, so the water lies over the basin.
  poolWater = addDesignSprite(this, "Phase1_water.png", phoneAt(519, 284));
  FrameAnimation* water = frames("phase1_water_ani0%d.png", 1, 9, 0.3f);
  // The pattern above writes a 0 before the digit and fits frames 1 to 9 only; with 10 it would
  // ask for "ani010". Frames 10 to 12 therefore use a pattern without the 0.
  for (int k = 10; k <= 12; ++k) water->addFrameWithFile(numbered("phase1_water_ani%d.png", k));
  poolWater->runAction(RepeatForever::create(Animate::create(water)));

  const Vec2 waveFrom[6] = {{}, {600, 275}, {426, 300}, {365, 287}, {810, 218}, {160, 268}};
  const Vec2 waveTo[6] = {{}, {610, 275}, {435, 300}, {375, 287}, {820, 218}, {180, 268}};
  const float waveDelay[6] = {0, 0, 0.3f, 0.5f, 0.7f, 0.9f};
  // Each wave slides 10 units to the right and back, the fifth 20. The delays repeat in every
  // round, 2 seconds for wave 1 against 2.9 for wave 5, so the waves drift out of step.
  for (int k = 1; k <= 5; ++k) {
    Vec2 from = phone(waveFrom[k]), to = phone(waveTo[k]);
    wave[k] = addDesignSprite(this, "Phase1_wave.png", from);
    if (k == 1)
      wave[k]->runAction(forever({MoveTo::create(1, to), MoveTo::create(1, from)}));
    else
      wave[k]->runAction(forever(
          {DelayTime::create(waveDelay[k]), MoveTo::create(1, to), MoveTo::create(1, from)}));
  }

  stair = addDesignSprite(this, "Phase1_stair.png", phoneAt(137, 369));
  jumpingBoard = addDesignSprite(this, "Phase1_jumping.png", phoneAt(942, 338));
}

// Umbrella shadows, chair outlines, umbrellas, chairs and their carried copies.
void Phase1::buildTaskObjectsBeforeChildren() {
  for (int k = 1; k <= 4; ++k)
    umbrellaShadow[k] = addHidden(this, "Phase1_umbrella-sadow.png", phone(kShadowAt[k]));
  // Unlike the shadows, which already sit in their places, the outlines wait far to the right:
  // showing one takes a new position as well as a scale.
  for (int k = 1; k <= 4; ++k) chairHint[k] = addHidden(this, "Phase1_chair-hint.png", Vec2(3000, 300));
  for (int k = 1; k <= 4; ++k)
    umbrella[k] = addDesignSprite(this, "Phase1_umbrella.png", phone(kUmbrellaAt[k]));
  for (int k = 1; k <= 4; ++k) {
    chair[k] = addSprite(this, "Phase1_chair.png", phone(kChairAt[k]));
    // Replaces the scale from addSprite(), making the chairs a tenth larger than the plain
    // POSX/POSY scale.
    chair[k]->setScale(1.1f * POSX(), 1.1f * POSY());
  }
  for (int k = 1; k <= 4; ++k) moveChair[k] = addParked(this, "Phase1_move_chair.png");
}

// The children, each with its towel glued to the body.
void Phase1::buildChildren() {
  // `member` points at the named field, so one loop can create all four children and still fill
  // girl1, boy1, girl2 and boy2.
  struct ChildSetup {
    AnimatedSkeleton** member;
    const char* stem;
    Vec2 start;
    const char* first;
  };
  // Row 0 is empty to keep the numbering of child(). The first pair waits beyond the left edge,
  // the second pair at x 1500 on the right, each already playing its first animation.
  const ChildSetup children[5] = {{},
                                  {&girl1, "Girl_02", {-200, 419}, "Ideal_EB_p1"},
                                  {&boy1, "Boy_02", {-200, 444}, "Ideal_EB_p1"},
                                  {&girl2, "Girl_04", {1500, 432}, "Claping_EB_P1"},
                                  {&boy2, "Boy_01", {1500, 435}, "Claping_EB_P1"}};
  for (int k = 1; k <= 4; ++k) {
    AnimatedSkeleton* c = levelkit::loadSkeleton(children[k].stem);
    *children[k].member = c;
    // The child stays invisible, though animated, until a later scale shows it.
    c->setScale(0);
    c->setTimeScale(1);
    c->setAnchorPoint(Vec2(0.5f, 0));
    c->setPosition(children[k].start);
    addChild(c, 0);
    c->setAnimation(1, children[k].first, true);
    kidTowel[k] = SkeletonSprite::create("Phase1_use_towel01.png", c);
    // create() may give null, and then kidTowel[k] stays null; code that uses a towel has to allow
    // for that.
    if (kidTowel[k]) {
      kidTowel[k]->setScale(0);
      kidTowel[k]->CanUpdateRotation(false);
      kidTowel[k]->CanUpdateScaling(false);
      // Ties the towel to the skeleton's "Body" bone, with 40 and 130 as the offset.
      kidTowel[k]->AttachBone("Body", 40, 130);
    }
  }
}

// The serving tools carried to the children: 1 drink, 2 spray (with its
// particles), 3 towel; the drink's glass.
void Phase1::buildServingTools() {
  for (int k = 1; k <= 3; ++k)
    movableTool[k] = addParked(this, numbered("Phase1_char_movable_tool%d.png", k));
  // May be null, so later users of sprayParticle must check it too.
  sprayParticle = ParticleSystem::create("GunSparyParticle.plist");
  if (sprayParticle) {
    sprayParticle->setPosition(7, 73);
    sprayParticle->setScale(0);
    // As a child of the spray tool the particles travel with it, and their position (7, 73) is in
    // the tool's own coordinates. The tool must exist first, hence the loop above.
    movableTool[2]->addChild(sprayParticle);
  }
  // Also a child of its tool, so moving tool 1 carries the glass along.
  drinkGlass = addSprite(movableTool[1], "Phase1_drink-large.png", Vec2(26, -2));
  // With the anchor at the base, a change of scale leaves the bottom of the glass in place.
  drinkGlass->setAnchorPoint(Vec2(0.5f, 0));
}

// The laundry basket with its towels, then the dustbin with its garbage, the
// invisible drop markers and the umbrellas' arrows.
void Phase1::buildContainers() {
  // Waits 1.5 seconds, then moves the node in half a second with a bounce at the end. The back and
  // front of a container share this timing and so arrive together; welcome_Sound() is also set for
  // 1.5 seconds.
  auto dropIn = [](Node* n, Vec2 to) {
    n->runAction(
        Sequence::create({DelayTime::create(1.5), EaseBounceOut::create(MoveTo::create(0.5, to))}));
  };
  basketBack = addDesignSprite(this, "Phase1_basket-back.png", Vec2(1600, 202));
  dropIn(basketBack, phone(kBasketAt));
  for (int k = 1; k <= 4; ++k)
    towel[k] = addDesignSprite(this, numbered("Phase1_towel0%d.png", k), phone(kTowelHome[k]));
  // Added between the basket's back and front, so a towel shown here looks as if it lies inside.
  // The bin's garbage is layered the same way.
  for (int k = 1; k <= 4; ++k)
    basketTowel[k] = addHidden(this, numbered("Phase1_towel0%d.png", k), phone(kBasketTowelAt));
  basketFront = addDesignSprite(this, "Phase1_basket-front.png", Vec2(1600, 200));
  dropIn(basketFront, phone(kBasketAt - Vec2(0, 2)));

  dustbinBack = addDesignSprite(this, "Phase1_dustbean-back.png", Vec2(-100, 216));
  dropIn(dustbinBack, phone(kDustbinAt));
  for (int k = 1; k <= 5; ++k)
    binGarbage[k] = addHidden(this, numbered("Phase1_garbage0%d.png", k), phone(kBinGarbageAt));
  dustbinFront = addDesignSprite(this, "Phase1_dustbean-front.png", Vec2(-100, 215));
  dropIn(dustbinFront, phone(kDustbinAt));
  // Added after the bin's front, so garbage still lying about is drawn over the bin.
  for (int k = 1; k <= 5; ++k)
    garbage[k] = addDesignSprite(this, numbered("Phase1_garbage0%d.png", k), phone(kGarbageHome[k]));
  // Starts at 2: garbage 1 gets no carried copy, and moveGarbage[1] is not set here.
  for (int k = 2; k <= 5; ++k)
    moveGarbage[k] = addParked(this, numbered("Phase1_move_garbage0%d.png", k));

  basketMarker = addDesignSprite(this, "Round_Indication.png", phone(kBasketMarker));
  // Hidden by visibility and not by scale 0, so the marker keeps its size and place.
  basketMarker->setVisible(false);
  dustbinMarker = addDesignSprite(this, "Round_Indication.png", phone(kDustbinMarker));
  dustbinMarker->setVisible(false);
  for (int k = 1; k <= 4; ++k) umbrellaArrow[k] = addParked(this, "Arrow.png");
}

// The design panel, closed, with the umbrella designs; the flying umbrella; the
// pool toys.
void Phase1::buildPanelAndToys() {
  designPanel = addHidden(this, "Phase1_panel.png", Vec2(-300, 219));
  // Has to run before the next lines, which measure umbrellaDesign[1] and set the size of
  // designScroll.
  buildDesignPanelContents(false, 1);
  if (umbrellaDesign[1]) {
    Size item = umbrellaDesign[1]->getContentSize();
    // Room for six rows, each an item's height plus a gap of 15: items 100 high would give 690.
    designScroll->setContentSize(Size(item.width + 50, (item.height + 15) * 6));
  }
  // z 20 puts the flying umbrella over the children's arrows (6) and the pointing hand (11).
  moveUmbrella = addSprite(this, "Phase1_move_umbrella001.png", phone(kFlyingCopyAt), 20);
  moveUmbrella->setScale(0);

  for (int k = 1; k <= 3; ++k)
    toyHint[k] = addHidden(this, numbered("Phase1_toy0%d-hint.png", k), Vec2(-300, 219));
  // Toys and outlines wait at the closed panel's own position, beyond the left edge.
  for (int k = 1; k <= 3; ++k)
    panelToy[k] = addHidden(this, numbered("Phase1_pannel_toy0%d.png", k), Vec2(-300, 219));
  for (int k = 1; k <= 3; ++k) movableToy[k] = addParked(this, numbered("Phase1_movable_toy0%d.png", k));
  for (int k = 1; k <= 3; ++k) useToy[k] = addParked(this, numbered("Phase1_use_toy0%d.png", k));
}

// The tool bar, the children's markers, the tool buttons, the flying towel and
// the serving stage's hit box.
void Phase1::buildToolBar() {
  toolPanel = addDesignSprite(this, "Phase1_panel.png", kToolBarClosed);
  for (int k = 1; k <= 8; ++k) {
    Vec2 at = phone(kKidArrowAt[k]);
    kidArrow[k] = addSprite(this, "Arrow.png", at, 6);
    kidArrow[k]->setScale(0);
    kidArrow[k]->setRotation(45);
    // Bobs from its place by (-12, -15) and back in 1.4 seconds. The movement already runs while
    // the arrow has scale 0, so showing it takes only a scale. The repeat count is finite, but at
    // this pace it lasts about 22 years.
    kidArrow[k]->runAction(Sequence::create(
        {DelayTime::create(1), FadeIn::create(0),
         Repeat::create(Sequence::create({MoveTo::create(0.7, Vec2(at.x - 12, at.y - 15)),
                                          MoveTo::create(0.7, at)}),
                        500000000u)}));
  }
  // Children of the tool bar: kToolHome is in the bar's coordinates, and the buttons move with it.
  for (int k = 1; k <= 3; ++k)
    panelTool[k] = addSprite(toolPanel, numbered("Phase1_panel_char_tool%d.png", k), kToolHome[k]);

  moveTowel = addSprite(this, "Phase1_use_towel01.png", phone(kFlyingCopyAt), 20);
  moveTowel->setScale(0);
  intersectImage = addSprite(this, "intersect_img.png", phone(kFlyingCopyAt));
  intersectImage->setScale(DesignMean());
  // Not drawn, but it keeps its scale and size, which a hit box needs.
  intersectImage->setVisible(false);
}

// The front grass (over the task objects and the children) and the
// butterflies, each turning to face its way.
void Phase1::buildFrontGrassAndButterflies() {
  const float I5 = levelkit::phoneX();
  frontGrass[1] =
      addDesignSprite(this, "Phase1_front-grass.png", Vec2(isIphone5 ? 933 + 88 : 933, 66));
  frontGrass[2] = addDesignSprite(this, "Phase1_front-grass.png", Vec2(79, 33));
  // The left tuft is the same picture mirrored.
  frontGrass[2]->setFlippedX(true);

  // Uses the same pointer-to-member-field table as buildChildren(), here counted from 0.
  struct ButterflySetup {
    AnimatedSkeleton** member;
    const char* stem;
    Vec2 start;
    const char* animation;
  };
  const ButterflySetup flies[3] = {
      {&butterfly1, "orange_Butterfly", {937 + I5, 57}, "Fly"},
      {&butterfly2, "pinkBlueButterfly1png", {880 + I5, 65}, "animation"},
      {&butterfly3, "orangeBlue1", {1024 + I5, 10}, "Fly"}};
  for (const ButterflySetup& f : flies) {
    AnimatedSkeleton* b = levelkit::loadSkeleton(f.stem);
    *f.member = b;
    b->setScale(0.2f * DesignMean());
    b->setTimeScale(0.5f);
    b->setPosition(f.start);
    addChild(b, 0);
    b->setRotation(1);
    b->setAnimation(1, f.animation, true);
  }
  // The flip comes before each leg: unflipped on the way right to 1100, flipped on the way back to
  // 937. The other two follow the same rule.
  butterfly1->runAction(forever(
      {CallFunc::create([this] { FlipAnimationFalse(); }), MoveTo::create(5, Vec2(1100 + I5, 57)),
       CallFunc::create([this] { FlipAnimationTrue(); }), MoveTo::create(5, Vec2(937 + I5, 57))}));
  butterfly2->runAction(forever({CallFunc::create([this] { FlipAnimationPinkFalse(); }),
                                 MoveTo::create(10, Vec2(996 + I5, 124)),
                                 CallFunc::create([this] { FlipAnimationPinkTrue(); }),
                                 MoveTo::create(10, Vec2(880 + I5, 65))}));
  // This one starts on the right and flies left first, so its loop begins with the flip set to
  // true.
  butterfly3->runAction(forever({CallFunc::create([this] { FlipAnimationBlueTrue(); }),
                                 MoveTo::create(10, Vec2(890 + I5, 10)),
                                 CallFunc::create([this] { FlipAnimationBlueFalse(); }),
                                 MoveTo::create(10, Vec2(1024 + I5, 10))}));
}

// The intro, the level's own pointing hand, the burst layer, the back key's
// timer and, last, the touch handlers.
void Phase1::buildLevelEnd() {
  scheduleOnce(TIDE_TIMER(Phase1::welcome_Sound), 1.5f);
  // Placed far outside the screen and at scale 0; it needs both a position and a scale to show.
  pointerHand = addSprite(this, "Indication_Hand.png", Vec2(1000000, 1000000), 11);
  pointerHand->setScale(0);
  particleSetup = levels::addBurstLayer(this);
  // Ends the keypad lock begun in buildLevelShape().
  scheduleOnce(TIDE_TIMER(Phase1::key_back_stop), 2);
  // Comes after all the building, so that the members a touch handler may use are already set.
  levels::listenToLevelTouches(this);
}

// ---- intro, ambience, back key ------------------------------------------------

void Phase1::welcome_Sound(float) {
  // Both clips start together, 1.5 seconds into the level. The garbage instruction follows 2.5
  // seconds later, at about 4 seconds.
  levelkit::playClip("dustbin & bucket come in-out.mp3");
  levelkit::playClip("TIME TO CLEAN THE SWIMMING POOL AREA.mp3");
  runAction(
      Sequence::create({DelayTime::create(2.5),
                        SoundAction::create("PUT THE GARBAGE IN THE DUST BINN.mp3", 2.5, 1)}));
}

// Queues one look around on track 1 and then the idle loop again; without the second entry the sun
// would not return to its idle animation.
void Phase1::sun_Expression(float) {
  sun->addAnimation(1, "Lookaround", false);
  sun->addAnimation(1, "Ideal", true);
}

void Phase1::key_back_stop(float) { setKeypadEnabled(true); }

// The flip functions are called from the flight loops in buildFrontGrassAndButterflies(); true
// goes with flying left.
void Phase1::FlipAnimationTrue() { butterfly1->setFlippedX(true); }
void Phase1::FlipAnimationFalse() { butterfly1->setFlippedX(false); }
void Phase1::FlipAnimationPinkTrue() { butterfly2->setFlippedX(true); }
void Phase1::FlipAnimationPinkFalse() { butterfly2->setFlippedX(false); }
void Phase1::FlipAnimationBlueTrue() { butterfly3->setFlippedX(true); }
void Phase1::FlipAnimationBlueFalse() { butterfly3->setFlippedX(false); }

void Phase1::onKeyReleased(int keyCode, Event*) { levels::leaveOnBackKey(this, keyCode, "Phase1"); }
