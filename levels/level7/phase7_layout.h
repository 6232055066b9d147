#pragma once
// Level 7, decorating the bedroom: every position, picture pattern and page of
// its layout in one place. Design units; `I5` marks the x values that take the
// phone-frame offset (`I5_Width`).
#include "core/types.h"

namespace phase7layout {

using tide::Vec2;

// The categories, in the order of their buttons (tags 1..6).
enum Category { kBed = 1, kFloor, kWindow, kLamp, kWall, kBedBackPart };
constexpr int kCategories = 6;
constexpr int kDesigns = 8;

// The room (layout order is drawing order).
constexpr Vec2 kPreviewRest{952, 342};  // + I5 for the bed back part and floor previews only
constexpr Vec2 kWindowAt{522, 705};     // + I5
constexpr Vec2 kBedBackPartAt{471, 424};  // + I5
constexpr Vec2 kBedAt{483, 341};        // + I5
constexpr Vec2 kLowerLampLeft{263, 455}, kLowerLampRight{675, 454};  // + I5
constexpr Vec2 kUpperLampRight{639, 524}, kUpperLampLeft{305, 524};  // + I5
constexpr Vec2 kDoorAt{36, 455};
constexpr Vec2 kCleanerAt{139, 85};
constexpr float kCleanerScale = 0.85f;  // mirrored in x
constexpr Vec2 kTableAt{30, 145};
constexpr Vec2 kSideTableAt{-20, 432};
constexpr Vec2 kHintAt{900, 630};  // + I5
constexpr Vec2 kCompletion{137, 573};

// The two panels: boards, their windows, paging buttons (tags 100..103).
constexpr Vec2 kCategoryBoard{954, 416};  // + I5
constexpr Vec2 kDesignBoard{809, 414};    // + I5
constexpr Vec2 kCategoryNext{954, 182}, kCategoryBack{954, 649};  // + I5
constexpr Vec2 kDesignNext{808, 177}, kDesignBack{809, 648};      // + I5
constexpr int kCategoryNextTag = 100, kCategoryBackTag = 101;
constexpr int kDesignNextTag = 102, kDesignBackTag = 103;
constexpr Vec2 kWindowCorner{35, 80};
constexpr float kWindowW = 100, kWindowH = 395;
constexpr Vec2 kDropFrom{0, 1000};
constexpr Vec2 kCategoryMenuAt{54, 270};
constexpr float kCategoryGap = 30;
constexpr Vec2 kCategoryPages[2] = {{0, -290}, {0, 130}};

struct DesignPage {
  const char* thumbnails;  // the design items, %d = 1..8
  float gap;
  Vec2 menuAt;
  float firstY, secondY;
};
constexpr DesignPage kDesignPages[kCategories + 1] = {
    {},
    {"Phase7_Pannel_bed0%d.png", 50, {54, 10}, -30, 400},
    {"Phase7_Pannel_floor0%d.png", 50, {59, 10}, -10, 380},
    {"Phase7_Pannel_window0%d.png", 50, {54, 10}, -30, 400},
    {"Phase7_Pannel_Lamp0%d.png", 5, {54, 10}, -30, 390},
    {"Phase7_Pannel_wall0%d.png", 50, {59, 10}, -40, 400},
    {"Phase7_Pannel_bed_back_part0%d.png", 50, {56, 10}, -30, 400},
};

// Where each pick's previews fly (+ I5) and each change bursts (no I5).
constexpr Vec2 kBedFlight{485, 333}, kBedBurst{485, 333};
constexpr Vec2 kFloorFlight{479, 300}, kFloorBurst{479, 177};
constexpr Vec2 kWindowFlight{519, 689}, kWindowBurst{519, 688};
constexpr Vec2 kDoorFlight{60, 476}, kDoorBurst{62, 463};
constexpr Vec2 kLowLampFlight[2] = {{677, 450}, {263, 450}};  // right, then left
constexpr Vec2 kHighLampFlight[2] = {{641, 521}, {308, 520}};
constexpr Vec2 kLowLampBurst[2] = {{675, 455}, {264, 461}};
constexpr Vec2 kHighLampBurst[2] = {{643, 522}, {304, 520}};
constexpr Vec2 kWallFlight{513, 387}, kWallBurst{513, 587};
constexpr Vec2 kBedBackFlight{475, 400}, kBedBackBurst{473, 483};
constexpr Vec2 kTableFlight{57, 172}, kTableBurst{39, 163};
constexpr Vec2 kSideTableFlight{-20, 342}, kSideTableBurst{16, 436};
// Designs up to this number go to the lower lamp pair and the table; above it
// to the upper pair and the side table.
constexpr int kLowDesigns = 4;

}  // namespace phase7layout
