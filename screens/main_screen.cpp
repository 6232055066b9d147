/*
 * Builds the animated title screen and handles its buttons, its four characters and the title that
 * can be tapped. init settles the language, resets shared globals, then builds decor, buttons and
 * characters and starts the timers. Those timers drive much of what follows: they turn on the back
 * key, speak the title, open it to taps through titleTap_ and make the characters change
 * expression. Buttons report to menu_Action, where play leads through level_Redirect to the level
 * screen and the language button opens a popup that reloads this screen after a pick. The sound
 * switches live in the globals music and vocal_Sound, so a rebuilt screen can show their present
 * state.
 */
#include "screens/main_screen.h"

#include <cstdio>
#include <string>

#include "actions/actions.h"
#include "app/globals.h"
#include "app/language.h"
#include "audio/audio_engine.h"
#include "bridge/demo_class.h"
#include "bridge/google_analytics.h"
#include "core/director.h"
#include "core/log.h"
#include "core/random.h"
#include "gfx/animation.h"
#include "gfx/particles.h"
#include "gfx/sprite.h"
#include "input/dispatcher.h"
#include "input/listener.h"
#include "input/menu.h"
#include "screens/language_selection.h"
#include "screens/level_screen.h"
#include "screens/screen_util.h"
#include "store/key_value_store.h"
#include "toolkit/level_kit.h"
#include "toolkit/scene_change.h"
#include "toolkit/entry_effects.h"
#include "toolkit/node_effects.h"
#include "toolkit/skeleton_data_cache.h"
#include "toolkit/skeleton_texture.h"
#include "toolkit/transition_round_fade.h"

namespace {

using tide::Vec2;

// Pairs an animation with the sound that goes with it; express plays the two together.
struct Expression {
  const char* voice;  // null: no eye voice
  const char* animation;
};

// boy_Expression draws a row with % 11, the number of rows here, so a row added or removed means
// changing that number too.
constexpr Expression kBoy[] = {
    {nullptr, "Ideal_Happy_EB"},
    {nullptr, "Ideal_Happy"},
    {"BOY EYE ROTATE.mp3", "Lookaround_Down_Happy"},
    {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Down_Left_Happy"},
    {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Down_Right_Happy"},
    {"BOY EYE ROTATE LEFT.mp3", "Lookaround_Left_Happy"},
    {"BOY EYE ROTATE RIGHT.mp3", "Lookaround_Right_Happy"},
    {"BOY EYE ROTATE.mp3", "Lookaround_Up_Happy"},
    {"BOY EYE ROTATE LEFT.mp3", "Ideal_Up_Left_around_EB_Normal"},
    {"BOY EYE ROTATE RIGHT.mp3", "Ideal_Up_Right_around_EB_Normal"},
    {"BOY EYE ROTATE RIGHT.mp3", "Jump_happy"},
};

// The names are keys into the character's skeleton data, so odd spellings such as "idel" and
// "arround" must match it. girl1_Exression picks among these rows with % 21.
constexpr Expression kGirlWithBall[] = {
    {nullptr, "idel_EB"},
    {"EYE LEFT.mp3", "idel_down_left_side_looking_EB"},
    {"EYE LEFT.mp3", "idel_down_left_side_looking_happy_EB"},
    {"EYE RIGHT.mp3", "idel_down_right_side_looking_EB"},
    {"EYE RIGHT.mp3", "idel_down_right_side_looking_happy_EB"},
    {"EYE DOWN.mp3", "idel_down_side_looking_EB"},
    {"EYE DOWN.mp3", "idel_down_side_looking_happy_EB"},
    {nullptr, "idel_happy"},
    {nullptr, "idel_happy_EB"},
    {"EYE LEFT.mp3", "idel_left_side_looking_EB"},
    {"EYE LEFT.mp3", "idel_left_side_looking_happy_EB"},
    {"EYE LEFT.mp3", "idel_left_side_up_looking_EB"},
    {"EYE LEFT.mp3", "idel_left_side_up_looking_happy_EB"},
    {nullptr, "idel_looking_arround_EB"},
    {nullptr, "idel_looking_arround_happy_EB"},
    {"EYE RIGHT.mp3", "idel_right_side_looking_EB"},
    {"EYE RIGHT.mp3", "idel_right_side_looking_happy_EB"},
    {"EYE RIGHT.mp3", "idel_right_side_up_looking_EB"},
    {"EYE RIGHT.mp3", "idel_right_side_up_looking_happy_EB"},
    {nullptr, "idel_up_side_looking_EB"},
    {nullptr, "idel_up_side_looking_happy_EB"},
};

// girl2_Exression picks among these rows with % 9.
constexpr Expression kGirlInSea[] = {
    {nullptr, "Ideal_EB"},
    {nullptr, "Ideal_Happy"},
    {nullptr, "Ideal_Happy_EB"},
    {"EYE DOWN.mp3", "Lookaround_Down_Happy"},
    {"EYE DOWN.mp3", "Lookaround_Down_Left_Happy"},
    {"EYE RIGHT.mp3", "Lookaround_Down_Right_Happy"},
    {"EYE LEFT.mp3", "Lookaround_Left_Happy"},
    {"EYE RIGHT.mp3", "Lookaround_Right_Happy"},
    {nullptr, "Lookaround_Up_Happy"},
};

// Four rows, a power of two, which is what lets girl3_Exression pick with a bit mask.
constexpr Expression kGirlOnBeach[] = {
    {nullptr, "idle_stand_iblink"},
    {nullptr, "idle_stand_looking_arround"},
    {"EYE LEFT.mp3", "idle_stand_looking_left_side"},
    {"EYE RIGHT.mp3", "idle_stand_looking_right_side"},
};

// stem names both the .json and the .atlas file. factor is multiplied by DesignMean(), and at is
// in design units that are scaled by POSX() and POSY() on placing.
struct Character {
  const char* stem;
  float factor;
  Vec2 at;
  const char* idle;        // set at set-up
  const char* idleReturn;  // queued after each expression
};

// The row number is also the index into characters_ and the callback table in buildCharacters. The
// two idle names differ in rows 1 and 2, so one cannot stand in for the other.
constexpr Character kCharacters[4] = {
    {"Boy_02", 0.4f, {80, 417}, "Ideal", "Ideal"},
    {"Girl_Standing_On_Beach_With_Ball", 0.85f, {669, -20}, "idle_stand", "idel"},
    {"Sitting In The sea", 0.8f, {466, 90}, "Idel", "Ideal"},
    {"Sitting_Beach_Girl", 0.2f, {187, 93}, "idle_stand", "idle_stand"},
};

// Queues the expression once and the idle loop after it, on the same track 1 that buildCharacters
// started, so the character falls back to idling by itself. A missing node returns before the
// sound, so no voice is heard without its character.
void express(AnimatedSkeleton* node, const Expression& e, const char* idle) {
  if (!node) return;
  if (e.voice) screens::playEffect(e.voice);
  node->addAnimation(1, e.animation, false);
  node->addAnimation(1, idle, true);
}

uint32_t randomDraw() { return tide::GameRandom::get().next(); }

// The three bounce-in rotations of the buttons' idle wobble.
tide::Action* wobble() {
  // Ends at 0 degrees after 1.5 seconds, so a repeat starts upright. Each call makes a new action,
  // because play, music and voice run one each.
  return tide::Sequence::create({
      tide::EaseBounceIn::create(tide::RotateTo::create(0.5, 10)),
      tide::EaseBounceIn::create(tide::RotateTo::create(0.5, -10)),
      tide::EaseBounceIn::create(tide::RotateTo::create(0.5, 0)),
  });
}

}  // namespace

tide::Scene* Main_Screen::scene() {
  tide::Scene* scene = tide::Scene::create();
  if (Main_Screen* layer = create()) scene->addChild(layer);
  return scene;
}

Main_Screen* Main_Screen::create() { return tide::makeAutoreleased<Main_Screen>(); }

bool Main_Screen::init() {
  if (!Layer::init()) return false;
  tide::EventDispatcher& dispatcher = tide::Director::get().dispatcher();
  auto* keys = tide::KeyboardListener::create();
  keys->onKeyReleased = [this](int code, tide::Event* e) { onKeyReleased(code, e); };
  dispatcher.addEventListenerWithSceneGraphPriority(keys, this);
  keyListener_ = keys;

  GoogleAnalytics::sendScreen("brightvilla_Main_Screen");

  // A negative result means there is no stored choice, and LanguageID keeps the value it has. The
  // host is told the language in both cases.
  if (const int picked = storedLanguageChoice(); picked >= 0) {
    LanguageID = picked;
    tide::log("Main_Screen", "LanguageID IsLocalAppLanguage true %d", LanguageID);
  }
  demoClass::My_LanguageCodeIs(LanguageID);

  tide::AudioEngine& audio = tide::AudioEngine::get();
  audio.stopBackgroundMusic();
  audio.playBackgroundMusic("MAIN SCREEN.mp3", true);

  // These globals keep their values from scene to scene, so a return to this screen puts them back
  // to fixed starting values.
  Phase3_enter = false;
  character = 0;
  dress_check = 4;
  cap_check = 5;
  shose_check = 1;

  // The back key stays off until key_back_stop turns it on after one second.
  setKeypadEnabled(false);
  scheduleOnce(TIDE_TIMER(Main_Screen::custom_Popup), 1.2f);
  isMainScreen = true;
  demoClass::WEXPromotion_ShowMoreButton();

  buildDecor();
  buildButtons();
  buildCharacters();
  // Starts a chain: the title is spoken at 1.3 seconds, and title_Touch sets titleTap_ two seconds
  // later, at about 3.3.
  scheduleOnce(TIDE_TIMER(Main_Screen::title_Sound), 1.3f);
  scheduleOnce(TIDE_TIMER(Main_Screen::key_back_stop), 1.0f);

  auto* touches = tide::TouchOneByOneListener::create();
  // This listener follows touches over the whole layer, so it must let them through to the other
  // listeners.
  touches->setSwallowTouches(false);
  touches->onTouchBegan = [this](tide::Touch* t, tide::Event* e) { return onTouchBegan(t, e); };
  touches->onTouchMoved = [this](tide::Touch* t, tide::Event* e) { onTouchMoved(t, e); };
  touches->onTouchEnded = [this](tide::Touch* t, tide::Event* e) { onTouchEnded(t, e); };
  dispatcher.addEventListenerWithSceneGraphPriority(touches, this);
  return true;
}

// Takes design coordinates and returns the sprite, so that callers can go on to move or animate
// it. With designScaled false the position is still scaled but the picture keeps its own size.
tide::Sprite* Main_Screen::decor(const char* file, Vec2 at, bool designScaled) {
  tide::Sprite* s = screens::picture(file);
  s->setPosition(at.x * POSX(), at.y * POSY());
  if (designScaled) s->setScale(POSX(), POSY());
  addChild(s);
  return s;
}

void Main_Screen::buildDecor() {
  const float x = POSX(), y = POSY();
  const float i5 = float(I5_Width);
  if (isIphone5) {
    background_ = screens::picture("Main_iphone-bg.png");
    background_->setPosition(512 * x + i5, 384 * y);
    addChild(background_);
  } else {
    tide::Size win = tide::Director::get().getWinSize();
    // decor is used here for its scaling; the position it sets is replaced by the window's centre
    // on the next line.
    background_ = decor("Main_bg.png", {0, 0});
    background_->setPosition(win.width / 2, win.height / 2);
  }
  decor("Main_tree.png", {108, 690});
  // The negative x scale mirrors the picture, so one file serves both sides.
  decor("Main_tree.png", {918, 730})->setScale(-x, y);
  decor("Main_wood1.png", {208, 82});
  tide::Sprite* wood = decor("Main_wood2.png", {873, 88});
  // The rest position is saved and the moves go to absolute points around it, so the bobbing does
  // not drift over many repeats. The ball below works the same way.
  Vec2 w = wood->getPosition();
  wood->runAction(tide::RepeatForever::create(
      tide::Sequence::create({tide::MoveTo::create(1.2, Vec2(w.x, w.y + 2 * y)),
                              tide::MoveTo::create(1.2, Vec2(w.x, w.y - 2 * y))})));
  decor("Main_leaf1.png", {629, 16});
  decor("Main_leaf2.png", {isIphone5 ? 1086.0f : 998.0f, 18});
  decor("Main_tree1.png", {303, 400});

  // The two swaying trees are placed by their lower-left corner and turn about
  // a top corner.
  auto corneredTree = [&](const char* file, Vec2 lowerLeft, Vec2 anchor, float first) {
    // Placed at 0, 0 for now, because the final position depends on the sprite's size.
    tide::Sprite* t = decor(file, {0, 0});
    tide::Size sz = t->getContentSize();
    t->setAnchorPoint(anchor);
    // The position refers to the anchor, so the corner is offset by the anchor's share of the
    // scaled size. With x and y at 1, a 200 by 100 picture with its lower-left corner at (145,
    // 349) and anchor (1, 1) goes to (345, 449).
    t->setPosition(lowerLeft.x * x + anchor.x * sz.width * x, lowerLeft.y * y + anchor.y * sz.height * y);
    // One second of rest, then three swings of 0.8 seconds, makes a cycle of 3.4 seconds.
    tide::Action* sway = tide::Sequence::create({
        tide::DelayTime::create(1.0),
        tide::Repeat::create(tide::Sequence::create({tide::RotateTo::create(0.4, first),
                                                     tide::RotateTo::create(0.4, -first)}),
                             3),
    });
    t->runAction(tide::RepeatForever::create(sway));
  };
  // The first angles, 2 here and -2 below, have opposite signs, so the trees swing in opposite
  // directions.
  corneredTree("Main_tree2.png", {289, isIphone5 ? 40.0f : 351.0f}, {0, 1}, 2);
  corneredTree("Main_tree3.png", {isIphone5 ? -45.0f : 145.0f, isIphone5 ? 40.0f : 349.0f}, {1, 1},
               -2);

  title_ = screens::picture("Main_title.png");
  title_->setPosition(573 * x, 575 * y);
  title_->setScale(0.8f);
  addChild(title_);
  // This pulse has no end of its own; onTouchBegan has to stop it before it can scale the title.
  title_->runAction(tide::RepeatForever::create(tide::Sequence::create(
      {tide::ScaleTo::create(0.3, 0.7f), tide::ScaleTo::create(0.3, 0.8f)})));

  tide::Sprite* ball = decor("Main_ball.png", {604, 222});
  Vec2 b = ball->getPosition();
  ball->runAction(tide::RepeatForever::create(
      tide::Sequence::create({tide::MoveTo::create(2, Vec2(b.x, b.y + 5 * y)),
                              tide::MoveTo::create(2, Vec2(b.x, b.y - 5 * y))})));

  // frame is the seconds per wing picture, delay the wait before a crossing and flight the seconds
  // a crossing takes.
  struct Bird {
    Vec2 from;
    float frame, delay, flight;
  };
  const Bird birds[3] = {{{-24, 656}, 0.1f, 0.5f, 15}, {{-54, 710}, 0.15f, 0, 10},
                         {{-124, 656}, 0.2f, 1.0f, 12}};
  for (int i = 0; i < 3; ++i) {
    const Bird& bd = birds[i];
    tide::Sprite* s = decor("Main_mapBird01.png", bd.from);
    birds_[i] = s;
    tide::FrameAnimation* flap = tide::FrameAnimation::create();
    for (int k = 1; k <= 9; ++k) {
      char name[32];
      std::snprintf(name, sizeof name, "Main_mapBird0%d.png", k);
      flap->addFrameWithFile(name);
    }
    // Nine pictures at 0.1 seconds make a wing beat of 0.9 seconds for the first bird; the third,
    // at 0.2, needs 1.8.
    flap->setDelayPerUnit(bd.frame);
    s->runAction(tide::RepeatForever::create(tide::Animate::create(flap)));
    Vec2 start = s->getPosition();
    std::vector<tide::Action*> flight;
    // The wait is inside the repeated sequence, so it comes before each crossing and not just the
    // first: the first bird's round takes 0.5 + 15 seconds.
    if (bd.delay > 0) flight.push_back(tide::DelayTime::create(bd.delay));
    flight.push_back(tide::MoveTo::create(bd.flight, Vec2(1124 * x + float(I5_Width), start.y)));
    // A move of zero length puts the bird back at its start in one jump, ready for the next
    // crossing.
    flight.push_back(tide::MoveTo::create(0, start));
    s->runAction(tide::RepeatForever::create(tide::Sequence::create(flight)));
  }
}

void Main_Screen::buildButtons() {
  const float x = POSX(), y = POSY(), scale = DesignMean();
  const float i5 = float(I5_Width);
  auto cb = [this](tide::Ref* sender) { menu_Action(sender); };

  play_ = screens::imageItem("Main_play.png", cb);
  play_->setTag(kPlayTag);
  play_->setScale(scale);
  playMenu_ = screens::menuAtOrigin(play_);
  playMenu_->setPosition(552 * x, -100 * y);
  addChild(playMenu_);
  // The menu slides up from below the screen while the jump and wobble run on the item inside it,
  // so the two motions do not overwrite each other's position.
  playMenu_->runAction(tide::EaseBackInOut::create(tide::MoveTo::create(1, Vec2(552 * x, 334 * y))));
  NodeEffects::ShakingJelly_Square_menu(play_, 1.5f, 0.1f);
  // The jump has no displacement: three hops of height 20 on the spot. With the wait and the
  // wobble, a round takes 2 + 2.5 + 1.5 seconds.
  play_->runAction(tide::RepeatForever::create(tide::Sequence::create({
      tide::DelayTime::create(2),
      tide::EaseElasticIn::create(tide::JumpBy::create(2.5, Vec2(0, 0), 20, 3)),
      wobble(),
  })));

  // Makes a button that slides in from the right. As with play, the menu carries the slide and the
  // item the wobble. The pair goes back to the caller, which unpacks it into two members.
  auto sideButton = [&](const char* file, int tag, float startY, Vec2 to, double delay) {
    tide::MenuItemImage* item = screens::imageItem(file, cb);
    item->setTag(tag);
    item->setScale(scale);
    tide::Menu* menu = screens::menuAtOrigin(item);
    menu->setPosition(1350 * x + i5, startY * y);
    addChild(menu);
    menu->runAction(tide::EaseBackInOut::create(
        tide::MoveTo::create(1, Vec2(to.x * x + 2 * i5, to.y * y))));
    item->runAction(tide::RepeatForever::create(
        tide::Sequence::create({tide::DelayTime::create(delay), wobble()})));
    return std::make_pair(item, menu);
  };
  // The picture is chosen from the global, so music switched off earlier still shows as off when
  // the screen is built again.
  std::tie(music_, musicMenu_) = sideButton(music == 1 ? "Setting_3.png" : "Setting_sound-off.png",
                                            kMusicTag, 580, {965, 580}, 2.5);
  std::tie(voice_, voiceMenu_) = sideButton(
      vocal_Sound == 1 ? "Setting_4.png" : "Setting_vocal-off.png", kVoiceTag, 480, {968, 470}, 2.5);

  language_ = screens::imageItem("Main_multy.png", cb);
  language_->setTag(kLanguageTag);
  language_->setScale(scale);
  languageMenu_ = screens::menuAtOrigin(language_);
  languageMenu_->setPosition(13500 * x + i5, 710 * y);
  addChild(languageMenu_);
}

void Main_Screen::buildCharacters() {
  // Row i of the callbacks, of the names and of kCharacters belongs to one character, so all three
  // must keep the same order.
  static constexpr void (Main_Screen::*kCallbacks[4])(float) = {
      &Main_Screen::boy_Expression, &Main_Screen::girl1_Exression, &Main_Screen::girl2_Exression,
      &Main_Screen::girl3_Exression};
  static constexpr const char* kNames[4] = {
      "Main_Screen::boy_Expression", "Main_Screen::girl1_Exression",
      "Main_Screen::girl2_Exression", "Main_Screen::girl3_Exression"};
  for (int i = 0; i < 4; ++i) {
    const Character& c = kCharacters[i];
    std::string stem = c.stem;
    AnimatedSkeleton* node = SkeletonDataCache::createNode(stem + ".json", stem + ".atlas", 1);
    characters_[i] = node;
    // A character that fails to load is left null and gets no timer, while the others are still
    // built.
    if (!node) continue;
    node->setScale(DesignMean() * c.factor);
    node->setTimeScale(1);
    node->setAnchorPoint(Vec2(0.5f, 0));
    node->setPosition(c.at.x * POSX(), c.at.y * POSY());
    addChild(node);
    // The idle loop must be on track 1 before the first expression is queued behind it.
    node->setAnimation(1, c.idle, true);
    // The four characters get the same interval of 4 seconds and start delay of 1.5, so they
    // change expression together.
    schedule(tide::timerCallback(this, kCallbacks[i], kNames[i]), 4.0f, tide::kRepeatForever, 1.5f);
  }
}

void Main_Screen::menu_Action(tide::Ref* sender) {
  auto* item = dynamic_cast<tide::MenuItemImage*>(sender);
  if (!item) return;
  tide::AudioEngine& audio = tide::AudioEngine::get();
  switch (item->getTag()) {
    case kPlayTag: {
      demoClass::WEXPromotion_HideMoreButton();
      // No case below handles this tag, so further taps on play fall to default and the redirect
      // is scheduled once.
      item->setTag(kPlayUsedTag);
      NodeEffects::ShakingJelly_Circle_Inner(item, 0.3f, 0.1f);
      screens::playEffect("PARTICLE.mp3");
      levelkit::addParticles(this, "Tool_Completion_Particle.plist",
                             Vec2(550 * POSX(), 340 * POSY()), 10000);
      setKeypadEnabled(false);
      scheduleOnce(TIDE_TIMER(Main_Screen::level_Redirect), 0.5f);
      break;
    }
    case kMusicTag:
      EntryEffects::EntryAction(item, 0.2f, 0, Jelly);
      screens::playEffect("Other button.mp3");
      if (music == 1) {
        music = 0;
        // Music is muted by volume and not stopped, so the track runs on in silence and is heard
        // again from wherever it has got to.
        audio.setBackgroundMusicVolume(0);
        screens::setNormalPicture(item, "Setting_sound-off.png");
        screens::setSelectedPicture(item, "Setting_sound-off.png");
      } else {
        music = 1;
        audio.setBackgroundMusicVolume(1);
        screens::setNormalPicture(item, "Setting_3.png");
        screens::setSelectedPicture(item, "Setting_3.png");
      }
      break;
    case kVoiceTag:
      // The selected image keeps the picture it had at set-up.
      if (vocal_Sound == 1) {
        vocal_Sound = 0;
        screens::setNormalPicture(item, "Setting_vocal-off.png");
        audio.setEffectsVolume(0);
      } else {
        vocal_Sound = 1;
        screens::setNormalPicture(item, "Setting_4.png");
        // The volume goes up before the click is played, so switching on can be heard; switching
        // off plays no click.
        audio.setEffectsVolume(1);
        screens::playEffect("Other button.mp3");
      }
      break;
    case kLanguageTag:
      EntryEffects::EntryAction(item, 0.2f, 0, Jelly);
      screens::playEffect("Other button.mp3");
      if (LanguageSelection* popup = LanguageSelection::create()) addChild(popup, 2000);
      break;
    default:
      break;
  }
}

// The popup removes itself, so no pointer to it is kept. Searching the children gives null once it
// has gone.
LanguageSelection* Main_Screen::languagePopup() const {
  for (tide::Node* child : getChildren())
    if (auto* popup = dynamic_cast<LanguageSelection*>(child)) return popup;
  return nullptr;
}

void Main_Screen::level_Redirect(float) {
  // Repeated here because key_back_stop may have run since the tap: play tapped at 0.7 seconds has
  // its key turned back on at 1.0, before this fires at 1.2.
  setKeypadEnabled(false);
  changeSceneWithFade("Main_Screen", 1.0f, [] { return LevelScreen::scene(); });
}

void Main_Screen::custom_Popup(float) {
  // The flag is read when the timer fires, 1.2 seconds after set-up, and not when it was
  // scheduled.
  if (isMainScreen) demoClass::WEXPromotion_ShowHomeScreenPopup(true);
}

void Main_Screen::key_back_stop(float) { setKeypadEnabled(true); }

void Main_Screen::onKeyReleased(int code, tide::Event*) {
  if (code != tide::kKeyBack || !isKeypadEnabled()) return;
  tide::AudioEngine::get().stopAllEffects();
  demoClass::getInstance();
}

// Converts to the layer's own space, the one title_'s bounding box is in, so that onTouchBegan can
// compare the two.
void Main_Screen::takePoint(tide::Touch* touch) { lastTouch_ = convertTouchToNodeSpace(touch); }

bool Main_Screen::onTouchBegan(tide::Touch* touch, tide::Event*) {
  takePoint(touch);
  // A touch that misses the title still returns true, because a one-by-one listener gets the moves
  // and the end only of touches it has claimed.
  if (!titleTap_ || !title_ || !title_->getBoundingBox().containsPoint(lastTouch_)) return true;
  // Cleared before anything else, so the title ignores taps until touch_On sets it again after 2
  // seconds. The scaling below takes 1.2, so it is never cut short by a new tap.
  titleTap_ = false;
  // Otherwise the pulse would go on changing the scale during the new sequence. It is not
  // restarted, so the title rests at full size afterwards.
  title_->stopAllActions();
  title_->setScale(POSX(), POSY());
  title_->setRotation(0);
  title_->runAction(tide::Sequence::create({tide::ScaleTo::create(0.2, 0.7f * POSX(), 0.7f * POSY()),
                                            tide::ScaleTo::create(1, POSX(), POSY())}));
  screens::playEffect("BRIGHTVILLA.mp3");
  scheduleOnce(TIDE_TIMER(Main_Screen::touch_On), 2.0f);
  return true;
}

void Main_Screen::onTouchMoved(tide::Touch* touch, tide::Event*) { takePoint(touch); }

void Main_Screen::onTouchEnded(tide::Touch* touch, tide::Event*) {
  takePoint(touch);
  tide::log("Main_Screen", "ccp(POSX*%2.0f,POSY*%2.0f)", lastTouch_.x, lastTouch_.y);
}

void Main_Screen::boy_Expression(float) {
  // The draw is unsigned, so the remainder lies in 0..10 and can be used as an index: 25 gives 3,
  // the look down and to the left.
  express(characters_[0], kBoy[randomDraw() % 11], kCharacters[0].idleReturn);
}

void Main_Screen::girl1_Exression(float) {
  express(characters_[1], kGirlWithBall[randomDraw() % 21], kCharacters[1].idleReturn);
}

void Main_Screen::girl2_Exression(float) {
  express(characters_[2], kGirlInSea[randomDraw() % 9], kCharacters[2].idleReturn);
}

void Main_Screen::girl3_Exression(float) {
  // For an unsigned number & 3 equals % 4: a draw of 6 gives row 2. It fits a table of four rows;
  // a fifth would never be drawn.
  express(characters_[3], kGirlOnBeach[randomDraw() & 3], kCharacters[3].idleReturn);
}

void Main_Screen::title_Sound(float) {
  demoClass::WEXPromotion_ShowMoreButton();
  screens::playEffect("BRIGHTVILLA.mp3");
  // The title is spoken here, and a tap would play the same sound, so taps are let in two seconds
  // later.
  scheduleOnce(TIDE_TIMER(Main_Screen::title_Touch), 2.0f);
}

void Main_Screen::title_Touch(float) { titleTap_ = true; }

// Reopens the title after a tap, where title_Touch opens it the first time after set-up.
void Main_Screen::touch_On(float) { titleTap_ = true; }
