// Level 6: the signature pad with its strokes, trash and OK, and the card
// printer that OK starts.
#include <cmath>

#include "actions/actions.h"
#include "app/globals.h"
#include "gfx/label.h"
#include "gfx/render_texture.h"
#include "gfx/sprite.h"
#include "input/menu.h"
#include "input/touch.h"
#include "levels/level6/phase_6.h"
#include "levels/level6/phase_6_layout.h"
#include "toolkit/level_kit.h"
#include "toolkit/node_effects.h"
#include "toolkit/particle_setup.h"
#include "toolkit/sound_action.h"

using namespace tide;
using namespace l6;

namespace {

// Both buttons share one handler, which tells them apart by these tags.
constexpr int kTrashTag = 101;
constexpr int kOkTag = 102;
constexpr uint8_t kPadButtonsOpen = 150;
constexpr uint8_t kPadButtonsReached = 255;
constexpr uint8_t kPadButtonsCleared = 155;

// Makes a new action on each call, as a running action belongs to one node. The button shrinks to
// 0.85 and is back at 1 after 0.6 s.
Action* buttonPulse() {
  return Sequence::create({ScaleTo::create(0.3, 0.85f), ScaleTo::create(0.3, 1)});
}

}  // namespace

void Phase_6::signature_selection(float) {
  levelkit::playClip("NEED TO SIGN HERE .mp3");
  // From here on strokes draws on the pad; OK switches it off again.
  signingEnabled = true;
  signBackground = addSprite(formLayer, "phase_6_sign_bg.png", kPadAt, 0);
  levelkit::setDesignScale(signBackground);
  signBox = addSprite(signBackground, "phase_6_sign_box.png", Vec2(100, 90), 0);

  const Size bg = signBackground->getContentSize();
  signHereLabel = Label::create("PLEASE SIGN HERE", kFont, 25, Size(bg.width - 50 * POSX(), bg.height),
                                TextHAlign::Center, TextVAlign::Top);
  signBackground->addChild(signHereLabel);
  signHereLabel->setTextColor(kYellow);
  signHereLabel->setPosition(103, 80);

  // The lambda holds this, so the buttons must not outlive the layer. They hang under formLayer,
  // which is its child.
  auto onButton = [this](Ref* item) { siganeture_menuaction(item); };
  trashItem = MenuItemImage::create("phase_6_trash_button.png", "phase_6_trash_button.png", onButton);
  trashItem->setTag(kTrashTag);
  trashMenu = Menu::create({trashItem});
  trashMenu->setPosition(40, 32);
  signBackground->addChild(trashMenu);
  trashItem->setOpacity(kPadButtonsOpen);
  okItem = MenuItemImage::create("phase_6_right_button.png", "phase_6_right_button.png", onButton);
  okItem->setTag(kOkTag);
  okMenu = Menu::create({okItem});
  okMenu->setPosition(160, 32);
  signBackground->addChild(okMenu);
  okItem->setOpacity(kPadButtonsOpen);

  const Size box = signBox->getContentSize();
  // The drawing area is a little smaller than the box and rounded down to whole pixels: a width of
  // 200 with POSX() at 1 gives 190. Creation may fail, so each later use tests the pointer.
  signatureTexture = RenderTexture::create(std::floor(box.width - 10 * POSX()),
                                           std::floor(box.height - 12 * POSY()));
  if (signatureTexture) {
    formLayer->addChild(signatureTexture);
    signatureTexture->setPosition(kSignatureAt);
    signatureTexture->setScale(DesignMean());
  }
  // The brush serves as a stamp: strokes moves it and draws it into the texture. At z -1 it lies
  // behind the layer's children of z 0 and up.
  chalkBrush = addSprite(this, "phase_6_Chalk_Brush.png", Vec2(), -1);
  chalkBrush->setScale(0.1f);

  // The field's picture primes the drawing once, placed by its own position.
  if (signatureTexture) {
    signatureTexture->begin();
    signatureTexture->visit(signBox);
    signatureTexture->end();
  }
}

void Phase_6::siganeture_menuaction(Ref* sender) {
  // A null sender or another kind of item gives null here and is ignored.
  auto* item = dynamic_cast<MenuItemImage*>(sender);
  if (!item) return;
  if (item->getTag() == kTrashTag) {
    trashItem->runAction(buttonPulse());
    levelkit::playClip("Other button.mp3");
    // Wipes the strokes to full transparency. signingEnabled stays set, so the child can sign
    // again straight away.
    if (signatureTexture) signatureTexture->clear(0, 0, 0, 0);
    trashItem->setOpacity(kPadButtonsCleared);
    okItem->setOpacity(kPadButtonsCleared);
    return;
  }
  if (item->getTag() != kOkTag) return;
  levelkit::playClip("Other button.mp3");
  okItem->runAction(buttonPulse());
  // Stops the strokes at once, although the form needs another second to close.
  signingEnabled = false;
  levelkit::playClip("THAT'S PERFECT .mp3");
  levelkit::playClip("window pop up close.mp3");
  const float u = DesignMean();
  // With u at 1 the first half second rests at 1.2, the scale the form opened to; the second half
  // shrinks it to 0. It is gone after 1 s, just when the passport appears below.
  formLayer->runAction(Sequence::create({EaseBounceInOut::create(ScaleTo::create(0.5, 1.2f * u)),
                                         EaseBounceInOut::create(ScaleTo::create(0.5, 0))}));
  passportClosed->setPosition(kPassportOverScanner);
  // The closed passport shows at 1 s, flies to the guest in one arc and hides at 2 s. The copy in
  // the guest's hand appears at that same moment, so the two look like one object.
  passportClosed->runAction(Sequence::create({DelayTime::create(1), Show::create(),
                                              JumpTo::create(1, kPassportToGuest, 300, 1),
                                              Hide::create()}));
  if (passportHand) passportHand->runAction(Sequence::create({DelayTime::create(2), Show::create()}));
  passportOpen->runAction(Sequence::create({DelayTime::create(0.5), Hide::create()}));
  // Brings back the two sprites that selection_window hid.
  for (Sprite* s : {monitor, screensaver})
    s->runAction(Sequence::create({DelayTime::create(0.5), Show::create()}));
  particleSetup->ResetParticle(false, kPassportToGuest, 2.0f);
  scheduleOnce(TIDE_TIMER(Phase_6::PrinterAnimation), 2.0f);
  // Set at OK already, 2 s before PrinterAnimation starts the card's slide.
  cardReady = true;
}

// ---- strokes ----------------------------------------------------------------------------

void Phase_6::strokes(Touch* touch) {
  // Both points in the scene's units, then in the layer's space.
  touchPoint = convertToNodeSpace(touch->getLocation());
  // Both points are refreshed on each move, even while signing is off.
  previousTouchPoint = convertToNodeSpace(touch->getPreviousLocation());
  if (!signingEnabled) return;
  const float dx = previousTouchPoint.x - touchPoint.x, dy = previousTouchPoint.y - touchPoint.y;
  const float d = std::hypot(dx, dy);
  if (signatureTexture) signatureTexture->begin();
  if (d > 1) {
    const Vec2 box = signBox->getPosition();
    signatureRect = isIphone5 ? Rect(box.x, box.y - 150, 50, 50) : Rect(box.x, box.y - 100, 25, 25);
    const Vec2 offset = isIphone5 ? kPhoneStampOffset : kStampOffset;
    // One stamp per whole unit of distance, from the current point back towards the previous one.
    // Moving from (610, 340) to (613, 344) gives d = 5 and five stamps. With kStampOffset the
    // first falls on pixel (83, 44), the next on (82.4, 43.2). The previous point itself is left
    // out, as t stops at 0.8.
    const int n = static_cast<int>(d);
    for (int i = 0; i < n; ++i) {
      const float t = static_cast<float>(i) / d;
      chalkBrush->setPosition(touchPoint.x + dx * t - offset.x, touchPoint.y + dy * t - offset.y);
      if (signatureTexture) signatureTexture->visit(chalkBrush);
    }
    signStamped = true;
  }
  // Runs for short moves too, so that each begin above has its end.
  if (signatureTexture) signatureTexture->end();

  // Before the first stamping move the square is not placed yet: no test.
  if (!signStamped || !chalkBrush->getBoundingBox().intersectsRect(signatureRect)) return;
  // The last stamp touches the target square, so both buttons turn fully opaque.
  trashItem->setOpacity(kPadButtonsReached);
  okItem->setOpacity(kPadButtonsReached);
  // The lock keeps the paint clip from starting again on each move of a stroke; sign_SoundStop
  // releases it.
  if (signSoundLock == 0) {
    signSoundLock = 1;
    levelkit::playClip("color paint.mp3");
    scheduleOnce(TIDE_TIMER(Phase_6::sign_SoundStop), 1);
  } else {
    scheduleOnce(TIDE_TIMER(Phase_6::sign_SoundStop), 0);
  }
}

void Phase_6::sign_SoundStop(float) { signSoundLock = 0; }

// ---- the printer ------------------------------------------------------------------------

void Phase_6::PrinterAnimation(float) {
  runAction(SoundAction::create("ticket machine.mp3", 1.0f, 1));
  levelkit::playClip("COLLECT THE PRINT OUT .mp3");
  printLabel->setVisible(true);
  NodeEffects::ShakingJelly_Square(printerDown, 0.5f, 0);
  NodeEffects::ShakingJelly_Square(printerUp, 0.5f, 0);
  Action* slideOut = Sequence::create({DelayTime::create(1.2), MoveTo::create(1.5, kCardOut)});
  // The tag allows the slide alone to be stopped, leaving the card's other actions running. The
  // card waits 1.2 s, slides for 1.5 s and is out after 2.7 s.
  slideOut->setTag(kCardSlideTag);
  printedCard->runAction(slideOut);
  printLabel->runAction(Blink::create(1.5, 30));
  particleSetup->ResetParticle(false, kCardOut, 1.6f);
  // An earlier guide loop would go on moving the hand against the new one, so it is stopped first.
  guideHand->stopAllActions();
  guideHand->setVisible(true);
  guideHand->setPosition(kGuideAtCard);
  // One round takes 5.1 s. The hand fades out at the guest, and the zero-length move puts it back
  // at the card while it is invisible, so the jump is not seen.
  guideHand->runAction(forever({DelayTime::create(2), MoveTo::create(0, kGuideAtCard),
                                FadeTo::create(0.3, 255), MoveTo::create(1.5, kGuideAtGuest),
                                FadeTo::create(0.8, 0), DelayTime::create(0.5)}));
}
