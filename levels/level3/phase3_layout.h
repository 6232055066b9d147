#pragma once
// Level 3's room layout: every point of the room in design units (no phone
// offsets: the room uses the same points on every frame).
#include "core/types.h"

namespace p3 {

using tide::Vec2;

inline constexpr Vec2 kParked{100000, 100000};

// Room sprites, in the order they are added.
struct RoomSprite {
  const char* file;
  Vec2 at;
};
inline constexpr Vec2 kWindowView{32, 606};
inline constexpr Vec2 kWall{512, 384};
inline constexpr Vec2 kWallFlyerHome{-300, 131};
inline constexpr Vec2 kCrackLeft{82, 381};
inline constexpr Vec2 kWindowGlass{82, 555};
inline constexpr Vec2 kCrackMiddle{647, 576};
inline constexpr Vec2 kBedBack{506, 425};
inline constexpr Vec2 kBedBackTarget{507, 475};
inline constexpr Vec2 kRug{503, 321};
inline constexpr Vec2 kBedShadow{494, 324};
inline constexpr Vec2 kBedFront{517, 301};
inline constexpr Vec2 kBrokenFrame{304, 674};
inline constexpr Vec2 kBulb1{285, 529};
inline constexpr Vec2 kBulb2{730, 529};
inline constexpr Vec2 kAirConditioner{685, 680};
inline constexpr Vec2 kToolPanel{952, 342};
inline constexpr Vec2 kGasNozzleHome{-300, 131};
inline constexpr Vec2 kAcInlet{586, 674};
inline constexpr Vec2 kGasGauge{213, 576};
inline constexpr Vec2 kGasLabel{196, 179};
inline constexpr Vec2 kGasCountLabel{196, 104};
inline constexpr Vec2 kPhotoPicture{300, 645};
inline constexpr Vec2 kPhotoBorder{300, 675};

// Target arrows 1..9: the two points each bobs between.
inline constexpr Vec2 kArrowFirst[10] = {{},        {448, 457}, {463, 215}, {636, 553}, {51, 413},
                                         {27, 667}, {254, 701}, {242, 570}, {681, 574}, {557, 713}};
inline constexpr Vec2 kArrowSecond[10] = {{},         {455, 450}, {470, 208}, {643, 546},
                                          {58, 406},  {34, 660},  {261, 694}, {249, 563},
                                          {688, 568}, {565, 703}};

// Tool panel: the column in the container, the window in the panel, the arrows.
inline constexpr Vec2 kToolMenu{54, 270};
inline constexpr Vec2 kToolContainerStart{0, 1000};
inline constexpr Vec2 kToolPage1{0, -270};
inline constexpr Vec2 kToolPage2{0, 130};
inline constexpr Vec2 kToolScroll{35, 80};
inline constexpr tide::Size kToolView{100, 395};
inline constexpr Vec2 kToolNext{951, 109};
inline constexpr Vec2 kToolBack{951, 577};
inline constexpr float kToolGap = 30;

// Where a pressed tool button puts its tool, by tool number.
inline constexpr Vec2 kToolOut[7] = {{},         {950, 439}, {951, 356}, {1400, 236},
                                     {947, 479}, {951, 346}, {946, 145}};

// Wall-colour panel: the board in the room, its parts in the board's space.
inline constexpr Vec2 kWallPanelIn{518, 131};
inline constexpr Vec2 kWallPanelOut{-300, 131};
inline constexpr Vec2 kWallDone{528, 179};
inline constexpr Vec2 kWallRight{567, 100};
inline constexpr Vec2 kWallLeft{44, 99};
inline constexpr Vec2 kWallMenu{590, 200};
inline constexpr Vec2 kWallContainerStart{-1000, 0};
inline constexpr Vec2 kWallScroll{100, -100};
inline constexpr tide::Size kWallView{430, 450};
inline constexpr float kWallGap = 50;
inline constexpr Vec2 kWallPages[3] = {{-10, 0}, {-450, 0}, {-750, 0}};  // page 0 coming back
inline constexpr Vec2 kWallContainerOut{-300, 0};
inline constexpr Vec2 kWallFlyerTarget{520, 573};

// Carry offsets: the tool is drawn at the finger plus these.
inline constexpr Vec2 kHammerCarry{-30, 10};
inline constexpr Vec2 kBrushCarry{-50, 50};
inline constexpr Vec2 kGlassCarry{-60, 90};
inline constexpr Vec2 kPhotoCarry{-10, 10};
inline constexpr Vec2 kBulbCarry{-30, 30};
inline constexpr Vec2 kGasCarry{400, 10};
inline constexpr Vec2 kNozzleCarry{-80, 100};
inline constexpr float kGasThreshold = 150;
inline constexpr float kGasThresholdPhone = 240;

// Where a delivered tool settles.
inline constexpr Vec2 kHammerAtFront{544, 132};
inline constexpr Vec2 kHammerAtBack{535, 391};
inline constexpr Vec2 kGlassAtWindow{65, 576};
inline constexpr Vec2 kPhotoAtFrame{307, 602};
inline constexpr Vec2 kBulbAt[3] = {{}, {280, 524}, {723, 517}};
inline constexpr Vec2 kGasSeated{1075, 585};

// The cracks' rub areas (origin, 50 x 50).
inline constexpr tide::Rect kCrackLeftArea{66, 364, 50, 50};
inline constexpr tide::Rect kCrackMiddleArea{635, 575, 50, 50};

// Bursts.
inline constexpr Vec2 kBurstCrackLeft{53, 369};
inline constexpr Vec2 kBurstCrackMiddle{649, 563};
inline constexpr Vec2 kBurstBedFront{518, 211};
inline constexpr Vec2 kBurstBedBack{502, 461};
inline constexpr Vec2 kBurstGas{673, 696};
inline constexpr Vec2 kBurstWall{471, 612};
inline constexpr Vec2 kBurstBulb[3] = {{}, {285, 525}, {736, 532}};
inline constexpr Vec2 kBurstWindow{73, 634};
inline constexpr Vec2 kBurstPhoto{306, 679};
inline constexpr Vec2 kFire{586, 674};
inline constexpr Vec2 kLevelComplete{137, 573};

// The overlay's buttons in this level.
inline constexpr Vec2 kOverlayNext{985, 715};
inline constexpr Vec2 kOverlayPrevious{200, 715};

// The hint hand at the tool panel.
inline constexpr Vec2 kHintFrom{900, 590};
inline constexpr Vec2 kHintTo{900, 560};

}  // namespace p3
