#pragma once
// Level 2's dress-up scene: every position, delay and picture pattern of its
// layout in one place. Design units; `I5` marks the x values that take the
// phone-frame offset (`I5_Width`).
#include "core/types.h"

namespace phase2layout {

using tide::Vec2;

// The scene.
constexpr Vec2 kTabStrip{96, 365};
constexpr Vec2 kItemPanel{249, 368};
constexpr Vec2 kCleaner{685, 70};  // + I5
constexpr Vec2 kUpArrow{250, 605};
constexpr Vec2 kDownArrow{250, 133};
constexpr Vec2 kNextSign{849, 714};  // + 2 x I5, then parked
constexpr Vec2 kParked{100000, 100000};
constexpr Vec2 kCompletion{137, 573};
constexpr int kUpTag = 50, kDownTag = 51;
constexpr int kTabTag[3] = {1000, 1001, 1002};
constexpr const char* kTabPicture[3] = {"phase2_panel_dress-selected.png",
                                        "phase2_panel_arron.png",
                                        "phase2_panel_shoes-selected.png"};
constexpr Vec2 kTab[3] = {{95, 490}, {95, 360}, {95, 235}};

// The item panels (one per category: dress, apron, shoes), in the item
// panel's own space; the container's position is relative to the window.
constexpr Vec2 kWindowCorner{35, 80};
constexpr float kWindowW = 100, kWindowH = 395;
constexpr float kItemGap = 10;
constexpr Vec2 kDropFrom{0, 1000};
constexpr double kDropSeconds = 1.0, kPageSeconds = 0.5;
constexpr Vec2 kContainerParked{1222, 2112};
constexpr Vec2 kContainerParkedFromShoes{12220, 2112};
struct PanelLayout {
  const char* itemPattern;
  Vec2 menuAt;
  Vec2 dropTo;
  Vec2 downTo;
  Vec2 upTo;
};
constexpr PanelLayout kPanel[3] = {
    {"phase2_dress0%d.png", {53, 370}, {0, -370}, {0, 19}, {0, -370}},
    {"phase2_aron-front0%d.png", {53, 295}, {0, -200}, {0, 10}, {0, -190}},
    {"phase2_shoes0%d.png", {53, 295}, {0, -200}, {0, 10}, {0, -190}},
};

// The previews that fly onto the cleaner, and where each choice bursts.
constexpr Vec2 kDressPreview{55, 350};        // + I5
constexpr Vec2 kApronFrontPreview{48, 340};   // + I5
constexpr Vec2 kApronBackPreview{116, 373};   // + I5
constexpr Vec2 kShoesPreview{99, 31};         // + I5
constexpr Vec2 kDressLanding{656, 438};       // + I5; also the dress burst
constexpr Vec2 kApronFrontLanding{648, 426};  // + I5; also the apron burst
constexpr Vec2 kApronBackLanding{722, 460};   // + I5
constexpr Vec2 kShoesLanding{701, 115};       // + I5; also the shoes burst
constexpr const char* kPreviewPattern[3] = {"phase2_character_dress-front0%d.png",
                                            "phase2_character_aron-front0%d.png",
                                            "phase2_character_shoes0%d.png"};
constexpr const char* kApronBackPattern = "phase2_character_aron-back0%d.png";

// Timing.
constexpr float kApplyDelay[3] = {1.0f, 0.5f, 0.4f};
constexpr float kTabLock = 1.2f;

}  // namespace phase2layout
