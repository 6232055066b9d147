// Level 7: construction of the bedroom, the cleaner's moods, the touches and
// the back key.
#include "levels/level7/phase7.h"

#include "actions/actions.h"
#include "app/globals.h"
#include "core/director.h"
#include "gfx/sprite.h"
#include "input/touch.h"
#include "levels/level7/phase7_layout.h"
#include "levels/phase_layer.h"
#include "screens/setting_panel.h"
#include "toolkit/hint_animation.h"
#include "toolkit/level_kit.h"
#include "toolkit/moods.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_texture.h"

using namespace tide;
using namespace phase7layout;
using levelkit::addBackground;
using levelkit::addDesignSprite;
using levelkit::addSprite;
using levelkit::phoneAt;

namespace {

// The idle expressions by the drawn row (random % 7): voice first, then the one-shot.
const levelkit::Look kLooks[7][1] = {{{nullptr, "Happy"}},
                                     {{nullptr, "Happy_EB"}},
                                     {{nullptr, "Ideal_EB"}},
                                     {{"EYE DOWN.mp3", "Lookaround_Down"}},
                                     {{"EYE LEFT.mp3", "Lookaround_Left"}},
                                     {{nullptr, "Lookaround_Down_EB"}},
                                     {{"EYE LEFT.mp3", "Lookaround_Left"}}};

// Hides by scale, not by visibility, so setting a scale later is what shows the sprite. It returns
// the sprite so that it can wrap the call that creates it.
Sprite* hidden(Sprite* s) {
  s->setScale(0);
  return s;
}

}  // namespace

Phase7* Phase7::create() { return levels::createLevel<Phase7>(); }

Scene* Phase7::scene() { return levels::levelScene<Phase7>("Phase7"); }

// The order matters: the room comes before the panels and previews because creation order is also
// drawing order, and the hint layer must exist before startHint uses it.
bool Phase7::init() {
  // 1.-5. The layer, the back key (off for 2 s), analytics.
  if (!Layer::init()) return false;
  keyboardListener = levels::listenToBackKey(this);
  levels::sendScreenView("brightvilla_Phase7");
  categoryActive[kBed] = true;
  // The back key stays off until key_back_stop runs, 2 s after the start.
  levels::keypadOffUntilTimer(this);
  scheduleOnce(TIDE_TIMER(Phase7::key_back_stop), 2);

  // 6.-7. The room, the cleaner and her mood timers.
  buildRoom();

  // 8.-10. The panels, the previews, the paging buttons' brightness.
  buildPanels();
  addPreviews();
  designList.markArrows(0);
  categoryList.markArrows(0);

  // 11.-12. The start hint and the overlay.
  hintAnimation = levels::addHintLayer(this, 10000);
  startHint();
  settingPanel = levels::addOverlay(this, 10000);

  // 13.-15. The idle prompt, the welcome voice, the touches.
  schedule(TIDE_TIMER(Phase7::idle_Effect), 1, kRepeatForever, 1.5f);
  scheduleOnce(TIDE_TIMER(Phase7::welcome_Sound), 1.5f);
  idleEffectIndex = 0;
  levels::listenToLevelTouches(this);
  return true;
}

// Creates the sprites from back to front. The cleaner is added before the table and side table, so
// a new sprite's place in this sequence decides what it covers.
void Phase7::buildRoom() {
  floorSprite = addBackground(this, "Phase7_floor05.png", "Phase7_iphonefloor05.png");
  wallSprite = addBackground(this, "Phase7_wall09.png", "Phase7_iphonewall09.png");
  wallPreview = hidden(addSprite(this, "Phase7_wall01.png", kPreviewRest));
  // Shares its position with the window and is added first, so that it lies behind the window
  // picture.
  windowBackground = addDesignSprite(this, "Phase7_window_background.png", phoneAt(kWindowAt.x, kWindowAt.y));
  windowSprite = addDesignSprite(this, "Phase7_window01.png", phoneAt(kWindowAt.x, kWindowAt.y));
  bedBackPartSprite = addDesignSprite(this, "Phase7_bed_back_part01.png",
                                      phoneAt(kBedBackPartAt.x, kBedBackPartAt.y));
  bedBackPartPreview =
      hidden(addSprite(this, "Phase7_bed_back_part01.png", phoneAt(kPreviewRest.x, kPreviewRest.y)));
  floorPreview = hidden(addSprite(this, "Phase7_floor01.png", phoneAt(kPreviewRest.x, kPreviewRest.y)));
  bedSprite = addDesignSprite(this, "Phase7_bed01.png", phoneAt(kBedAt.x, kBedAt.y));
  lowerLampLeft = addDesignSprite(this, "Phase7_lamp01.png", phoneAt(kLowerLampLeft.x, kLowerLampLeft.y));
  lowerLampRight =
      addDesignSprite(this, "Phase7_lamp01.png", phoneAt(kLowerLampRight.x, kLowerLampRight.y));
  // The upper lamps wait at scale 0 with picture 5, the first design that uses them. Designs 1 to
  // 4 use the lower pair, which is shown at the start.
  upperLampRight =
      hidden(addSprite(this, "Phase7_lamp05.png", phoneAt(kUpperLampRight.x, kUpperLampRight.y)));
  upperLampLeft =
      hidden(addSprite(this, "Phase7_lamp05.png", phoneAt(kUpperLampLeft.x, kUpperLampLeft.y)));
  doorSprite = addDesignSprite(this, "Phase7_door01.png", kDoorAt);

  cleaner = levelkit::loadSkeleton("cleaner");
  // The negative x scale mirrors her. Both axes also take the screen factors, so a new scale must
  // keep the sign and the factors.
  cleaner->setScale(-kCleanerScale * POSX(), kCleanerScale * POSY());
  cleaner->setTimeScale(1);
  cleaner->setAnchorPoint(Vec2(0.5f, 0));
  cleaner->setPosition(kCleanerAt);
  addChild(cleaner, 0);
  cleaner->setAnimation(1, "Ideal", true);
  // The first idle look comes after 3 s, then one every 4 s.
  schedule(TIDE_TIMER(Phase7::Expression), 4, kRepeatForever, 3);
  // Sadness comes after 35 s; onTouchEnded schedules the same timer again at each touch-up.
  schedule(TIDE_TIMER(Phase7::sad_Expression), 35);

  doorPreview = hidden(addSprite(this, "Phase7_door01.png", kPreviewRest));
  tableSprite = addDesignSprite(this, "Phase7_table01.png", kTableAt);
  // Starts at scale 0 because the regular table is shown first. The bed back part's change shows
  // one of the two and shrinks the other.
  sideTableSprite = hidden(addSprite(this, "Phase7_table05.png", kSideTableAt));
}

// Creates the remaining flying copies, all at scale 0. A design pick sends its copies into the
// room, and the category's change hides them again, so the same sprites serve every pick.
void Phase7::addPreviews() {
  bedPreview = hidden(addSprite(this, "Phase7_bed01.png", kPreviewRest, 20));
  windowPreview = hidden(addSprite(this, "Phase7_window01.png", kPreviewRest));
  sideTablePreview = hidden(addSprite(this, "Phase7_table05.png", kPreviewRest));
  tablePreview = hidden(addSprite(this, "Phase7_table01.png", kPreviewRest));
  lampPreviewRight = hidden(addSprite(this, "Phase7_lamp01.png", kPreviewRest));
  lampPreviewLeft = hidden(addSprite(this, "Phase7_lamp01.png", kPreviewRest));
}

// Start and end are the same point, so the hint stays in one place. It serves both the level's
// start and idle_Hint, which brings it back after a pause.
void Phase7::startHint() {
  const Vec2 at = phoneAt(kHintAt.x, kHintAt.y);
  hintAnimation->OneWayHintAnimation(1.5f, at.x, at.y, at.x, at.y, -1, 2);
  // The hand can be null, so it is tested before it is turned.
  if (hintAnimation->hand) hintAnimation->hand->setRotation(250);
}

// ---- timers ----------------------------------------------------------------------------

void Phase7::key_back_stop(float) { setKeypadEnabled(true); }

void Phase7::welcome_Sound(float) { levelkit::playClip("TIME TO DECORATE THE ROOM.mp3"); }

// Plays nothing while she is sad, or the 4 s timer would soon replace the sad look. Two of the
// seven rows hold the look to the left, so it comes up twice as often as each other row.
void Phase7::Expression(float) {
  if (isSad == 1) return;
  levelkit::playLook(cleaner, levelkit::drawLook(kLooks, 0), "Ideal");
}

void Phase7::sad_Expression(float) {
  // Set before the sad look is queued; from here on Expression returns early.
  isSad = 1;
  levelkit::queueSadLook(cleaner, "Sad_EB", "Sad");
}

// ---- touches and the back key -----------------------------------------------------------------

void Phase7::convertTouch(Touch* touch) {
  // The layer position kept here is also where fly starts a design's preview, so it must be
  // current before a pick is handled.
  touchPoint = convertToNodeSpace(Director::get().convertToGL(touch->getLocationInView()));
}

bool Phase7::onTouchBegan(Touch* touch, Event*) {
  convertTouch(touch);
  levelkit::sadMoodTouchDown(isSad, this, {"Phase7::sad_Expression"}, {cleaner}, "Ideal");
  return true;
}

// Nothing is dragged here; the move only keeps touchPoint up to date.
void Phase7::onTouchMoved(Touch* touch, Event*) { convertTouch(touch); }

void Phase7::onTouchEnded(Touch* touch, Event*) {
  convertTouch(touch);
  schedule(TIDE_TIMER(Phase7::sad_Expression), 35);
}

void Phase7::onKeyReleased(int keyCode, Event*) { levels::leaveOnBackKey(this, keyCode, "Phase7"); }

// ---- per category ---------------------------------------------------------------------------

int Phase7::activeCategory() const {
  // The lowest active number wins if several are set, and the bed stands in when none is.
  for (int c = 1; c <= kCategories; ++c)
    if (categoryActive[c]) return c;
  return kBed;
}

// Gives a reference to the category's design number, so designPick can write through it. The list
// must keep the order of the Category enum: floor is 2, lamp is 4.
int& Phase7::designOf(int category) {
  int* const all[kCategories + 1] = {&bedDesign,  &bedDesign,  &floorDesign,      &windowDesign,
                                     &lampDesign, &wallDesign, &bedBackPartDesign};
  // A number outside 1 to 6 falls to slot 0, which also points at the bed. Category 9 thus gives
  // bedDesign, never a read past the array, but a write through it changes the bed's design.
  return *all[category >= 1 && category <= kCategories ? category : 0];
}

// Same lookup and order as designOf, for the change counters; changeStart counts up through the
// reference.
int& Phase7::changesOf(int category) {
  int* const all[kCategories + 1] = {&bedChanges,  &bedChanges,  &floorChanges,      &windowChanges,
                                     &lampChanges, &wallChanges, &bedBackPartChanges};
  return *all[category >= 1 && category <= kCategories ? category : 0];
}
