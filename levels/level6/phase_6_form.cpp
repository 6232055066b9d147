// Level 6: the passport scan and the hint bubble, the check-in form's window
// and pages, and the judgement of its picks.
#include "actions/actions.h"
#include "app/globals.h"
#include "core/random.h"
#include "gfx/label.h"
#include "gfx/sprite.h"
#include "levels/level6/phase_6.h"
#include "levels/level6/phase_6_layout.h"
#include "toolkit/level_kit.h"
#include "toolkit/particle_setup.h"

using namespace tide;
using namespace l6;

// One page of the form, in the order the pages are recorded and judged.
struct Phase_6::Page {
  // The page takes picks only while this flag is set. The method that opens the page sets it and
  // rightPick clears it.
  bool Phase_6::*live;
  // Index 0 stays null, so a button's index is also the answer it stands for.
  Sprite* (Phase_6::*buttons)[4];
  int count;
  int Phase_6::*selected;
  const char* picture;     // the options' picture pattern
  const Vec2* positions;   // options 1..count
  const char* rightVoice;  // at the right pick (null: none)
  int nextChoices;         // the next wanted answer from 1..nextChoices (0: kept)
  const char* nextHint;    // the hint bubble's next picture (null: the bubble hides)
  // Opens the following page, or the signature pad after food, half a second after the right pick.
  void (Phase_6::*next)(float);
  const char* nextKey;
  unsigned wiggles;        // a wrong pick's wiggles
  bool tapOnRecord;        // "tap button.mp3" at touch-down
};

namespace {

// These must match the row order in page(). That is the order of recording and judging; the child
// sees smoking before food, because each row names its own successor.
constexpr int kRoom = 0, kBed = 1, kFood = 2, kSmoking = 3;

Label* addLabel(Node* parent, const char* text, float size, Vec2 at) {
  Label* l = Label::create(text, kFont, size);
  l->setTextColor(kYellow);
  l->setPosition(at);
  parent->addChild(l);
  return l;
}

}  // namespace

// The table is built on the first call and shared afterwards; k must be 0 to 3, as nothing checks
// it. The pages are chained through each row's next method, and nextChoices and nextHint describe
// the page that follows. The bed row, for instance, has 2 there because smoking offers two
// options.
const Phase_6::Page& Phase_6::page(int k) {
  static const Page pages[4] = {
      {&Phase_6::roomStep, &Phase_6::roomButtons, 3, &Phase_6::selectedRoom, "phase_6_room.png",
       kOptionColumn3, nullptr, 3, "hint_bed%d.png", &Phase_6::bed_selection,
       "Phase_6::bed_selection", 2, false},
      {&Phase_6::bedStep, &Phase_6::bedButtons, 3, &Phase_6::selectedBed, "phase_6_bed0%d.png",
       kOptionColumn3, "GOIN G GOOD  .mp3", 2, "hint_smoking_%d.png", &Phase_6::smoke_selection,
       "Phase_6::smoke_selection", 1, true},
      {&Phase_6::foodStep, &Phase_6::foodButtons, 3, &Phase_6::selectedFood, "phase_6_food0%d.png",
       kOptionColumn3, "PERFECT .mp3", 0, nullptr, &Phase_6::signature_selection,
       "Phase_6::signature_selection", 1, false},
      {&Phase_6::smokingStep, &Phase_6::smokingButtons, 2, &Phase_6::selectedSmoking,
       "phase_6_smoking_%d.png", kOptionColumn2, nullptr, 3, "hint_food%d.png",
       &Phase_6::food_selection, "Phase_6::food_selection", 1, false},
  };
  return pages[k];
}

// ---- the scan and the hint ----------------------------------------------------------

void Phase_6::PassportScanAnimation(float) {
  levelkit::playClip("scanning.mp3");
  scannerOpen->setVisible(true);
  scanLight->setVisible(true);
  passportOpen->setVisible(true);
  // Two actions run side by side: the light travels up and back in 1.5 + 1.5 = 3 s, and the second
  // one hides it just as it gets home.
  scanLight->runAction(
      Sequence::create({MoveTo::create(1.5, kScanLightTop), MoveTo::create(1.5, kScanLightHome)}));
  scanLight->runAction(Sequence::create({DelayTime::create(3), Hide::create()}));
  // Both timers are due together, half a second after the light goes out. The window makes the
  // room page live and hintImage draws wantedChoice, which starts at 0. A live page with 0 still
  // wanted would match the pick 0 (nothing chosen) and hand rightPick a null button.
  scheduleOnce(TIDE_TIMER(Phase_6::selection_window), 3.5f);
  scheduleOnce(TIDE_TIMER(Phase_6::hintImage), 3.5f);
}

void Phase_6::hintImage(float) {
  // The remainder is 0 to 2, so the answer is 1 to 3: a draw of 7 gives 7 % 3 = 1 and asks for
  // room 2.
  wantedChoice = static_cast<int>(GameRandom::get().next() % 3) + 1;
  hintPopup = addSprite(this, "hint_popup.png", kHintPopupAt, 5);
  hintPopup->setScale(0);
  hintPopup->runAction(EaseElasticInOut::create(ScaleTo::create(1, 1)));
  // As a child of the bubble the picture grows and hides with it; later pages only swap its
  // texture.
  hintPicture = addSprite(hintPopup, numbered("hint_room%d.png", wantedChoice), kHintInPopup, 0);
}

// ---- the form window and its pages --------------------------------------------------

void Phase_6::selection_window(float) {
  levelkit::playClip("window pop up open.mp3");
  // recordPicks and judgePicks do nothing until this is set; roomStep then makes the first page
  // the live one.
  formOpen = true;
  roomStep = true;
  monitor->setVisible(false);
  screensaver->setVisible(false);

  formLayer = Layer::create();
  addChild(formLayer, 5);
  // The window and the options hang under this layer, so one action from scale 0 to 1.2 opens them
  // all together.
  formLayer->setScale(0);
  formLayer->runAction(EaseBounceInOut::create(ScaleTo::create(0.5, 1.2f)));
  buildFormWindow();

  // The room page is built here and not through popOptions: its three buttons share one picture
  // without a number in its name, and only the label tells them apart.
  for (int i = 1; i <= 3; ++i) {
    roomButtons[i] = addSprite(formLayer, "phase_6_room.png", kOptionColumn3[i], 0);
    levelkit::setDesignScale(roomButtons[i]);
    roomNumbers[i] = addLabel(roomButtons[i], numbered("%d", i).c_str(), 60, kNumberInOption);
  }
}

void Phase_6::buildFormWindow() {
  formShadow = addSprite(formLayer, "phase_6_selection_shadow.png", Vec2(515, 168), 0);
  levelkit::setDesignScale(formShadow);
  formWindow = addSprite(formLayer, "phase_6_selection_monitor.png", Vec2(515, 348), 0);
  levelkit::setDesignScale(formWindow);
  formScreen = addSprite(formWindow, "phase_6_screen.png", Vec2(293, 206), 0);
  passportCard = addSprite(formWindow, "phase_6_passport_scan.png", Vec2(196, 205), 0);
  // The photos of guests 2 and 3 sit 5 units higher than the others, at 270 instead of 265.
  const bool higher = guestNumber == 2 || guestNumber == 3;
  guestPhoto = addSprite(formWindow, numbered("small_caracter_%d.png", guestNumber),
                         Vec2(195, higher ? 270 : 265), 0);
  passportStamp = addSprite(formWindow, "phase_6_stamp.png", Vec2(200, 113), 0);
  // The text on the card is the same for each guest; only the photo above depends on guestNumber.
  cardTitleLabel = addLabel(formWindow, "VOZU ZORUV", 25, Vec2(201, 325));
  nameCaption = addLabel(formWindow, "NAME : ", 15, Vec2(135, 210));
  birthdayCaption = addLabel(formWindow, "BIRTHDAY : ", 15, Vec2(151, 190));
  nationalityCaption = addLabel(formWindow, "NATIONALITY : ", 15, Vec2(162, 170));
  nameValue = addLabel(formWindow, "PELLO", 15, Vec2(190, 210));
  birthdayValue = addLabel(formWindow, "5.5.2008", 15, Vec2(230, 190));
  nationalityValue = addLabel(formWindow, "BABIAN", 15, Vec2(250, 170));
}

// Steps 2-4 of a later page: its options made at scale 0, placed, popped in.
void Phase_6::popOptions(int k) {
  const Page& p = page(k);
  Sprite** buttons = this->*p.buttons;
  for (int i = 1; i <= p.count; ++i) {
    buttons[i] = addSprite(formLayer, numbered(p.picture, i), Vec2(), 0);
    buttons[i]->setScale(0);
  }
  for (int i = 1; i <= p.count; ++i) buttons[i]->setPosition(p.positions[i]);
  // The buttons grow from 0 to POSX() by POSY() in 0.1 s. Until that ends recordPicks passes over
  // them, since they still have a running action.
  for (int i = 1; i <= p.count; ++i)
    buttons[i]->runAction(EaseElasticIn::create(ScaleTo::create(0.1, POSX(), POSY())));
}

// Runs half a second after the right room. The room row has no voice of its own, so the praise is
// played here as the next page opens.
void Phase_6::bed_selection(float) {
  bedStep = true;
  levelkit::playClip("VERY NICE .mp3");
  popOptions(kBed);
  // The labels can be added only after popOptions has made the buttons; as their children they pop
  // in with them.
  for (int i = 1; i <= 3; ++i)
    bedNumbers[i] = addLabel(bedButtons[i], numbered("%d", i).c_str(), 60, kNumberInOption);
}

void Phase_6::smoke_selection(float) {
  smokingStep = true;
  popOptions(kSmoking);
}

// The last page: its row has no next hint, so the right pick hides the bubble and leads on to the
// signature pad.
void Phase_6::food_selection(float) {
  foodStep = true;
  popOptions(kFood);
}

// ---- picks ------------------------------------------------------------------------------

// Touch-down: the live page's button under the finger (its box in the form
// layer's space read as a level point), unless it is still animating.
void Phase_6::recordPicks() {
  if (!formOpen) return;
  for (int k = 0; k < 4; ++k) {
    const Page& p = page(k);
    if (!(this->*p.live)) continue;
    Sprite** buttons = this->*p.buttons;
    for (int i = 1; i <= p.count; ++i) {
      if (!buttons[i] || !buttons[i]->getBoundingBox().containsPoint(touchLocation)) continue;
      if (buttons[i]->getNumberOfRunningActions() != 0) continue;
      // Only noted here. The verdict falls at touch-up, wherever the finger is by then, and if two
      // boxes overlap the higher number wins.
      this->*p.selected = i;
      if (p.tapOnRecord) levelkit::playClip("tap button.mp3");
    }
  }
}

// Touch-up: every live page judges its recorded pick.
void Phase_6::judgePicks() {
  if (!formOpen) return;
  for (int k = 0; k < 4; ++k) {
    const Page& p = page(k);
    if (!(this->*p.live)) continue;
    const int chosen = this->*p.selected;
    // A pick of 0 means that nothing has been chosen on this page yet; it gives a null button, and
    // the wrong-pick branch below then stays quiet.
    Sprite* button = chosen >= 1 && chosen <= p.count ? (this->*p.buttons)[chosen] : nullptr;
    // With 2 wanted, a recorded 1 goes to wrongPick and a recorded 2 to rightPick. A button that
    // is still wiggling is not judged wrong again, so wiggles do not pile up.
    if (chosen == wantedChoice)
      rightPick(k, button);
    else if (button && button->getNumberOfRunningActions() == 0)
      wrongPick(k, button);
  }
}

void Phase_6::rightPick(int k, Sprite* chosen) {
  const Page& p = page(k);
  if (p.rightVoice) levelkit::playClip(p.rightVoice);
  // The page closes at once, while the next one becomes live only when its timer fires. The loop
  // in judgePicks therefore cannot test the next page against the new wantedChoice in the same
  // pass.
  this->*p.live = false;
  // The swell takes 0.4 s and so finishes before the options hide at 0.5 s, the moment the next
  // page is due.
  chosen->runAction(Sequence::create({ScaleTo::create(0.2, 1.2f), ScaleTo::create(0.2, 1)}));
  Sprite** buttons = this->*p.buttons;
  for (int i = 1; i <= p.count; ++i)
    buttons[i]->runAction(Sequence::create({DelayTime::create(0.5), Hide::create()}));
  if (!p.nextHint && hintPopup) hintPopup->setVisible(false);
  // The new answer must be drawn before the hint texture is set below, which uses its number. A
  // draw of 5 gives 5 % 3 + 1 = 3 among three choices, or (5 & 1) + 1 = 2 among two. The food row
  // has 0 and draws nothing.
  if (p.nextChoices == 3) wantedChoice = static_cast<int>(GameRandom::get().next() % 3) + 1;
  if (p.nextChoices == 2) wantedChoice = static_cast<int>(GameRandom::get().next() & 1) + 1;
  particleSetup->ResetParticle(false, chosen->getPosition(), 0.1f);
  scheduleOnce(tide::timerCallback(this, p.next, p.nextKey), 0.5f);
  if (p.nextHint && hintPicture) hintPicture->setTexture(numbered(p.nextHint, wantedChoice));
}

void Phase_6::wrongPick(int k, Sprite* button) {
  // The lock keeps the spoken "try again" to about once a second, while the tap clip and the
  // wiggle below answer each wrong pick. The page stays live for another try.
  if (wrongSoundLock == 0) {
    wrongSoundLock = 1;
    levelkit::playClip("TRY AGAIN .mp3");
    scheduleOnce(TIDE_TIMER(Phase_6::sound_value), 1);
  }
  levelkit::playClip("Tap Wrong Option.mp3");
  // One wiggle lasts 0.3 s and ends at angle 0, so the button comes to rest upright. The room page
  // does two, 0.6 s in all; the others do one.
  button->runAction(Repeat::create(Sequence::create({RotateTo::create(0.1, -5), RotateTo::create(0.1, 5),
                                                     RotateTo::create(0.1, 0)}),
                                   page(k).wiggles));
}

void Phase_6::sound_value(float) { wrongSoundLock = 0; }
