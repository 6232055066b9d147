#pragma once
// Level 6's layout (design units) and the small builders its files share.
#include <string>

#include "core/types.h"
#include "toolkit/scene_build.h"
#include "toolkit/skeleton_sprite.h"

namespace l6 {

using levelkit::addSprite;
using levelkit::forever;
using levelkit::numbered;
using tide::Vec2;

// ---- the guests -------------------------------------------------------------------------
inline const char* const kGuestStems[7] = {"",           "Boy_01_P6",  "Boy_02_P6", "Girl_01_P6",
                                           "Girl_02_P6", "Girl_03_P6", "Girl_04_P6"};
inline constexpr Vec2 kGuestAt{505, 330};
inline constexpr Vec2 kGuestGone{1500, 330};
inline constexpr float kSadInterval = 35;

// ---- scenery ------------------------------------------------------------------------------
inline constexpr Vec2 kDoorLeftAt{150, 687};
inline constexpr Vec2 kDoorRightAt{447, 706};

// ---- luggage, trolley, passport ------------------------------------------------------
inline constexpr Vec2 kBagHome[4] = {{}, {345, 490}, {425, 450}, {590, 445}};
inline constexpr Vec2 kBagDrop[4] = {{}, {905, 525}, {892, 574}, {860, 488}};
inline constexpr Vec2 kBagGone[4] = {{}, {1500, 525}, {1500, 574}, {1500, 488}};
// Where the arrived guest holds bags 2 and 3 (lower-left corner, size).
inline constexpr tide::Rect kHandBagRect[4] = {
    {}, {}, {380, 430, 100, 100}, {540, 440, 100, 100}};
inline constexpr Vec2 kBagHandUp[4] = {{}, {334, 590}, {430, 540}, {577, 540}};
inline constexpr Vec2 kBagHandDown[4] = {{}, {334, 572}, {430, 520}, {577, 520}};
// The bags' slide in at the scene's start, stopped when a hand bag is taken.
inline constexpr int kBagSlideTag = 61;
inline constexpr Vec2 kTrolleyAt{875, 539};
inline constexpr Vec2 kTrolleyOff{1500, 539};
inline constexpr Vec2 kPassportHome{400, 510};
inline constexpr Vec2 kScannerAt{155, 315};
inline constexpr Vec2 kScanLightHome{130, 260};
inline constexpr Vec2 kScanLightTop{200, 332};
inline constexpr Vec2 kParkedHandBag{10000, 100000};
inline constexpr float kCarryLift = 50;  // a dragged object is drawn this far above the finger

// ---- printer and card -----------------------------------------------------------------
inline constexpr Vec2 kPrinterAt{880, 270};
inline constexpr Vec2 kCardInPrinter{900, 270};
inline constexpr Vec2 kCardOut{950, 205};
// The card's slide out of the printer, stopped when a card held through the
// printer's start is let go.
inline constexpr int kCardSlideTag = 62;
inline constexpr Vec2 kGuideAtCard{942, 196};
inline constexpr Vec2 kGuideAtGuest{443, 453};
inline constexpr Vec2 kGuideAtScanner{178, 286};

// ---- form and pad ----------------------------------------------------------------------
inline constexpr Vec2 kHintPopupAt{300, 680};
inline constexpr Vec2 kHintInPopup{130, 80};
inline constexpr Vec2 kOptionColumn3[4] = {{}, {615, 445}, {615, 350}, {615, 255}};
inline constexpr Vec2 kOptionColumn2[4] = {{}, {615, 420}, {615, 275}, {}};
inline constexpr Vec2 kNumberInOption{28, 45};
inline constexpr Vec2 kPadAt{613, 344};
inline constexpr Vec2 kSignatureAt{615, 334};
inline constexpr Vec2 kStampOffset{530, 300};       // level point to texture pixel
inline constexpr Vec2 kPhoneStampOffset{410, 300};
inline constexpr Vec2 kPassportOverScanner{155, 260};
inline constexpr Vec2 kPassportToGuest{410, 470};

inline const char* const kFont = "Arial Rounded MT Bold";
inline constexpr tide::Color3B kYellow{255, 255, 0};

// ---- builders ----------------------------------------------------------------------------
// A picture glued to one of the guest's bones, following its rotation and scale.
inline SkeletonSprite* glued(const std::string& file, tide::SkeletonNode* guest, const char* bone,
                             Vec2 offset, int z) {
  SkeletonSprite* s = SkeletonSprite::create(file, guest);
  if (!s) return nullptr;
  s->AttachBone(bone, offset.x, offset.y);
  s->CanUpdateRotation(true);
  s->CanUpdateScaling(true);
  s->setLocalZOrder(z);
  return s;
}

}  // namespace l6
