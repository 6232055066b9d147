/*
 * Supplies the coordinates, turns and timings from which the level's code builds, hides and moves
 * its sprites. Numbered sets leave slot 0 empty so that an object's own number serves as the
 * index. Objects waiting for their turn are parked at coordinates far outside the frame, and
 * treatment code later moves them in. Some values depend on each other or on offsets written in
 * the carry methods, so changing one of a pair can make a sprite jump at contact or on its way
 * home.
 */
#pragma once
// Level 8's places, in design units, before the phone-frame shift: the code
// adds `x_offset` where the room shifts (Phase8::shifted) and uses the rest as
// they stand. Values marked "phone" are the final ones on phone-class frames.
#include "core/types.h"

namespace level8 {

using tide::Vec2;

// ---- scenery -------------------------------------------------------------------------
inline constexpr Vec2 kSky{526, 403};
inline constexpr Vec2 kCloudStart{-200, 715};
// Shares its indexes with kCloudY: entry 3 pairs a delay of 20 s with height 735. From entry 2 on,
// the delays are 10 s apart.
inline constexpr float kCloudDelay[7] = {0, 0.7f, 10, 20, 30, 40, 50};
inline constexpr float kCloudY[7] = {0, 735, 715, 735, 715, 735, 715};
// Bird 1 starts inside the frame at x 270 and the others beyond the left edge. The end points lie
// at x 1100, past the 1024 width, and the return points at x -100.
inline constexpr Vec2 kBirdStart[4] = {{}, {270, 735}, {-100, 750}, {-100, 735}};
inline constexpr Vec2 kBirdEnd[4] = {{}, {1100, 700}, {1100, 750}, {1100, 735}};
inline constexpr Vec2 kBirdBack[4] = {{}, {-100, 750}, {-100, 750}, {-100, 735}};
inline constexpr Vec2 kRoomBackdrop{512, 384};
inline constexpr Vec2 kRoomFront{511, 385};
inline constexpr Vec2 kDoor{947, 495};
inline constexpr Vec2 kPhotoFrame{790, 672};
inline constexpr Vec2 kBoard{789, 525};
inline constexpr Vec2 kChair{98, 312};
inline constexpr Vec2 kTable{129, 215};

// ---- set-up objects ----------------------------------------------------------------------
inline constexpr Vec2 kTrayParked{2581, 159};
inline constexpr Vec2 kBloodMachine{270, 293};
// One unit lower than the unlit picture, so the two are not interchangeable.
inline constexpr Vec2 kBloodMachineLit{270, 292};
inline constexpr Vec2 kTubeStand{256, 346};
inline constexpr Vec2 kTubeCap{286, 362};
inline constexpr Vec2 kDoorHand{967, 503};
inline constexpr Vec2 kDoorHandEnd{599, 255};
inline constexpr Vec2 kPopupPanel{505, 414};
inline constexpr Vec2 kPopupClose{869, 670};
inline constexpr Vec2 kPopupPatient{508, 150};
inline constexpr Vec2 kPopupTitle{500, 650};
inline constexpr Vec2 kPopupLine{500, 590};
inline constexpr Vec2 kPatientParked{6281, 1201};
inline constexpr Vec2 kGripParked{86911, 670};  // never shifted
inline constexpr Vec2 kSeatTarget{621, 264};    // never shifted
inline constexpr Vec2 kCastArrow{732, 377};

// ---- the visit -------------------------------------------------------------------------------
inline constexpr Vec2 kGripAtDoor{997, 483};
inline constexpr Vec2 kPatientAtDoor{1010, 300};
inline constexpr Vec2 kPatientSeated{628, 120};
inline constexpr float kPatientDragDrop = 200;  // the patient hangs this far below the finger
inline constexpr Vec2 kPatientLeaves{1310, 300};
inline constexpr Vec2 kCelebration{512, 368};

// ---- kits --------------------------------------------------------------------------------------
inline constexpr Vec2 kKitPanel{938, 411};
// The first kit belongs here and the second in the lower slot; the tool sprites that stand in for
// a kit are parked in the same slot.
inline constexpr Vec2 kUpperSlot{949, 501};
inline constexpr Vec2 kLowerSlot{957, 326};

// Hit areas (shifted).
inline constexpr Vec2 kBumpHit{622, 598};
inline constexpr Vec2 kInjectionHit{555, 410};
// The index is the thorn number and must agree with kThornArrow and kThornArrowTurn: thorn 2 is
// hit at (675, 302), and its arrow stands at (689, 310) turned by 30.
inline constexpr Vec2 kThornHit[5] = {{}, {685, 465}, {675, 302}, {590, 223}, {575, 363}};
inline constexpr Vec2 kJarHit{521, 368};
inline constexpr Vec2 kOxygenHit{623, 558};
inline constexpr Vec2 kBruiseBodyHit{634, 421};
inline constexpr Vec2 kBruiseFaceHit{623, 525};

// Arrows (shifted) with their turns.
inline constexpr Vec2 kIceBagArrow{624, 620};
inline constexpr Vec2 kSyringeArrow{550, 430};
inline constexpr Vec2 kThornArrow[5] = {{}, {691, 490}, {689, 310}, {565, 210}, {561, 382}};
inline constexpr float kThornArrowTurn[5] = {0, 0, 30, -40, -40};
inline constexpr Vec2 kHammerArrow{515, 365};
inline constexpr Vec2 kOxygenArrow{624, 531};
// The arrow slides 17 units between A and B, and the phone pair keeps that distance: 641 - 624 =
// 17.
inline constexpr Vec2 kSyrupArrowA{597, 489};
inline constexpr Vec2 kSyrupArrowB{580, 489};
inline constexpr Vec2 kSyrupArrowPhoneA{641, 520};
inline constexpr Vec2 kSyrupArrowPhoneB{624, 520};
inline constexpr Vec2 kSprayArrow{626, 433};
inline constexpr Vec2 kTubeHand{943, 500};
inline constexpr Vec2 kButtonHand{306, 316};

// Tool objects.
inline constexpr Vec2 kMaskParked{9954, 326};  // shifted only when parked again
// A starting place that lies close to the mouth target. It does not count as contact, because
// carryOxygen moves the box to the finger before testing.
inline constexpr Vec2 kMaskBox{622, 555};
inline constexpr Vec2 kOxygenMouth{622, 535};
inline constexpr Vec2 kBottleUse{954, 326};
inline constexpr Vec2 kSyrupMouth{626, 511};
inline constexpr Vec2 kXrayPicture{628, 387};
inline constexpr Vec2 kXrayPicturePhone{669, 480};
inline constexpr Vec2 kXrayViewer{625, 399};
inline constexpr Vec2 kFractureTarget{712, 391};
inline constexpr Vec2 kViewerBoxParked{1233, 399};
// Half of the 1024 by 768 canvas made in buildXrayObjects; the phone value below is half of 568 by
// 320. Change size and centre together.
inline constexpr Vec2 kCanvasCentre{512, 384};
inline constexpr Vec2 kCanvasCentrePhone{284, 160};
inline constexpr Vec2 kCastParked{1233, 399};

// ---- treatments ------------------------------------------------------------------------------
// Ice bag and hammer.
inline constexpr Vec2 kIceBagBurst{622, 602};
inline constexpr Vec2 kIceBagOnBump{630, 600};
// The girl's bump sits 16 units higher than the boy's.
inline constexpr Vec2 kIceBagOnBumpGirl{630, 616};
// Places the hammer's bottom right corner, because that is its anchor.
inline constexpr Vec2 kHammerAtJar{588, 223};
inline constexpr Vec2 kGlassBurst{516, 350};
inline constexpr Vec2 kHammerBurst{525, 337};  // never shifted

// Syringe and blood test.
inline constexpr Vec2 kSyringeOnArmBoy{617, 345};
inline constexpr Vec2 kSyringeOnArmBoyPhone{661, 345};
inline constexpr Vec2 kSyringeOnArmGirl{620, 348};
inline constexpr Vec2 kSyringeOnArmGirlPhone{664, 353};
inline constexpr Vec2 kCapLands{201, 252};
inline constexpr Vec2 kSyringeWaits{872, 171};
inline constexpr Vec2 kSyringeWaitsPhone{960, 171};
inline constexpr Vec2 kTrayUnderSyringePhone{966, 171};
inline constexpr Vec2 kSyringeWaitsAgain{872, 200};
inline constexpr Vec2 kTubeHandFrom{887, 172};
inline constexpr Vec2 kTubeHandTo{346, 332};
inline constexpr Vec2 kTubeHandTap{265, 394};
inline constexpr Vec2 kSyringeOnTube{350, 306};
inline constexpr Vec2 kTrayGone{87211, 171};
inline constexpr Vec2 kBloodBurst{96, 669};
inline constexpr Vec2 kParticleParked{9611, 6612349};

// Tweezers.
inline constexpr Vec2 kTray{872, 171};
inline constexpr Vec2 kTrayHitPhone{872, 161};  // + x_offset
inline constexpr Vec2 kThornBurst{863, 203};
inline constexpr Vec2 kThornInTray{845, 162};  // + 2 x_offset
inline constexpr float kOffScreenX = 3660;
inline constexpr Vec2 kTipParked{9454748, 501};

// Oxygen and syrup.
inline constexpr Vec2 kBottleInUse{947, 201};  // + 2 x_offset
// The x looks far from the face because the mask is carried 390 to the right of the finger: 1020 -
// 390 = 630, close to the mouth target at 622.
inline constexpr Vec2 kMaskOnFaceBoy{1020, 170};
inline constexpr Vec2 kMaskOnFaceGirl{1020, 180};
inline constexpr Vec2 kMaskOnFacePhone{1055, 175};
inline constexpr Vec2 kOxygenBurst{624, 534};
// The pour stands 53 left of the spoon and 10 above it, the same spacing carrySyrup keeps during
// the drag, so the two glide in without shifting against each other. The phone pair keeps it too:
// 720 - 667 = 53.
inline constexpr Vec2 kPourAtMouth{623, 500};
inline constexpr Vec2 kSpoonAtMouth{676, 490};
inline constexpr Vec2 kPourAtMouthPhone{667, 520};
inline constexpr Vec2 kSpoonAtMouthPhone{720, 510};
inline constexpr Vec2 kSyrupBurst{620, 524};

// Spray: the can's sweep (shifted like the room), the nozzle in the can's space.
inline constexpr Vec2 kNozzle{18, 107};
// One leg of the sweep: where the can goes and how long it takes to get there.
struct SweepStep {
  Vec2 to;
  float seconds;
};
// The ten legs add up to 4.3 s. If entries are removed, lower the array size too, or the missing
// ones become zero-length moves to (0, 0).
inline constexpr SweepStep kSpraySweep[10] = {
    {{686, 424}, 0.5f}, {{686, 322}, 0.4f}, {{686, 424}, 0.5f}, {{686, 322}, 0.4f},
    {{621, 509}, 0.4f}, {{641, 509}, 0.4f}, {{656, 322}, 0.4f}, {{686, 322}, 0.5f},
    {{686, 424}, 0.4f}, {{686, 322}, 0.4f}};
inline constexpr Vec2 kSprayBurst{603, 429};
// Equal to kLowerSlot, so a kit that flies home ends where it was first placed; keep the two in
// step.
inline constexpr Vec2 kSecondKitHome{957, 326};  // the spray's, x-ray's and roll's return

// X-ray and cast.
inline constexpr float kScanFloorY = 241;
inline constexpr Vec2 kXrayBurst{703, 402};
inline constexpr Vec2 kCastOffered{872, 180};
inline constexpr Vec2 kTrayUnderCast{872, 171};
inline constexpr Vec2 kTrayUnderCastPhone{966, 171};
inline constexpr Vec2 kTrayAway{8721, 171};

// Bandage.
inline constexpr Vec2 kRollAtHand{710, 438};
// The stroke runs 35 left and 28 down from kRollAtHand, and both wrapping passes use it.
inline constexpr Vec2 kRollStroke{675, 410};
inline constexpr Vec2 kBandageBurst{694, 436};

}  // namespace level8
