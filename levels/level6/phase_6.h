#pragma once
// Level 6, the front desk. One guest per scene walks in with three bags; the
// child puts the bags on the trolley, drags the passport into the scanner,
// answers the check-in form's four pages (room, bed, smoking, food) by the
// picture in the hint bubble, signs on the pad, presses OK and hands the
// printed key card to the guest, who leaves. 3 s later a fresh scene brings a
// guest not seen before in this run; after the sixth guest's card the level is
// complete and the scene stays. Groups of like nodes are numbered from 1
// (index 0 is unused).
#include "core/scene.h"
#include "core/types.h"

namespace tide {
class Event;
class FrameAnimation;
class KeyboardListener;
class Label;
class Layer;
class Menu;
class MenuItemImage;
class ParticleSystem;
class Ref;
class RenderTexture;
class Sprite;
class Touch;
class Action;
}  // namespace tide

class AnimatedSkeleton;
class ParticleSetup;
class SettingPanel;
class SkeletonSprite;

// The guests of this run: entries 1..6 are 1 once guest n has been drawn,
// entry 7 is 1 once the current guest's card has been handed over.
extern int CharDone[10];

class Phase_6 : public tide::Layer {
 public:
  // Null when the layer cannot initialise.
  static Phase_6* create();
  // A new scene holding a new guest; an empty scene (and a log line) when the
  // level cannot be made.
  static tide::Scene* scene();

  bool init() override;
  void update(float dt) override;
  virtual void onKeyReleased(int keyCode, tide::Event* event);
  virtual bool onTouchBegan(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchMoved(tide::Touch* touch, tide::Event* event) override;
  virtual void onTouchEnded(tide::Touch* touch, tide::Event* event) override;

  void character_randomly();
  void key_back_stop(float dt = 0);

  // ---- voices and moods -------------------------------------------------------------
  void start_Sound(float dt = 0);
  void next_sound(float dt = 0);
  void Exression(float dt = 0);
  void SadExression(float dt = 0);

  // ---- scan, form, signature, printer --------------------------------------------
  void PassportScanAnimation(float dt = 0);
  void hintImage(float dt = 0);
  void selection_window(float dt = 0);
  void bed_selection(float dt = 0);
  void smoke_selection(float dt = 0);
  void food_selection(float dt = 0);
  void signature_selection(float dt = 0);
  void siganeture_menuaction(tide::Ref* sender);
  void sound_value(float dt = 0);
  void sign_SoundStop(float dt = 0);
  void PrinterAnimation(float dt = 0);

  // ---- completion ----------------------------------------------------------------------
  void phase_6_complet(float dt = 0);
  void phase_complet();
  void Navigate(float dt = 0);

  // ---- listeners and overlays --------------------------------------------------------
  tide::KeyboardListener* keyboardListener = nullptr;
  SettingPanel* settingPanel = nullptr;
  ParticleSetup* particleSetup = nullptr;

  // ---- the desk scene ---------------------------------------------------------------
  tide::Sprite* backgroundBack = nullptr;
  tide::Sprite* backgroundFront = nullptr;
  tide::Sprite* doorBackground = nullptr;
  tide::Sprite* doorLeft = nullptr;
  tide::Sprite* doorRight = nullptr;
  tide::Sprite* bags[4] = {};
  int guestNumber = 0;
  AnimatedSkeleton* guestSkeleton = nullptr;
  SkeletonSprite* guestLeftHand = nullptr;
  SkeletonSprite* guestRightHand = nullptr;
  SkeletonSprite* handBags[4] = {};  // 2 and 3
  tide::Sprite* deskShadow = nullptr;
  tide::Sprite* monitor = nullptr;
  tide::Sprite* screensaver = nullptr;
  tide::FrameAnimation* screensaverFrames = nullptr;
  tide::Action* screensaverAnimate = nullptr;
  tide::Sprite* scannerClosed = nullptr;
  tide::Sprite* scannerOpen = nullptr;
  tide::Sprite* scanLight = nullptr;
  tide::Sprite* printerDown = nullptr;
  tide::Sprite* printedCard = nullptr;
  tide::Sprite* printerUp = nullptr;
  tide::Label* printLabel = nullptr;
  SkeletonSprite* cardHand = nullptr;
  tide::Sprite* passportClosed = nullptr;
  tide::Sprite* passportOpen = nullptr;
  SkeletonSprite* passportHand = nullptr;
  tide::Sprite* trolleyBack = nullptr;
  tide::Sprite* trolleyFront = nullptr;
  tide::Sprite* arrow = nullptr;
  tide::Sprite* guideHand = nullptr;
  tide::Sprite* bagHand1 = nullptr;
  tide::Sprite* bagHand2 = nullptr;
  tide::Sprite* bagHand3 = nullptr;

  // ---- the hint bubble -----------------------------------------------------------------
  tide::Sprite* hintPopup = nullptr;
  tide::Sprite* hintPicture = nullptr;
  int wantedChoice = 0;

  // ---- the form ------------------------------------------------------------------------
  tide::Layer* formLayer = nullptr;
  tide::Sprite* formShadow = nullptr;
  tide::Sprite* formWindow = nullptr;
  tide::Sprite* formScreen = nullptr;
  tide::Sprite* passportCard = nullptr;
  tide::Sprite* guestPhoto = nullptr;
  tide::Sprite* passportStamp = nullptr;
  tide::Label* cardTitleLabel = nullptr;
  tide::Label* nameCaption = nullptr;
  tide::Label* nameValue = nullptr;
  tide::Label* birthdayCaption = nullptr;
  tide::Label* birthdayValue = nullptr;
  tide::Label* nationalityCaption = nullptr;
  tide::Label* nationalityValue = nullptr;
  tide::Sprite* roomButtons[4] = {};
  tide::Label* roomNumbers[4] = {};
  tide::Sprite* bedButtons[4] = {};
  tide::Label* bedNumbers[4] = {};
  tide::Sprite* smokingButtons[4] = {};  // 1 and 2
  tide::Sprite* foodButtons[4] = {};

  // ---- the signature pad ----------------------------------------------------------------
  tide::Sprite* signBackground = nullptr;
  tide::Sprite* signBox = nullptr;
  tide::Label* signHereLabel = nullptr;
  tide::MenuItemImage* trashItem = nullptr;
  tide::Menu* trashMenu = nullptr;
  tide::MenuItemImage* okItem = nullptr;
  tide::Menu* okMenu = nullptr;
  tide::RenderTexture* signatureTexture = nullptr;
  tide::Sprite* chalkBrush = nullptr;
  tide::Rect signatureRect;

  tide::ParticleSystem* completeParticle = nullptr;

  // ---- touch state ------------------------------------------------------------------------
  tide::Vec2 touchLocation;       // the latest touch in the layer's space
  tide::Vec2 touchPoint;          // a move's current point (the strokes)
  tide::Vec2 previousTouchPoint;  // and its previous point

  // ---- flags and counters -------------------------------------------------------------
  bool bag1Held = false;
  bool bag2Held = false;
  bool bag3Held = false;
  int bagsOnTrolley = 0;
  bool passportHeld = false;
  bool formOpen = false;
  bool roomStep = false;
  bool bedStep = false;
  bool smokingStep = false;
  bool foodStep = false;
  int selectedRoom = 0;
  int selectedBed = 0;
  int selectedSmoking = 0;
  int selectedFood = 0;
  int wrongSoundLock = 0;
  bool signingEnabled = false;
  int signSoundLock = 0;
  bool signStamped = false;  // a move has stamped the pad (the target square is set)
  bool cardReady = false;
  bool cardHeld = false;
  int sadMode = 0;

  // Boys are guests 1 and 2.
  bool guestIsBoy() const { return guestNumber == 1 || guestNumber == 2; }

 private:
  struct Page;
  static const Page& page(int k);
  void convertTouch(tide::Touch* touch);
  void buildScenery();
  void buildBags();
  void giveGuestBags();
  void buildDesk();
  void buildTrolleyAndHands();
  void buildFormWindow();
  // ---- touch branches ---------------------------------------------------------------
  void moodOnTouchDown();
  void pickBag();
  void pickPassport();
  void recordPicks();
  void pickCard();
  void strokes(tide::Touch* touch);
  void dragBag();
  void landBag(int k);
  void dragPassport();
  void dragCard();
  void releaseBag();
  void releasePassport();
  void judgePicks();
  void releaseCard();
  void openPassportStage();
  void popOptions(int k);
  void rightPick(int k, tide::Sprite* chosen);
  void wrongPick(int k, tide::Sprite* button);
  void handOver();
};
