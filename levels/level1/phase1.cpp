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

using namespace tide;
using levelkit::setDesignScale;

namespace {

const Vec2 kParked(100000, 100000);

std::string numbered(const char* pattern, int k) {
  char buf[128];
  std::snprintf(buf, sizeof buf, pattern, k);
  return buf;
}

Sprite* addSprite(Node* parent, const std::string& file, Vec2 at, int z = 0) {
  Sprite* s = Sprite::create(file);
  if (!s) s = Sprite::create();  // the engine has logged the missing picture
  s->setPosition(at);
  parent->addChild(s, z);
  return s;
}

Sprite* addDesignSprite(Node* parent, const std::string& file, Vec2 at) {
  Sprite* s = addSprite(parent, file, at);
  setDesignScale(s);
  return s;
}

AnimatedSkeleton* makeSkeleton(const char* stem) {
  return AnimatedSkeleton::createWithFile(std::string(stem) + ".json", std::string(stem) + ".atlas",
                                          1);
}

FrameAnimation* frames(const char* pattern, int from, int to, float delay) {
  FrameAnimation* a = FrameAnimation::create();
  for (int k = from; k <= to; ++k) a->addFrameWithFile(numbered(pattern, k));
  a->setDelayPerUnit(delay);
  return a;
}

Action* forever(std::initializer_list<Action*> steps) {
  return RepeatForever::create(Sequence::create(steps));
}

}  // namespace

Phase1* Phase1::create() {
  Phase1* p = new (std::nothrow) Phase1();
  if (!p) return nullptr;
  if (!p->init()) {
    delete p;
    return nullptr;
  }
  p->autorelease();
  return p;
}

Scene* Phase1::scene() {
  Scene* s = Scene::create();
  Phase1* layer = create();
  if (layer)
    s->addChild(layer);
  else
    logLine("Phase1", "the level could not be made; its scene stays empty");
  return s;
}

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

bool Phase1::init() {
  // 1. The engine layer.
  if (!Layer::init()) return false;
  const float I5 = static_cast<float>(I5_Width);
  const float mean = DesignMean();
  Director& director = Director::get();
  const Size win = director.getWinSize();

  // 2. The back key.
  keyboardListener = KeyboardListener::create();
  keyboardListener->onKeyReleased = [this](int code, Event* e) { onKeyReleased(code, e); };
  director.dispatcher().addEventListenerWithSceneGraphPriority(keyboardListener, this);

  // 3. Analytics and the host's more-apps button.
  GoogleAnalytics::sendScreen("brightvilla_Phase1");
  demoClass::WEXPromotion_HideMoreButton();

  // 4. The back key waits for key_back_stop.
  setKeypadEnabled(false);

  // 5.-7. Hint layer, overlay, first hint.
  hintAnimation = HintAnimation::create();
  addChild(hintAnimation, 1000);
  settingPanel = SettingPanel::create();
  addChild(settingPanel, 1000);
  settingPanel->setSettingPanel(true, true, 1);
  if (isIphone5) settingPanel->setPositionX(I5);
  hintAnimation->OneWayHintAnimation(1.5, 81 + I5, 422, 258 + I5, 194, -1, 2);

  // 8. Far background.
  if (isIphone5) {
    backgroundPart2 = addSprite(this, "Phase1_i5_bg-part02.png", Vec2(512 + I5, 384));
  } else {
    backgroundPart2 = addSprite(this, "Phase1_bg-part02.png", Vec2(win.width / 2, win.height / 2));
    setDesignScale(backgroundPart2);
  }

  // 9. The sun.
  sun = makeSkeleton("Sun");
  sun->setScale(0.5f * POSX(), 0.5f * POSY());
  sun->setTimeScale(1);
  sun->setAnchorPoint(Vec2(0.5f, 0));
  sun->setPosition(693, 695);
  addChild(sun, 0);
  sun->setAnimation(1, "Ideal", true);
  schedule(TIDE_TIMER(Phase1::sun_Expression), 6, kRepeatForever, 3);

  // 10. Sky particles.
  levelkit::addParticles(this, "SkyParticle.plist", Vec2(742, 700), 0);

  // 11. Clouds.
  const float cloudDelay[7] = {0, 0.7f, 10, 20, 30, 40, 50};
  const float cloudY[7] = {0, 735, 715, 735, 715, 735, 715};
  for (int k = 1; k <= 6; ++k) {
    cloud[k] = addDesignSprite(this, "phase4_Cloud.png", Vec2(-200, 715));
    cloud[k]->runAction(forever({DelayTime::create(cloudDelay[k]), Show::create(),
                                 MoveTo::create(40, Vec2(1100, cloudY[k])), Hide::create(),
                                 MoveTo::create(40, Vec2(-200, 715))}));
  }

  // 12. Birds: wings and flights.
  const float birdY[4] = {0, 735, 750, 735};
  const float wingDelay[4] = {0, 0.1f, 0.15f, 0.2f};
  for (int k = 1; k <= 3; ++k) {
    bird[k] = addDesignSprite(this, "Phase1_mapBird00.png", Vec2(-100, birdY[k]));
    bird[k]->runAction(RepeatForever::create(
        Animate::create(frames("Phase1_mapBird0%d.png", 2, 9, wingDelay[k]))));
    Action* flight[] = {MoveTo::create(10, Vec2(1100 + I5, birdY[k])), Hide::create(),
                        MoveTo::create(0, Vec2(-100, birdY[k])), Show::create()};
    if (k == 2)
      bird[k]->runAction(forever({flight[0], flight[1], flight[2], flight[3]}));
    else
      bird[k]->runAction(
          forever({DelayTime::create(k == 1 ? 1 : 3), flight[0], flight[1], flight[2], flight[3]}));
  }

  // 13. Grass.
  grass[1] = addDesignSprite(this, "Phase1_grass.png", Vec2(890, 586));
  grass[2] = addDesignSprite(this, "Phase1_grass.png", Vec2(693, 586));

  // 14. Trees, then their places and sways.
  for (int k = 1; k <= 7; ++k) {
    tree[k] = addDesignSprite(this, numbered("Phase1_tree0%d.png", k), Vec2());
    tree[k]->setAnchorPoint(Vec2(0.5f, 0));
  }
  const Vec2 treeAt[8] = {{},         {970 + I5, 500}, {781, 601}, {597, 603},
                          {314, 607}, {556, 603},      {10, 556},  {982 + I5, 664}};
  for (int k = 1; k <= 7; ++k) tree[k]->setPosition(treeAt[k]);
  for (int k : {2, 3, 4, 7})
    tree[k]->runAction(forever({RotateTo::create(4, 4), RotateTo::create(4, -4)}));
  tree[5]->runAction(forever({RotateTo::create(4, -4), RotateTo::create(4, 4)}));

  // 15. Top grass.
  topGrass = addDesignSprite(this, "Phase1_top-grass.png", Vec2(-10, 800));
  topGrass->setAnchorPoint(Vec2(0.2f, 0.8f));
  topGrass->runAction(forever({RotateTo::create(2, 2), RotateTo::create(2, -4)}));

  // 16. Near background, over the sky, clouds, birds, trees and grass.
  if (isIphone5) {
    backgroundPart1 = addSprite(this, "Phase1_i5_bg-part01.png", Vec2(512 + I5, 384));
  } else {
    backgroundPart1 = addSprite(this, "Phase1_bg-part01.png", Vec2(win.width / 2, win.height / 2));
    setDesignScale(backgroundPart1);
  }

  // 17. Pool and water.
  pool = addDesignSprite(this, "Phase1_bath.png", Vec2(519 + I5, 284));
  poolWater = addDesignSprite(this, "Phase1_water.png", Vec2(519 + I5, 284));
  FrameAnimation* water = frames("phase1_water_ani0%d.png", 1, 9, 0.3f);
  for (int k = 10; k <= 12; ++k) water->addFrameWithFile(numbered("phase1_water_ani%d.png", k));
  poolWater->runAction(RepeatForever::create(Animate::create(water)));

  // 18. Waves.
  const Vec2 waveFrom[6] = {{}, {600, 275}, {426, 300}, {365, 287}, {810, 218}, {160, 268}};
  const Vec2 waveTo[6] = {{}, {610, 275}, {435, 300}, {375, 287}, {820, 218}, {180, 268}};
  const float waveDelay[6] = {0, 0, 0.3f, 0.5f, 0.7f, 0.9f};
  for (int k = 1; k <= 5; ++k) {
    Vec2 from(waveFrom[k].x + I5, waveFrom[k].y), to(waveTo[k].x + I5, waveTo[k].y);
    wave[k] = addDesignSprite(this, "Phase1_wave.png", from);
    if (k == 1)
      wave[k]->runAction(forever({MoveTo::create(1, to), MoveTo::create(1, from)}));
    else
      wave[k]->runAction(forever(
          {DelayTime::create(waveDelay[k]), MoveTo::create(1, to), MoveTo::create(1, from)}));
  }

  // 19. Stair and jumping board.
  stair = addDesignSprite(this, "Phase1_stair.png", Vec2(137 + I5, 369));
  jumpingBoard = addDesignSprite(this, "Phase1_jumping.png", Vec2(942 + I5, 338));

  // 20. Task objects, group 1.
  const Vec2 shadowAt[5] = {{}, {136, 567}, {373, 597}, {626, 601}, {884, 593}};
  const Vec2 umbrellaAt[5] = {{}, {135, 568}, {372, 597}, {625, 600}, {885, 593}};
  const Vec2 chairAt[5] = {{}, {191, 507}, {425, 525}, {631, 538}, {912, 528}};
  for (int k = 1; k <= 4; ++k) {
    umbrellaShadow[k] =
        addSprite(this, "Phase1_umbrella-sadow.png", Vec2(shadowAt[k].x + I5, shadowAt[k].y));
    umbrellaShadow[k]->setScale(0);
  }
  for (int k = 1; k <= 4; ++k) {
    chairHint[k] = addSprite(this, "Phase1_chair-hint.png", Vec2(3000, 300));
    chairHint[k]->setScale(0);
  }
  for (int k = 1; k <= 4; ++k)
    umbrella[k] =
        addDesignSprite(this, "Phase1_umbrella.png", Vec2(umbrellaAt[k].x + I5, umbrellaAt[k].y));
  for (int k = 1; k <= 4; ++k) {
    chair[k] = addSprite(this, "Phase1_chair.png", Vec2(chairAt[k].x + I5, chairAt[k].y));
    chair[k]->setScale(1.1f * POSX(), 1.1f * POSY());
  }
  for (int k = 1; k <= 4; ++k) {
    moveChair[k] = addSprite(this, "Phase1_move_chair.png", kParked);
    moveChair[k]->setScale(0);
  }

  // 21. The children, each with its towel glued to the body.
  struct ChildSetup {
    AnimatedSkeleton** member;
    const char* stem;
    Vec2 start;
    const char* first;
  };
  const ChildSetup children[5] = {{},
                                  {&girl1, "Girl_02", {-200, 419}, "Ideal_EB_p1"},
                                  {&boy1, "Boy_02", {-200, 444}, "Ideal_EB_p1"},
                                  {&girl2, "Girl_04", {1500, 432}, "Claping_EB_P1"},
                                  {&boy2, "Boy_01", {1500, 435}, "Claping_EB_P1"}};
  for (int k = 1; k <= 4; ++k) {
    AnimatedSkeleton* c = makeSkeleton(children[k].stem);
    *children[k].member = c;
    c->setScale(0);
    c->setTimeScale(1);
    c->setAnchorPoint(Vec2(0.5f, 0));
    c->setPosition(children[k].start);
    addChild(c, 0);
    c->setAnimation(1, children[k].first, true);
    kidTowel[k] = SkeletonSprite::create("Phase1_use_towel01.png", c);
    if (kidTowel[k]) {
      kidTowel[k]->setScale(0);
      kidTowel[k]->CanUpdateRotation(false);
      kidTowel[k]->CanUpdateScaling(false);
      kidTowel[k]->AttachBone("Body", 40, 130);
    }
  }

  // 22. Task objects, group 2: the serving tools.
  for (int k = 1; k <= 3; ++k) {
    movableTool[k] = addSprite(this, numbered("Phase1_char_movable_tool%d.png", k), kParked);
    movableTool[k]->setScale(0);
  }
  sprayParticle = ParticleSystem::create("GunSparyParticle.plist");
  if (sprayParticle) {
    sprayParticle->setPosition(7, 73);
    sprayParticle->setScale(0);
    movableTool[2]->addChild(sprayParticle);
  }
  drinkGlass = addSprite(movableTool[1], "Phase1_drink-large.png", Vec2(26, -2));
  drinkGlass->setAnchorPoint(Vec2(0.5f, 0));

  // The laundry basket with its towels, then the dustbin with its garbage.
  auto dropIn = [](Node* n, Vec2 to) {
    n->runAction(
        Sequence::create({DelayTime::create(1.5), EaseBounceOut::create(MoveTo::create(0.5, to))}));
  };
  const Vec2 towelAt[5] = {{}, {908, 561}, {631, 569}, {408, 559}, {196, 503}};
  basketBack = addDesignSprite(this, "Phase1_basket-back.png", Vec2(1600, 202));
  dropIn(basketBack, Vec2(732 + I5, 133));
  for (int k = 1; k <= 4; ++k)
    towel[k] = addDesignSprite(this, numbered("Phase1_towel0%d.png", k),
                               Vec2(towelAt[k].x + I5, towelAt[k].y));
  for (int k = 1; k <= 4; ++k) {
    basketTowel[k] = addSprite(this, numbered("Phase1_towel0%d.png", k), Vec2(729 + I5, 230));
    basketTowel[k]->setScale(0);
  }
  basketFront = addDesignSprite(this, "Phase1_basket-front.png", Vec2(1600, 200));
  dropIn(basketFront, Vec2(732 + I5, 131));

  const Vec2 garbageAt[6] = {{}, {892, 356}, {479, 422}, {772, 494}, {61, 436}, {528, 159}};
  dustbinBack = addDesignSprite(this, "Phase1_dustbean-back.png", Vec2(-100, 216));
  dropIn(dustbinBack, Vec2(257 + I5, 135));
  for (int k = 1; k <= 5; ++k) {
    binGarbage[k] = addSprite(this, numbered("Phase1_garbage0%d.png", k), Vec2(254 + I5, 225));
    binGarbage[k]->setScale(0);
  }
  dustbinFront = addDesignSprite(this, "Phase1_dustbean-front.png", Vec2(-100, 215));
  dropIn(dustbinFront, Vec2(257 + I5, 135));
  for (int k = 1; k <= 5; ++k)
    garbage[k] = addDesignSprite(this, numbered("Phase1_garbage0%d.png", k),
                                 Vec2(garbageAt[k].x + I5, garbageAt[k].y));
  for (int k = 2; k <= 5; ++k) {
    moveGarbage[k] = addSprite(this, numbered("Phase1_move_garbage0%d.png", k), kParked);
    moveGarbage[k]->setScale(0);
  }

  // Invisible drop markers and the umbrellas' arrows.
  basketMarker = addDesignSprite(this, "Round_Indication.png", Vec2(729 + I5, 205));
  basketMarker->setVisible(false);
  dustbinMarker = addDesignSprite(this, "Round_Indication.png", Vec2(254 + I5, 210));
  dustbinMarker->setVisible(false);
  for (int k = 1; k <= 4; ++k) {
    umbrellaArrow[k] = addSprite(this, "Arrow.png", kParked);
    umbrellaArrow[k]->setScale(0);
  }

  // The design panel, closed, with the umbrella designs.
  designPanel = addSprite(this, "Phase1_panel.png", Vec2(-300, 219));
  designPanel->setScale(0);
  buildDesignPanelContents(false, 1);
  if (umbrellaDesign[1]) {
    Size item = umbrellaDesign[1]->getContentSize();
    designScroll->setContentSize(Size(item.width + 50, (item.height + 15) * 6));
  }
  moveUmbrella = addSprite(this, "Phase1_move_umbrella001.png", Vec2(516 + I5, 219), 20);
  moveUmbrella->setScale(0);

  // The pool toys.
  for (int k = 1; k <= 3; ++k) {
    toyHint[k] = addSprite(this, numbered("Phase1_toy0%d-hint.png", k), Vec2(-300, 219));
    toyHint[k]->setScale(0);
  }
  for (int k = 1; k <= 3; ++k) {
    panelToy[k] = addSprite(this, numbered("Phase1_pannel_toy0%d.png", k), Vec2(-300, 219));
    panelToy[k]->setScale(0);
  }
  for (int k = 1; k <= 3; ++k) {
    movableToy[k] = addSprite(this, numbered("Phase1_movable_toy0%d.png", k), kParked);
    movableToy[k]->setScale(0);
  }
  for (int k = 1; k <= 3; ++k) {
    useToy[k] = addSprite(this, numbered("Phase1_use_toy0%d.png", k), kParked);
    useToy[k]->setScale(0);
  }

  // The tool bar, the children's markers and the tool buttons.
  toolPanel = addDesignSprite(this, "Phase1_panel.png", Vec2(-300, 123));
  const Vec2 kidArrowAt[9] = {{},         {115, 585}, {353, 593}, {608, 605}, {868, 601},
                              {127, 565}, {371, 581}, {625, 588}, {883, 585}};
  for (int k = 1; k <= 8; ++k) {
    Vec2 at(kidArrowAt[k].x + I5, kidArrowAt[k].y);
    kidArrow[k] = addSprite(this, "Arrow.png", at, 6);
    kidArrow[k]->setScale(0);
    kidArrow[k]->setRotation(45);
    kidArrow[k]->runAction(Sequence::create(
        {DelayTime::create(1), FadeIn::create(0),
         Repeat::create(Sequence::create({MoveTo::create(0.7, Vec2(at.x - 12, at.y - 15)),
                                          MoveTo::create(0.7, at)}),
                        500000000u)}));
  }
  const Vec2 panelToolAt[4] = {{}, {315, 102}, {447, 104}, {166, 97}};
  for (int k = 1; k <= 3; ++k)
    panelTool[k] =
        addSprite(toolPanel, numbered("Phase1_panel_char_tool%d.png", k), panelToolAt[k]);

  // The flying towel and the serving stage's hit box.
  moveTowel = addSprite(this, "Phase1_use_towel01.png", Vec2(516 + I5, 219), 20);
  moveTowel->setScale(0);
  intersectImage = addSprite(this, "intersect_img.png", Vec2(516 + I5, 219));
  intersectImage->setScale(mean);
  intersectImage->setVisible(false);

  // 23. Front grass, over the task objects and the children.
  frontGrass[1] =
      addDesignSprite(this, "Phase1_front-grass.png", Vec2(isIphone5 ? 933 + 88 : 933, 66));
  frontGrass[2] = addDesignSprite(this, "Phase1_front-grass.png", Vec2(79, 33));
  frontGrass[2]->setFlippedX(true);

  // 24. Butterflies, each turning to face its way.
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
    AnimatedSkeleton* b = makeSkeleton(f.stem);
    *f.member = b;
    b->setScale(0.2f * mean);
    b->setTimeScale(0.5f);
    b->setPosition(f.start);
    addChild(b, 0);
    b->setRotation(1);
    b->setAnimation(1, f.animation, true);
  }
  butterfly1->runAction(forever(
      {CallFunc::create([this] { FlipAnimationFalse(); }), MoveTo::create(5, Vec2(1100 + I5, 57)),
       CallFunc::create([this] { FlipAnimationTrue(); }), MoveTo::create(5, Vec2(937 + I5, 57))}));
  butterfly2->runAction(forever({CallFunc::create([this] { FlipAnimationPinkFalse(); }),
                                 MoveTo::create(10, Vec2(996 + I5, 124)),
                                 CallFunc::create([this] { FlipAnimationPinkTrue(); }),
                                 MoveTo::create(10, Vec2(880 + I5, 65))}));
  butterfly3->runAction(forever({CallFunc::create([this] { FlipAnimationBlueTrue(); }),
                                 MoveTo::create(10, Vec2(890 + I5, 10)),
                                 CallFunc::create([this] { FlipAnimationBlueFalse(); }),
                                 MoveTo::create(10, Vec2(1024 + I5, 10))}));

  // 25. The intro.
  scheduleOnce(TIDE_TIMER(Phase1::welcome_Sound), 1.5f);

  // 26. The level's own pointing hand.
  pointerHand = addSprite(this, "Indication_Hand.png", Vec2(1000000, 1000000), 11);
  pointerHand->setScale(0);

  // 27. Burst layer.
  particleSetup = ParticleSetup::create();
  addChild(particleSetup, 1000);

  // 28. The back key comes on after 2 s.
  scheduleOnce(TIDE_TIMER(Phase1::key_back_stop), 2);

  // 29. The touch handlers; every touch is claimed, none swallowed.
  auto* touches = TouchOneByOneListener::create();
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  touches->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  touches->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  director.dispatcher().addEventListenerWithSceneGraphPriority(touches, this);
  return true;
}

// ---- intro, ambience, back key ------------------------------------------------

void Phase1::welcome_Sound(float) {
  levelkit::playClip("dustbin & bucket come in-out.mp3");
  levelkit::playClip("TIME TO CLEAN THE SWIMMING POOL AREA.mp3");
  runAction(
      Sequence::create({DelayTime::create(2.5),
                        SoundAction::create("PUT THE GARBAGE IN THE DUST BINN.mp3", 2.5, 1)}));
}

void Phase1::sun_Expression(float) {
  sun->addAnimation(1, "Lookaround", false);
  sun->addAnimation(1, "Ideal", true);
}

void Phase1::key_back_stop(float) { setKeypadEnabled(true); }

void Phase1::FlipAnimationTrue() { butterfly1->setFlippedX(true); }
void Phase1::FlipAnimationFalse() { butterfly1->setFlippedX(false); }
void Phase1::FlipAnimationPinkTrue() { butterfly2->setFlippedX(true); }
void Phase1::FlipAnimationPinkFalse() { butterfly2->setFlippedX(false); }
void Phase1::FlipAnimationBlueTrue() { butterfly3->setFlippedX(true); }
void Phase1::FlipAnimationBlueFalse() { butterfly3->setFlippedX(false); }

void Phase1::onKeyReleased(int keyCode, Event*) {
  if (keyCode != kKeyBack || !isKeypadEnabled()) return;
  AudioEngine::get().stopAllEffects();
  Director::get().replaceScene(TransitionRoundFade::create(1, LevelScreen::scene()));
}
