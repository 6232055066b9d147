#pragma once
// Level 1's layout: every point that more than one step of the level uses, in
// design units, before the phone-frame x offset. Groups of like objects are
// numbered from 1 (element 0 is unused). Where two steps deliberately use
// different points for one object, both stand here side by side.
#include "core/types.h"

namespace phase1layout {

using tide::Vec2;

// ---- stage A: garbage and towels ------------------------------------------------
inline constexpr Vec2 kGarbageHome[6] = {{}, {892, 356}, {479, 422}, {772, 494}, {61, 436}, {528, 159}};
inline constexpr Vec2 kTowelHome[5] = {{}, {908, 561}, {631, 569}, {408, 559}, {196, 503}};
inline constexpr Vec2 kBasketAt(732, 133);        // the back; the front sits 2 lower
inline constexpr Vec2 kBasketTowelAt(729, 230);   // the basket's towel copies wait here
inline constexpr Vec2 kBasketMarker(729, 205);
inline constexpr Vec2 kBasketMouth(729, 140);
inline constexpr Vec2 kBasketBurst(729, 197);
inline constexpr Vec2 kDustbinAt(257, 135);
inline constexpr Vec2 kBinGarbageAt(254, 225);
inline constexpr Vec2 kDustbinMarker(254, 210);
inline constexpr Vec2 kDustbinMouth(254, 201);    // also its burst point

// The clean-up hints, for the remaining pieces in their order: garbage 5, 1,
// 2, 3, 4, towels 1, 4, 2, 3.
struct CleanUpHint {
  float pulseDelay;
  float hintDelay;
  Vec2 from, to;
};
inline constexpr CleanUpHint kCleanUpHints[9] = {
    {0.3f, 1.5f, {500, 155}, {254, 209}}, {0.35f, 1.5f, {829, 338}, {254, 209}},
    {0.4f, 1.5f, {480, 415}, {256, 203}}, {0.45f, 2, {765, 472}, {254, 209}},
    {0.5f, 1.5f, {81, 422}, {258, 194}},  {0.55f, 1.5f, {933, 538}, {729, 172}},
    {0.6f, 1.5f, {208, 499}, {729, 172}}, {0.65f, 1.5f, {679, 554}, {729, 172}},
    {0.7f, 1.5f, {409, 560}, {736, 178}},
};
// The hints that name one piece: garbage 4 (the level's first hint) and towel 3.
inline constexpr int kGarbage4Hint = 4;
inline constexpr int kTowel3Hint = 8;

// ---- stage B: chairs ------------------------------------------------------------------
inline constexpr Vec2 kChairAt[5] = {{}, {191, 507}, {425, 525}, {631, 538}, {912, 528}};
// Where a chair carried and not dropped goes back: chairs 3 and 4 not where they stood.
inline constexpr Vec2 kChairHome[5] = {{}, {191, 507}, {425, 525}, {690, 535}, {938, 519}};
// The outlines slide in to here.
inline constexpr Vec2 kChairOutline[5] = {{}, {78, 474}, {315, 484}, {569, 494}, {826, 493}};
// The drop: the finger's square meets the target's; the burst point; the jump
// starts here and ends there.
inline constexpr Vec2 kChairTarget[5] = {{}, {78, 471}, {315, 481}, {565, 491}, {826, 489}};
inline constexpr Vec2 kChairBurst[5] = {{}, {78, 474}, {315, 484}, {565, 491}, {826, 493}};
inline constexpr Vec2 kChairJumpFrom[5] = {{}, {78, 530}, {315, 550}, {565, 550}, {826, 550}};
inline constexpr Vec2 kChairPlaced[5] = {{}, {78, 474}, {315, 484}, {568, 491}, {826, 493}};
inline constexpr float kChairSquare = 50;
struct ChairHint {
  float delay;
  Vec2 from, to;
};
inline constexpr ChairHint kChairHints[5] = {{},
                                             {1.5f, {189, 465}, {87, 445}},
                                             {1, {426, 493}, {317, 461}},
                                             {1, {688, 506}, {579, 477}},
                                             {1, {933, 489}, {833, 466}}};

// ---- stage C: umbrellas ------------------------------------------------------------
inline constexpr Vec2 kShadowAt[5] = {{}, {136, 567}, {373, 597}, {626, 601}, {884, 593}};
inline constexpr Vec2 kUmbrellaAt[5] = {{}, {135, 568}, {372, 597}, {625, 600}, {885, 593}};
// The umbrellas' arrows bob between these.
inline constexpr Vec2 kUmbrellaArrowLow[5] = {{}, {137, 575}, {371, 602}, {629, 606}, {889, 589}};
inline constexpr Vec2 kUmbrellaArrowHigh[5] = {{}, {137, 600}, {371, 630}, {629, 630}, {889, 610}};
// The chosen design's flight ends here (also its burst point) after these seconds.
struct UmbrellaLanding {
  Vec2 at;
  double seconds;
};
inline constexpr UmbrellaLanding kUmbrellaLanding[5] = {
    {}, {{137, 573}, 0.8}, {{375, 604}, 0.5}, {{628, 610}, 0.5}, {{888, 612}, 0.5}};
inline constexpr Vec2 kPanelClosed(-300, 131);
inline constexpr Vec2 kPanelOpen(518, 131);
inline constexpr Vec2 kFlyingCopyAt(516, 219);

// ---- stage D: toys ------------------------------------------------------------------------
inline constexpr Vec2 kToyHome[4] = {{}, {531, 118}, {319, 85}, {756, 103}};
// The markers where the toys go (also where a placed toy floats).
inline constexpr Vec2 kToyMarker[4] = {{}, {312, 286}, {680, 302}, {438, 442}};
inline constexpr Vec2 kToyTarget[4] = {{}, {328, 237}, {688, 323}, {530, 371}};
inline constexpr float kToySquare = 30;
inline constexpr Vec2 kToyLanded[4] = {{}, {312, 286}, {680, 302}, {438, 420}};
inline constexpr Vec2 kToySplash[3] = {{}, {312, 286}, {688, 323}};
inline constexpr Vec2 kToy3Burst(435, 426);
inline constexpr Vec2 kToy1Sway(335, 294);
inline constexpr Vec2 kToy2Sway(690, 302);

// ---- stage E: serving -------------------------------------------------------------------
// The tool buttons in the tool bar's space: 1 spray, 2 drink, 3 towel.
inline constexpr Vec2 kToolHome[4] = {{}, {315, 102}, {447, 104}, {166, 97}};
inline constexpr Vec2 kToolBarClosed(-300, 123);
inline constexpr Vec2 kToolBarOpen(530, 123);
// The children's markers: 1..4 for the drink, 5..8 for the spray and towel.
inline constexpr Vec2 kKidArrowAt[9] = {{},         {115, 585}, {353, 593}, {608, 605}, {868, 601},
                                        {127, 565}, {371, 581}, {625, 588}, {883, 585}};
// A child's drink and spray burst point (the spray also works there).
inline constexpr Vec2 kChildBurst[5] = {{}, {141, 455}, {380, 465}, {635, 480}, {885, 480}};
// The towel tool's burst point; child 4's is 10 lower than the towel panel's flight end.
inline constexpr Vec2 kTowelToolBurst[5] = {{}, {87, 522}, {326, 534}, {580, 543}, {840, 536}};
inline constexpr Vec2 kTowelLanding[5] = {{}, {87, 522}, {326, 534}, {580, 543}, {840, 546}};
// Where the children stand once they have walked in.
inline constexpr Vec2 kChildPlace[5] = {{}, {75, 419}, {316, 432}, {569, 444}, {829, 435}};
inline constexpr Vec2 kCompleteBurst(137, 573);

}  // namespace phase1layout
